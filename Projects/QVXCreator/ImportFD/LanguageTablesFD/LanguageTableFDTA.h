#pragma once

#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFD.h"

// The language codes of the TeleAtlas family.
class LanguageTableFDTA : public LanguageTableFD {
public:
    LanguageTableFDTA();

    // The table of the run, built on first use.
    static const LanguageTableFDTA& GetInstance();
};
