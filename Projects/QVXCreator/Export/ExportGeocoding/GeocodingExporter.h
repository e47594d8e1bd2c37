#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"

class ExportConfig;

// Writes the geocoding block and collects one entry per country in the country map. Its block
// lands with the geocoding export.
class GeocodingExporter : public BlockExporterBase {
public:
    GeocodingExporter(OnBFormatConfigSet* formatConfig, const ExportConfig* config, CountryMap* countries)
        : m_config(config)
        , m_countries(countries)
    {
        m_formatConfigSet = formatConfig;
    }
    ~GeocodingExporter() override {}

    virtual void Run();

protected:
    const ExportConfig* m_config;
    CountryMap* m_countries;
};
