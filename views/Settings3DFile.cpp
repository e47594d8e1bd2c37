/*
 * Turns a keyword file into scene settings, lights and materials in two stages. read() passes each
 * line along a chain of keyword functions, which write into the settings or into a pending light
 * or material; the closing keyword of a block moves the pending values to a list and resets them.
 * apply() then walks the lists and changes the display manager and the material manager. The
 * lights are moved out on the way, so one read serves one apply(). Since lines take effect in file
 * order, some keywords depend on what was read before them.
 */
#include "views/Settings3DFile.h"

#include "app/ConfigReader.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/CameraPathFile.h"
#include "engine3d/gl/GLLights.h"
#include "resources/textures/TextureDesc.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// The values of the light block being read, as they start and as every LIGHTEND leaves them.
struct PendingLight {
    int kind = Light::omni;
    bool headlight = false;
    bool sun = false;
    P3D position { 0, 0, 1 };
    P3D direction { 0, 0, -1 };
    RGBAColor ambient { 0, 0, 0, 1 };
    RGBAColor diffuse { 0, 0, 0, 1 };
    RGBAColor specular { 0, 0, 0, 1 };
    // The factors 1, 0, 0 mean that the light does not weaken with distance.
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;
    // OpenGL's special value for a light that shines in all directions; a real cone has a cutoff
    // between 0 and 90.
    float cutOff = 180.0f;
    float exponent = 0.0f;
};

// Builds the light class that fits the kind; a kind that is neither spot nor directional gives an
// omni light. The direction goes only to spot and directional lights, cutoff and exponent only to
// spots, while the values below the branches are set for all three.
std::unique_ptr<Light> makeLight(const PendingLight& p)
{
    std::unique_ptr<Light> light;
    const auto x = static_cast<float>(p.direction.x);
    const auto y = static_cast<float>(p.direction.y);
    const auto z = static_cast<float>(p.direction.z);
    if (p.kind == Light::spot) {
        auto spot = std::make_unique<GLSpotLight>();
        spot->setCutOff(p.cutOff);
        spot->setExponent(p.exponent);
        spot->setSpotDirection(x, y, z);
        light = std::move(spot);
    } else if (p.kind == Light::directional) {
        auto directional = std::make_unique<GLDirectionalLight>();
        directional->setDirection(x, y, z);
        light = std::move(directional);
    } else {
        light = std::make_unique<GLOmniLight>();
    }
    light->headlight = p.headlight;
    light->setAmbient(p.ambient);
    light->setDiffuse(p.diffuse);
    light->setSpecular(p.specular);
    light->position[0] = static_cast<float>(p.position.x);
    light->position[1] = static_cast<float>(p.position.y);
    light->position[2] = static_cast<float>(p.position.z);
    // The fourth coordinate is 1 for every kind, directional lights included; what sets those
    // apart is the direction given above.
    light->position[3] = 1.0f;
    light->constantAttenuation = p.constantAttenuation;
    light->linearAttenuation = p.linearAttenuation;
    light->quadraticAttenuation = p.quadraticAttenuation;
    light->showMarker = false;
    return light;
}

std::string fileText(const QString& text)
{
    // Converts to the 8-bit encoding Qt uses for file names on this platform, so that the result
    // can be handed to functions taking a plain char path.
    return QFile::encodeName(text).toStdString();
}

// Only addSceneLight() changes it and nothing resets it, so the numbers go on rising over later
// files and other display managers.
int lightCounter = 0; // the process-wide light numbers

} // namespace

int addSceneLight(DispManager& display, std::unique_ptr<Light> light)
{
    if (!light)
        return -1;
    light->number = lightCounter++;
    // Kept in a local because light is null after the move below.
    const int number = light->number;
    display.lights.push_back(std::move(light));
    return number;
}

namespace {

// A keyword of the scene settings; false when the keyword is none of them.
bool readSceneValue(const QString& k, ConfigReader& reader, SceneSettings& s)
{
    // Keywords must match exactly, including case. Each branch fetches only the value its own
    // keyword carries, with the reader function of the right type.
    auto is = [&](const char* name) { return k == QLatin1String(name); };
    if (is("QTHFMODEL")) {
        s.terrainModel = fileText(reader.getString());
    } else if (is("PARAMMRMODEL")) {
        s.parameterModel = fileText(reader.getString());
    } else if (is("CAMERAS")) {
        s.cameraFile = fileText(reader.getString());
    } else if (is("OVERLOOK_RADIUS")) {
        s.overlookRadius = reader.getFloat();
    } else if (is("OVERLOOK_ONLY")) {
        // The keyword alone is the switch: it has no value, and a file without it keeps the
        // setting passed to read().
        s.overlookOnly = 1;
    } else if (is("OVERLOOKMODE")) {
        s.overlookState.setPreset(reader.getInt());
    } else if (is("NORMALMODE")) {
        // Material blocks take this preset as their default mesh display mode when they begin, so
        // NORMALMODE has to stand before the blocks it is meant for.
        s.normalState.setPreset(reader.getInt());
    } else if (is("VERTICAL")) {
        s.projectionDirection = 0;
    } else if (is("ARBITRARY_DIRECTION")) {
        s.projectionDirection = 1;
    } else if (is("SCALEZ")) {
        s.cameraHeightFactor = reader.getFloat();
    } else if (is("SIZEX")) {
        s.sizeX = reader.getInt();
    } else if (is("SIZEY")) {
        s.sizeY = reader.getInt();
    } else if (is("FIXED_EPS")) {
        s.fixedEpsilon = reader.getFloat();
    } else if (is("EPS_FACTOR")) {
        // One number sets both factors.
        s.epsilonFactor[0] = s.epsilonFactor[1] = reader.getFloat();
    } else if (is("MAX_IDLE_COUNTER")) {
        s.maxIdleCounter = reader.getInt();
    } else if (is("CALC_NORMALS")) {
        s.calculateNormals = reader.getBool() ? 1 : 0;
    } else if (is("CONTROL_STEP")) {
        s.controlStep = reader.getBool() ? 1 : 0;
    } else if (is("BACKGROUND")) {
        s.background = true;
    } else if (is("NORTH")) {
        s.north = reader.getColor();
    } else if (is("SOUTH")) {
        s.south = reader.getColor();
    } else if (is("HORIZON")) {
        // A share of the view's height, so it is read as a number with a fraction (whole
        // numbers still read).
        s.horizon = reader.getFloat();
    } else if (is("STEREO")) {
        s.stereo = reader.getInt();
    } else if (is("STEREO_DIST_TO_ZERO_PARALLAX")) {
        s.stereoZeroParallax = reader.getFloat();
    } else if (is("STEREO_EYE_DIST")) {
        s.stereoEyeDistance = reader.getFloat();
    } else if (is("RGB")) {
        // Can only switch off: RGB with a true value leaves the current setting as it is, and
        // DIRECTRENDER works the same way.
        if (!reader.getBool())
            s.rgb = 0;
    } else if (is("DIRECTRENDER")) {
        if (!reader.getBool())
            s.directRender = 0;
    } else if (is("DOUBLEBUFFER")) {
        // The reverse case: a true value switches on and a false one changes nothing. FOG below
        // follows the same rule.
        if (reader.getBool())
            s.doubleBuffer = 1;
    } else if (is("MIPMAPPING")) {
        s.mipmapping = reader.getInt();
    } else if (is("TEXTURE_BORDER")) {
        s.textureBorder = reader.getInt();
    } else if (is("BACKFACE_REMOVAL")) {
        s.backfaceRemoval = reader.getInt();
    } else if (is("BORDER_OFFSET")) {
        s.borderOffset = reader.getFloat();
    } else if (is("SURVEY_EPSILON")) {
        s.surveyEpsilon = reader.getFloat();
    } else if (is("SURVEY_RADIUS")) {
        s.surveyRadius = reader.getFloat();
    } else if (is("USE_LR")) {
        s.useLowResolution = reader.getInt();
    } else if (is("FOG")) {
        if (reader.getBool())
            s.fog = 1;
    } else if (is("FOGMODE")) {
        // Upper-cased first, so the mode may be written in any case. The numbers stored are
        // OpenGL's own constants for these three names; another name leaves the mode unchanged,
        // without a message.
        const QString mode = reader.getString().toUpper();
        if (mode == QLatin1String("GL_LINEAR"))
            s.fogMode = 9729;
        else if (mode == QLatin1String("GL_EXP"))
            s.fogMode = 2048;
        else if (mode == QLatin1String("GL_EXP2"))
            s.fogMode = 2049;
    } else if (is("FOGDENSITY")) {
        s.fogDensity = reader.getFloat();
    } else if (is("FOGSTART")) {
        s.fogStart = reader.getFloat();
    } else if (is("FOGEND")) {
        s.fogEnd = reader.getFloat();
    } else if (is("FOGCOLOR")) {
        s.fogColour = reader.getColorVar();
    } else {
        // No value has been fetched from the reader here, so the next function in the chain can
        // still read it.
        return false;
    }
    return true;
}

// A keyword of the OpenGL light model; false when the keyword is none of them.
bool readLightModelValue(
    const QString& k, ConfigReader& reader, std::vector<Settings3DFile::LightModelValue>& lightModel)
{
    using LightModelValue = Settings3DFile::LightModelValue;
    auto is = [&](const char* name) { return k == QLatin1String(name); };
    if (is("AMBIENTMODEL")) {
        // Values are appended, not overwritten, so a repeated keyword is applied again later in
        // file order. The colour matters only for the ambient entry and the flag only for the
        // other three.
        lightModel.push_back({ LightModelValue::ambient, reader.getColor(), false });
    } else if (is("LOCALVIEWERMODEL")) {
        lightModel.push_back({ LightModelValue::localViewer, RGBAColor(), reader.getBool() });
    } else if (is("TWOSIDEMODEL")) {
        lightModel.push_back({ LightModelValue::twoSide, RGBAColor(), reader.getBool() });
    } else if (is("COLORCONTROLMODEL")) {
        lightModel.push_back({ LightModelValue::colourControl, RGBAColor(), reader.getBool() });
    } else {
        return false;
    }
    return true;
}

// A keyword of a light block, LIGHTEND ending the block; false when the keyword is none of them.
bool readLightValue(
    const QString& k, ConfigReader& reader, PendingLight& light, std::vector<Settings3DFile::LightBlock>& lights)
{
    using LightBlock = Settings3DFile::LightBlock;
    auto is = [&](const char* name) { return k == QLatin1String(name); };
    if (is("LIGHT")) {
        // Compared in lower case exactly. An unknown word keeps the kind set so far, which is omni
        // at the start of a block.
        const QString kind = reader.getString();
        if (kind == QLatin1String("omni"))
            light.kind = Light::omni;
        else if (kind == QLatin1String("spot"))
            light.kind = Light::spot;
        else if (kind == QLatin1String("directional"))
            light.kind = Light::directional;
    } else if (is("HEADLIGHT")) {
        light.headlight = reader.getBool();
    } else if (is("SUNLIGHT")) {
        light.sun = reader.getBool();
    } else if (is("LIGHTPOSITION")) {
        light.position = reader.getP3D();
    } else if (is("LIGHTDIRECTION")) {
        light.direction = reader.getP3D();
    } else if (is("AMBIENTLIGHT")) {
        light.ambient = reader.getColor();
    } else if (is("DIFFUSELIGHT")) {
        light.diffuse = reader.getColor();
    } else if (is("SPECULARLIGHT")) {
        light.specular = reader.getColor();
    } else if (is("CONSTANTATTENUATION")) {
        light.constantAttenuation = reader.getFloat();
    } else if (is("LINEARATTENUATION")) {
        light.linearAttenuation = reader.getFloat();
    } else if (is("QUADRATICATTENUATION")) {
        light.quadraticAttenuation = reader.getFloat();
    } else if (is("LIGHTCUTOFF")) {
        // Depends on the order of lines: "LIGHT spot" must come before LIGHTCUTOFF and
        // LIGHTEXPONENT. For any other kind the value is not fetched, and the defaults 180 and 0
        // stay.
        if (light.kind == Light::spot)
            light.cutOff = reader.getFloat();
    } else if (is("LIGHTEXPONENT")) {
        if (light.kind == Light::spot)
            light.exponent = reader.getFloat();
    } else if (is("LIGHTEND")) {
        // The light exists only from here on: a block that the file ends before its LIGHTEND
        // leaves nothing behind. The record keeps position and ambient colour separately because
        // apply() gives the light itself away.
        LightBlock block;
        block.record.position = light.position;
        block.record.colour = light.ambient;
        block.record.name = "name";
        block.light = makeLight(light);
        block.sun = light.sun;
        lights.push_back(std::move(block));
        // Without this reset, values the next block does not name would carry over from this one.
        light = PendingLight();
    } else {
        return false;
    }
    return true;
}

// A keyword of a material block, ENDMATERIAL ending the block; false when the keyword is none of them.
// The block's first MATERIALNAME of the file takes the normal display preset as its mesh display mode.
bool readMaterialValue(const QString& k, ConfigReader& reader, const char* fileName, const SceneSettings& s,
    Settings3DFile::MaterialBlock& material, bool& materialNamed, std::vector<Settings3DFile::MaterialBlock>& materials)
{
    using MaterialBlock = Settings3DFile::MaterialBlock;
    auto is = [&](const char* name) { return k == QLatin1String(name); };
    if (is("MATERIALNAME")) {
        material.name = reader.getString().toStdString();
        // The first pending block is made before any line is read, so it could not yet know the
        // file's NORMALMODE; it picks the preset up here. In that block a MESHDISPLAYMODE
        // therefore counts only when it follows the name.
        if (!materialNamed) {
            material.meshDisplayMode = s.normalState.preset;
            materialNamed = true;
        }
    } else if (is("AMBIENT")) {
        material.ambient = reader.getRGBAColor();
    } else if (is("DIFFUSE")) {
        material.diffuse = reader.getRGBAColor();
    } else if (is("SPECULAR")) {
        material.specular = reader.getRGBAColor();
    } else if (is("EMISSIVE")) {
        material.emissive = reader.getRGBAColor();
    } else if (is("SHININESS")) {
        material.shininess = reader.getFloat();
    } else if (is("TEXTUREPIC")) {
        material.textureFile = fileText(reader.getString());
    } else if (is("TEXTUREASYNCH")) {
        material.asynchronous = reader.getInt() != 0;
    } else if (is("DETAILPIC")) {
        // Only the first word is the file name: "rock.png 4" gives "rock.png". An empty value adds
        // nothing.
        const QStringList words = reader.getString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            material.detailTextures.push_back(fileText(words.front()));
    } else if (is("TEXTUREMODE")) {
        const QString mode = reader.getString();
        // MODULATE gives 1, BLEND gives 2, and any other text, lower case included, gives 0.
        material.textureMode = mode == QLatin1String("MODULATE") ? 1 : mode == QLatin1String("BLEND") ? 2 : 0;
    } else if (is("MESHDISPLAYMODE")) {
        material.meshDisplayMode = reader.getInt();
    } else if (is("MIPMAPPING_FOR_THIS_TEXTURE")) {
        material.textureMipmapping = reader.getInt();
    } else if (is("LOWRES_MIPMAPPING")) {
        reader.getInt();
    } else if (is("ENDMATERIAL")) {
        // A block without a name has no material to look up: it is left out.
        if (material.name.empty())
            std::fprintf(stderr, "%s, line %d: ENDMATERIAL without MATERIALNAME, block skipped\n",
                fileName ? fileName : "", reader.lineNumber());
        else
            materials.push_back(material);
        // Done for a skipped block too, so its colours and texture cannot leak into the next one.
        // The new block starts from the mipmapping and normal preset read up to this line.
        material = MaterialBlock();
        material.textureMipmapping = s.mipmapping;
        material.meshDisplayMode = s.normalState.preset;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool Settings3DFile::read(const char* fileName, const SceneSettings& current, bool fatal)
{
    // Everything from an earlier read is replaced or cleared first, so one object can read several
    // files in turn.
    settings = current;
    overlookCameras.clear();
    overlookRead = false;
    lightModel.clear();
    lights.clear();
    materials.clear();

    ConfigReader reader(fileName);
    reader.setFatal(fatal);
    PendingLight light;
    MaterialBlock material;
    material.textureMipmapping = settings.mipmapping;
    bool materialNamed = false; // the file's first MATERIALNAME was read
    SceneSettings& s = settings;

    // The loop also ends when the reader fails; failed() below tells that apart from the normal
    // end of the file.
    while (reader.nextLine() == 1) {
        const QString k = reader.keyword();
        // The scene settings, the light model, the light blocks, the material blocks.
        if (k == QLatin1String("OVERLOOKCAM")) {
            s.overlookCameraFile = fileText(reader.getString());
            // A repeated OVERLOOKCAM replaces the earlier list instead of adding to it.
            overlookCameras = readCameraList(s.overlookCameraFile.c_str());
            overlookRead = true;
        } else if (!readSceneValue(k, reader, s) && !readLightModelValue(k, reader, lightModel)
            && !readLightValue(k, reader, light, lights)) {
            // Reached only when the three functions before it refused the keyword. Its own result
            // is dropped, which is how unknown keywords pass without a message.
            readMaterialValue(k, reader, fileName, s, material, materialNamed, materials);
        }
    }
    // The lists are emptied so that nothing half read can be applied. settings and overlookRead
    // keep what was read before the failure, so a caller must check the result before using them.
    if (reader.failed()) {
        overlookCameras.clear();
        lights.clear();
        materials.clear();
        lightModel.clear();
        return false;
    }
    return true;
}

// The light and material lists are empty afterwards, so a second call without a new read would
// only repeat the light-model values. lightRecords is appended to, not cleared, and terrain stays
// as it was when the file has no material block.
void Settings3DFile::apply(DispManager& display, std::unique_ptr<Light>& sunLight,
    std::vector<LightRecord>& lightRecords, TerrainMaterial& terrain)
{
    for (const LightModelValue& v : lightModel) {
        switch (v.kind) {
        case LightModelValue::ambient:
            display.setAmbientLight(v.colour);
            break;
        case LightModelValue::localViewer:
            display.setLocalViewer(v.on);
            break;
        case LightModelValue::twoSide:
            display.setTwoSidedLighting(v.on);
            break;
        case LightModelValue::colourControl:
            display.setSeparateSpecular(v.on);
            break;
        }
    }
    for (LightBlock& block : lights) {
        // Recorded for every block, even for a sun that is dropped below because of its kind.
        lightRecords.push_back(block.record);
        if (block.sun) {
            // Only an omni light can be the sun; another kind is dropped.
            if (block.light->kind == Light::omni) {
                // The display manager gets the plain pointer before the move, since block.light is
                // null after it. The assignment then destroys the previous sun, by which time the
                // display manager has been given the new one. With several omni suns in a file,
                // the last one stays.
                display.setSunLight(block.light.get());
                sunLight = std::move(block.light);
            }
        } else {
            addSceneLight(display, std::move(block.light));
        }
        display.lightingOn = true;
    }
    lights.clear();

    MaterialManager* manager = MaterialManager::instance();
    for (const MaterialBlock& block : materials) {
        TerrainMaterial record;
        // Materials are found by name, so a block whose name already exists changes that material,
        // and of two blocks with the same name the later one sets the values.
        record.handle = manager->findOrCreate(block.name);
        Material* m = manager->material(record.handle);
        if (m) {
            manager->setAmbient(record.handle, block.ambient);
            manager->setDiffuse(record.handle, block.diffuse);
            manager->setSpecular(record.handle, block.specular);
            manager->setEmissive(record.handle, block.emissive);
            manager->setShininess(record.handle, block.shininess);
            manager->setTextureName(record.handle, block.textureFile.c_str());
            // Clears a second texture that the material may still have from earlier use.
            manager->setSecondTextureName(record.handle, nullptr);
            manager->setTextureEnvMode(record.handle, block.textureMode);
            record.name = block.name;
        }
        // Set even when the manager returned no material; the record then has a render state but
        // an empty name.
        record.renderState.setPreset(block.meshDisplayMode);
        if (m && !block.textureFile.empty()) {
            // Plain joining without a separator, so the data path must bring its own: "data/" and
            // "rock.png" give "data/rock.png". It is set before init() below, which is passed its
            // characters.
            m->requestName = settings.dataPath + block.textureFile;
            // A material that already has a descriptor keeps the object and has it filled anew.
            if (!m->textureDesc)
                m->textureDesc = std::make_unique<TextureDesc>();
            const bool mipmapped = block.textureMipmapping != 0;
            TextureDesc::init(*m->textureDesc, m->requestName.c_str(), 1, 255, -1, mipmapped, mipmapped,
                settings.textureBorder != 0, 0);
            m->textureDesc->async = block.asynchronous;
            manager->setHasTexture(record.handle, true);
        } else if (m) {
            // A material found by name may still carry a texture from an earlier file, so its
            // descriptor, request name and flag are all cleared.
            m->textureDesc.reset();
            m->requestName.clear();
            manager->setHasTexture(record.handle, false);
        }
        // Each block overwrites the one before: with blocks "grass" and "rock" in this order, the
        // terrain is drawn with "rock".
        terrain = record;
    }
    materials.clear();
}
