/*
 * Computes where each part of a vertex lies in a flat run of floats, and copies vertices between
 * two such layouts.
 */
#include "geometry/meshes/VertexLayout.h"

VertexLayout VertexLayout::make(int dimension, int mode)
{
    VertexLayout l;
    l.dimension = dimension < 0 ? 0 : (dimension > 4 ? 4 : dimension);
    l.mode = mode & knownBits;
    // Parts are packed in the fixed order below, each at the running total. Dimension 3 with
    // normal and texture gives normal at 3, texCoord at 6 and a stride of 8.
    int stride = l.dimension;
    if (l.mode & GRV_INTENSITY) {
        l.intensity = stride;
        stride += 1;
    }
    if (l.mode & GRV_COLOR) {
        l.color = stride;
        stride += 3;
    }
    if (l.mode & GRV_NORMAL) {
        l.normal = stride;
        stride += 3;
    }
    if (l.mode & GRV_TEXTURE) {
        l.texCoord = stride;
        stride += 2;
    }
    if (l.mode & GRV_ALPHA) {
        l.alpha = stride;
        stride += 1;
    }
    if (l.mode & GRV_MD) {
        l.md = stride;
        stride += 1;
    }
    l.stride = stride;
    return l;
}

void convertVertexValues(const VertexLayout& from, const float* source, const VertexLayout& to, float* target)
{
    // Clearing first gives parts missing from the source, alpha included, the value 0. source and
    // target must therefore not overlap.
    for (int i = 0; i < to.stride; ++i)
        target[i] = 0.0f;
    const int dims = from.dimension < to.dimension ? from.dimension : to.dimension;
    for (int i = 0; i < dims; ++i)
        target[i] = source[i];
    struct Part {
        int bit;
        int size;
        int fromOffset;
        int toOffset;
    } parts[] = {
        { GRV_INTENSITY, 1, from.intensity, to.intensity },
        { GRV_COLOR, 3, from.color, to.color },
        { GRV_NORMAL, 3, from.normal, to.normal },
        { GRV_TEXTURE, 2, from.texCoord, to.texCoord },
        { GRV_ALPHA, 1, from.alpha, to.alpha },
        { GRV_MD, 1, from.md, to.md },
    };
    for (const Part& p : parts) {
        // Both layouts must have the part, since an offset has meaning only where its mode bit is
        // set.
        if ((from.mode & p.bit) && (to.mode & p.bit)) {
            for (int k = 0; k < p.size; ++k)
                target[p.toOffset + k] = source[p.fromOffset + k];
        }
    }
}
