#include "app/config/PictureTextureSize.h"

std::int32_t pictureTextureSize = 64;
