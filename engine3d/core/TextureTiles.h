#pragma once

#include "resources/base/CHandle.h"

#include <cstdint>

class CTextureManager;

// What the mesh drawables and the material's mesh grid ask the texture manager about a tiled
// texture, in their terms. They count tiles (r, c) with r along the texture's u and c along its v;
// the manager counts the same tiles by column (along u) and row (downwards, while v runs upwards).
namespace TextureTiles {

using Handle = CHandle<tagTexture>;

// Whether the texture exists and holds its data (false for the null handle).
bool isLoaded(CTextureManager& textures, Handle texture);
// Tiles along u (the manager's columns) and along v (its rows); 0 for a texture without tiles.
std::int32_t rowsOf(CTextureManager& textures, Handle texture);
std::int32_t columnsOf(CTextureManager& textures, Handle texture);
// The highest level stored in a pyramid's files; 0 for other textures.
std::int32_t pyramidMaxLevel(CTextureManager& textures, Handle texture);

} // namespace TextureTiles
