#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// POI files in the free layout: 3 to 12 columns separated by ',', coordinates and name first;
// lines starting with ';' are comments.
class NonStdCsvHandler {
public:
    NonStdCsvHandler() = default;
    virtual ~NonStdCsvHandler() { }

    // 0 when the file holds good lines only; -4001 it cannot be opened; -4003 a line with a bad
    // number of fields, or no good line at all; -4007 to -4009 a line without longitude, latitude
    // or name.
    int32_t Validate(const ZtString& path);
};
