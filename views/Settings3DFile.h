#pragma once

#include "engine3d/core/Camera.h"
#include "engine3d/core/Light.h"
#include "engine3d/core/RenderState.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"
#include "views/SceneSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DispManager;

// One light block of a settings file (the values up to its LIGHTEND): where the light is and its
// ambient colour, for the sun dialog, which acts only while the 3D view has such records.
struct LightRecord {
    P3D position;
    RGBAColor colour { 1, 1, 1, 1 };
    std::string name;
};

// The material the terrain is drawn with: the handle in the MaterialManager (0 for none), the
// render state of its meshes, and its name.
struct TerrainMaterial {
    std::uint32_t handle = 0;
    RenderState renderState;
    std::string name;
};

// The settings file of a 3D data basis: keyword lines (ConfigReader) that set the scene settings,
// the OpenGL light model, the lights (light blocks ending with LIGHTEND) and the materials (blocks
// ending with ENDMATERIAL; the last one is the terrain's). Keywords that match nothing are ignored.
//
// A read changes nothing outside this object: read() fills it, apply() then hands the lights, the
// light model and the materials to the scene. So a rebuild whose file fails keeps its scene.
//
// Errors: the keyword reader's (ConfigReader.h): with fatal, a broken file ends the process after
// its box; without, read() answers false after the box. An ENDMATERIAL without a MATERIALNAME in its
// block is skipped with a line on the error stream.
class Settings3DFile {
public:
    Settings3DFile() = default;
    Settings3DFile(const Settings3DFile&) = delete;
    Settings3DFile& operator=(const Settings3DFile&) = delete;

    // Reads the file over a copy of current (a setting the file does not name keeps its value).
    // An OVERLOOKCAM list is read at once.
    bool read(const char* fileName, const SceneSettings& current, bool fatal);

    // Hands the read to the scene, in file order: the light-model values to the display manager;
    // every light block's light (a sun light offered to the display manager, whose sun it becomes
    // when it is an omni light and then stays sunLight's; any other light numbered and added to the
    // display manager's list by addSceneLight), the display manager's lighting flag; the material
    // blocks to the MaterialManager, each one's record replacing terrain. Texture file names are put
    // behind the settings' data path.
    void apply(DispManager& display, std::unique_ptr<Light>& sunLight, std::vector<LightRecord>& lightRecords,
        TerrainMaterial& terrain);

    SceneSettings settings;
    std::vector<std::unique_ptr<Camera>> overlookCameras;
    bool overlookRead = false; // OVERLOOKCAM named a list: overlookCameras replace the view's

    struct LightModelValue {
        enum Kind { ambient, localViewer, twoSide, colourControl } kind;
        RGBAColor colour;
        bool on;
    };
    struct LightBlock {
        std::unique_ptr<Light> light;
        bool sun = false;
        LightRecord record;
    };
    struct MaterialBlock {
        std::string name;
        std::string textureFile; // empty for none
        RGBAColor ambient { 0.2f, 0.2f, 0.2f, 1.0f };
        RGBAColor diffuse { 0.8f, 0.8f, 0.8f, 1.0f };
        RGBAColor specular { 0, 0, 0, 1 };
        RGBAColor emissive { 0, 0, 0, 1 };
        float shininess = 0.0f;
        int textureMode = 0;
        int textureMipmapping = 1;
        int meshDisplayMode = -1;
        bool asynchronous = false;
        std::vector<std::string> detailTextures; // read, not used
    };
    std::vector<LightModelValue> lightModel;
    std::vector<LightBlock> lights;
    std::vector<MaterialBlock> materials;
};

// Numbers the light with the next process-wide light number (from 0) and appends it to the display
// manager's lights, which own it from then on; answers the number, or -1 for no light (the counter
// then stays).
int addSceneLight(DispManager& display, std::unique_ptr<Light> light);
