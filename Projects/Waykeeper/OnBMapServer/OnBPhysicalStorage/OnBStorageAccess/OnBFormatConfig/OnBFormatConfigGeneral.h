#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// File-wide parameters: keys 5 and 6.
class OnBFormatConfigGeneral : public OnBFormatConfigBase {
public:
    uint8_t m_key5 = 10;
    uint8_t m_key6 = 0;
};
