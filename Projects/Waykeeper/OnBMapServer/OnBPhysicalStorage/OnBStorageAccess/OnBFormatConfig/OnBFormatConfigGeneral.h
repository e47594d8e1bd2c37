#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// File-wide parameters: keys 5 and 6. The fields are named by their keys: what they mean is settled
// between the exporter that writes them (POIConfigGenerator writes key 5) and the device's reader.
class OnBFormatConfigGeneral : public OnBFormatConfigBase {
public:
    uint8_t m_key5 = 10;
    uint8_t m_key6 = 0;
};
