#pragma once

#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class POIHandlerFI;

// POI files in the ZPA standard layout: 14 columns separated by ';' after a header line, with the
// country and type on every line.
class StdCsvHandler : public virtual CustomPOIFileHandler {
public:
    // The stage gives the imported POIs their zoom grades; the command-line validation has none.
    explicit StdCsvHandler(POIHandlerFI* stage = nullptr)
        : m_stage(stage)
    {
    }

    // 0 when the file is a good standard file; -4001 it cannot be opened; -4003 the header or a line
    // has not 14 fields; -4004 to -4008 a mandatory column (Country Code, Type, National Importance,
    // Longitude, Latitude) is missing in a line.
    int32_t Validate(const ZtString& path) override;
    // One DbPOI per good line; a bad line is logged with its number and creates none. 0, or -4001
    // when the file cannot be opened.
    int32_t Import(const ZtString& path) override;

private:
    POIHandlerFI* m_stage; // not owned
};
