/*
 * Splits each line read into an upper-cased first word and the remainder; at the end of the file
 * both fields keep their earlier values.
 */
#include "geometry/meshes/MeshKeywordLine.h"

bool MeshKeywordLine::next(FILE* file)
{
    C_Str line;
    if (!readNextLine(file, line))
        return false;
    rest = line;
    keyword = rest.extractWord();
    keyword.toUpper();
    return true;
}
