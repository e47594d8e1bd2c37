/*
 * Writes small MPF texts to a temporary folder, opens them with a CMpfFileResource and compares
 * the fields, error texts and texture area that come out. A test may open several texts with the
 * same object, so its results also depend on a read clearing what the read before it left behind.
 * Key order matters as well, because area corners are turned into fractions at the point where
 * they are read. The last two tests use CActTexArea without a file and check its defaults and that
 * its projection and inverse agree.
 */
#include "resources/files/CMpfFileResource.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace mpf_descriptor_test {

namespace {

// Passes the checks and ends in a line feed, so a test can append further keys. With no "[SIZE]"
// and no area keys it leaves both to their defaults.
const char* const validBody = "[BASENAME]\nparts/ortho\n[RESOLUTION]\n4096 2048\n[PARTS]\n2 1\n[MAXLEVEL]\n5\n";

class MpfDescriptor : public testing::Test {
protected:
    // Binary mode keeps "\n" and "\r\n" as the case spells them. The temporary stream is destroyed
    // at the end of its statement, which closes the file before a reader gets the path. Under the
    // default name a call replaces the text of the one before.
    std::string write(const std::string& text, const std::string& name = "set.mpf")
    {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Declared before mpf and so destroyed after it.
    TempFolder folder { "mpf" };
    CMpfFileResource mpf;
};

TEST_F(MpfDescriptor, ChecksReportTheFirstFailure)
{
    struct Case {
        std::string text;
        const char* error; // null: valid
    };
    // Level, parts and resolution are checked in that order: the empty text lacks all three and
    // names the level. The line "a b c d" does not serve as names for 2 x 2 = 4 parts, yet passes
    // for 1 x 1. The case with "two 2" follows one that read parts 1 1, so it gives "no Parts"
    // only if the old values were cleared.
    const Case cases[] = {
        { "[MAXLEVEL]\n0\n", "max mipmap level is zero" },
        { "", "max mipmap level is zero" },
        { "[MAXLEVEL]\n3\n[RESOLUTION]\n10 10\n", "no Parts" },
        { "[MAXLEVEL]\n3\n[PARTS]\n1 1\n", "no resoultion" },
        { "[MAXLEVEL]\n3\n[PARTS]\n2 2\n[RESOLUTION]\n10 10\n[SPLITFILENAMES]\na b c d\n",
            "split filenames are incorrect" },
        { "[MAXLEVEL]\n3\n[PARTS]\n1 1\n[RESOLUTION]\n10 10\n[SPLITFILENAMES]\na b c d\n", nullptr },
        // A number that does not parse ends the reading; the checks then decide.
        { "[MAXLEVEL]\n3\n[PARTS]\ntwo 2\n[RESOLUTION]\n10 10\n", "no Parts" },
        // A key followed by blanks is no key.
        { "[MAXLEVEL] \n3\n[PARTS]\n1 1\n[RESOLUTION]\n10 10\n", "max mipmap level is zero" },
        // Windows line ends, comments and unknown lines.
        { "# set\r\n[MAXLEVEL]\r\n3\r\n\r\nnoise\r\n[PARTS]\r\n1 1\r\n[RESOLUTION]\r\n10 10\r\n", nullptr },
        // A line longer than 255 characters ends the reading.
        { "[MAXLEVEL]\n3\n" + std::string(300, '#') + "\n[PARTS]\n1 1\n[RESOLUTION]\n10 10\n", "no Parts" },
    };
    for (const Case& c : cases) {
        const std::string path = write(c.text);
        const bool ok = mpf.openByName(path.c_str());
        EXPECT_EQ(ok, c.error == nullptr) << c.text;
        EXPECT_STREQ(mpf.getError(), c.error ? c.error : "no error") << c.text;
    }
}

TEST_F(MpfDescriptor, ValuesAreReadAndSizeDefaultsToResolution)
{
    const std::string path = write(std::string(validBody)
        + "[OFFSET]\n3 4\n[FILEFORMAT]\n2\n[LOWRESPIC]\nlow.tif\n[CREATELOWRES]\n70000\n"
          "[MODE]\nfast\n[BBOXES]\n(4,5,6) (1,2,3)\n[BBOXES]\n(0,0,0) (1,1,1)\n");
    ASSERT_TRUE(mpf.openByName(path.c_str()));
    EXPECT_EQ(mpf.baseName, "parts/ortho");
    EXPECT_EQ(mpf.resolution[0], 4096);
    EXPECT_EQ(mpf.resolution[1], 2048);
    EXPECT_EQ(mpf.size[0], 4096);
    EXPECT_EQ(mpf.size[1], 2048);
    EXPECT_EQ(mpf.parts[0], 2);
    EXPECT_EQ(mpf.parts[1], 1);
    EXPECT_EQ(mpf.offset[1], 4);
    EXPECT_EQ(mpf.fileFormat, 2);
    EXPECT_EQ(mpf.maxLevel, 5);
    // The level is cut to 16 bits without an error: 70000 - 65536 = 4464.
    EXPECT_EQ(mpf.lowResLevel, static_cast<std::int16_t>(70000 & 0xffff));
    EXPECT_EQ(mpf.lowResPicture, "low.tif");
    EXPECT_EQ(mpf.mode, "fast");
    // A second "[BBOXES]" adds to the list instead of replacing it. The first box has its larger
    // corner first in the file and is sorted into min and max.
    ASSERT_EQ(mpf.boxes.size(), 2u);
    EXPECT_EQ(mpf.boxes[0].min, P3D(1, 2, 3));
    EXPECT_EQ(mpf.boxes[0].max, P3D(4, 5, 6));
    EXPECT_FALSE(mpf.isEmpty());
    // The characters of "parts/ortho", "low.tif" and "fast"; numbers and boxes add nothing.
    EXPECT_EQ(mpf.memorySize(), 11u + 7u + 4u);
    EXPECT_EQ(mpf.type(), 7);

    // Swapped out, the strings go; loading reads the file again.
    mpf.unloadData();
    EXPECT_TRUE(mpf.isEmpty());
    EXPECT_TRUE(mpf.load());
    EXPECT_EQ(mpf.baseName, "parts/ortho");

    EXPECT_STREQ(mpfTileExtension(0), "tiff");
    EXPECT_STREQ(mpfTileExtension(4), "epf");
    EXPECT_EQ(mpfTileExtension(5), nullptr);
    EXPECT_EQ(mpfTileExtension(-1), nullptr);
}

TEST_F(MpfDescriptor, MissingFileSaysSo)
{
    const std::string path = folder.file("none.mpf");
    EXPECT_FALSE(mpf.openByName(path.c_str()));
    EXPECT_EQ(std::string(mpf.getError()), "couldn't open MPF file " + path + ".");
    EXPECT_TRUE(mpf.isEmpty());
}

TEST_F(MpfDescriptor, BaseFolderPrefixesTheBaseName)
{
    ASSERT_TRUE(mpf.openByName(write(validBody).c_str()));
    // The folder is joined on with no separator added, so it has to bring its own slash.
    mpf.setBaseFolder("/data/");
    EXPECT_EQ(mpf.baseName, "/data/parts/ortho");
    EXPECT_EQ(mpf.baseFolder, "/data/");
    // Null empties the folder but leaves the prefix in baseName, until the load below reads the
    // short name again.
    mpf.setBaseFolder(nullptr);
    EXPECT_EQ(mpf.baseFolder, "");
    EXPECT_EQ(mpf.baseName, "/data/parts/ortho");
    // Every read clears the folder.
    ASSERT_TRUE(mpf.load());
    EXPECT_EQ(mpf.baseName, "parts/ortho");
}

TEST_F(MpfDescriptor, AreasAndFrames)
{
    struct Case {
        std::string keys;
        P2D origin;
        P2D firstAxis;
        P2D secondAxis;
        bool parallelogram;
        bool identity;
    };
    // The origin is the first corner as a fraction of the coordinate area; the axes lead from it
    // to the second and third. In the second case the area measures 200 x 400, so (150,200) gives
    // (50 / 200, 0) = (0.25, 0) and (300,200) gives (1, 0), a first axis of (0.75, 0). In the last
    // case y counts from row 4, so (9,1) becomes (9,3), or (0.9, 0.75); a parallelogram needs (1,
    // 1) there, and both flags are false.
    const Case cases[] = {
        // The unit corners of a coordinate area (0,0)-(1,1).
        { "[C AREA]\n(0,0) (1,1)\n[D AREA]\n(0,0) (1,0) (0,1) (1,1)\n", P2D(0, 0), P2D(1, 0), P2D(0, 1), true, true },
        // Fractions of the coordinate area.
        { "[C AREA]\n(100,200) (300,600)\n[D AREA]\n(150,200) (300,200) (150,600) (300,600)\n", P2D(0.25, 0),
            P2D(0.75, 0), P2D(0, 1), true, false },
        // "[D AREA]" before "[C AREA]" takes the default area (0,0)-(1,1).
        { "[D AREA]\n(0.5,0.5) (1,0.5) (0.5,1) (1,1)\n[C AREA]\n(0,0) (10,10)\n", P2D(0.5, 0.5), P2D(0.5, 0),
            P2D(0, 0.5), true, false },
        // "[PIXEL AREA]" before "[SIZE]" flips y against 0.
        { "[PIXEL AREA]\n(0,-0) (1,-0) (0,-1) (1,-1)\n", P2D(0, 0), P2D(1, 0), P2D(0, 1), true, true },
        // After "[SIZE]" against the size rows.
        { "[SIZE]\n10 4\n[C AREA]\n(0,0) (10,4)\n[PIXEL AREA]\n(0,4) (10,4) (0,0) (9,1)\n", P2D(0, 0), P2D(1, 0),
            P2D(0, 1), false, false },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mpf.openByName(write(std::string(validBody) + c.keys).c_str())) << c.keys;
        const CActTexArea& area = mpf.area;
        EXPECT_DOUBLE_EQ(area.origin.x, c.origin.x) << c.keys;
        EXPECT_DOUBLE_EQ(area.origin.y, c.origin.y) << c.keys;
        EXPECT_DOUBLE_EQ(area.firstAxis.x, c.firstAxis.x) << c.keys;
        EXPECT_DOUBLE_EQ(area.firstAxis.y, c.firstAxis.y) << c.keys;
        EXPECT_DOUBLE_EQ(area.secondAxis.x, c.secondAxis.x) << c.keys;
        EXPECT_DOUBLE_EQ(area.secondAxis.y, c.secondAxis.y) << c.keys;
        EXPECT_EQ(area.parallelogram, c.parallelogram) << c.keys;
        EXPECT_EQ(area.identity, c.identity) << c.keys;
    }

    // The mapping takes the unit square's corners onto the data area's: (s, t) = (1, 1) lands on
    // the fourth corner of a quadrilateral that is no parallelogram.
    ASSERT_TRUE(
        mpf.openByName(write(std::string(validBody) + "[D AREA]\n(0.1,0.2) (0.9,0.1) (0.2,0.8) (0.7,0.6)\n").c_str()));
    const auto& m = mpf.area.matrix;
    // Multiplies the matrix by (s, t, 0, 1), so column 2 drops out. Row 3 gives the divisor w,
    // without which the fourth corner could not leave the parallelogram's (1.0, 0.7).
    auto map = [&](double s, double t) {
        const double w = m[3][0] * s + m[3][1] * t + m[3][3];
        return P2D((m[0][0] * s + m[0][1] * t + m[0][3]) / w, (m[1][0] * s + m[1][1] * t + m[1][3]) / w);
    };
    const P2D corners[4][2] = { { P2D(0, 0), P2D(0.1, 0.2) }, { P2D(1, 0), P2D(0.9, 0.1) },
        { P2D(0, 1), P2D(0.2, 0.8) }, { P2D(1, 1), P2D(0.7, 0.6) } };
    for (const auto& corner : corners) {
        const P2D p = map(corner[0].x, corner[0].y);
        EXPECT_NEAR(p.x, corner[1].x, 1e-12);
        EXPECT_NEAR(p.y, corner[1].y, 1e-12);
    }
    EXPECT_FALSE(mpf.area.parallelogram);

    // Frames: scale and offset from the coordinate frame C and the data frame D.
    ASSERT_TRUE(
        mpf.openByName(write(std::string(validBody) + "[C FRAME]\n(0,0) (10,20)\n[D FRAME]\n(5,5) (7,9)\n").c_str()));
    // C measures 10 x 20 and D 2 x 4, so the scales are 10 / 2 and 20 / 4. The offsets are 5 / 10
    // and 5 / 20, D's start in units of C's size.
    EXPECT_DOUBLE_EQ(mpf.area.frameScale[0], 5.0);
    EXPECT_DOUBLE_EQ(mpf.area.frameScale[1], 5.0);
    EXPECT_DOUBLE_EQ(mpf.area.frameOffset[0], 0.5);
    EXPECT_DOUBLE_EQ(mpf.area.frameOffset[1], 0.25);
    EXPECT_FALSE(mpf.area.projective);
}

TEST(ActTexArea, NewAreaIsTheIdentity)
{
    const CActTexArea area;
    EXPECT_TRUE(area.identity);
    EXPECT_TRUE(area.parallelogram);
    EXPECT_TRUE(area.projective);
    EXPECT_EQ(area.coordinateArea.max, P2D(1, 1));
    EXPECT_EQ(area.fourthCorner, P2D(1, 1));
    EXPECT_DOUBLE_EQ(area.frameScale[0], 1.0);
    EXPECT_DOUBLE_EQ(area.matrix[0][0], 1.0);
    EXPECT_DOUBLE_EQ(area.matrix[3][3], 1.0);
    // The third coordinate is dropped, so this is an identity in x, y and w only;
    // projectHomogeneous likewise gives 0 for h[2].
    EXPECT_DOUBLE_EQ(area.matrix[2][2], 0.0);
}

TEST(ActTexArea, ConversionsBetweenTextureAndArea)
{
    struct Case {
        const char* name;
        P2D corners[4]; // p0, p1, p2, p3 in map coordinates of the area (0, 0)-(100, 100)
    };
    // In the second case 60 + 20 - 10 = 70 and 20 + 70 - 10 = 80 match the fourth corner. In the
    // trapezoid 100 + 25 - 0 = 125 is not 75, so it skips the affine checks below.
    const Case cases[] = {
        { "identity", { P2D(0, 0), P2D(100, 0), P2D(0, 100), P2D(100, 100) } },
        { "parallelogram", { P2D(10, 10), P2D(60, 20), P2D(20, 70), P2D(70, 80) } },
        { "trapezoid", { P2D(0, 0), P2D(100, 0), P2D(25, 100), P2D(75, 100) } },
    };
    for (const Case& c : cases) {
        CActTexArea area;
        // Set before the data area, whose corners become fractions of the coordinate area in force
        // at that moment.
        area.setCoordinateArea(BBox2D(P2D(0, 0), P2D(100, 100)));
        area.setDataArea(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        // The projection takes the unit square's corners to the data area's (as fractions).
        const P2D square[4] = { P2D(0, 0), P2D(1, 0), P2D(0, 1), P2D(1, 1) };
        for (int k = 0; k < 4; ++k) {
            const P2D projected = area.project(square[k].x, square[k].y);
            EXPECT_NEAR(projected.x, c.corners[k].x / 100, 1e-12) << c.name << k;
            EXPECT_NEAR(projected.y, c.corners[k].y / 100, 1e-12) << c.name << k;
        }
        const P2D back = area.unproject(area.project(0.3, 0.6).x, area.project(0.3, 0.6).y);
        EXPECT_NEAR(back.x, 0.3, 1e-12) << c.name;
        EXPECT_NEAR(back.y, 0.6, 1e-12) << c.name;
        double h[4];
        area.projectHomogeneous(0.3, 0.6, h);
        EXPECT_NEAR(h[0] / h[3], area.project(0.3, 0.6).x, 1e-12);
        EXPECT_EQ(h[2], 0.0);
        if (area.parallelogram) {
            // The affine pair: areaPoint and areaToTexture undo each other and agree with project.
            const P2D point = area.areaPoint(0.25, 0.5);
            EXPECT_NEAR(point.x, area.project(0.25, 0.5).x, 1e-12) << c.name;
            const P2D uv = area.areaToTexture(point);
            EXPECT_NEAR(uv.x, 0.25, 1e-12) << c.name;
            EXPECT_NEAR(uv.y, 0.5, 1e-12) << c.name;
        }
    }
    // The identity area answers texture coordinates unchanged.
    const CActTexArea identity;
    EXPECT_EQ(identity.areaPoint(0.2, 0.7), P2D(0.2, 0.7));
}

} // namespace

} // namespace mpf_descriptor_test
