/*
 * Reads a scene configuration from a text file of keyword lines into the fields of the resource.
 * Both open and load end in openByName, which stores the file name and then goes through the file
 * twice: one pass collects the scene keys, the other the material blocks. The passes share only
 * the stored name, and each ignores keywords it does not know. The colour and number helpers turn
 * the rest of a line into values, and clearFields supplies the starting values that stay when a
 * keyword is absent.
 */
#include "resources/files/CCfgFileResource.h"

#include "geometry/containers/C_Str.h"
#include "platform/paths/FilePath.h"
#include "resources/files/TextScanner.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The next meaningful line, split into its key (upper case) and the rest after the key.
bool nextKey(std::FILE* file, C_Str& key, C_Str& rest)
{
    if (!readNextLine(file, rest))
        return false;
    // Taking the key off leaves only the arguments in rest. Just the key is upper-cased, so
    // keywords match in either case while file and material names keep their spelling.
    key = rest.extractWord();
    key.toUpper();
    return true;
}

// "%f %f %f" into an RGB colour: (0, 0, 0, 1), then the numbers when all three read.
void readColour(const C_Str& rest, float (&colour)[4])
{
    float rgb[3];
    TextScanner scan(rest.c_str());
    // The chain stops at the first number that does not read, so rgb may be partly unset; it is
    // used only when all is true. A line with just two numbers gives black, not a mixture.
    const bool all = scan.readFloat(rgb[0]) && scan.readFloat(rgb[1]) && scan.readFloat(rgb[2]);
    colour[0] = all ? rgb[0] : 0.0f;
    colour[1] = all ? rgb[1] : 0.0f;
    colour[2] = all ? rgb[2] : 0.0f;
    colour[3] = 1.0f;
}

// "%f %f %f %f": the default first, then the numbers when all four read.
void readColour4(const C_Str& rest, float (&colour)[4], const float (&fallback)[4])
{
    float v[4];
    TextScanner scan(rest.c_str());
    const bool all = scan.readFloat(v[0]) && scan.readFloat(v[1]) && scan.readFloat(v[2]) && scan.readFloat(v[3]);
    for (int i = 0; i < 4; ++i)
        colour[i] = all ? v[i] : fallback[i];
}

// The type of the field picks the reader at compile time. Whether a number was found is not
// reported, so a line without one does not stop the pass.
template<class T> void readNumber(const C_Str& rest, T& field)
{
    TextScanner scan(rest.c_str());
    if constexpr (std::is_same_v<T, float>)
        scan.readFloat(field);
    else
        scan.readInt(field);
}

std::string fileNameOf(C_Str rest)
{
    return rest.extractFilename().c_str();
}

} // namespace

CCfgFileResource::CCfgFileResource()
{
    clearFields();
}

// Shared by the constructor and reset, so a new object and a reset one start from the same values.
void CCfgFileResource::clearFields()
{
    // Clears the four lowest flag bits, among them the one BACKGROUND sets, and leaves the higher
    // bits as they are.
    flags &= ~0xF;
    modelParameterFile.clear();
    for (int i = 0; i < 4; ++i) {
        northColor[i] = 1.0f;
        southColor[i] = 1.0f;
    }
    spareText.clear();
    cameraFile.clear();
    animTime = cameraScale = fixedEps = scaleZ = 0.0f;
    overlookMode = normalMode = sizeX = sizeY = cameraNumber = 0;
    frontSphere = frontSphereStart = sphere = sphereStart = directionMode = 0;
    spherePositions.clear();
    materials.clear();
}

void CCfgFileResource::reset()
{
    CFileResource::reset();
    clearFields();
}

void CCfgFileResource::release()
{
    // The base releases first, while the fields still hold their values; the reset that follows
    // also resets the base part.
    CFileResource::release();
    reset();
}

bool CCfgFileResource::open(const FileOpenParams& params)
{
    return openByName(params.fileName.c_str());
}

bool CCfgFileResource::load()
{
    // The name is copied first, because setFileName would otherwise be given a pointer to the very
    // name it is about to set. A null name becomes an empty one.
    const std::string name = fileName() ? fileName() : "";
    return openByName(name.c_str());
}

// The name must be set first, since both passes fetch it through fileName(). The first failing
// step ends the work, and fields filled before it keep their values.
bool CCfgFileResource::openByName(const char* name)
{
    if (!setFileName(name))
        return false;
    if (!readSceneKeys())
        return false;
    return readMaterials();
}

bool CCfgFileResource::readSceneKeys()
{
    const char* name = fileName();
    // A null name and a file that cannot be opened both leave the pointer null and share one error
    // message. Once open, the file is closed on every way out of the function.
    File file(name ? std::fopen(platform::resolveFilePath(name).c_str(), "r") : nullptr);
    if (!file) {
        setError("Can't open file");
        return false;
    }
    C_Str key;
    C_Str rest;
    // Unknown keys are skipped without an error, and keys may come in any order. For a repeated
    // NORTH or SOUTH the last line decides, while each SPHEREPOS line adds a position.
    while (nextKey(file.get(), key, rest)) {
        if (key == "PARAMMRMODEL") {
            modelParameterFile = fileNameOf(rest);
        } else if (key == "BACKGROUND") {
            // The presence of the keyword is enough; the rest of the line is not looked at.
            flags |= 1;
        } else if (key == "NORTH") {
            readColour(rest, northColor);
        } else if (key == "SOUTH") {
            readColour(rest, southColor);
        } else if (key == "VERTICAL") {
            directionMode = 0;
        } else if (key == "ARBITRARY_DIRECTION") {
            directionMode = 1;
        } else if (key == "CAMERAS") {
            cameraFile = fileNameOf(rest);
        } else if (key == "ANIM_TIME") {
            readNumber(rest, animTime);
        } else if (key == "CAMERA_SCALE") {
            readNumber(rest, cameraScale);
        } else if (key == "OVERLOOKMODE") {
            readNumber(rest, overlookMode);
        } else if (key == "NORMALMODE") {
            readNumber(rest, normalMode);
        } else if (key == "SIZEX") {
            readNumber(rest, sizeX);
        } else if (key == "SIZEY") {
            readNumber(rest, sizeY);
        } else if (key == "SCALEZ") {
            readNumber(rest, scaleZ);
        } else if (key == "CAMERANUMBER") {
            readNumber(rest, cameraNumber);
        } else if (key == "FRONTSPHERE") {
            readNumber(rest, frontSphere);
        } else if (key == "FS_START") {
            readNumber(rest, frontSphereStart);
        } else if (key == "SPHERE") {
            readNumber(rest, sphere);
        } else if (key == "SPHEREPOS") {
            float x = 0;
            float y = 0;
            TextScanner scan(rest.c_str());
            // A position is stored only when both coordinates read, so a line with a single number
            // adds nothing.
            if (scan.readFloat(x) && scan.readFloat(y))
                spherePositions.emplace_back(x, y);
        } else if (key == "SPHERESTART") {
            readNumber(rest, sphereStart);
        } else if (key == "FIXED_EPS") {
            readNumber(rest, fixedEps);
        }
        // HORIZON is read and not kept; OVERLOOKCAM, the online, rendering, stereo, light and fog
        // keys and the material keys have no effect here.
    }
    return true;
}

// Opens the file afresh and so starts from its first line. A block has no opening keyword: it
// gathers material keys until ENDMATERIAL stores it, and the next one begins right after.
bool CCfgFileResource::readMaterials()
{
    const char* name = fileName();
    File file(name ? std::fopen(platform::resolveFilePath(name).c_str(), "r") : nullptr);
    if (!file) {
        setError("Can't open file");
        return false;
    }
    // These values serve twice: as the start of each block, and as the fallback when a colour line
    // does not hold four numbers.
    static const float ambientStart[4] = { 0.2f, 0.2f, 0.2f, 1.0f };
    static const float diffuseStart[4] = { 0.8f, 0.8f, 0.8f, 1.0f };
    static const float blackStart[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    CfgMaterial block;
    int mipmapping = 0;
    int lowResMipmapping = 0;
    // Everything a block can collect is put back here, including the two mipmapping numbers kept
    // outside it; without that, settings of one material would leak into the next. The texture
    // mode is the one start value the caller chooses.
    const auto startBlock = [&](const char* mode) {
        block = CfgMaterial();
        std::memcpy(block.ambient, ambientStart, sizeof ambientStart);
        std::memcpy(block.diffuse, diffuseStart, sizeof diffuseStart);
        std::memcpy(block.specular, blackStart, sizeof blackStart);
        std::memcpy(block.emissive, blackStart, sizeof blackStart);
        block.textureMode = mode;
        mipmapping = 0;
        lowResMipmapping = 0;
    };
    startBlock("decal");
    C_Str key;
    C_Str rest;
    while (nextKey(file.get(), key, rest)) {
        if (key == "AMBIENT") {
            readColour4(rest, block.ambient, ambientStart);
        } else if (key == "DIFFUSE") {
            readColour4(rest, block.diffuse, diffuseStart);
        } else if (key == "SPECULAR") {
            readColour4(rest, block.specular, blackStart);
        } else if (key == "EMISSIVE") {
            readColour4(rest, block.emissive, blackStart);
        } else if (key == "SHININESS") {
            // Zeroed before reading, so a line without a number does not keep the value of an
            // earlier SHININESS line in the same block.
            block.shininess = 0.0f;
            TextScanner(rest.c_str()).readFloat(block.shininess);
        } else if (key == "MATERIALNAME") {
            // The whole rest of the line is the name, not just its first word, so the line end has
            // to be removed by hand.
            rest.rmLeadingBlank();
            rest.rmAll('\n');
            rest.rmAll('\r'); // the line end of a file written with carriage returns
            block.name = rest.c_str();
        } else if (key == "TEXTUREPIC") {
            block.texturePicture = fileNameOf(rest);
        } else if (key == "DETAILPIC") {
            std::string picture;
            // The factor is optional and starts at 1. It is then held to 0 through 1: 1.7 becomes
            // 1 and -0.5 becomes 0. Several DETAILPIC lines in one block add up in file order.
            float factor = 1.0f;
            TextScanner scan(rest.c_str());
            if (scan.readWord(picture, 255)) {
                scan.readFloat(factor);
                factor = factor < 0.0f ? 0.0f : factor > 1.0f ? 1.0f : factor;
                block.detailPictures.push_back({ picture, factor });
            }
        } else if (key == "TEXTUREMODE") {
            // Set before the word is examined, so a word that matches neither comparison selects
            // decal, even after an earlier TEXTUREMODE line in the block.
            block.textureMode = "decal";
            const C_Str word = rest.getWord();
            if (word == "MODULATE")
                block.textureMode = "modulate";
            else if (word == "BLEND")
                block.textureMode = "blend";
        } else if (key == "MESHDISPLAYMODE") {
            block.meshDisplayMode = -1;
            TextScanner(rest.c_str()).readInt(block.meshDisplayMode);
        } else if (key == "MIPMAPPING_FOR_THIS_TEXTURE") {
            TextScanner(rest.c_str()).readInt(mipmapping);
        } else if (key == "LOWRES_MIPMAPPING") {
            TextScanner(rest.c_str()).readInt(lowResMipmapping);
        } else if (key == "ENDMATERIAL") {
            // Flags are worked out only now, so the mipmapping lines may stand anywhere in the
            // block. Any non-zero number counts as on: 2 and 0 give mipmappingForThisTexture
            // alone. The block is copied because startBlock reuses it. Keys after the last
            // ENDMATERIAL are never stored.
            CfgMaterial material = block;
            material.flags = (mipmapping ? CfgMaterial::mipmappingForThisTexture : 0)
                | (lowResMipmapping ? CfgMaterial::lowResMipmapping : 0);
            materials.push_back(std::move(material));
            startBlock("");
        }
    }
    return true;
}
