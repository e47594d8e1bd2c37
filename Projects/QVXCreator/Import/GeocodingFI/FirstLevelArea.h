#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

class DbAdministrative;
class DbStreetAdministrative;

// The area directly below the country above the first street of a street administrative (the state
// its per-state indexes go under). A street administrative without streets, and a chain of areas
// that ends before a country, are reported to the assertion handler and give null. Reading through
// references the tables do not hold raises dbException.
dbReference<DbAdministrative> GetFirstLevelArea(dbReference<DbStreetAdministrative> streetAdministrative);
