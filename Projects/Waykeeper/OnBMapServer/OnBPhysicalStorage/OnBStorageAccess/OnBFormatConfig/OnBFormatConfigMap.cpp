#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMap.h"

OnBFormatConfigMap::OnBFormatConfigMap()
{
    m_parts[0].reset(new OnBFormatConfigMapPart(42, { 43, 44, 45, 46, 47 }));
    m_parts[1].reset(new OnBFormatConfigMapPart(49, { 50, 51, 52, 53, 54, 55, 56, 57 }));
    m_parts[2].reset(new OnBFormatConfigMapPart(58, { 60, 61, 62, 63, 64, 65, 66, 67 }));
    m_parts[3].reset(new OnBFormatConfigMapPart(68, { 69, 70, 71, 73, 72, 74, 75, 76, 77 }));
    m_parts[4].reset(new OnBFormatConfigMapPart(78, { 79, 80, 81, 82, 83, 84 }));
    m_parts[5].reset(new OnBFormatConfigMapPart(85, { 86, 87, 88, 89, 90 }));
    m_parts[6].reset(new OnBFormatConfigMapPart(91, { 92, 93, 94, 95, 97, 96, 98 }));
}

OnBFormatConfigMapPart* OnBFormatConfigMap::FindPartByVersionKey(uint32_t key)
{
    for (auto& part : m_parts)
        if (part->GetVersionKey() == key)
            return part.get();
    return nullptr;
}

bool OnBFormatConfigMap::SetByte(uint32_t key, uint8_t value)
{
    for (auto& part : m_parts)
        if (part->SetByte(key, value))
            return true;
    return false;
}
