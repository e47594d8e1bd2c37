// The 3D settings file: the scene settings it sets, its lights (read back from OpenGL), its
// materials, and a failed read that leaves the scene as it was.
#include "views/Settings3DFile.h"

#include "View3DTestSupport.h"

#include "app/Prompt.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/DispOpenGL.h"

#include "testsupport/TempFolder.h"

#include <QGLWidget>

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace settings3_d_file_test {

namespace {

// Each test writes a settings text to a temporary file, lets Settings3DFile read it and checks
// what was collected: the settings, the lights and the materials. Reading takes the current scene
// settings as its starting point and needs no OpenGL. Only apply hands the result on, to a
// display, a sun slot, light records and a terrain material, so it comes after a successful read.
// Errors show up in two places: message boxes are caught by the recording prompter, and skipped
// material blocks are reported on stderr.
class Settings3DFileTest : public testing::Test {
protected:
    std::string write(const std::string& text)
    {
        // The name is the same for each call, so a second write in one test replaces the first
        // file.
        const std::string path = tmp.file("demo3d.cfg");
        // Binary mode keeps each line end as the single \n of the test text on every platform.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Keywords missing from the text keep their value from current, so a test that checks such
    // values passes its own.
    bool read(const std::string& text, const SceneSettings& current = SceneSettings::defaults(1))
    {
        return file.read(write(text).c_str(), current, false);
    }

    TempFolder tmp { "settings3d" };
    Settings3DFile file;
    view3dtest::RecordingPrompter prompts;
};

TEST_F(Settings3DFileTest, SceneSettingsKeywords)
{
    // The text mixes repeated switches, a lower-case keyword and one unknown keyword; the order
    // matters for the pairs such as RGB 0 and RGB 1.
    ASSERT_TRUE(read("# Gelände\n"
                     "QTHFMODEL data\\terrain.qthf\n"
                     "CAMERAS data\\cams.txt\nSCALEZ 2\n"
                     "fog 1\nFOG 0\nFOGMODE gl_exp2\nFOGCOLOR 0.5 0.25 0.125 0.9\nFOGSTART 10\nFOGEND 5000\n"
                     "BACKGROUND\nNORTH 0.1 0.2 0.3\nHORIZON 0.5\n"
                     "RGB 0\nRGB 1\nDOUBLEBUFFER 1\nDOUBLEBUFFER 0\n"
                     "NORMALMODE 12\nOVERLOOKMODE 21\nARBITRARY_DIRECTION\n"
                     "EPS_FACTOR 3\nCALC_NORMALS 7\nMIPMAPPING 0\nUNKNOWN 1 2 3\n"));
    const SceneSettings& s = file.settings;
    EXPECT_EQ(s.terrainModel, "data\\terrain.qthf");
    EXPECT_EQ(s.cameraFile, "data\\cams.txt");
    EXPECT_EQ(s.cameraHeightFactor, 2.0f);
    // FOG 0 leaves fog on; the fog mode's name compares in upper case.
    EXPECT_EQ(s.fog, 1);
    // 2049 is the value of GL_EXP2.
    EXPECT_EQ(s.fogMode, 2049);
    EXPECT_EQ(s.fogColour.r, 0.5f);
    EXPECT_EQ(s.fogColour.b, 0.125f);
    // The fourth number of FOGCOLOR, 0.9, is not taken: alpha stays 1.
    EXPECT_EQ(s.fogColour.a, 1.0f);
    EXPECT_EQ(s.fogEnd, 5000.0f);
    EXPECT_TRUE(s.background);
    EXPECT_EQ(s.north.g, 0.2f);
    EXPECT_EQ(s.south.g, 0.9f); // not named: the default
    EXPECT_EQ(s.horizon, 0.5f);
    // RGB 1 after RGB 0 leaves the switch cleared; DOUBLEBUFFER 0 after 1 leaves it set.
    EXPECT_EQ(s.rgb, 0);
    EXPECT_EQ(s.doubleBuffer, 1);
    EXPECT_EQ(s.normalState.preset, 12);
    EXPECT_TRUE(s.normalState.textured);
    EXPECT_EQ(s.overlookState.preset, 21);
    EXPECT_EQ(s.projectionDirection, 1);
    // The single number of EPS_FACTOR fills both entries.
    EXPECT_EQ(s.epsilonFactor[0], 3.0f);
    EXPECT_EQ(s.epsilonFactor[1], 3.0f);
    // The field works as a switch: 7 is stored as 1.
    EXPECT_EQ(s.calculateNormals, 1);
    EXPECT_EQ(s.mipmapping, 0);
    // The line with UNKNOWN raises no message box and does not fail the read.
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(Settings3DFileTest, ARereadKeepsWhatTheNewFileDoesNotName)
{
    SceneSettings current = SceneSettings::defaults(1);
    current.fog = 1;
    current.horizon = 0.3f;
    current.dataPath = "/daten/";
    ASSERT_TRUE(read("HORIZON 1\n", current));
    EXPECT_EQ(file.settings.horizon, 1.0f);
    EXPECT_EQ(file.settings.fog, 1);
    EXPECT_EQ(file.settings.dataPath, "/daten/");
}

TEST_F(Settings3DFileTest, OnlyCommentsGiveDefaultsAndNothingElse)
{
    ASSERT_TRUE(read("# nichts\n\n#\n"));
    EXPECT_EQ(file.settings.horizon, 0.8f);
    // 9729 is the value of GL_LINEAR.
    EXPECT_EQ(file.settings.fogMode, 9729);
    EXPECT_TRUE(file.lights.empty());
    EXPECT_TRUE(file.materials.empty());
}

// The lights of a file as OpenGL receives them, with the sun and the numbering.
TEST_F(Settings3DFileTest, LightBlocks)
{
    // Each LIGHTEND closes one block, even without a LIGHT before it. LIGHT Omni followed by LIGHT
    // spot shares one LIGHTEND and gives one light, so the text holds seven blocks.
    ASSERT_TRUE(read("LIGHT directional\nLIGHTDIRECTION 1 0 0\nDIFFUSELIGHT 1 0.5 0.25\nLIGHTEND\n"
                     "LIGHT omni\nLIGHTPOSITION 1 2 3\nHEADLIGHT 1\nLIGHTEND\n"
                     "LIGHTEND\n"
                     "LIGHTCUTOFF 30\nLIGHT spot\nLIGHTEND\n"
                     "LIGHT spot\nLIGHTCUTOFF 30\nLIGHTEXPONENT 4\nLIGHTEND\n"
                     "LIGHT Omni\nLIGHT spot\nSUNLIGHT 1\nLIGHTEND\n"
                     "SUNLIGHT 1\nLIGHTPOSITION 0 -1000 9000\nAMBIENTLIGHT 0.3 0.3 0.3\nLIGHTEND\n"
                     "AMBIENTMODEL 0.1 0.2 0.3\nTWOSIDEMODEL 1\n"));
    ASSERT_EQ(file.lights.size(), 7u);

    // The glGetLightfv calls below need a current context. Declared first, it is destroyed last
    // and outlives the display and the lights.
    QGLWidget context;
    context.resize(16, 16);
    context.show();
    context.makeCurrent();
    DispOpenGL display;
    std::unique_ptr<Light> sun;
    std::vector<LightRecord> records;
    TerrainMaterial terrain;
    file.apply(display, sun, records, terrain);

    // Six lights: five in the list, the spot sun dropped, the omni sun in the sun slot.
    ASSERT_EQ(display.lights.size(), 5u);
    ASSERT_TRUE(sun);
    // The sun object belongs to the unique_ptr; the display only refers to it, so sun must live as
    // long as that reference is used.
    EXPECT_EQ(display.headlight, sun.get());
    EXPECT_TRUE(display.headlightOn);
    EXPECT_EQ(sun->position[2], 9000.0f);
    // The records cover all seven blocks, including the spot sun that became no light.
    EXPECT_EQ(records.size(), 7u);
    EXPECT_EQ(records.back().colour.r, 0.3f);
    EXPECT_EQ(records.back().name, "name");
    // The numbers run on without a gap, whatever number the first light received.
    for (std::size_t i = 1; i < display.lights.size(); ++i)
        EXPECT_EQ(display.lights[i]->number, display.lights[0]->number + static_cast<int>(i));
    EXPECT_TRUE(display.lightingOn);
    EXPECT_EQ(display.ambientLight().b, 0.3f);
    EXPECT_TRUE(display.twoSidedLighting());
    EXPECT_TRUE(display.lights[1]->headlight);

    glMatrixMode(GL_MODELVIEW);
    // OpenGL transforms a light's position and spot direction by the modelview matrix when they
    // are set. With the identity loaded before apply, the values read back equal those of the
    // file.
    glLoadIdentity();
    // OpenGL writes one value for a cut-off and four for a position; the -7 marks entries that a
    // query did not write.
    auto read = [](GLenum light, GLenum what) {
        std::array<GLfloat, 4> v { -7, -7, -7, -7 };
        glGetLightfv(light, what, v.data());
        return v;
    };
    for (std::size_t i = 0; i < display.lights.size(); ++i)
        display.lights[i]->apply(GL_LIGHT0 + static_cast<unsigned>(i));
    using Four = std::array<GLfloat, 4>;
    // The fourth component 0 makes the light directional; the omni light below has 1 there, a real
    // position.
    EXPECT_EQ(read(GL_LIGHT0, GL_POSITION), (Four { 1, 0, 0, 0 }));
    EXPECT_EQ(read(GL_LIGHT0, GL_DIFFUSE), (Four { 1, 0.5f, 0.25f, 1 }));
    EXPECT_EQ(read(GL_LIGHT1, GL_POSITION), (Four { 1, 2, 3, 1 }));
    // A second LIGHTEND right after the first: an omni light of the start values.
    EXPECT_EQ(read(GL_LIGHT2, GL_POSITION), (Four { 0, 0, 1, 1 }));
    EXPECT_EQ(read(GL_LIGHT2, GL_DIFFUSE), (Four { 0, 0, 0, 1 }));
    EXPECT_EQ(read(GL_LIGHT2, GL_CONSTANT_ATTENUATION)[0], 1.0f);
    // The cut-off before LIGHT spot is not read: the spot keeps 180.
    EXPECT_EQ(read(GL_LIGHT3, GL_SPOT_CUTOFF)[0], 180.0f);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_CUTOFF)[0], 30.0f);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_EXPONENT)[0], 4.0f);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_DIRECTION)[2], -1.0f);
    // Enabled lights are state of the context, not of the Light objects, so they are switched off
    // while the context is still current.
    for (unsigned i = 0; i < 5; ++i)
        glDisable(GL_LIGHT0 + i);
}

TEST_F(Settings3DFileTest, MaterialBlocksTheLastIsTheTerrains)
{
    SceneSettings current = SceneSettings::defaults(1);
    current.dataPath = "/daten/gelaende/";
    // Capturing must begin before the read, since the message is written during it.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(read("NORMALMODE 12\nTEXTURE_BORDER 1\n"
                     "MATERIALNAME Fels\nAMBIENT 0.1 0.2 0.3 1\nENDMATERIAL\n"
                     "AMBIENT 1 1 1 1\nENDMATERIAL\n"
                     "MATERIALNAME Wiese\nDIFFUSE 0.5 0.6 0.7 0.8\nSHININESS 12\nTEXTUREPIC textur.jp2\n"
                     "TEXTUREMODE modulate\nTEXTUREASYNCH 1\nMIPMAPPING_FOR_THIS_TEXTURE 1\nDETAILPIC gras 3\n"
                     "ENDMATERIAL\n",
        current));
    // The unnamed block was reported and left out when the file was read.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("without MATERIALNAME"), std::string::npos);
    ASSERT_EQ(file.materials.size(), 2u);

    DispOpenGL display;
    std::unique_ptr<Light> sun;
    std::vector<LightRecord> records;
    TerrainMaterial terrain;
    file.apply(display, sun, records, terrain);
    MaterialManager* materials = MaterialManager::instance();
    EXPECT_EQ(terrain.name, "Wiese");
    // NORMALMODE stands outside the material blocks, yet its preset reaches the terrain material.
    EXPECT_EQ(terrain.renderState.preset, 12);
    ASSERT_NE(terrain.handle, 0u);
    RGBAColor c;
    ASSERT_TRUE(materials->diffuseColor(terrain.handle, c));
    // Unlike the fog colour, DIFFUSE keeps its fourth number as alpha.
    EXPECT_EQ(c.a, 0.8f);
    EXPECT_EQ(materials->shininess(terrain.handle), 12.0f);
    // Compared as written: "modulate" is not "MODULATE".
    EXPECT_EQ(materials->textureEnvMode(terrain.handle), 0);
    EXPECT_TRUE(materials->hasTexture(terrain.handle));
    const TextureDesc* request = materials->textureDesc(terrain.handle);
    ASSERT_NE(request, nullptr);
    // The data path is put directly before the file name, so it has to end in a slash.
    EXPECT_STREQ(request->fileName, "/daten/gelaende/textur.jp2");
    EXPECT_EQ(request->flags, TextureDesc::mipmapped | TextureDesc::levelsSupplied | TextureDesc::border);
    EXPECT_EQ(request->pixelFormat, 1);
    EXPECT_TRUE(request->async);

    // The file says "Fels": the lookup ignores case. Had it created a new material instead, the
    // ambient blue of 0.3 below would not be found.
    const std::uint32_t rock = materials->findOrCreate("fels");
    ASSERT_TRUE(materials->ambientColor(rock, c));
    EXPECT_EQ(c.b, 0.3f);
    EXPECT_FALSE(materials->hasTexture(rock));
    EXPECT_EQ(materials->textureDesc(rock), nullptr);
    // The manager is a single instance that outlives this test, so both materials are removed by
    // hand; otherwise later tests in the process would find them.
    materials->remove(rock);
    materials->remove(terrain.handle);
}

TEST_F(Settings3DFileTest, AnUnnamedMaterialBlockIsReportedAndSkipped)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(read("AMBIENT 1 1 1 1\nENDMATERIAL\n"));
    // The captured text is fetched before the checks, which ends the capture even when one of them
    // fails.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(file.materials.empty());
    // The line named is that of ENDMATERIAL, where the block closes, not the line where it began.
    EXPECT_NE(errors.find("line 2: ENDMATERIAL without MATERIALNAME"), std::string::npos) << errors;
}

// A file that fails (here: on its last line) gives nothing to apply; the box names the line.
TEST_F(Settings3DFileTest, AFailedReadLeavesNothingToApply)
{
    // NORTH gets two numbers instead of three. The light and the material before it are complete,
    // so without the clearing on failure both lists would hold one entry.
    EXPECT_FALSE(read("LIGHT omni\nLIGHTEND\nMATERIALNAME Wiese\nENDMATERIAL\nNORTH 1 1\n"));
    EXPECT_TRUE(file.lights.empty());
    EXPECT_TRUE(file.materials.empty());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("In Zeile 5\nzu Keyword 'NORTH'\n")));
}

} // namespace

} // namespace settings3_d_file_test
