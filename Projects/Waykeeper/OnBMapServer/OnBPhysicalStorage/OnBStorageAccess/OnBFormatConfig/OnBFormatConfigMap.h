#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMapPart.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigMapPolygon.h"

#include <memory>

// Layout parameters of the map drawing blocks, in seven parts (keys 42..98). Part 0 also holds the
// map configuration byte list (key 48), part 2 the polygon type map (key 59).
class OnBFormatConfigMap : public OnBFormatConfigBase {
public:
    static const int kPartCount = 7;

    OnBFormatConfigMap();

    OnBFormatConfigMapPart& GetPart(int index) { return *m_parts[index]; }
    const OnBFormatConfigMapPart& GetPart(int index) const { return *m_parts[index]; }
    // The part whose version key this is, null when none.
    OnBFormatConfigMapPart* FindPartByVersionKey(uint32_t key);
    // Sets a one-byte field of whichever part owns the key; false when none does.
    bool SetByte(uint32_t key, uint8_t value);
    // Whether a part owns the key as one of its one-byte fields.
    static bool IsByteKey(uint32_t key);

    std::vector<uint8_t> m_configurationList; // key 48
    OnBFormatConfigMapPolygon m_polygonTypes; // key 59

private:
    std::unique_ptr<OnBFormatConfigMapPart> m_parts[kPartCount];
};
