#pragma once

#include "ZtString/ZtString.h"

// The decimal floating-point number at the start of an attribute text (leading white space skipped,
// reading stops at the first character that cannot continue it, C locale); 0.0 when there is none.
double ParseLeadingDouble(const ZtString& text);
