#pragma once

#include <cstdint>

// The edge length in pixels to which picture textures of signs are limited. The start-up sequence
// copies it from the product settings; until then it is 64.
extern std::int32_t pictureTextureSize;
