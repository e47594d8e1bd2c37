#pragma once

#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFD.h"

#include <cstdint>

// The language codes of the NAVTEQ family. With GDF supplier 2, "LUX" is Luxembourgish French (2)
// and "GRE" German (3).
class LanguageTableFDNT : public LanguageTableFD {
public:
    explicit LanguageTableFDNT(int32_t supplier);

    // The table of the run, built on first use from the supplier of the GDF database (when that is
    // not open, the general table).
    static const LanguageTableFDNT& GetInstance();
};
