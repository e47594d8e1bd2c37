#pragma once

#include "ZtString/ZtString.h"

// The text, one blank and the second text; the text alone (no trailing blank) when the second is
// empty. Joins a route number with its direction ("A7 N") and the two halves of parallel names.
ZtString JoinWithBlank(const ZtString& text, const ZtString& second);
