#pragma once

#include "geometry/containers/C_Str.h"

#include <cstdio>

// The next meaningful line of a text mesh file (see readNextLine), split into its keyword (the first
// word, upper-cased, so keywords are not case-sensitive) and the text after it.
class MeshKeywordLine {
public:
    // false at the end of the file.
    bool next(FILE* file);

    C_Str keyword;
    C_Str rest;
};
