#pragma once

#include <cstdint>
#include <vector>

class OnBStorageMetaDataController;

// Writes the map configuration part of the map drawing layout (keys 42..48).
class MapConfigurationFormatConfigGenerator {
public:
    uint16_t m_majorVersion = 0;
    uint16_t m_minorVersion = 0;
    uint8_t m_values[5] = {};
    std::vector<uint8_t> m_list;

    // Key 42 = major << 16 | minor (u32), keys 43..47 the five values (u8), key 48 the list (u8
    // list). True whatever the controller answers.
    bool Generate(OnBStorageMetaDataController& controller) const;
};
