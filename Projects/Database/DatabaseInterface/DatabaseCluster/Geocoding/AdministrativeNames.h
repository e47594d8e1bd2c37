#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"

#include <string>

// The text of an area's first name (read from DbString); false, with the empty text, for an area
// without names.
bool FirstNameText(const DbAdministrative& area, std::u16string& text);
