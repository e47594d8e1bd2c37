#include "engine3d/core/Material.h"

void Material::reset()
{
    shininess = 0;
    name.clear();
    ambient = RGBAColor(0, 0, 0, 1);
    diffuse = RGBAColor(1, 1, 1, 1);
    specular = RGBAColor(0, 0, 0, 1);
    emissive = RGBAColor(0, 0, 0, 1);
    textureDesc.reset();
    textureName.clear();
    secondTextureName.clear();
    textureEnvMode = 0;
    hasTexture = false;
    requestName.clear();
}
