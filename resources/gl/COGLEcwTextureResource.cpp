/*
 * Passes level requests to the shared grid helper and resets the image when it is destroyed.
 */
#include "resources/gl/COGLEcwTextureResource.h"

#include "resources/gl/GridTileRequest.h"

COGLEcwTextureResource::~COGLEcwTextureResource()
{
    COGLEcwTextureResource::release();
}

bool COGLEcwTextureResource::requestTileLevel(std::int32_t column, std::int32_t row, std::int32_t level)
{
    return requestGridTileLevel(*this, grid, column, row, level);
}
