/*
 * Lists Austria's route numbers and shortens only those of kind 4 for display: "B17" becomes "17"
 * there but stays "B17" for kind 3.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsAustriaFI.h"

SettingsAustriaFI::SettingsAustriaFI()
{
    AddRouteNumbers({ "A1", "A9", "A8", "A4", "A10", "A12", "A13", "A14", "S16", "B1" });
}

void SettingsAustriaFI::NormalizeRouteNumber(ZtString& text, uint8_t kind) const
{
    if (kind == 4 && !text.IsEmpty())
        text.Remove(0, 1);
}

int32_t SettingsAustriaFI::GetLanguageCode() const
{
    return 3;
}
