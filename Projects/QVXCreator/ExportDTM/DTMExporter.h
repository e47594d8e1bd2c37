#pragma once

#include <cstdint>

class AppConfig;

// Writes the terrain file from the open cluster database.
class DTMExporter {
public:
    DTMExporter() = default;
    virtual ~DTMExporter() { }
    // 0 on success.
    int32_t Export(AppConfig& job);
};
