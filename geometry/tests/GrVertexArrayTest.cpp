/*
 * Checks a growable vertex array whose per-vertex float layout is set by mode bits and a
 * coordinate dimension, together with the single-vertex type and the text and binary blocks it is
 * saved as. Failures are checked twice, by return value and by the exact text on stderr: reportsOf
 * captures what a call prints and report builds the string it must equal. Serialised data goes
 * through written, which collects the output as a string, and MemoryFile, which turns a possibly
 * edited string back into a stream. The return codes differ by direction: the writers give 1 on
 * success, the readers give 0 and a non-zero code on failure.
 */
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P3D.h"
#include "geometry/base/P4D.h"
#include "geometry/base/V3D.h"
#include "geometry/containers/ByteOrder.h"
#include "geometry/meshes/RGBAColor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gr_vertex_array_test {

namespace {

// Takes over stderr for the duration of f. GoogleTest allows one stderr capture at a time, so
// calls must not be nested. Callers compare the whole result, so one additional line printed by f
// makes a case fail.
template<class F> std::string reportsOf(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

// With the default heading the result is a newline, "Error in where: message" and a final newline.
// Two reports from one call are expected as two such strings joined in order.
std::string report(const char* where, const char* message, const char* heading = "Error")
{
    return std::string("\n") + heading + " in " + where + ": " + message + "\n";
}

// A readable stream over a copy of the bytes.
class MemoryFile {
public:
    // The stream reads straight from the member data, so the copy has to live as long as the
    // stream. file is declared before data and is therefore set in the body; in the initialiser
    // list it would be set before data exists.
    explicit MemoryFile(const std::string& bytes)
        : data(bytes)
    {
        // fmemopen may refuse a size of zero, so an empty string is served by an empty temporary
        // file, which reports end of file on the first read.
        file = data.empty() ? std::tmpfile() : fmemopen(&data[0], data.size(), "rb");
    }
    // The body runs before the members are destroyed, so the stream is closed while its buffer is
    // still there.
    ~MemoryFile()
    {
        if (file)
            std::fclose(file);
    }
    FILE* file;

private:
    std::string data;
};

// Everything a writer puts into a stream.
template<class F> std::string written(F write)
{
    FILE* f = std::tmpfile();
    write(f);
    std::fflush(f);
    std::string bytes;
    std::rewind(f);
    // An int rather than a char, so that a byte 0xFF in binary output is not taken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<char>(c));
    std::fclose(f);
    return bytes;
}

// Copies count times stride floats, so reserved but unused capacity stays out of comparisons. Two
// arrays with equal values can still differ in layout, which is why mode and dimension are
// compared separately.
std::vector<float> valuesOf(const GrVertexArray& a)
{
    return std::vector<float>(a.getValues(), a.getValues() + a.getCount() * a.getStride());
}

// Lets a case see level-1 warnings, and puts the default threshold back afterwards.
class WarningsShown {
public:
    // The level is passed through the environment and takes effect when initErrorReporting runs,
    // so the variable must be set first. Create the object before the capture whose warnings are
    // wanted.
    WarningsShown()
    {
        setenv("ERRORLEVEL", "1", 1);
        initErrorReporting();
    }
    ~WarningsShown()
    {
        // The threshold is set explicitly to 2 and applied before the variable is removed, so
        // later cases in the same process do not inherit level 1.
        setenv("ERRORLEVEL", "2", 1);
        initErrorReporting();
        unsetenv("ERRORLEVEL");
    }
};

// A 2D array with texture coordinates: (i, 2i) with texture (0.5 i, -0.25 i).
GrVertexArray texturedArray(int n)
{
    // Two coordinates and two texture values give a stride of 4, which is the length of v below;
    // the two must be changed together.
    GrVertexArray a(0, GRV_TEXTURE, 2);
    for (int i = 0; i < n; ++i) {
        const float v[] = { static_cast<float>(i), 2.0f * i, 0.5f * i, -0.25f * i };
        a.AddVert(v);
    }
    return a;
}

} // namespace

TEST(GrVertexArrayTest, LayoutOffsetsFollowTheModeBits)
{
    // An offset of 0 stands for a missing attribute, since coordinates come first. In the first
    // row three coordinates put colour at 3, normal at 6 and texture at 9, and two texture floats
    // end the vertex at 11. In the second row intensity gives way to colour, so mode 3 becomes 2.
    // In the fourth row bit 32 is dropped and takes no space.
    struct Case {
        int mode;
        int dimension;
        int arrayMode;
        int stride;
        int intensity, color, normal, texCoord, alpha, md;
    } cases[] = {
        { 2 | 4 | 8, 3, 14, 11, 0, 3, 6, 9, 0, 0 },
        { 1 | 2, 3, 2, 6, 0, 3, 0, 0, 0, 0 },
        { 1, 2, 1, 3, 2, 0, 0, 0, 0, 0 },
        { 16 | 256 | 32, 4, 16 | 256, 6, 0, 0, 0, 0, 4, 5 },
        { 0, 1, 0, 1, 0, 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        GrVertexArray a(2, c.mode, c.dimension);
        EXPECT_EQ(a.getMode(), c.arrayMode) << c.mode;
        EXPECT_EQ(a.getStride(), c.stride) << c.mode;
        EXPECT_EQ(a.getIntensityOffset(), c.intensity) << c.mode;
        EXPECT_EQ(a.getColorOffset(), c.color) << c.mode;
        EXPECT_EQ(a.getNormalOffset(), c.normal) << c.mode;
        EXPECT_EQ(a.getTexCoordOffset(), c.texCoord) << c.mode;
        EXPECT_EQ(a.getAlphaOffset(), c.alpha) << c.mode;
        EXPECT_EQ(a.getMdOffset(), c.md) << c.mode;
        EXPECT_EQ(a.getCount(), 2);
        EXPECT_EQ(a.getGrowthStep(), 10);
        // Vertices created by the constructor start with all floats at zero; later cases rely on
        // this when they change single values.
        EXPECT_EQ(valuesOf(a), std::vector<float>(2 * c.stride, 0.0f));
    }
    // A single vertex keeps intensity and colour together.
    EXPECT_EQ(GrVertex(1 | 2, 3).getFloatCount(), 7);
}

TEST(GrVertexArrayTest, GrowthOfTheThreeWaysToAdd)
{
    // The growth step is 10. The tenth AddVert fills the first block and at once grows it to 20,
    // to keep the free slot.
    GrVertexArray a(0, 0, 3);
    std::vector<int> capacities;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(a.AddVert(P3D(i, 0, 0)), 1);
        capacities.push_back(a.getCapacity());
    }
    // AddVert always leaves a free slot behind the new vertex.
    EXPECT_EQ(capacities, (std::vector<int> { 10, 10, 10, 10, 10, 10, 10, 10, 10, 20 }));

    // addGrVertex returns the index of the new vertex and grows when the space is really needed:
    // ten vertices fit in 10, and the eleventh, index 10, brings the capacity to 20.
    GrVertexArray b(0, 0, 3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(b.addGrVertex(GrVertex(0, 3)), i);
    EXPECT_EQ(b.getCapacity(), 10);
    EXPECT_EQ(b.addGrVertex(GrVertex(0, 3)), 10);
    EXPECT_EQ(b.getCapacity(), 20);

    GrVertexArray c(0, GRV_NORMAL, 2);
    GrVertex v(GRV_NORMAL, P2D(1, 2));
    v.setNormal(V3D(0, 0, 1));
    // Storing at index 25 of an empty array needs 26 slots, which whole steps of 10 round up to
    // 30. The count becomes 26 and the skipped vertices 0 to 24 read as zero.
    EXPECT_EQ(c.setVertex(25, v), 1);
    EXPECT_EQ(c.getCapacity(), 30);
    EXPECT_EQ(c.getCount(), 26);
    EXPECT_EQ(c.getPoint(25), P3D(1, 2, 0));
    EXPECT_EQ(c.getNormal(25), V3D(0, 0, 1));
    EXPECT_EQ(c.getPoint(24), P3D(0, 0, 0));
    c.shrink();
    EXPECT_EQ(c.getCapacity(), 26);
}

TEST(GrVertexArrayTest, LayoutChecksWhenStoringVertices)
{
    GrVertexArray a(0, GRV_NORMAL, 3);
    // addGrVertex gives 0 both for a failure and for the first index, so the report and the
    // unchanged count are what prove the refusal. The report names setVertex because the layout
    // check is made there.
    std::string reports = reportsOf([&] { EXPECT_EQ(a.addGrVertex(GrVertex(GRV_COLOR, 3)), 0); });
    EXPECT_EQ(reports, report("GrVertexArray::setVertex()", "Vertex has wrong mode"));
    reports = reportsOf([&] { EXPECT_EQ(a.setVertex(0, GrVertex(GRV_NORMAL, 2)), 0); });
    EXPECT_EQ(reports, report("GrVertexArray::setVertex()", "Vertex has wrong dimension"));
    reports = reportsOf([&] { EXPECT_EQ(a.setVertex(-1, GrVertex(GRV_NORMAL, 3)), 0); });
    EXPECT_EQ(reports, report("GrVertexArray::setVertex()", "Index out of Range"));
    EXPECT_EQ(a.getCount(), 0);

    // Adapting to a wider vertex takes the vertex's layout.
    a.AddVert(P3D(1, 2, 3));
    GrVertex wide(GRV_NORMAL | GRV_TEXTURE, 4);
    wide.setTexCoord(P2D(0.5, 0.25));
    // The last argument allows the layout to adapt. Here the result 1 is the index of the new
    // vertex, and the vertex already stored is carried over to dimension 4 with its position
    // intact.
    EXPECT_EQ(a.addGrVertex(wide, 1), 1);
    EXPECT_EQ(a.getMode(), GRV_NORMAL | GRV_TEXTURE);
    EXPECT_EQ(a.getDimension(), 4);
    EXPECT_EQ(a.getPoint(0), P3D(1, 2, 3));
    EXPECT_EQ(a.getTexCoord(1), P2D(0.5, 0.25));

    // A narrower vertex is converted to the array's layout.
    GrVertex narrow(0, P2D(7, 8));
    // With adapting allowed, the two coordinates are stored, and the z and texture values that the
    // narrow vertex lacks become 0. The array does not shrink to the vertex's layout.
    EXPECT_EQ(a.setVertex(0, narrow, 1), 1);
    EXPECT_EQ(a.getMode(), GRV_NORMAL | GRV_TEXTURE);
    EXPECT_EQ(a.getPoint4(0).x, 7.0);
    EXPECT_EQ(a.getPoint4(0).z, 0.0);
    EXPECT_EQ(a.getTexCoord(0), P2D(0, 0));
}

TEST(GrVertexArrayTest, GettersGiveDefaultsOutsideTheArrayAndForMissingAttributes)
{
    GrVertexArray a(1, GRV_NORMAL, 2);
    a.setPoint(0, P2D(3, 4));
    struct Case {
        // Index 0 is the one valid vertex, 1 lies just past the end and -1 before the start. The
        // expected defaults for missing attributes are the same for all three.
        int index;
    } cases[] = { { 0 }, { 1 }, { -1 } };
    for (const Case& c : cases) {
        const bool inside = c.index == 0;
        EXPECT_EQ(a.getPoint(c.index), inside ? P3D(3, 4, 0) : P3D()) << c.index;
        EXPECT_EQ(a.getPoint2(c.index), inside ? P2D(3, 4) : P2D()) << c.index;
        const P4D p4 = a.getPoint4(c.index);
        // A stored 2D point read as 4D has w 0, while an index outside the array gives w 1.
        EXPECT_EQ(p4.w, inside ? 0.0 : 1.0) << c.index;
        EXPECT_EQ(a.getCoord(c.index), inside ? 3.0 : 0.0);
        EXPECT_EQ(a.getAlpha(c.index), 1.0f);
        EXPECT_EQ(a.getIntensity(c.index), 1.0f);
        EXPECT_EQ(a.getMd(c.index), 0);
        EXPECT_EQ(a.getColor(c.index).a, 1.0f);
        EXPECT_EQ(a.getColor(c.index).r, 0.0f);
        EXPECT_EQ(a.getTexCoord(c.index), P2D());
    }
    // Setters return 0 when nothing was stored, either because the layout has no such attribute,
    // as with alpha here, or because the index is out of range, as with normal 1 below.
    EXPECT_EQ(a.setAlpha(0, 0.5), 0);
    EXPECT_EQ(a.setNormal(1, V3D(1, 0, 0)), 0);
    EXPECT_EQ(a.setNormal(0, V3D(1, 0, 0)), 1);

    // A single vertex answers 0 for a missing alpha or intensity, where the array answers 1. Code
    // moved from one type to the other has to allow for this.
    GrVertex v(GRV_NORMAL, 3);
    EXPECT_EQ(v.getAlpha(), 0.0f);
    EXPECT_EQ(v.getIntensity(), 0.0f);

    std::string reports = reportsOf([&] {
        // An index out of range yields a plain vertex of dimension 3 and mode 0, not one with the
        // array's layout, and is reported.
        const GrVertex outside = a.getVertex(1);
        EXPECT_EQ(outside.getDimension(), 3);
        EXPECT_EQ(outside.getMode(), 0);
    });
    EXPECT_EQ(reports, report("GrVertexArray::getVertex()", "Index out of Range"));
    const GrVertex inside = a.getVertex(0);
    EXPECT_EQ(inside.getPoint(), P3D(3, 4, 0));
    EXPECT_EQ(inside.getNormal(), V3D(1, 0, 0));
}

TEST(GrVertexArrayTest, AttributesRoundTripThroughTheSetters)
{
    GrVertexArray a(0, GRV_INTENSITY | GRV_NORMAL | GRV_TEXTURE | GRV_ALPHA | GRV_MD, 4);
    // The call passes a value for each attribute, but this mode has no colour, so the colour goes
    // nowhere and setColor below returns 0. A 3D point stored in a 4D array gets w 1.
    a.AddVert(P3D(1, 2, 3), V3D(0, 1, 0), P2D(0.25, 0.75), RGBAColor(0.1f, 0.2f, 0.3f), 0.5, 0.8, 42);
    EXPECT_EQ(a.getPoint4(0).w, 1.0);
    EXPECT_EQ(a.getPoint(0), P3D(1, 2, 3));
    EXPECT_EQ(a.getNormal(0), V3D(0, 1, 0));
    EXPECT_EQ(a.getTexCoord(0), P2D(0.25, 0.75));
    EXPECT_FLOAT_EQ(a.getAlpha(0), 0.5f);
    EXPECT_FLOAT_EQ(a.getIntensity(0), 0.8f);
    EXPECT_EQ(a.getMd(0), 42);
    EXPECT_EQ(a.setColor(0, RGBAColor(1, 1, 1)), 0);
    EXPECT_EQ(a.setMd(0, -7), 1);
    EXPECT_EQ(a.getMd(0), -7);

    // Components from 0 to 255 are scaled to 0 to 1, so 51 becomes 51 / 255 = 0.2, and alpha is
    // set to 1.
    const RGBAColor c = makeRGBAColor(255, 0, 51);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(GrVertexArrayTest, RemovingAndCopyingVertices)
{
    GrVertexArray a = texturedArray(4);
    // Vertex i starts at (i, 2i), so after removing index 1 the same index holds (2, 4). This
    // removal also trims the capacity to 3, whereas removing the last vertex below just lowers the
    // count and leaves the capacity alone.
    EXPECT_EQ(a.remVertex(1), 1);
    EXPECT_EQ(a.getCount(), 3);
    EXPECT_EQ(a.getCapacity(), 3);
    EXPECT_EQ(a.getPoint2(1), P2D(2, 4));
    EXPECT_EQ(a.remVertex(2), 1);
    EXPECT_EQ(a.getCount(), 2);
    EXPECT_EQ(a.getCapacity(), 3);
    EXPECT_EQ(
        reportsOf([&] { EXPECT_EQ(a.remVertex(2), 0); }), report("GrVertexArray::remVertex()", "Index out of Range"));

    // Between layouts only what both have is copied.
    GrVertexArray b(2, GRV_COLOR | GRV_TEXTURE, 3);
    b.setColor(1, RGBAColor(0.5f, 0.5f, 0.5f));
    // The arguments are source array, source index and target index. Vertex 1 of b had colour 0.5
    // and a has no colour, so the copy sets it to 0 instead of leaving the old value.
    EXPECT_EQ(b.copyVertex(a, 1, 1), 1);
    EXPECT_EQ(b.getPoint(1), P3D(2, 4, 0));
    EXPECT_EQ(b.getTexCoord(1), P2D(1, -0.5));
    EXPECT_FLOAT_EQ(b.getColor(1).r, 0.0f);
    // Both arrays hold two vertices, so index 2 is refused first as a source and then as a target.
    EXPECT_EQ(b.copyVertex(a, 2, 0), 0);
    EXPECT_EQ(b.copyVertex(a, 0, 2), 0);

    EXPECT_EQ(b.addVertex(a, 1), 1);
    EXPECT_EQ(b.getCount(), 3);
    EXPECT_EQ(b.getTexCoord(2), P2D(1, -0.5));
    // The array is its own source here, so the source vertex has to stay readable while room is
    // made for the new one.
    EXPECT_EQ(a.addVertex(a, 0), 1);
    EXPECT_EQ(a.getPoint2(2), P2D(0, 0));
    EXPECT_EQ(reportsOf([&] { EXPECT_EQ(b.addVertex(a, 3), 0); }),
        report("GrVertexArray::addVertex( GrVertexArray)", "Index out of range"));

    // A converting copy and a mode change keep positions and common attributes.
    GrVertexArray c(a, GRV_TEXTURE | GRV_NORMAL, 3);
    EXPECT_EQ(c.getCount(), 3);
    EXPECT_EQ(c.getCapacity(), 3);
    EXPECT_EQ(c.getTexCoord(1), P2D(1, -0.5));
    EXPECT_EQ(c.getPoint(1), P3D(2, 4, 0));
    // The mode changes and the dimension stays, so the stride is 2 coordinates plus 1 alpha = 3.
    a.changeMode(GRV_ALPHA);
    EXPECT_EQ(a.getDimension(), 2);
    EXPECT_EQ(a.getStride(), 3);
    EXPECT_EQ(a.getPoint2(1), P2D(2, 4));

    GrVertexArray d(5, 0, 1);
    // Assignment replaces layout and contents alike: d had five vertices of dimension 1 before.
    d = c;
    EXPECT_EQ(valuesOf(d), valuesOf(c));
    EXPECT_EQ(d.getMode(), c.getMode());
    GrVertexArray e(d);
    EXPECT_EQ(valuesOf(e), valuesOf(c));
    // The reference count belongs to the object and not to its contents, so a copy starts at 0.
    EXPECT_EQ(e.getRefCount(), 0);
}

TEST(GrVertexArrayTest, IsEqualComparesWithinSinglePrecisionTolerance)
{
    // Layout: coordinates 0..2, normal 3..5, texture 6..7, alpha 8.
    const float eps = static_cast<float>(1e-6);
    // Both vertices start at zero, so delta is the full difference. The mask picks the attributes
    // to compare: a normal off by 0.5 passes with mask 0 and fails with GRV_NORMAL. The tolerances
    // differ, as a texture value may be off by eps while an alpha off by eps is already unequal.
    struct Case {
        int offset; // float changed in vertex 1
        float delta;
        int mask;
        int expected;
    } cases[] = {
        { 0, 0.0f, 0xffff, 1 },
        { 0, 2 * eps, 0xffff, 0 },
        { 4, 0.5f, 0, 1 },
        { 4, 0.5f, GRV_NORMAL, 0 },
        { 6, eps, 0xffff, 1 },
        { 6, 4 * eps, GRV_TEXTURE, 0 },
        { 8, eps, GRV_ALPHA, 0 },
        { 8, 0.5f * eps, GRV_ALPHA, 1 },
    };
    for (const Case& c : cases) {
        GrVertexArray a(2, GRV_NORMAL | GRV_TEXTURE | GRV_ALPHA, 3);
        ASSERT_EQ(a.getAlphaOffset(), 8);
        // Adding one stride to the offset reaches the same float in vertex 1.
        a.getValues()[a.getStride() + c.offset] += c.delta;
        EXPECT_EQ(a.isEqual(0, 1, c.mask), c.expected) << c.offset << " " << c.mask;
    }
    GrVertexArray a(2, 0, 3);
    // An index out of range compares as unequal, even with an empty mask.
    EXPECT_EQ(a.isEqual(0, 2, 0), 0);
}

TEST(GrVertexArrayTest, AffineCombinationsBlendAndRenormaliseNormals)
{
    GrVertex a(GRV_NORMAL | GRV_TEXTURE, 3);
    GrVertex b(GRV_NORMAL | GRV_TEXTURE, 3);
    a.setPoint(P3D(0, 0, 0));
    b.setPoint(P3D(2, 4, 6));
    a.setNormal(V3D(1, 0, 0));
    b.setNormal(V3D(0, 1, 0));
    a.setTexCoord(P2D(0, 1));
    b.setTexCoord(P2D(1, 0));

    // The middle number is the weight of the second vertex. Blending the normals gives (0.5, 0.5,
    // 0), which is scaled back to length 1, hence 0.7071.
    const GrVertex mid = AffinComb(a, 0.5, b);
    EXPECT_EQ(mid.getPoint(), P3D(1, 2, 3));
    EXPECT_NEAR(mid.getNormal().x, 0.7071, 1e-4);
    EXPECT_NEAR(mid.getNormal().y, 0.7071, 1e-4);
    EXPECT_EQ(mid.getTexCoord(), P2D(0.5, 0.5));
    // The weight is limited at the lower end: -1 returns the first point instead of extrapolating
    // to (-2, -4, -6).
    EXPECT_EQ(AffinComb(a, -1.0, b).getPoint(), P3D(0, 0, 0));
    EXPECT_EQ(AffinComb(a, 1.0, b).getPoint(), P3D(2, 4, 6));

    GrVertex other(GRV_TEXTURE, 3);
    GrVertex result;
    EXPECT_EQ(
        reportsOf([&] { result = AffinComb(a, 0.5, other); }), report("AffinComb(GrVertex ...", "Different modes"));
    EXPECT_EQ(result.getMode(), 0);
    EXPECT_EQ(reportsOf([&] { result = AffinComb(a, b, other, 1, 0, 0); }),
        report("AffinComb(GrVertex ...", "Different modes"));

    GrVertex c(GRV_NORMAL | GRV_TEXTURE, 3);
    c.setPoint(P3D(3, 0, 0));
    c.setNormal(V3D(0, 0, 2));
    // The weights belong to a, b and c in turn: x = 0.25 * 0 + 0.25 * 2 + 0.5 * 3 = 2, y = 0.25 *
    // 4 = 1, z = 0.25 * 6 = 1.5. The blended normal (0.25, 0.25, 1) is longer than 1 until it is
    // rescaled.
    const GrVertex centre = AffinComb(a, b, c, 0.25, 0.25, 0.5);
    EXPECT_EQ(centre.getPoint(), P3D(2, 1, 1.5));
    EXPECT_NEAR(centre.getNormal().length(), 1.0, 1e-6);

    GrVertexArray array(0, GRV_NORMAL | GRV_TEXTURE, 3);
    array.addGrVertex(a);
    array.addGrVertex(b);
    array.addGrVertex(c);
    GrVertex blended(GRV_NORMAL | GRV_TEXTURE, 3);
    // The point carries the three weights in x, y and z. The target vertex must already have the
    // array's mode, as the report for a plain vertex below shows.
    array.affinComb(0, 1, 2, P3D(0.25, 0.25, 0.5), blended);
    EXPECT_EQ(blended.getPoint(), centre.getPoint());
    EXPECT_EQ(blended.getNormal(), centre.getNormal());

    GrVertex wrong(0, 3);
    EXPECT_EQ(reportsOf([&] { array.affinComb(0, 1, 2, P3D(1, 0, 0), wrong); }),
        report("AffinComb(GrVertex ...", "Different modes"));
    EXPECT_EQ(reportsOf([&] { array.affinComb(0, 1, 3, P3D(1, 0, 0), blended); }),
        report("GrVertexArray::affinComb()", "Index out of Range"));
    // The failed call also reset the target, which had normal and texture before.
    EXPECT_EQ(blended.getMode(), 0);
}

TEST(GrVertexArrayTest, TextBlockLayoutAndRoundTripUnderADecimalCommaLocale)
{
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // points to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The case needs this locale to be installed and stops here if it is not.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    GrVertexArray a = texturedArray(2);
    // The numbers must carry a point although the locale prints a comma. The text shows -0.000000
    // because -0.25f * 0 is a negative zero.
    const std::string text = written([&](FILE* f) { EXPECT_EQ(a.writeAscii(f), 1); });
    EXPECT_EQ(text,
        "  VERTICES 2\n"
        "    VERTEXINFO textur \n"
        "    VERTEXDIM 2\n"
        "    VERTEXMODE 8\n"
        "    0.000000  0.000000  0.000000  -0.000000  \n"
        "    1.000000  2.000000  0.500000  -0.250000  \n"
        "  ENDVERTICES\n");

    // Starts with another count, mode and dimension, to show that reading replaces all three.
    GrVertexArray b(3, GRV_COLOR, 3);
    MemoryFile in(text);
    EXPECT_EQ(b.readAscii(in.file), 0);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(b.getDimension(), 2);
    EXPECT_EQ(b.getMode(), GRV_TEXTURE);
    EXPECT_EQ(valuesOf(b), valuesOf(a));

    // Strides 2 and 6 and the general path all read back.
    for (int mode : { 0, GRV_NORMAL | 0, GRV_NORMAL | GRV_TEXTURE | GRV_MD }) {
        GrVertexArray c(0, mode, mode == GRV_NORMAL ? 3 : 2);
        // These values are exact both in float and in six decimals, so the arrays can be compared
        // for equality. Setting a normal or md that the mode lacks changes nothing.
        c.AddVert(P3D(1.5, -2.25, 3));
        c.setNormal(0, V3D(0, 0, 1));
        c.setMd(0, 12);
        GrVertexArray d;
        MemoryFile cin(written([&](FILE* f) { c.writeAscii(f); }));
        EXPECT_EQ(d.readAscii(cin.file), 0) << mode;
        EXPECT_EQ(valuesOf(d), valuesOf(c)) << mode;
    }
}

TEST(GrVertexArrayTest, TextBlockHeaderVariants)
{
    {
        // Lower-case keywords after the start, blank and comment lines anywhere, a decimal comma.
        GrVertexArray a;
        // The text after the last coordinate is ignored, and 1,5 is read as 1.5.
        MemoryFile in(
            "  vertices 1\n\n    VERTEXINFO\n# note\n VERTEXDIM 3\n VERTEXMODE 0\n 1,5 2 3 extra\nENDVERTICES\n");
        EXPECT_EQ(a.readAscii(in.file), 0);
        EXPECT_EQ(a.getPoint(0), P3D(1.5, 2, 3));
    }
    {
        // Without the dimension line the array keeps its dimension, with a warning.
        WarningsShown shown;
        GrVertexArray a(0, 0, 2);
        MemoryFile in("VERTICES 1\nVERTEXINFO\nVERTEXMODE 0\n4 5\nENDVERTICES\n");
        std::string reports = reportsOf([&] { EXPECT_EQ(a.readAscii(in.file), 0); });
        EXPECT_EQ(reports, report("GrVertexArray::readAscii()", "Read error: no dimension found", "Warning"));
        EXPECT_EQ(a.getDimension(), 2);
        EXPECT_EQ(a.getPoint2(0), P2D(4, 5));
    }
    {
        // VERTEXDIM is compared as written.
        GrVertexArray a;
        MemoryFile in("VERTICES 1\nVERTEXINFO\nvertexdim 2\nVERTEXMODE 0\n4 5\nENDVERTICES\n");
        // The lower-case line is not taken as a dimension and stands where the mode is expected,
        // so reading stops with 64.
        std::string reports = reportsOf([&] { EXPECT_EQ(a.readAscii(in.file), 64); });
        EXPECT_EQ(reports, report("GrVertexArray::readAscii()", "Read error: no vertex mode found"));
    }
}

TEST(GrVertexArrayTest, TextBlockFailures)
{
    const std::string header = "VERTICES 2\nVERTEXINFO\nVERTEXDIM 2\nVERTEXMODE 0\n";
    // The results are 64 for a missing keyword, 4 for the end of the file and 256 for unusable
    // values. A count of -1 marks blocks refused before the array is touched, among them
    // impossible counts and dimensions in the header.
    struct Case {
        const char* name;
        std::string text;
        int result;
        const char* message;
        int count; // afterwards; -1: unchanged (the array had 1 vertex of dimension 3)
    } cases[] = {
        { "no start", "POINTS 2\n", 64, "Start of vertex block not found", -1 },
        { "empty", "", 4, "Read error: end of file", -1 },
        { "end in header", "VERTICES 2\nVERTEXINFO\n", 4, "Read error: end of file", -1 },
        { "bad vertex", header + "1 2\n1 x\nENDVERTICES\n", 256, "Read error", 0 },
        { "no end keyword", header + "1 2\n3 4\nEND\n", 64, "Read error: no end of vertex list found", 0 },
        { "end after vertices", header + "1 2\n3 4\n", 4, "Read error: end of file", 0 },
        { "end in vertices", header + "1.000000  2.000000\n", 4, "Read error: end of file", 2 },
        { "count beyond the data", "VERTICES 2000000000\nVERTEXINFO\nVERTEXDIM 2\nVERTEXMODE 0\n1 2\n", 256,
            "Read error", -1 },
        { "negative count", "VERTICES -3\nVERTEXINFO\nVERTEXDIM 2\nVERTEXMODE 0\nENDVERTICES\n", 256, "Read error",
            -1 },
        { "bad dimension", "VERTICES 1\nVERTEXINFO\nVERTEXDIM 9\nVERTEXMODE 0\n1 2\nENDVERTICES\n", 256, "Read error",
            -1 },
    };
    for (const Case& c : cases) {
        GrVertexArray a(1, 0, 3);
        a.setPoint(0, P3D(7, 8, 9));
        MemoryFile in(c.text);
        std::string reports = reportsOf([&] { EXPECT_EQ(a.readAscii(in.file), c.result) << c.name; });
        EXPECT_EQ(reports, report("GrVertexArray::readAscii()", c.message)) << c.name;
        if (c.count < 0) {
            EXPECT_EQ(a.getCount(), 1) << c.name;
            EXPECT_EQ(a.getPoint(0), P3D(7, 8, 9)) << c.name;
        } else {
            EXPECT_EQ(a.getCount(), c.count) << c.name;
            // An array emptied by a failed read goes back to dimension 3 and mode 0 and holds no
            // storage.
            if (c.count == 0) {
                EXPECT_EQ(a.getDimension(), 3) << c.name;
                EXPECT_EQ(a.getMode(), 0) << c.name;
                EXPECT_EQ(a.getCapacity(), 0) << c.name;
            }
        }
    }
}

namespace {

std::string binaryBlock(const GrVertexArray& a)
{
    return written([&](FILE* f) { EXPECT_EQ(a.writeBinary(f), 1); });
}

// The block as a machine of the other byte order writes it: every field is 4 bytes.
std::string otherByteOrder(std::string block)
{
    // Swapping 4 bytes at a time covers the whole block, since header fields and values are all
    // that wide. The parameter is a copy, so the caller's block is kept.
    swapBytesArray(&block[0], 4, static_cast<int>(block.size() / 4));
    return block;
}

std::string int32Bytes(int32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

} // namespace

TEST(GrVertexArrayTest, BinaryBlockReadsBackInBothByteOrders)
{
    GrVertexArray a(0, GRV_COLOR | GRV_NORMAL | GRV_MD, 3);
    a.AddVert(P3D(1, 2, 3), V3D(0, 0, 1), P2D(), RGBAColor(0.25f, 0.5f, 0.75f), 1, 1, 5);
    a.AddVert(P3D(-1, 1e6, 0.125), V3D(1, 0, 0), P2D(), RGBAColor(), 1, 1, -2);
    const std::string block = binaryBlock(a);
    // Six fields surround the values: five ahead of them and the closing magic number. With a
    // stride of 3 + 3 + 3 + 1 = 10, two vertices give 4 * 26 = 104 bytes.
    ASSERT_EQ(block.size(), 4u * (6 + 2 * a.getStride()));
    EXPECT_EQ(block.substr(0, 4), int32Bytes(2011969));

    // The reader is not told the byte order and must accept both versions with the same result.
    for (const std::string& bytes : { block, otherByteOrder(block) }) {
        GrVertexArray b(1, 0, 2);
        MemoryFile in(bytes);
        EXPECT_EQ(b.readBinary(in.file), 0);
        EXPECT_EQ(b.getMode(), a.getMode());
        EXPECT_EQ(b.getDimension(), 3);
        EXPECT_EQ(b.getCount(), 2);
        EXPECT_EQ(valuesOf(b), valuesOf(a));
        EXPECT_EQ(b.getMd(1), -2);
    }

    GrVertexArray empty;
    GrVertexArray c(1, 0, 2);
    // A block without vertices is valid and still replaces the layout: c goes from dimension 2 to
    // 3.
    MemoryFile in(binaryBlock(empty));
    EXPECT_EQ(c.readBinary(in.file), 0);
    EXPECT_EQ(c.getCount(), 0);
    EXPECT_EQ(c.getDimension(), 3);
}

TEST(GrVertexArrayTest, BinaryBlockFailures)
{
    GrVertexArray source = texturedArray(3);
    const std::string block = binaryBlock(source);
    // Each damaged block replaces one 4-byte field: version at byte 4, count at 8, dimension at
    // 12, and the closing magic number in the last four bytes. The rest stays valid, so a single
    // check is responsible for the result.
    const std::string badCount = block.substr(0, 8) + int32Bytes(1000000) + block.substr(12);
    const std::string hugeCount = block.substr(0, 8) + int32Bytes(0x7fffffff) + block.substr(12);
    const std::string badDim = block.substr(0, 12) + int32Bytes(7) + block.substr(16);
    const std::string negative = block.substr(0, 8) + int32Bytes(-4) + block.substr(12);
    const std::string badVersion = block.substr(0, 4) + int32Bytes(101) + block.substr(8);
    const std::string badClosing = block.substr(0, block.size() - 4) + int32Bytes(1);
    const std::string where = "GrVertexArray::readBinary()";
    const std::string eof = report(where.c_str(), "Read error: end of file");
    const std::string magic = report(where.c_str(), "Read error: bad magic number");
    // The results are 1 for a magic number, 2 for the version, 4 for the end of the file and 256
    // for impossible header values. unchanged is true when the header is refused, and false once
    // values are being read, because the old contents are gone by then. A missing magic number
    // gives two reports, end of file first.
    struct Case {
        const char* name;
        std::string bytes;
        int result;
        std::string reports;
        bool unchanged;
    } cases[] = {
        { "empty file", "", 1, eof + magic, true },
        { "foreign data", "GIF89a..........", 1, magic, true },
        { "bad version", badVersion, 2, report(where.c_str(), "Read error: unknown version"), true },
        { "cut in header", block.substr(0, 14), 4, eof, true },
        { "cut in values", block.substr(0, 30), 4, eof, false },
        { "count beyond the file", badCount, 4, eof, false },
        { "count beyond the addressable", hugeCount, 256, report(where.c_str(), "Read error"), true },
        { "negative count", negative, 256, report(where.c_str(), "Read error"), true },
        { "bad dimension", badDim, 256, report(where.c_str(), "Read error"), true },
        { "no closing magic", block.substr(0, block.size() - 4), 1, eof + magic, false },
        { "bad closing magic", badClosing, 1, magic, false },
        { "other order, bad closing magic", otherByteOrder(badClosing), 1, magic, false },
    };
    for (const Case& c : cases) {
        GrVertexArray a(1, GRV_NORMAL, 2);
        a.setPoint(0, P2D(5, 6));
        MemoryFile in(c.bytes);
        std::string reports = reportsOf([&] { EXPECT_EQ(a.readBinary(in.file), c.result) << c.name; });
        EXPECT_EQ(reports, c.reports) << c.name;
        if (c.unchanged) {
            EXPECT_EQ(a.getCount(), 1) << c.name;
            EXPECT_EQ(a.getMode(), GRV_NORMAL) << c.name;
            EXPECT_EQ(a.getPoint2(0), P2D(5, 6)) << c.name;
        } else {
            // Vertices read before the failure are not kept; the array ends up empty with the
            // default layout.
            EXPECT_EQ(a.getCount(), 0) << c.name;
            EXPECT_EQ(a.getDimension(), 3) << c.name;
            EXPECT_EQ(a.getMode(), 0) << c.name;
        }
    }
}

} // namespace gr_vertex_array_test
