#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class CsvFileReader;
class OutputStream;

// A polygon set file of the mountain polygon compilation in the set list: its file name (relative to
// the temporary directory) and contour height, one Latin-1 line "name; height".
class MountainPolygonSetInfo {
public:
    MountainPolygonSetInfo() = default;
    MountainPolygonSetInfo(const ZtString& name, int32_t height)
        : m_name(name)
        , m_height(height)
    {
    }
    virtual ~MountainPolygonSetInfo() { }

    bool IsValid() const { return !m_name.IsEmpty(); }
    // Writes the line in one write; false (logged) when the stream takes less.
    bool ToTextStream(OutputStream& stream) const;
    // Reads lines until one gives a set (comments "#" and lines without a name skipped); at the end
    // of the input true with the info unchanged.
    bool FromTextStream(CsvFileReader& reader);
    // Logs "'name'; height".
    void Print(uint32_t code) const;

    ZtString m_name;
    int32_t m_height = -1;
};
