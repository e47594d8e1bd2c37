/*
 * Adds a printable description to the texture set and passes level requests on to its tiles
 * through the shared grid helper.
 */
#include "resources/gl/COGLCTextureResource.h"

#include "resources/gl/GridTileRequest.h"

#include <cstdint>
#include <cstdio>

const char* COGLCTextureResource::describe()
{
    // One buffer per thread: the next call on the same thread overwrites the text.
    thread_local char text[128];
    std::snprintf(text, sizeof text, "COGLCTextureResource %lx %u",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), memorySize());
    return text;
}

bool COGLCTextureResource::requestTileLevel(std::int32_t column, std::int32_t row, std::int32_t level)
{
    return requestGridTileLevel(*this, grid, column, row, level);
}
