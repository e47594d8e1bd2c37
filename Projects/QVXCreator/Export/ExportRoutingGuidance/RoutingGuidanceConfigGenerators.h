#pragma once

#include <cstdint>

class MetaDataReceiver;
class OnBFormatConfigSet;

// The format parameters of the routing, supra routing, guidance and traffic-pattern blocks: every
// record size and offset that their writers and the device's readers take from the metadata block.
// Write adds a generator's keys in their fixed order with their types; Check confirms, once the
// metadata has been parsed back, that the configuration's part exists and holds every value.
// Each missing part or differing value is reported to the assertion handler (source: the class,
// line: its own per parameter) and the checks go on; the export keeps the parsed values.
//
//   routing   99 u16 11, 100 u32 1, 1 u16 9, 101 u16 7, 102 u8 2, 103 u16 2, 104 u16 6, 105 u32 1,
//             106 u16 17, 107 u16 2, 108 u16 2, 109 u16 4, 138 u8 4, 139 u8 28, 148 u16 4,
//             149 u8 22, 150 u16 12, 151 u8 32
//   guidance  114 u16 24, 115 u8 2, 116 u8 5, 117 u8 9, 130 u16 9, 131 u8 2, 135 u8 3, 136 u8 2,
//             141 u8 2, 142 u8 2, 143 u8 4, 144 u8 4, 154 u8 4, 155 u8 2, 156 u8 2
//   traffic   24 u8 12, 147 u16 4
class RoutingConfigGenerator {
public:
    static void Write(MetaDataReceiver& metaData);
    static bool Check(OnBFormatConfigSet& set);
};

class GuidanceConfigGenerator {
public:
    static void Write(MetaDataReceiver& metaData);
    static bool Check(OnBFormatConfigSet& set);
};

// One process-wide instance (GetInstance) holds the two values.
class TrafficPatternConfigGenerator {
public:
    static TrafficPatternConfigGenerator& GetInstance();
    static void Write(MetaDataReceiver& metaData);
    static bool Check(OnBFormatConfigSet& set);

    uint8_t m_trafficPatternBTreeEntrySize = 12; // key 24
    uint16_t m_trafficPatternBTreeNodeHeaderSize = 4; // key 147
};
