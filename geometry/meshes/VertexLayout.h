#pragma once

// Mode bits of a vertex layout: the attributes stored after the coordinates, in this order.
enum GrVertexModeBits {
    GRV_INTENSITY = 1,
    GRV_COLOR = 2,
    GRV_NORMAL = 4,
    GRV_TEXTURE = 8,
    GRV_ALPHA = 16,
    GRV_MD = 256,
};

// The float layout of one vertex: dimension coordinates (0 to 4), then intensity (1 float),
// colour (3), normal (3), texture coordinate (2), alpha (1) and md (1) for the mode bits present.
// An absent attribute has offset 0.
struct VertexLayout {
    static constexpr int knownBits = GRV_INTENSITY | GRV_COLOR | GRV_NORMAL | GRV_TEXTURE | GRV_ALPHA | GRV_MD;
    // Dimension 4 with every attribute.
    static constexpr int maxStride = 15;

    int dimension = 3;
    int mode = 0;
    int stride = 3;
    int intensity = 0;
    int color = 0;
    int normal = 0;
    int texCoord = 0;
    int alpha = 0;
    int md = 0;

    // Dimensions outside 0..4 are cut into that range; bits other than the known ones are dropped.
    static VertexLayout make(int dimension, int mode);
    // A mode as an array takes it: intensity is dropped when colour is present.
    static int arrayMode(int mode)
    {
        return (mode & GRV_COLOR) ? (mode & knownBits & ~GRV_INTENSITY) : (mode & knownBits);
    }

    bool sameAs(const VertexLayout& other) const { return dimension == other.dimension && mode == other.mode; }
};

// Converts the floats of one vertex from one layout to another: the common coordinates and the
// attributes present in both are copied, everything else is 0.
void convertVertexValues(const VertexLayout& from, const float* source, const VertexLayout& to, float* target);
