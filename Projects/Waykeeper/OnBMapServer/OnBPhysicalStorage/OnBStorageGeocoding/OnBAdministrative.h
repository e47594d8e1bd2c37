#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The fixed values of an administrative record of an administrative cluster.
struct OnBAdministrativeValues {
    uint32_t m_kind = 0; // 0 country, 1 area, 2 order-8 area, 3 built-up area
    uint32_t m_parentIndex = 0; // 14 bits; an alternative record takes 16
    uint32_t m_parentClusterId = 0; // 16 bits
    int32_t m_cityCenterX = 0;
    int32_t m_cityCenterY = 0;
    uint32_t m_streetIndexOffset = 0; // the area's own street name index, 0 and 0 for none
    uint32_t m_streetIndexSize = 0; // 16 bits
    int32_t m_rect[4] = { 0, 0, 0, 0 }; // left, bottom, right, top (order-8 and alternative records)

    bool operator==(const OnBAdministrativeValues& other) const;
};

// An administrative record (kinds 0 to 3): u16 at 0 the kind (bits 0-1) and parent index (bits
// 2-15), u16 parent cluster id, i32 city centre x and y, the 6-byte section of its street index;
// an order-8 record goes on with its rectangle (4 x i32). Then E reserved bytes, the order-8
// record's smallest-unit offset array (OnBCountedOffsetArray, width key 110), the name list, the
// time zone record when the cluster has time zones, the POI category table when asked for.
class OnBAdministrative {
public:
    static const uint32_t kHeaderSize = 18; // key 41
    static const uint32_t kOrder8FixedSize = 34; // key 38
    static const uint32_t kUnitCountWidth = 2; // key 110

    // The fixed part; an order-8 rectangle only for kind 2.
    static OnBAdministrativeValues ReadFixed(const uint8_t* record);
    static uint32_t GetKind(const uint8_t* record) { return record[0] & 3; }
    // Where the variable part starts: the name list for kinds 0, 1, 3, the unit offset array for 2.
    static uint32_t GetVariablePosition(uint32_t kind, uint32_t extensionSize)
    {
        return (kind == 2 ? kOrder8FixedSize : kHeaderSize) + extensionSize;
    }
};

// An alternative administrative record: u16 parent index, u16 parent cluster id, city centre,
// street index section and rectangle as an order-8 record; at 34 + E the unit count in WA bytes (key
// 111), then per unit its administrative's u16 cluster id and its number in W8 bytes (key 110). The
// name list starts at 2 (34 + WA + E) + (2 + W8) N: 36 + E zero bytes lie between the reference list
// and the names, as the device reads them.
class OnBAlternativeAdmin {
public:
    static const uint32_t kFixedSize = 34; // key 39
    static const uint32_t kCountWidth = 2; // key 111
    static const uint32_t kUnitNumberWidth = 2; // key 110

    static OnBAdministrativeValues ReadFixed(const uint8_t* record);
    static uint32_t GetUnitListPosition(uint32_t extensionSize) { return kFixedSize + extensionSize; }
    static uint32_t GetNamePosition(uint32_t extensionSize, uint32_t unitCount)
    {
        return 2 * (kFixedSize + kCountWidth + extensionSize) + (2 + kUnitNumberWidth) * unitCount;
    }
};

// The writer of an administrative record's fixed part.
class OnBAdministrativeWriter {
public:
    // Writes the fixed part (18 bytes, 34 for an order-8 record) and reads it back; a value that does
    // not fit its field is reported to the assertion handler and cut to it. False on a difference.
    static bool Write(uint8_t* record, const OnBAdministrativeValues& values);
};

// The writer of an alternative administrative record's fixed part.
class OnBAlternativeAdminWriter {
public:
    // The fixed part (the kind is not stored); as OnBAdministrativeWriter::Write.
    static bool Write(uint8_t* record, const OnBAdministrativeValues& values);
};
