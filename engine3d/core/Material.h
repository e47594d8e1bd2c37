#pragma once

#include "geometry/meshes/RGBAColor.h"
#include "resources/textures/TextureDesc.h"

#include <memory>
#include <string>

// A surface material of the 3D scene, kept by the MaterialManager: its shininess, a name, four
// colours, its texture file names and environment mode, and the request of its texture (none when
// the material has no texture). The request's file name points into requestName, which the
// material keeps for it.
class Material {
public:
    Material() { reset(); }

    // Shininess 0, name empty, diffuse (1, 1, 1, 1), the other colours (0, 0, 0, 1), no texture,
    // decal mode.
    void reset();

    float shininess = 0;
    std::string name;
    RGBAColor ambient;
    RGBAColor diffuse;
    RGBAColor specular;
    RGBAColor emissive;
    std::unique_ptr<TextureDesc> textureDesc;
    std::string textureName;        // as the settings file gives it
    std::string secondTextureName;
    int textureEnvMode = 0;         // 0 decal, 1 modulate, 2 blend
    bool hasTexture = false;
    std::string requestName;        // the file name of textureDesc
};
