#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One input file of a run, with the POI type and country code to use for it.
class FilePathEntry {
public:
    FilePathEntry() = default;
    explicit FilePathEntry(const ZtString& path)
        : m_path(path)
    {
    }
    FilePathEntry(const ZtString& path, int32_t poiType, int32_t countryCode)
        : m_path(path)
        , m_poiType(poiType)
        , m_countryCode(countryCode)
    {
    }
    virtual ~FilePathEntry() { }

    ZtString m_path;
    int32_t m_poiType = 0;
    int32_t m_countryCode = 0;
};
