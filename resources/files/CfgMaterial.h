#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One surface material of a scene configuration file: colours, shininess, texture picture and mode,
// detail pictures, display and mipmapping switches. A value: copies take every field.
struct CfgMaterial {
    enum Flag : std::int32_t { mipmappingForThisTexture = 0x8, lowResMipmapping = 0x10 };

    struct DetailPicture {
        std::string fileName;
        float factor = 1.0f; // 0 to 1
    };

    float ambient[4] = { 1, 1, 1, 1 };
    float diffuse[4] = { 1, 1, 1, 1 };
    float specular[4] = { 1, 1, 1, 1 };
    float emissive[4] = { 1, 1, 1, 1 };
    float shininess = 0.0f;
    std::string texturePicture;
    std::string spareText; // never set from the file
    std::string textureMode; // "decal", "modulate", "blend" or empty
    std::vector<DetailPicture> detailPictures;
    std::int32_t meshDisplayMode = 0;
    std::string name;
    std::int32_t flags = 0; // Flag bits; bit 0 always clear
};
