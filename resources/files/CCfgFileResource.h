#pragma once

#include "resources/files/CFileResource.h"

// A scene configuration file of the 3D view (extension cfg). So far only the file part: opening
// stores the name; reading the scene keys and material blocks comes with the scene configuration.
class CCfgFileResource : public CFileResource {
public:
    bool open(const FileOpenParams& params) override;
    // Stores the name; false only when it cannot be stored.
    bool openByName(const char* fileName) override;
    bool load() override;
    void unloadData() override {}
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    int type() const override { return 8; }
};
