/*
 * Writes small scene configuration texts into a temporary folder, opens them with CCfgFileResource
 * and compares the parsed fields, materials and error text. The SceneConfig fixture owns the
 * folder and one resource; read() resets that resource before opening, while a test that calls
 * openByName twice itself sees the values pile up. SceneKeys runs the same steps over a table of
 * texts and checks. The last tests reach a configuration through CFileManager and try TextScanner
 * under another numeric locale.
 */
#include "resources/files/CCfgFileResource.h"
#include "resources/files/CFileManager.h"
#include "resources/files/TextScanner.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <functional>
#include <string>

namespace scene_config_test {

namespace {

class SceneConfig : public ::testing::Test {
protected:
    // Reads a scene configuration file of that text into a fresh resource.
    bool read(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before openByName reads it. Binary mode keeps the line ends as the test wrote them.
        std::ofstream(folder.file("scene.cfg"), std::ios::binary) << text;
        resource.reset();
        return resource.openByName(folder.file("scene.cfg").c_str());
    }

    TempFolder folder { "scene" };
    CCfgFileResource resource;
};

struct SceneCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::function<bool(const CCfgFileResource&)> check;
};

class SceneKeys : public SceneConfig, public ::testing::WithParamInterface<SceneCase> { };

TEST_P(SceneKeys, AsTheLinesSay)
{
    ASSERT_TRUE(read(GetParam().text));
    EXPECT_TRUE(GetParam().check(resource));
}

// Compares exactly: a parsed 0.1 must be the same float as the literal 0.1f. The array reference
// accepts four-element arrays only.
bool colour(const float (&c)[4], float r, float g, float b, float a)
{
    return c[0] == r && c[1] == g && c[2] == b && c[3] == a;
}

// Three numbers for NORTH get 1 as the fourth; two are too few and leave the default 0 0 0 1. An
// unreadable second SIZEY leaves the 5 read before it.
INSTANTIATE_TEST_SUITE_P(Lines, SceneKeys,
    ::testing::Values(SceneCase { "north_lower_case", "north 0.5 0.5 1\n",
                          [](const CCfgFileResource& r) { return colour(r.northColor, 0.5f, 0.5f, 1, 1); } },
        SceneCase { "north_two_numbers", "NORTH 0.5 0.5\n",
            [](const CCfgFileResource& r) { return colour(r.northColor, 0, 0, 0, 1); } },
        SceneCase { "south_untouched", "NORTH 1 0 0\n",
            [](const CCfgFileResource& r) { return colour(r.southColor, 1, 1, 1, 1); } },
        SceneCase { "comment_and_blank_lines", "# SIZEX 10\n\n   \nSIZEX 7\n",
            [](const CCfgFileResource& r) { return r.sizeX == 7; } },
        SceneCase { "commented_key_only", "#SIZEX 10\n", [](const CCfgFileResource& r) { return r.sizeX == 0; } },
        SceneCase { "sphere_positions_in_order", "SPHEREPOS 1.5 2\nSPHEREPOS -3 4.25\n",
            [](const CCfgFileResource& r) {
                return r.spherePositions.size() == 2 && r.spherePositions[0] == P2D(1.5, 2)
                    && r.spherePositions[1] == P2D(-3, 4.25);
            } },
        SceneCase { "camera_file", "CAMERAS data\\cams.txt\n",
            [](const CCfgFileResource& r) { return r.cameraFile == "data\\cams.txt"; } },
        SceneCase { "camera_file_leading_dot", "CAMERAS .\\data\\cams.txt\n",
            [](const CCfgFileResource& r) { return r.cameraFile == "data\\cams.txt"; } },
        SceneCase { "camera_file_with_blank", "CAMERAS data\\my cams.txt\n",
            [](const CCfgFileResource& r) { return r.cameraFile == "data\\my"; } },
        SceneCase { "numbers", "ANIM_TIME 2.5\nSCALEZ 1e-3\nCAMERANUMBER 4\nFS_START 9\nFIXED_EPS .25\n",
            [](const CCfgFileResource& r) {
                return r.animTime == 2.5f && r.scaleZ == 1e-3f && r.cameraNumber == 4 && r.frontSphereStart == 9
                    && r.fixedEps == 0.25f;
            } },
        SceneCase { "unreadable_value_keeps_field", "SIZEY 5\nSIZEY viele\n",
            [](const CCfgFileResource& r) { return r.sizeY == 5; } },
        SceneCase { "switches", "BACKGROUND\nARBITRARY_DIRECTION\nPARAMMRMODEL ./model/param.mr\n",
            [](const CCfgFileResource& r) {
                // Only the dot of ./model/param.mr is dropped here and the slash stays, whereas
                // CAMERAS loses both the dot and the backslash.
                return (r.flags & 1) && r.directionMode == 1 && r.modelParameterFile == "/model/param.mr";
            } },
        SceneCase { "keys_without_effect", "FOG 1\nHORIZON 3\nMATERIALNAME x\nONLINE\nSTEREO 1\n",
            [](const CCfgFileResource& r) { return r.flags == 0 && r.materials.empty(); } },
        SceneCase { "long_line_in_pieces", std::string(600, ' ') + "SIZEX 3\n",
            [](const CCfgFileResource& r) { return r.sizeX == 3; } }),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST_F(SceneConfig, FirstMaterialBlockAndItsDefaults)
{
    // The first name loses its leading blanks and the carriage return but keeps the blank inside.
    // The third block has no ENDMATERIAL and is not stored, hence two materials.
    ASSERT_TRUE(read("MATERIALNAME  Wiese gruen\r\nENDMATERIAL\nMATERIALNAME second\nENDMATERIAL\n"
                     "MATERIALNAME never closed\n"));
    ASSERT_EQ(resource.materials.size(), 2u);
    const CfgMaterial& first = resource.materials[0];
    EXPECT_EQ(first.name, "Wiese gruen");
    EXPECT_TRUE(colour(first.ambient, 0.2f, 0.2f, 0.2f, 1));
    EXPECT_TRUE(colour(first.diffuse, 0.8f, 0.8f, 0.8f, 1));
    EXPECT_TRUE(colour(first.specular, 0, 0, 0, 1));
    EXPECT_TRUE(colour(first.emissive, 0, 0, 0, 1));
    EXPECT_EQ(first.textureMode, "decal");
    EXPECT_EQ(first.flags, 0);
    // A later block without TEXTUREMODE has none.
    EXPECT_EQ(resource.materials[1].textureMode, "");
}

TEST_F(SceneConfig, MaterialValues)
{
    // Neither block has a MATERIALNAME: ENDMATERIAL alone stores what was collected since the
    // previous one.
    ASSERT_TRUE(read("AMBIENT 0.1 0.2 0.3 0.4\nDIFFUSE 1 1 1\nSHININESS x\nTEXTUREPIC .\\tex\\gras.jpg\n"
                     "DETAILPIC fein.png 1.5\nDETAILPIC grob.png -0.5\nDETAILPIC mittel.png\n"
                     "TEXTUREMODE modulate\nMESHDISPLAYMODE drei\nMIPMAPPING_FOR_THIS_TEXTURE 2\n"
                     "LOWRES_MIPMAPPING 0\nENDMATERIAL\n"
                     "TEXTUREMODE BLEND\nMESHDISPLAYMODE 3\nLOWRES_MIPMAPPING 1\nENDMATERIAL\n"));
    ASSERT_EQ(resource.materials.size(), 2u);
    const CfgMaterial& m = resource.materials[0];
    EXPECT_TRUE(colour(m.ambient, 0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(colour(m.diffuse, 0.8f, 0.8f, 0.8f, 1)) << "three numbers are not four";
    EXPECT_EQ(m.shininess, 0.0f);
    EXPECT_EQ(m.texturePicture, "tex\\gras.jpg");
    ASSERT_EQ(m.detailPictures.size(), 3u);
    // Factors are held to the range 0 to 1: 1.5 becomes 1, -0.5 becomes 0, and a missing factor
    // counts as 1.
    EXPECT_EQ(m.detailPictures[0].factor, 1.0f);
    EXPECT_EQ(m.detailPictures[1].factor, 0.0f);
    EXPECT_EQ(m.detailPictures[2].fileName, "mittel.png");
    EXPECT_EQ(m.detailPictures[2].factor, 1.0f);
    EXPECT_EQ(m.textureMode, "decal") << "modulate in small letters is not MODULATE";
    EXPECT_EQ(m.meshDisplayMode, -1);
    // Equality, not a bit test: the value 2 sets its flag and the 0 for LOWRES_MIPMAPPING must
    // leave the other one clear.
    EXPECT_EQ(m.flags, CfgMaterial::mipmappingForThisTexture);
    const CfgMaterial& n = resource.materials[1];
    EXPECT_EQ(n.textureMode, "blend");
    EXPECT_EQ(n.meshDisplayMode, 3);
    EXPECT_EQ(n.flags, CfgMaterial::lowResMipmapping);
    EXPECT_TRUE(n.detailPictures.empty());
}

TEST_F(SceneConfig, ReadingAgainAppendsAndResetEmpties)
{
    // Bypasses read(), whose reset would empty the lists between the two openings.
    std::ofstream(folder.file("scene.cfg")) << "SPHEREPOS 1 2\nENDMATERIAL\n";
    ASSERT_TRUE(resource.openByName(folder.file("scene.cfg").c_str()));
    ASSERT_TRUE(resource.openByName(folder.file("scene.cfg").c_str()));
    EXPECT_EQ(resource.spherePositions.size(), 2u);
    EXPECT_EQ(resource.materials.size(), 2u);
    resource.release();
    EXPECT_TRUE(resource.spherePositions.empty());
    EXPECT_TRUE(resource.materials.empty());
    EXPECT_EQ(resource.fileName(), nullptr);
    EXPECT_EQ(resource.type(), 8);
}

TEST_F(SceneConfig, MissingFileIsReported)
{
    EXPECT_FALSE(resource.openByName(folder.file("nicht-da.cfg").c_str()));
    EXPECT_STREQ(resource.getError(), "Can't open file");
    EXPECT_TRUE(resource.materials.empty());
}

TEST_F(SceneConfig, OpenedThroughTheFileManager)
{
    // The extension is in capitals, so the manager has to recognise the file type whatever the
    // case.
    std::ofstream(folder.file("Szene.CFG")) << "SIZEX 640\nMATERIALNAME a\nENDMATERIAL\n";
    CFileManager* files = CFileManager::instance();
    const CFileManager::Handle handle = files->openFile(folder.file("Szene.CFG").c_str(), false);
    ASSERT_FALSE(handle.isNull());
    CCfgFileResource* scene = files->cfgFiles().getResource(handle);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->sizeX, 640);
    EXPECT_EQ(scene->materials.size(), 1u);
    files->closeFile(handle);
}

TEST(TextScanner, ReadsInTheCLocaleWhateverTheProgramsLocale)
{
    // A later setlocale call may overwrite the string it returned, so the name is copied before
    // the locale changes.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    double d = 0;
    float f = 0;
    int i = 0;
    std::string word;
    // Base 0 lets the prefix decide: 010 is octal 8 and 0x1F is hexadecimal 31. The word limit of
    // 3 cuts name to nam.
    TextScanner scan(" 1.5\t-2.25e1 010 0x1F name rest");
    EXPECT_TRUE(scan.readDouble(d));
    EXPECT_TRUE(scan.readFloat(f));
    EXPECT_TRUE(scan.readInt(i, 0));
    EXPECT_EQ(i, 8);
    EXPECT_TRUE(scan.readInt(i, 0));
    EXPECT_EQ(i, 31);
    EXPECT_TRUE(scan.readWord(word, 3));
    EXPECT_EQ(word, "nam");
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(f, -22.5f);
    // A failed read stops the scanner, as the rest of a scanf format would.
    TextScanner stop("1,5 7");
    // The number ends at the comma, giving 1. The comma then fails readInt, and the 7 behind it is
    // never reached, so the count stays 1.
    EXPECT_TRUE(stop.readDouble(d));
    EXPECT_EQ(d, 1.0);
    EXPECT_FALSE(stop.readInt(i));
    EXPECT_FALSE(stop.readInt(i));
    EXPECT_EQ(stop.count(), 1);
    // The locale belongs to the whole process. The checks above are all EXPECT, so a failed one
    // cannot leave the test before this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace

} // namespace scene_config_test
