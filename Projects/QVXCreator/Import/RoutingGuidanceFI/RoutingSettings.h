#pragma once

class RegionalSettingsFI;
class RegionalSettingsManagerFI;

#include "ZtString/ZtString.h"

#include <cstdint>

// The regional settings of the routing and guidance stage: those of the supplier family that the
// cluster database's configuration names, read at each call (a stage of one run may follow a run of
// the other family in the same process). A missing or repeated configuration record is reported to
// the assertion handler and counts as NAVTEQ-family data.
RegionalSettingsManagerFI* GetRoutingSettingsManager();
// The country's settings (the default object for an unknown code).
RegionalSettingsFI* GetRoutingSettingsByISO3(const ZtString& iso3Code);
