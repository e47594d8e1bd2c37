/*
 * Lists Germany's route numbers and drops the first character for display whatever the kind, so
 * "B17" becomes "17"; an empty text stays empty.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsGermanyFI.h"

SettingsGermanyFI::SettingsGermanyFI()
{
    AddRouteNumbers({ "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A19", "A20", "A24",
        "A30", "A280", "A28" });
}

void SettingsGermanyFI::NormalizeRouteNumber(ZtString& text, uint8_t) const
{
    if (!text.IsEmpty())
        text.Remove(0, 1);
}

int32_t SettingsGermanyFI::GetLanguageCode() const
{
    return 3;
}
