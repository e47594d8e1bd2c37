#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// POI files in the ZPA standard layout: 14 columns separated by ';' after a header line, with the
// country and type on every line.
class StdCsvHandler {
public:
    StdCsvHandler() = default;
    virtual ~StdCsvHandler() { }

    // 0 when the file is a good standard file; -4001 it cannot be opened; -4003 the header or a line
    // has not 14 fields; -4004 to -4008 a mandatory column (Country Code, Type, National Importance,
    // Longitude, Latitude) is missing in a line.
    int32_t Validate(const ZtString& path);
    int32_t GetLineCount() const { return m_lineCount; }

private:
    int32_t m_lineCount = 0;
};
