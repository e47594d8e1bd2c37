/*
 * Frees both sample grids; calling it again does no harm.
 */
#include "resources/files/TileFileData.h"

void HeightfieldData::release()
{
    heights.reset();
    normals.reset();
}
