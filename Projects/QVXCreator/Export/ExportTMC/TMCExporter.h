#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"

// Writes the TMC block. Its block lands with the TMC export.
class TMCExporter : public BlockExporterBase {
public:
    TMCExporter(OnBFormatConfigSet* formatConfig, CountryMap* countries)
        : m_countries(countries)
    {
        m_formatConfigSet = formatConfig;
    }
    ~TMCExporter() override {}

    virtual void Run(uint8_t parameter, int32_t mode);

protected:
    CountryMap* m_countries;
};
