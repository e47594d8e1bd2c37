/*
 * Stores the tile name, with a flag keeping null apart from empty.
 */
#include "resources/files/TileFileRequest.h"

void HeightfieldFileRequest::setTileName(const char* newName)
{
    hasTileName = newName != nullptr;
    name = newName ? newName : "";
}
