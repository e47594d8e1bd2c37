// The vertex buffer's layout and condensing, and the Wavefront model reader: fans, relative and
// partial references, bad numbers, paths below the program's folder, and damaged files that are
// refused with their message.
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/ObjModel.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DModelLoader.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/VertexBuffer.h"
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace obj_model_test {

namespace {

// Binary mode keeps the line ends as the test wrote them on each platform. The stream is a
// temporary that closes at the end of its statement, so the file is complete when the path is
// returned.
std::string WriteFile(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// There is one index for each corner, not for each distinct vertex, so the length comes from
// getVertexCount and not from getUniqueCount. Call it after buildIndexedArrays, which fills the
// indices.
std::vector<uint16_t> Indices(const VertexBuffer& buffer)
{
    return std::vector<uint16_t>(buffer.getIndices(), buffer.getIndices() + buffer.getVertexCount());
}

} // namespace

TEST(VertexBuffer, LayoutByFlags)
{
    struct Case {
        int32_t flags;
        int32_t stride, position, extra, texCoord, normal;
    };
    // The parts follow each other in the order of their flags: 12 bytes for the position (1), 4
    // for the extra value (2), 8 for the texture coordinates (4) and 12 for the normal (8). All
    // four make 36, with the normal at 12 + 4 + 8 = 24. A part without its flag takes no space and
    // has the offset -1.
    const std::vector<Case> cases {
        { 1 | 4 | 8, 32, 0, -1, 12, 20 },
        { 1 | 8, 24, 0, -1, -1, 12 },
        { 1 | 4, 20, 0, -1, 12, -1 },
        { 1, 12, 0, -1, -1, -1 },
        { 1 | 2 | 4 | 8, 36, 0, 12, 16, 24 },
    };
    for (const Case& c : cases) {
        VertexBuffer buffer;
        EXPECT_NE(buffer.create(c.flags, 3), nullptr);
        EXPECT_EQ(buffer.getStride(), c.stride) << c.flags;
        EXPECT_EQ(buffer.getPositionOffset(), c.position) << c.flags;
        EXPECT_EQ(buffer.getExtraOffset(), c.extra) << c.flags;
        EXPECT_EQ(buffer.getTexCoordOffset(), c.texCoord) << c.flags;
        EXPECT_EQ(buffer.getNormalOffset(), c.normal) << c.flags;
    }
}

TEST(VertexBuffer, CondensesSharedCornersAndRefusesOverflow)
{
    // Corners a b c b d c, the shared ones identical: 4 vertices.
    VertexBuffer buffer;
    ASSERT_NE(buffer.create(1 | 8, 6), nullptr);
    // Traced corner by corner: a, b and c are new and get 0, 1 and 2, the second b finds 1 again,
    // d is new and gets 3, and the last c finds 2. Vertices are numbered by their first
    // appearance.
    const float corners[6][3] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
    for (int i = 0; i < 6; i++) {
        buffer.setPosition(i, corners[i][0], corners[i][1], corners[i][2]);
        buffer.setNormal(i, 0, 0, 1);
    }
    buffer.setNormal(0, -0.0f, 0, 1); // meets 0.0: no vertex of its own
    buffer.buildIndexedArrays();
    EXPECT_EQ(buffer.getUniqueCount(), 4);
    EXPECT_EQ(Indices(buffer), (std::vector<uint16_t> { 0, 1, 2, 1, 3, 2 }));
    EXPECT_EQ(buffer.getTexCoords(), nullptr);
    // The condensed positions lie packed with three floats each, so vertex 3 starts at 9. It is d,
    // whose x is 1.
    EXPECT_EQ(buffer.getPositions()[3 * 3 + 0], 1.0f);

    // The same position with another normal is another vertex.
    VertexBuffer normals;
    ASSERT_NE(normals.create(1 | 8, 2), nullptr);
    normals.setPosition(0, 5, 5, 5);
    normals.setPosition(1, 5, 5, 5);
    normals.setNormal(0, 0, 0, 1);
    normals.setNormal(1, 0, 1, 0);
    normals.buildIndexedArrays();
    EXPECT_EQ(normals.getUniqueCount(), 2);

    VertexBuffer empty;
    // A buffer without corners is allowed, and building its arrays must cope with nothing to do.
    empty.create(1, 0);
    empty.buildIndexedArrays();
    EXPECT_EQ(empty.getUniqueCount(), 0);

    testing::internal::CaptureStderr();
    VertexBuffer overflow;
    // Corners are numbered with 16 bits and 65536 no longer fits into them. The refusal shows in
    // the null pointer and in the message.
    EXPECT_EQ(overflow.create(1, 65536), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Overflow in VertexBuffer::create!\n");
    EXPECT_EQ(overflow.getVertexCount(), 0) << "refused, not wrapped";
}

TEST(ObjModel, ReadsFacesAndReferences)
{
    TempFolder folder("objmodel");
    struct Case {
        const char* name;
        std::string text;
        int32_t triangles;
        int32_t vertices; // distinct
        bool normals;
        bool texCoords;
    };
    // The fourth vertex has z = 2 while the others lie at 0, so the maximum of the box tells
    // whether that corner was taken in.
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 2\n";
    // Relative references count back from the vertices declared so far: with four of them, -3 -2
    // -1 are the vertices 2, 3 and 4. In the last case -1 -2 -3 are 4, 3 and 2, so the two
    // triangles together use all four vertices.
    const std::vector<Case> cases {
        { "a quad is a fan of two", square + "f 1 2 3 4\n", 2, 4, false, false },
        { "relative references", square + "f -3 -2 -1\n", 1, 3, false, false },
        { "two slashes: texture index 1", square + "vt 0 0\nvt 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n", 1, 3, true, true },
        { "full references", square + "vt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n", 1, 3, true, true },
        { "a fourth reference after two blanks is not read", square + "f 1 2 3  4\n", 1, 3, false, false },
        { "nor one starting with '-'", square + "f -4 -3 -2 -1\n", 1, 3, false, false },
        { "comments only", "# nothing\n# here\n", 0, 0, false, false },
        { "other statements do not end a face group", square + "f 1 2 3\ng part\nusemtl x\nf -1 -2 -3\n", 2, 4, false,
            false },
    };
    for (const Case& c : cases) {
        // The same file is written anew for each case; opening it for output cuts off the text of
        // the case before.
        const std::string path = WriteFile(folder, "model.obj", c.text);
        testing::internal::CaptureStdout();
        std::unique_ptr<ObjModel> model = readObjFile(path);
        // The output is fetched before the first assertion, so the capture has ended if that one
        // leaves the test, and the failure can show what the reader printed.
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_NE(model, nullptr) << c.name << ": " << out;
        EXPECT_EQ(out, "") << c.name;
        EXPECT_EQ(model->getTriangleCount(), c.triangles) << c.name;
        EXPECT_EQ(model->getVertexCount(), c.vertices) << c.name;
        EXPECT_EQ(model->getBufferNormals() != nullptr, c.normals) << c.name;
        EXPECT_EQ(model->getBufferTexCoords() != nullptr, c.texCoords) << c.name;
    }
    // The fan (1, 2, 3), (1, 3, 4) as corners 0 1 2 0 2 3; the box and its centre.
    std::unique_ptr<ObjModel> quad = readObjFile(WriteFile(folder, "quad.obj", square + "f 1 2 3 4\n"));
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(quad->getBufferIndices(), quad->getBufferIndices() + 6),
        (std::vector<uint16_t> { 0, 1, 2, 0, 2, 3 }));
    EXPECT_EQ(quad->getMaximum()[2], 2.0f);
    // The centre is the middle of the box, (0 + 1) / 2 in x. The flags are 1 because the file has
    // neither normals nor texture coordinates and the buffer holds positions alone.
    EXPECT_EQ(quad->getCentre()[0], 0.5f);
    EXPECT_EQ(quad->getVertexBuffer()->getFlags(), 1);
}

TEST(ObjModel, BadNumbersAndDamagedFiles)
{
    TempFolder folder("objmodel");
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    testing::internal::CaptureStdout();
    std::unique_ptr<ObjModel> model
        = readObjFile(WriteFile(folder, "plus.obj", "v 1e+5 2 3\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    // A number with a signed exponent is not accepted. It is reported and replaced by 0, and
    // reading goes on, unlike the damaged references below, which give up the whole model.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid Floating Point Value: 1e+5\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getMinimum()[0], 0.0f) << "the component became 0";

    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // The messages show indices counted from 0. A 0 in the file becomes -1, a 5 becomes 4, and -5
    // with four vertices becomes 4 - 5 = -1. 65540 is reported as 65539 in full; cut to 16 bits it
    // would be 3 and pass for a vertex that exists.
    const std::vector<Case> cases {
        { "index 0", square + "f 0 1 2\n",
            "0\nInvalid vertex index. Requested Vertices of the triangle = (-1, 0, 1); Number of Vertices: 4\n" },
        { "past the count", square + "f 1 2 5\n",
            "0\nInvalid vertex index. Requested Vertices of the triangle = (0, 1, 4); Number of Vertices: 4\n" },
        { "relative before the first declaration", square + "f -5 -2 -1\n",
            "0\nInvalid vertex index. Requested Vertices of the triangle = (-1, 2, 3); Number of Vertices: 4\n" },
        { "a normal past the count", square + "vn 0 0 1\nf 1//1 2//1 3//2\n",
            "Invalid normal index. Requested Normal Vectors of the triangle = (0, 0, 1); Number of Normals: 1\n" },
        { "a texture coordinate past the count", square + "vt 0 0\nf 1/1 2/2 3/1\n",
            "Invalid texcoord index. Requested Texture Coordinates of the triangle = (0, 1, 0); Number of Texture "
            "Coordinates: 1\n" },
        { "a 16-bit index beyond its range", square + "f 1 2 65540\n",
            "0\nInvalid vertex index. Requested Vertices of the triangle = (0, 1, 65539); Number of Vertices: 4\n" },
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile(folder, "damaged.obj", c.text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(readObjFile(path), nullptr) << c.name;
        // The reason comes first and the line with the path after it. The whole output is
        // compared, so one damaged reference gives one reason and no further ones.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message + "Error reading OBJ file: " + path + "\n")
            << c.name;
    }

    // More corners than 16-bit indices number: refused with the buffer's message, nothing wrapped.
    std::string big = square;
    // 21846 triangles have 65538 corners, more than the 65535 that 16 bits can count. The limit
    // applies to corners before condensing: the faces use the same three vertices over and over
    // and the file is refused all the same.
    for (int i = 0; i < 21846; i++)
        big += "f 1 2 3\n";
    const std::string bigPath = WriteFile(folder, "big.obj", big);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(readObjFile(bigPath), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Overflow in VertexBuffer::create!\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error reading OBJ file: " + bigPath + "\n");

    testing::internal::CaptureStdout();
    // A file that cannot be opened gives only the closing line with the path, without a reason
    // before it.
    EXPECT_EQ(readObjFile(folder.file("missing.obj")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error reading OBJ file: " + folder.file("missing.obj") + "\n");

    // A folder opens as a file and fails at its first read: the read error came out as an exception.
    std::filesystem::create_directory(folder.file("folder.obj"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(readObjFile(folder.file("folder.obj")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error reading OBJ file: " + folder.file("folder.obj") + "\n");
}

// A relative path starts at the program's folder; the loader keeps the triangle count.
TEST(ObjModel, RelativePathsAndTheLoader)
{
    // The models have to lie below the program's folder, since that is where the reader looks for
    // a relative path. A temporary folder elsewhere would not test this.
    const std::filesystem::path models
        = std::filesystem::path(GetProgramFolder().ToUtf8().GetConstData()) / "objmodel-test-models";
    std::filesystem::create_directories(models);
    std::ofstream(models / "a.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // The path is written with a backslash here and with a slash for the loader below; both have
    // to reach the same file.
    std::unique_ptr<ObjModel> model = readObjFile("objmodel-test-models\\a.obj");
    EXPECT_NE(model, nullptr);
    Map3DModelLoader loader;
    EXPECT_EQ(loader.GetTriangleCount(), 0);
    EXPECT_TRUE(loader.Load(ZtString("objmodel-test-models/a.obj")));
    EXPECT_EQ(loader.GetTriangleCount(), 1);
    testing::internal::CaptureStdout();
    // A load that fails must not leave the count of the model before: it goes from 1 back to 0.
    // The output is captured only to keep the message out of the test's log.
    EXPECT_FALSE(loader.Load(ZtString("objmodel-test-models/none.obj")));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loader.GetTriangleCount(), 0);
    // No TempFolder cleans up here, so the test removes its folder itself. The checks above are
    // expectations and not assertions, so a failed one still lets the test reach this line.
    std::filesystem::remove_all(models);
}

} // namespace obj_model_test
