#pragma once

#include "geometry/meshes/RGBAColor.h"
#include "resources/textures/TextureDesc.h"

#include <memory>
#include <string>

// A surface material of the 3D scene, kept by the MaterialManager: its shininess, a name, four
// colours and the description of its texture (none when the material has no texture).
class Material {
public:
    Material() { reset(); }

    // Shininess 0, name empty, diffuse (1, 1, 1, 1), the other colours (0, 0, 0, 1), no texture.
    void reset();

    float shininess = 0;
    std::string name;
    RGBAColor ambient;
    RGBAColor diffuse;
    RGBAColor specular;
    RGBAColor emissive;
    std::unique_ptr<TextureDesc> textureDesc;
};
