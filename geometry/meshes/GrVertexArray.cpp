/*
 * Keeps vertices as equal rows of floats in one block and gives typed access to the parts of a
 * row. The layout supplies the row length and the offset of each attribute, so values, count,
 * capacity and layout have to change together. Appending and storing first make room through
 * resize and then copy a whole row; the getters and setters test the index, then the mode bit,
 * before they touch a row. Rows past the count are kept zero, which copying relies on. Growing,
 * shrinking or converting may move the block, so a pointer from getValues holds only until the
 * next such call.
 */
#include "geometry/meshes/GrVertexArray.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P3D.h"
#include "geometry/base/P4D.h"
#include "geometry/containers/LargeBlock.h"
#include "geometry/meshes/RGBAColor.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace {

long long floatCount(long long n, int stride)
{
    return GrVertexArray::floatCountOf(n, stride);
}

} // namespace

// From LargeBlock: the vertex arrays of large meshes grow without a copy.
float* GrVertexArray::allocateZeroed(long long floats)
{
    // A negative number is the answer of floatCountOf for a size that cannot be had. Turning it
    // into null lets callers handle an impossible size and exhausted memory with one test.
    if (floats < 0)
        return nullptr;
    // At least one float is requested, so that null means failure and not merely an empty size.
    return static_cast<float*>(
        largeBlock::allocateZeroed(sizeof(float) * static_cast<size_t>(floats > 0 ? floats : 1)));
}

void GrVertexArray::releaseValues(float* block)
{
    largeBlock::release(block);
}

namespace {

} // namespace

// The product is formed in long long, so it cannot wrap before it is compared. With stride 3,
// 715827882 vertices make 2147483646 floats and pass; one vertex more makes 2147483649 and gives
// -1.
long long GrVertexArray::floatCountOf(long long n, int stride)
{
    const long long total = n * stride;
    return n < 0 || total > INT_MAX ? -1 : total;
}

GrVertexArray::GrVertexArray(int n, int mode, int dimension)
    : layout(VertexLayout::make(dimension, VertexLayout::arrayMode(mode)))
{
    // With n of zero or less, or when memory is refused below, the array still has its layout but
    // holds no block, and count and capacity stay 0.
    if (n <= 0)
        return;
    values = allocateZeroed(floatCount(n, layout.stride));
    if (!values) {
        reportError(7, "GrVertexArray::GrVertexArray( int, int)", "Out of memory");
        return;
    }
    count = capacity = n;
}

GrVertexArray::GrVertexArray(const GrVertexArray& other)
    : RefCounter(other)
{
    copyFrom(other, "GrVertexArray::GrVertexArray( GrVertexArray&)");
}

// The source is left alone, and its growth step is taken over. When memory is refused the new
// array stays at count 0, which is how changeMode recognises the failure.
GrVertexArray::GrVertexArray(const GrVertexArray& source, int mode, int dimension)
    : layout(VertexLayout::make(dimension == -1 ? source.layout.dimension : dimension, VertexLayout::arrayMode(mode)))
    , growthStep(source.growthStep)
{
    if (source.count <= 0)
        return;
    values = allocateZeroed(floatCount(source.count, layout.stride));
    if (!values) {
        reportError(7, "GrVertexArray::GrVertexArray( GrVertexArray&, int)", "Out of memory");
        return;
    }
    count = capacity = source.count;
    for (int i = 0; i < count; ++i)
        convertVertexValues(source.layout, source.vertex(i), layout, vertex(i));
}

// Assigning an array to itself must return early, because the block is released before the other
// array is read. The release has to happen here, as copyFrom overwrites the pointer without
// freeing it. If the copy then finds no memory, the former contents are gone and the array is
// empty.
GrVertexArray& GrVertexArray::operator=(const GrVertexArray& other)
{
    if (this == &other)
        return *this;
    releaseValues(values);
    values = nullptr;
    count = capacity = 0;
    copyFrom(other, "GrVertexArray::GrVertexArray(GrVertexArray&)");
    return *this;
}

GrVertexArray::~GrVertexArray()
{
    releaseValues(values);
}

// Expects that no block is held. Spare room is copied as well: a source with 12 vertices and a
// capacity of 20 yields a block of 20 rows, of which 12 are filled. Count and capacity are raised
// only after the allocation has succeeded, so a failure leaves a consistent empty array.
void GrVertexArray::copyFrom(const GrVertexArray& other, const char* where)
{
    layout = other.layout;
    growthStep = other.growthStep;
    count = capacity = 0;
    if (other.capacity <= 0 || !other.values)
        return;
    const long long floats = floatCount(other.capacity, layout.stride);
    values = allocateZeroed(floats);
    if (!values) {
        reportError(7, where, "Out of memory");
        return;
    }
    // Beyond the count both blocks are zero: copying the vertices in use copies the whole block
    // and leaves the fresh pages of the rest untouched.
    std::memcpy(values, other.values, sizeof(float) * floatCount(other.count, layout.stride));
    count = other.count;
    capacity = other.capacity;
}

// The growth step also returns to 10, so a step set earlier does not survive a read that gets as
// far as this call.
void GrVertexArray::reset()
{
    releaseValues(values);
    values = nullptr;
    count = capacity = 0;
    layout = VertexLayout::make(3, 0);
    growthStep = 10;
}

// Works in rows of the current stride and converts nothing, so the layout must not be changed
// between filling the block and calling this. A failure returns before values, count and capacity
// are assigned.
bool GrVertexArray::resize(int newCapacity)
{
    if (newCapacity <= 0) {
        releaseValues(values);
        values = nullptr;
    } else {
        const long long floats = floatCount(newCapacity, layout.stride);
        if (floats < 0)
            return false;
        // The block keeps what it held up to the new size; beyond the count that is zero.
        void* block = largeBlock::resize(values, sizeof(float) * static_cast<size_t>(floats));
        if (!block)
            return false;
        values = static_cast<float*>(block);
    }
    capacity = newCapacity;
    // Going below the count drops the vertices at the end; the index test in validIndex then
    // rejects them.
    if (count > capacity)
        count = capacity;
    return true;
}

// Converts into a temporary first, so the present block is released only once the new one is
// complete. An empty array changes its layout too, since both counts are then 0. Spare capacity is
// lost, because the converted block has exactly count rows.
void GrVertexArray::changeMode(int mode, int dimension)
{
    GrVertexArray converted(*this, mode, dimension);
    if (converted.count != count)
        return; // reported by the converting copy
    releaseValues(values);
    values = converted.values;
    // The block now belongs to this array; without this line the destructor of the temporary would
    // free it.
    converted.values = nullptr;
    layout = converted.layout;
    count = converted.count;
    capacity = converted.capacity;
    growthStep = converted.growthStep;
}

// Without vertices this frees the block entirely. A failed resize is not reported here, and the
// larger capacity simply remains.
void GrVertexArray::shrink()
{
    if (count != capacity)
        resize(count);
}

int GrVertexArray::AddVert(const float* vertexValues)
{
    // Grows one vertex early: with a capacity of 10 and 9 vertices stored, adding the tenth
    // already enlarges the block to 20. The input must not point into this array's own block,
    // since resize may move it before the copy; addVertex makes a local copy for that reason.
    if (count + 1 >= capacity) {
        // Comparing with INT_MAX - growthStep keeps the sum capacity + growthStep from overflowing
        // an int.
        if (capacity > INT_MAX - growthStep || !resize(capacity + growthStep)) {
            reportError(7, "GrVertexArray::AddVert( float*)", "Out of memory");
            return 0;
        }
    }
    std::memcpy(vertex(count), vertexValues, sizeof(float) * layout.stride);
    ++count;
    return 1;
}

int GrVertexArray::AddVert(const P2D& p)
{
    // A zero row is appended first and the point is then written into it, so attributes and
    // coordinates beyond the point are 0. The buffer has the maximum stride because the row copy
    // reads layout.stride floats whatever the layout is.
    float buffer[VertexLayout::maxStride] = {};
    if (!AddVert(buffer))
        return 0;
    setPoint(count - 1, p);
    return 1;
}

int GrVertexArray::AddVert(const P3D& p)
{
    float buffer[VertexLayout::maxStride] = {};
    if (!AddVert(buffer))
        return 0;
    setPoint(count - 1, p);
    return 1;
}

int GrVertexArray::AddVert(const P3D& position, const V3D& normal, const P2D& texCoord, const RGBAColor& color,
    double alpha, double intensity, int md)
{
    // Only parts whose mode bit is set are written, as the offset of a part is used only when the
    // layout has that part. The alpha stored comes from the alpha argument, not from the colour.
    float v[VertexLayout::maxStride] = {};
    const double coords[] = { position.x, position.y, position.z, 1.0 };
    for (int k = 0; k < layout.dimension; ++k)
        v[k] = static_cast<float>(coords[k]);
    if (layout.mode & GRV_INTENSITY)
        v[layout.intensity] = static_cast<float>(intensity);
    if (layout.mode & GRV_COLOR) {
        v[layout.color] = color.r;
        v[layout.color + 1] = color.g;
        v[layout.color + 2] = color.b;
    }
    if (layout.mode & GRV_NORMAL) {
        v[layout.normal] = static_cast<float>(normal.x);
        v[layout.normal + 1] = static_cast<float>(normal.y);
        v[layout.normal + 2] = static_cast<float>(normal.z);
    }
    if (layout.mode & GRV_TEXTURE) {
        v[layout.texCoord] = static_cast<float>(texCoord.x);
        v[layout.texCoord + 1] = static_cast<float>(texCoord.y);
    }
    if (layout.mode & GRV_ALPHA)
        v[layout.alpha] = static_cast<float>(alpha);
    if (layout.mode & GRV_MD)
        v[layout.md] = static_cast<float>(md);
    return AddVert(v);
}

int GrVertexArray::addVertex(const GrVertexArray& source, int i)
{
    if (!source.validIndex(i)) {
        reportError(4, "GrVertexArray::addVertex( GrVertexArray)", "Index out of range");
        return 0;
    }
    if (&source == this || source.layout.sameAs(layout)) {
        // Copied first: growing may move the source's block.
        float copy[VertexLayout::maxStride];
        std::memcpy(copy, source.vertex(i), sizeof(float) * source.layout.stride);
        return AddVert(copy);
    }
    // Attributes the source lacks arrive as the getters' defaults: a source without alpha gives 1,
    // one without colour gives black.
    return AddVert(source.getPoint(i), source.getNormal(i), source.getTexCoord(i), source.getColor(i),
        source.getAlpha(i), source.getIntensity(i), source.getMd(i));
}

// Returns the input itself when its layout already fits, otherwise a pointer to converted, which
// the caller must keep alive until the row is copied. With adapt this may replace the array's
// block and layout, so callers have to use it before they take a row address or test the capacity.
const GrVertex* GrVertexArray::prepareVertex(const GrVertex& v, int adapt, GrVertex& converted)
{
    const VertexLayout& vl = v.getLayout();
    if (adapt) {
        // One missing mode bit is enough to switch the whole array to the vertex's mode and
        // dimension, so attributes that only the array had are dropped from all its vertices.
        if ((vl.mode & ~layout.mode) || vl.dimension > layout.dimension)
            changeMode(vl.mode, vl.dimension);
        // The layouts can still differ after the change: a vertex with both intensity and colour
        // meets an array that keeps the colour only. It is then converted like a narrower vertex.
        if (layout.sameAs(vl))
            return &v;
        converted = GrVertex(v, layout.mode, layout.dimension);
        return &converted;
    }
    if (vl.mode != layout.mode) {
        reportError(4, "GrVertexArray::setVertex()", "Vertex has wrong mode");
        return nullptr;
    }
    if (vl.dimension != layout.dimension) {
        reportError(4, "GrVertexArray::setVertex()", "Vertex has wrong dimension");
        return nullptr;
    }
    return &v;
}

int GrVertexArray::addGrVertex(const GrVertex& vertexIn, int adapt)
{
    GrVertex converted;
    const GrVertex* v = prepareVertex(vertexIn, adapt, converted);
    if (!v)
        return 0;
    // Unlike AddVert, this grows only when the block is completely full.
    if (count >= capacity) {
        if (capacity > INT_MAX - growthStep || !resize(capacity + growthStep)) {
            reportError(4, "GrVertexArray::addGrVertex()", "Cannot allocate memory");
            return -1;
        }
    }
    std::memcpy(vertex(count), v->getValues(), sizeof(float) * layout.stride);
    return count++;
}

int GrVertexArray::setVertex(int i, const GrVertex& vertexIn, int adapt)
{
    if (i < 0) {
        reportError(4, "GrVertexArray::setVertex()", "Index out of Range");
        return 0;
    }
    GrVertex converted;
    const GrVertex* v = prepareVertex(vertexIn, adapt, converted);
    if (!v)
        return 0;
    if (i >= capacity) {
        // Rounds up to a multiple of the growth step in long long: i = 23 with step 10 gives (2 +
        // 1) * 10 = 30, and i = 30 gives 40. The result is always greater than i, so row i exists
        // after the resize.
        const long long needed = (static_cast<long long>(i) / growthStep + 1) * growthStep;
        if (needed > INT_MAX || !resize(static_cast<int>(needed))) {
            reportError(4, "GrVertexArray::setGrVertex()", "Cannot allocate memory");
            return -1;
        }
    }
    // Vertices passed over are zero.
    for (int k = count; k < i; ++k)
        std::memset(vertex(k), 0, sizeof(float) * layout.stride);
    std::memcpy(vertex(i), v->getValues(), sizeof(float) * layout.stride);
    if (i >= count)
        count = i + 1;
    return 1;
}

GrVertex GrVertexArray::getVertex(int i) const
{
    if (!validIndex(i)) {
        reportError(4, "GrVertexArray::getVertex()", "Index out of Range");
        return GrVertex();
    }
    GrVertex v(layout.mode, layout.dimension);
    std::memcpy(v.getValues(), vertex(i), sizeof(float) * layout.stride);
    return v;
}

int GrVertexArray::remVertex(int i)
{
    if (!validIndex(i)) {
        reportError(4, "GrVertexArray::remVertex()", "Index out of Range");
        return 0;
    }
    // The last vertex goes without a new block; its row is cleared to keep everything past the
    // count zero.
    if (i == count - 1) {
        std::memset(vertex(i), 0, sizeof(float) * layout.stride);
        --count;
        return 1;
    }
    const long long stride = layout.stride;
    // Any other vertex is removed by copying the rows before and after it into a block of exactly
    // count - 1 rows. Each such call costs a full copy, moves the block and gives up the spare
    // capacity; later vertices move down by one index.
    float* block = allocateZeroed(floatCount(count - 1, layout.stride));
    if (!block) {
        reportError(4, "GrVertexArray::setGrVertex()", "Cannot allocate memory");
        return -1;
    }
    std::memcpy(block, values, sizeof(float) * stride * i);
    std::memcpy(block + stride * i, values + stride * (i + 1), sizeof(float) * stride * (count - i - 1));
    releaseValues(values);
    values = block;
    --count;
    capacity = count;
    return 1;
}

// The setters' results are ignored on purpose of the layout: one that finds no such attribute in
// this array changes nothing. An attribute only this array has is overwritten with the getter's
// default, for example intensity 1.
int GrVertexArray::copyVertex(const GrVertexArray& source, int i, int j)
{
    if (!source.validIndex(i) || !validIndex(j))
        return 0;
    setPoint(j, source.getPoint4(i));
    setNormal(j, source.getNormal(i));
    setColor(j, source.getColor(i));
    setIntensity(j, source.getIntensity(i));
    setAlpha(j, source.getAlpha(i));
    setMd(j, source.getMd(i));
    setTexCoord(j, source.getTexCoord(i));
    return 1;
}

P3D GrVertexArray::getPoint(int i) const
{
    const int d = layout.dimension;
    if (!validIndex(i) || d == 0)
        return P3D();
    const float* v = vertex(i);
    return P3D(v[0], d > 1 ? v[1] : 0.0, d > 2 ? v[2] : 0.0);
}

P4D GrVertexArray::getPoint4(int i) const
{
    const int d = layout.dimension;
    if (!validIndex(i) || d == 0)
        return P4D(0.0, 0.0, 0.0, 1.0);
    const float* v = vertex(i);
    return P4D(v[0], d > 1 ? v[1] : 0.0, d > 2 ? v[2] : 0.0, d > 3 ? v[3] : 0.0);
}

double GrVertexArray::getCoord(int i) const
{
    return validIndex(i) && layout.dimension > 0 ? vertex(i)[0] : 0.0;
}

V3D GrVertexArray::getNormal(int i) const
{
    if (!validIndex(i) || !(layout.mode & GRV_NORMAL))
        return V3D();
    const float* n = vertex(i) + layout.normal;
    return V3D(n[0], n[1], n[2]);
}

P2D GrVertexArray::getTexCoord(int i) const
{
    if (!validIndex(i) || !(layout.mode & GRV_TEXTURE))
        return P2D();
    const float* t = vertex(i) + layout.texCoord;
    return P2D(t[0], t[1]);
}

RGBAColor GrVertexArray::getColor(int i) const
{
    if (!validIndex(i) || !(layout.mode & GRV_COLOR))
        return RGBAColor(0.0f, 0.0f, 0.0f, 1.0f);
    const float* c = vertex(i) + layout.color;
    return RGBAColor(c[0], c[1], c[2], 1.0f);
}

float GrVertexArray::getAlpha(int i) const
{
    return validIndex(i) && (layout.mode & GRV_ALPHA) ? vertex(i)[layout.alpha] : 1.0f;
}

float GrVertexArray::getIntensity(int i) const
{
    return validIndex(i) && (layout.mode & GRV_INTENSITY) ? vertex(i)[layout.intensity] : 1.0f;
}

int GrVertexArray::getMd(int i) const
{
    // The number is stored as a float, so integers are exact up to 16777216 in magnitude; larger
    // ones may come back rounded.
    return validIndex(i) && (layout.mode & GRV_MD) ? static_cast<int>(vertex(i)[layout.md]) : 0;
}

int GrVertexArray::setPoint(int i, const P4D& p)
{
    if (!validIndex(i))
        return 0;
    const double c[] = { p.x, p.y, p.z, p.w };
    // The layout's dimension bounds the loop, so a narrower array drops the trailing coordinates
    // instead of writing into the attributes that follow them.
    for (int k = 0; k < layout.dimension; ++k)
        vertex(i)[k] = static_cast<float>(c[k]);
    return 1;
}

int GrVertexArray::setPoint(int i, const P3D& p)
{
    if (!validIndex(i))
        return 0;
    const double c[] = { p.x, p.y, p.z };
    // In an array of dimension 4 the fourth coordinate keeps its old value.
    for (int k = 0; k < layout.dimension && k < 3; ++k)
        vertex(i)[k] = static_cast<float>(c[k]);
    return 1;
}

int GrVertexArray::setPoint(int i, const P2D& p)
{
    if (!validIndex(i))
        return 0;
    const double c[] = { p.x, p.y };
    for (int k = 0; k < layout.dimension && k < 2; ++k)
        vertex(i)[k] = static_cast<float>(c[k]);
    return 1;
}

int GrVertexArray::setPoint(int i, double x)
{
    if (!validIndex(i))
        return 0;
    if (layout.dimension > 0)
        vertex(i)[0] = static_cast<float>(x);
    return 1;
}

int GrVertexArray::setNormal(int i, const V3D& n)
{
    if (!validIndex(i) || !(layout.mode & GRV_NORMAL))
        return 0;
    float* v = vertex(i) + layout.normal;
    v[0] = static_cast<float>(n.x);
    v[1] = static_cast<float>(n.y);
    v[2] = static_cast<float>(n.z);
    return 1;
}

int GrVertexArray::setTexCoord(int i, const P2D& t)
{
    if (!validIndex(i) || !(layout.mode & GRV_TEXTURE))
        return 0;
    float* v = vertex(i) + layout.texCoord;
    v[0] = static_cast<float>(t.x);
    v[1] = static_cast<float>(t.y);
    return 1;
}

int GrVertexArray::setColor(int i, const RGBAColor& c)
{
    if (!validIndex(i) || !(layout.mode & GRV_COLOR))
        return 0;
    float* v = vertex(i) + layout.color;
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    return 1;
}

int GrVertexArray::setAlpha(int i, double a)
{
    if (!validIndex(i) || !(layout.mode & GRV_ALPHA))
        return 0;
    vertex(i)[layout.alpha] = static_cast<float>(a);
    return 1;
}

int GrVertexArray::setIntensity(int i, double value)
{
    if (!validIndex(i) || !(layout.mode & GRV_INTENSITY))
        return 0;
    vertex(i)[layout.intensity] = static_cast<float>(value);
    return 1;
}

int GrVertexArray::setMd(int i, int md)
{
    if (!validIndex(i) || !(layout.mode & GRV_MD))
        return 0;
    vertex(i)[layout.md] = static_cast<float>(md);
    return 1;
}

// Differences are taken per component and are absolute, not relative to the size of the values.
// The coordinates are compared even with a mask of 0, and a mask bit the array lacks is ignored.
int GrVertexArray::isEqual(int i, int j, int mask) const
{
    if (!validIndex(i) || !validIndex(j))
        return 0;
    const float eps = static_cast<float>(1e-6);
    const float* a = vertex(i);
    const float* b = vertex(j);
    auto within = [&](int offset, int n) {
        for (int k = 0; k < n; ++k) {
            if (std::fabs(a[offset + k] - b[offset + k]) > eps)
                return false;
        }
        return true;
    };
    auto strictlyWithin = [&](int offset) { return std::fabs(a[offset] - b[offset]) < eps; };

    if (!within(0, layout.dimension))
        return 0;
    const int m = layout.mode & mask;
    if ((m & GRV_COLOR) && !within(layout.color, 3))
        return 0;
    if ((m & GRV_NORMAL) && !within(layout.normal, 3))
        return 0;
    if ((m & GRV_TEXTURE) && !within(layout.texCoord, 2))
        return 0;
    if ((m & GRV_INTENSITY) && !strictlyWithin(layout.intensity))
        return 0;
    if ((m & GRV_ALPHA) && !strictlyWithin(layout.alpha))
        return 0;
    if ((m & GRV_MD) && !strictlyWithin(layout.md))
        return 0;
    return 1;
}

// The result must already have this array's layout when it is passed in, because its floats are
// overwritten in place.
void GrVertexArray::affinComb(int i, int j, int k, const P3D& weights, GrVertex& result) const
{
    if (!layout.sameAs(result.getLayout())) {
        reportError(4, "AffinComb(GrVertex ...", "Different modes");
        result = GrVertex();
        return;
    }
    if (!validIndex(i) || !validIndex(j) || !validIndex(k)) {
        reportError(4, "GrVertexArray::affinComb()", "Index out of Range");
        result = GrVertex();
        return;
    }
    const float* a = vertex(i);
    const float* b = vertex(j);
    const float* c = vertex(k);
    float* r = result.getValues();
    // Every float of the row is blended alike, attributes included. Weights (0.5, 0.5, 0) turn
    // values 2 and 4 into 3. The weights are used as given, without a test that they add up to 1.
    for (int n = 0; n < layout.stride; ++n)
        r[n] = static_cast<float>(weights.x * a[n] + weights.y * b[n] + weights.z * c[n]);
    // A blend of unit normals is in general shorter than 1, so its length has to be restored.
    result.normalizeNormal();
}
