/*
 * Loads, writes and binds a terrain texture cut into a grid of parts, each with its own mipmap
 * levels. read opens the descriptor and passes it to readDescriptor, which parses and checks the
 * header and then lets makeParts read the box list and load the part images. Drawing goes through
 * bindPart, which uploads from the level noted in partLevels, or through bind, which uses the
 * low-resolution picture. Parts, boxes and partLevels share one index, column + row * partsAcross,
 * so a change of the grid concerns them all. addBorder and createLowRes work on pixels in main
 * memory, which bindPart may free after an upload, so they belong before drawing.
 */
#include "engine3d/gl/OGCTexData.h"

#include "engine3d/imagefiles/Picture.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/meshes/MeshEl.h"
#include "platform/debug/DebugOutput.h"
#include "resources/gl/GLVersion.h"

#include <GL/gl.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <locale.h>
#include <new>
#include <sstream>

#ifndef GL_CLAMP_TO_EDGE
// Headers that stop at OpenGL 1.1 lack this token; makeParts decides at run time whether to use
// it.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

// The descriptor's numbers are read in the C locale whatever the program's locale is.
class CNumbers {
public:
    // uselocale switches the calling thread only, so other threads keep their number format. If
    // newlocale fails, c is null and the thread simply stays in its current locale.
    CNumbers()
        : c(newlocale(LC_NUMERIC_MASK, "C", nullptr))
        , previous(c ? uselocale(c) : nullptr)
    {
    }
    ~CNumbers()
    {
        // The old locale goes back in before the C one is freed, because a locale must not be
        // freed while a thread still uses it.
        if (c) {
            uselocale(previous);
            freelocale(c);
        }
    }
    // A copy would restore and free the same locale a second time.
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t c;
    locale_t previous;
};

struct ModeName {
    const char* name;
    GLenum value;
};

// Used in both directions: readSections turns a [MODE] name into its value and write turns the
// value back into the name, so a format added here is both read and written.
const ModeName modeNames[] = {
    { "GL_RGB4", GL_RGB4 },
    { "GL_RGB5", GL_RGB5 },
    { "GL_RGBA2", GL_RGBA2 },
    { "GL_RGBA4", GL_RGBA4 },
    { "GL_RGB5_A1", GL_RGB5_A1 },
    { "GL_RGB10_A2", GL_RGB10_A2 },
    { "GL_LUMINANCE4", GL_LUMINANCE4 },
    { "GL_LUMINANCE4_ALPHA4", GL_LUMINANCE4_ALPHA4 },
    { "GL_LUMINANCE6_ALPHA2", GL_LUMINANCE6_ALPHA2 },
    { "GL_LUMINANCE", GL_LUMINANCE },
    { "GL_RGB", GL_RGB },
    { "GL_RGBA", GL_RGBA },
};

bool readToken(FILE* file, std::string& out)
{
    // The width 254 in the format leaves one byte for the terminator, and the two numbers must
    // change together. %s skips line breaks first, so the token may stand on the next line, and it
    // ends at the first blank.
    char token[255];
    if (std::fscanf(file, "%254s", token) != 1)
        return false;
    out = token;
    return true;
}

// Values read before a failure stay stored, so a caller that needs all or nothing must read into a
// temporary array.
bool readInts(FILE* file, int count, int* values)
{
    for (int i = 0; i < count; ++i)
        if (std::fscanf(file, "%d", &values[i]) != 1)
            return false;
    return true;
}

// A point as "(x,y)": one separator character before, between and after the numbers.
bool readPoint(FILE* file, P2D& point)
{
    // The leading blank skips line breaks, and the starred characters are dropped without being
    // counted: "(1.5,2)" gives x = 1.5, y = 2 and the result 2. A missing last character does not
    // make the read fail.
    return std::fscanf(file, " %*c%lf%*c%lf%*c", &point.x, &point.y) == 2;
}

bool readPoint3D(FILE* file, P3D& point)
{
    return std::fscanf(file, " %*c%lf%*c%lf%*c%lf%*c", &point.x, &point.y, &point.z) == 3;
}

// The pixels of a level as RGB: one and two channels repeat the luminance, four drop the alpha.
void copyAsRGB(const unsigned char* source, int components, std::size_t count, unsigned char* target)
{
    // Pixels are taken as tightly packed, with no padding at row ends. The target needs count * 3
    // bytes and must not overlap the source.
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = source + i * components;
        unsigned char* q = target + i * 3;
        if (components >= 3) {
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        } else {
            q[0] = q[1] = q[2] = p[0];
        }
    }
}

} // namespace

std::string OGCTexData::directoryOf(const std::string& path)
{
    // "maps/alps.mpf" gives "maps/" and "alps.mpf" gives an empty string, so a file name can be
    // appended directly to the result.
    const std::size_t last = path.find_last_of("/\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// Both size tables get their full length here, which lets readDescriptor and makeParts index them
// by level without a check.
OGCTexData::OGCTexData()
    : wholeWidths(maxLevels, 0)
    , wholeHeights(maxLevels, 0)
{
    magFilter = GL_NEAREST;
    minFilter = GL_NEAREST;
    forcedInternalFormat = 0;
}

OGCTexData::~OGCTexData() = default;

std::int32_t OGCTexData::partIndex(int column, int row) const
{
    // With 4 parts across, column 1 of row 2 is index 9. The size of parts is checked as well as
    // the grid, because the grid can be set while parts is empty, as after loadMeshAndComputeBoxes
    // or a read that ran out of memory.
    if (column < 0 || row < 0 || column >= partsAcross || row >= partsDown)
        return -1;
    const std::int32_t index = column + row * partsAcross;
    return index < static_cast<std::int32_t>(parts.size()) ? index : -1;
}

OGTexData* OGCTexData::part(int column, int row) const
{
    const std::int32_t index = partIndex(column, row);
    return index < 0 ? nullptr : parts[static_cast<std::size_t>(index)].get();
}

const BBox3D* OGCTexData::partBox(int column, int row) const
{
    // Does not go through partIndex, because boxes can exist without parts:
    // loadMeshAndComputeBoxes makes only boxes.
    if (column < 0 || row < 0 || column >= partsAcross || row >= partsDown)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(column + row * partsAcross);
    return index < partBoxes.size() ? partBoxes[index].get() : nullptr;
}

void OGCTexData::setDirectory(const char* directory)
{
    // Null turns the prefix off, and the base name then takes the descriptor's folder. The prefix
    // is put in front of names as it is, so it must end with its own separator.
    hasPathPrefix = directory != nullptr;
    pathPrefix = directory ? std::string(directory).substr(0, 249) : std::string();
}

void OGCTexData::setLowRes(std::unique_ptr<OGTexData> picture)
{
    // Takes ownership and destroys the picture owned before. lowRes is reset right after, so it
    // does not keep pointing at the destroyed one.
    ownLowRes = std::move(picture);
    lowRes = ownLowRes.get();
    if (lowRes)
        lowRes->area = area;
}

void OGCTexData::setOverview(OGTexData* overview)
{
    // Frees the pyramid's own picture first, so the argument must not be that picture. The new one
    // is only borrowed: its owner must keep it alive for as long as lowRes points to it.
    ownLowRes.reset();
    lowRes = overview;
    if (lowRes)
        lowRes->area = area;
}

void OGCTexData::bind(int)
{
    if (!lowRes) {
        std::cerr << "Nicht existierendes LowResolution-Pic verlangt!\n";
        return;
    }
    // A flag that is not set is only reported; the picture is bound all the same.
    if (!lowResRequested)
        std::cerr << "LowResolution-Pic - Aufruf bei falschem Flag !\n";
    lowRes->bind(-1);
}

void OGCTexData::setLowResRequested(int flag)
{
    // Without a low-resolution picture the request is ignored and the flag keeps its value.
    if (lowRes)
        lowResRequested = flag;
}

void OGCTexData::resetPartLevels()
{
    // Level 0 is the finest, so every part is asked for at full resolution again.
    std::fill(partLevels.begin(), partLevels.end(), 0);
}

void OGCTexData::setPyramidSetting(int setting)
{
    // Reaches only the parts that exist now. makeParts does not pass this setting on, so call it
    // after read.
    OGTexData::setPyramidSetting(setting);
    for (auto& p : parts)
        p->setPyramidSetting(setting);
}

void OGCTexData::setMinFilter(GLenum filter)
{
    // Can be called before or after read: makeParts copies both filters into new parts, and the
    // loop reaches those already made.
    OGTexData::setMinFilter(filter);
    for (auto& p : parts)
        p->setMinFilter(filter);
}

void OGCTexData::setMagFilter(GLenum filter)
{
    OGTexData::setMagFilter(filter);
    for (auto& p : parts)
        p->setMagFilter(filter);
}

void OGCTexData::deleteAllTextures()
{
    for (auto& p : parts)
        p->releaseGL();
}

bool OGCTexData::read(const std::string& fileName)
{
    const std::string path = hasPathPrefix ? pathPrefix + fileName : fileName;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        std::cerr << "Couldn't open mpf file: " << fileName << "\n";
        return false;
    }
    // The descriptor decides how many parts are made (up to 676 x 676): running out of memory for
    // them fails the read, it never throws out of it.
    bool ok = false;
    try {
        ok = readDescriptor(file, fileName);
    } catch (const std::bad_alloc&) {
        // Drops the half-built grid. partsAcross and partsDown may still hold the descriptor's
        // values, but partIndex and partBox check the vector sizes and so find nothing.
        parts.clear();
        partBoxes.clear();
        partLevels.clear();
        std::cerr << "Error: Not enough memory for the parts of mpf file: " << fileName << "\n";
    }
    // Reached on success, on a failed check and after the caught memory error, so the file is
    // closed in all three cases.
    std::fclose(file);
    return ok;
}

// Mixes fgets for key lines with fscanf for values. fscanf stops in front of the line break after
// a value, so the next fgets returns the rest of that line, normally empty, and the loop skips it.
void OGCTexData::readSections(FILE* file, std::string (&split)[4], std::string& baseInFile, bool& withBoxes)
{
    char line[255];
    while (std::fgets(line, sizeof line, file)) {
        std::string text(line);
        // Removing the carriage return as well lets descriptors with CR LF line ends match the
        // keys, which are compared as whole lines.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        if (text == "[BBOXES]") {
            // Stops directly behind the key line, so that makeParts finds the first box at the
            // current file position. Sections after the box list are therefore not read.
            withBoxes = true;
            break;
        }
        if (text == "[NO BBOXES]")
            break;
        if (text == "[BASENAME]") {
            readToken(file, baseInFile);
        } else if (text == "[LOWRESPIC]") {
            readToken(file, lowResName);
        } else if (text == "[RESOLUTION]") {
            readInts(file, 2, levelZeroSize);
        } else if (text == "[SIZE]") {
            readInts(file, 2, wholeSize);
        } else if (text == "[PARTS]") {
            // Read into a temporary so that half a pair changes nothing: both counts then stay at
            // -1 and readDescriptor refuses the file.
            int values[2] = { -1, -1 };
            if (readInts(file, 2, values)) {
                partsAcross = values[0];
                partsDown = values[1];
            }
        } else if (text == "[MAXLEVEL]") {
            readInts(file, 1, &maxStoredLevel);
        } else if (text == "[MODE]") {
            std::string token;
            readToken(file, token);
            // A name that is not in the table, such as the "-" that write puts for no mode, leaves
            // 0, meaning no forced format.
            forcedInternalFormat = 0;
            for (const ModeName& mode : modeNames)
                if (token == mode.name)
                    forcedInternalFormat = mode.value;
        } else if (text == "[NO MODE]") {
            forcedInternalFormat = 0;
        } else if (text == "[FILEFORMAT]") {
            readInts(file, 1, &fileFormat);
        } else if (text == "[OFFSET]") {
            int values[2] = { 0, 0 };
            if (readInts(file, 2, values)) {
                offsetX = values[0];
                offsetY = values[1];
            }
        } else if (text == "[SPLITFILENAMES]") {
            bool all = true;
            // readToken stands before "&& all" so that it runs for all four stems even after a
            // failure.
            for (std::string& stem : split)
                all = readToken(file, stem) && all;
            if (all) {
                // The stems are cut to 149 characters behind a prefix and to 49 without one.
                // Unlike the base name, they do not take the descriptor's folder.
                for (std::string& stem : split)
                    stem = hasPathPrefix ? pathPrefix + stem.substr(0, 149) : stem.substr(0, 49);
                hasSplitNames = true;
            }
        } else if (text == "[CREATELOWRES]") {
            readInts(file, 1, &createLowResLevel);
        } else if (text == "[C AREA]") {
            P2D a;
            P2D b;
            if (readPoint(file, a) && readPoint(file, b))
                area.setCoordinateArea(BBox2D(a, b));
        } else if (text == "[D AREA]" || text == "[PIXEL AREA]") {
            P2D p[4];
            bool ok = true;
            // Once a point fails, the others are not tried, and the area stays as it was.
            for (P2D& point : p)
                ok = ok && readPoint(file, point);
            if (ok) {
                if (text == "[PIXEL AREA]") {
                    // Pixel rows count from the top, data rows from the bottom: with a height of
                    // 1024, y = 100 becomes 924. The height must be known by now, so [SIZE] or
                    // [RESOLUTION] has to stand above [PIXEL AREA] in the descriptor.
                    const int sizeHeight = wholeSize[1] != 0 ? wholeSize[1] : levelZeroSize[1];
                    for (P2D& point : p)
                        point.y = sizeHeight - point.y;
                }
                area.setDataArea(p[0], p[1], p[2], p[3]);
            }
        } else if (text == "[C FRAME]" || text == "[D FRAME]") {
            P2D a;
            P2D b;
            if (readPoint(file, a) && readPoint(file, b)) {
                if (text == "[C FRAME]")
                    area.setCoordinateFrame(BBox2D(a, b));
                else
                    area.setDataFrame(BBox2D(a, b));
            }
        } else if (text[0] != '[') {
            // The value lines of an unknown section end up here too: the bracket line is passed
            // over silently, then each of its values draws a warning.
            std::cout << "WARNING: Cannot parse >>" << text << "<< !!\n";
        }
    }
}

void OGCTexData::makeParts(FILE* file, const std::string (&split)[4], bool withBoxes)
{
    // Plain GL_CLAMP mixes in the border colour at the rim under linear filtering, which shows as
    // seams between parts; clamping to the edge avoids that but needs OpenGL 1.2.
    const GLenum partWrap = glVersion() > 1.1 ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    parts.clear();
    partBoxes.clear();
    // The box list is read from the file while the parts are made, so its boxes must come in the
    // same order as this loop: row 0 first, column by column, two points each.
    for (int row = 0; row < partsDown; ++row) {
        for (int column = 0; column < partsAcross; ++column) {
            auto box = std::make_unique<BBox3D>();
            if (withBoxes) {
                P3D low;
                P3D high;
                // A box that cannot be read keeps its default value, and the part is still made;
                // partBoxes must get one entry per cell for the shared index to hold.
                if (readPoint3D(file, low) && readPoint3D(file, high))
                    *box = BBox3D(low, high);
            }
            partBoxes.push_back(std::move(box));

            auto piece = std::make_unique<OGTexData>();
            if (hasSplitNames)
                piece->setSplitFilenames(split[0].c_str(), split[1].c_str(), split[2].c_str(), split[3].c_str());
            piece->fadeWidth = fadeWidth;
            piece->borderColor = borderColor;
            piece->wrapMode = partWrap;
            piece->magFilter = magFilter;
            piece->minFilter = minFilter;
            piece->mipmapped = mipmapped;
            piece->internalFormat = internalFormat;
            piece->forcedInternalFormat = forcedInternalFormat;
            piece->fileFormat = fileFormat;
            piece->components = components;
            piece->offsetX = offsetX;
            piece->offsetY = offsetY;
            for (int level = 0; level < maxLevels - 1; ++level) {
                const auto l = static_cast<std::size_t>(level);
                // Integer division: 4096 over 4 parts gives 1024 at level 0, and 0 at coarse
                // levels where the whole is narrower than the grid, as in 2 / 4.
                piece->levelWidths[l] = partsAcross > 0 ? wholeWidths[l] / partsAcross : 0;
                piece->levelHeights[l] = partsDown > 0 ? wholeHeights[l] / partsDown : 0;
            }
            for (int level = 0; level <= maxStoredLevel; ++level) {
                if (hasSplitNames)
                    piece->loadSplitLevel(level, maxStoredLevel);
                else
                    piece->loadLevel(baseName, column, row, level, maxStoredLevel, false);
            }
            // The inner max guards the division against an empty axis, the outer one keeps log2
            // away from 0.
            const int partWidth = std::max(levelZeroSize[0] / std::max(partsAcross, 1), 1);
            const int partHeight = std::max(levelZeroSize[1] / std::max(partsDown, 1), 1);
            // The longer side decides: a part of 1024 x 512 has 1 + max(10, 9) = 11 levels, down
            // to 1 x 1.
            piece->levelCount = 1
                + std::max(static_cast<int>(std::floor(std::log2(partWidth))),
                    static_cast<int>(std::floor(std::log2(partHeight))));
            parts.push_back(std::move(piece));
        }
    }
}

bool OGCTexData::readDescriptor(FILE* file, const std::string& fileName)
{
    // Has to live until the end of this method, because makeParts still reads the decimal numbers
    // of the boxes.
    CNumbers cNumbers;
    forcedInternalFormat = 0;
    // The required values start out invalid, so that a section missing from this file is noticed
    // even when an earlier read had filled them.
    maxStoredLevel = -1;
    partsAcross = partsDown = -1;
    levelZeroSize[0] = levelZeroSize[1] = -1;
    hasSplitNames = false;
    fileFormat = 0;
    createLowResLevel = -1;
    std::string split[4];
    std::string baseInFile;
    bool withBoxes = false;

    readSections(file, split, baseInFile, withBoxes);

    // The part codes have two letters per axis and one per level: larger values cannot name files.
    const char* failure = nullptr;
    // 26 letters give levels 0 to 25 and 26 * 26 = 676 parts per axis. Zero parts pass the check
    // and give an empty grid, which is why later divisions guard against 0.
    if (maxStoredLevel < 0 || maxStoredLevel > 25)
        failure = "Error: Couldn't read Max.Mip.Level.";
    else if (partsAcross < 0 || partsDown < 0 || partsAcross > 676 || partsDown > 676)
        failure = "Error: Couldn't read # of Parts.";
    else if (levelZeroSize[0] < 0 || levelZeroSize[1] < 0)
        failure = "Error: Couldn't read Resolution.";
    else if (hasSplitNames && (partsAcross != 1 || partsDown != 1))
        failure = "Error: Can't read split-files in MPF-texture > 1x1.";
    if (failure) {
        std::cerr << failure << "\n";
        return false;
    }

    // Runs after the checks, so the size taken over is known not to be negative.
    for (int i = 0; i < 2; ++i)
        if (wholeSize[i] == 0)
            wholeSize[i] = levelZeroSize[i];
    wholeWidths[0] = levelZeroSize[0];
    wholeHeights[0] = levelZeroSize[1];
    // Halves with rounding down and stops at 1: 1000, 500, 250, 125, 62 and so on. makeParts
    // derives the part sizes from these, so they must be filled first.
    for (int level = 1; level < maxLevels; ++level) {
        const auto l = static_cast<std::size_t>(level);
        wholeWidths[l] = std::max(wholeWidths[l - 1] >> 1, 1);
        wholeHeights[l] = std::max(wholeHeights[l - 1] >> 1, 1);
    }
    // The prefix wins over the descriptor's folder. Without a [BASENAME] the name stays empty, and
    // hasData then answers false.
    baseName = baseInFile.empty() ? std::string()
                                  : (hasPathPrefix ? pathPrefix + baseInFile : directoryOf(fileName) + baseInFile);
    storedBaseName = baseInFile;

    // The cast comes first so that the product is formed in size_t. All parts start at the finest
    // level.
    partLevels.assign(static_cast<std::size_t>(partsAcross) * partsDown, 0);
    sourceFileName = fileName;
    // A repeated read keeps the texture name it already has.
    if (glName == 0)
        glGenTextures(1, &glName);

    makeParts(file, split, withBoxes);
    levelWidths = wholeWidths;
    levelHeights = wholeHeights;

    // Split files are only accepted for a 1x1 grid, so parts[0] is the whole texture.
    if (hasSplitNames && !parts.empty() && parts[0]->levels[3]) {
        // The low-resolution picture from the single part's level 3, at that level's real size.
        const OGTexData& single = *parts[0];
        const int w = single.levelWidths[3];
        const int h = single.levelHeights[3];
        const std::size_t count = static_cast<std::size_t>(w) * h;
        // If this buffer cannot be had, the read goes on without a low-resolution picture.
        if (Pixels rgb { new (std::nothrow) unsigned char[count * 3] }) {
            copyAsRGB(single.levels[3].get(), single.components, count, rgb.get());
            auto picture = std::make_unique<OGTexData>();
            picture->setup(std::move(rgb), GL_RGB, w, h, 1, 0, nullptr);
            setLowRes(std::move(picture));
        }
    }
    // Comes second, so a picture requested by [CREATELOWRES] replaces the one made from level 3.
    if (createLowResLevel >= 0)
        createLowRes(createLowResLevel);
    return true;
}

// Allocates one white RGB picture for the whole grid, copies each usable part into its cell and
// hands the result to setLowRes. On an early return the previous low-resolution picture stays.
void OGCTexData::createLowRes(int level)
{
    if (parts.empty() || level < 0 || level >= maxLevels)
        return;
    const auto l = static_cast<std::size_t>(level);
    // The part size is that of the first part holding a picture of the level. White stand-ins have
    // nothing to show (the picture starts white): without a picture it is one pixel a part, so that
    // missing parts cost no more than that.
    int w = 1;
    int h = 1;
    for (const auto& piece : parts)
        if (piece->levels[l] && !piece->isWhiteStandIn(level)) {
            w = piece->levelWidths[l];
            h = piece->levelHeights[l];
            break;
        }
    if (w <= 0 || h <= 0)
        return;
    // The parts' sizes come from the descriptor: the whole must stay a picture the readers could read.
    if (!imageFitsLimit(std::int64_t(w) * partsAcross, std::int64_t(h) * partsDown, 3)) {
        std::cerr << "Error: Low resolution picture too large.\n";
        return;
    }
    const int width = w * partsAcross;
    const int height = h * partsDown;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    Pixels image(new (std::nothrow) unsigned char[rowBytes * height]);
    if (!image)
        return;
    // White shows wherever a part is skipped below.
    std::memset(image.get(), 255, rowBytes * height);
    for (int row = 0; row < partsDown; ++row) {
        for (int column = 0; column < partsAcross; ++column) {
            const OGTexData* piece = part(column, row);
            // The cells all have size w x h, so a part of another size cannot be placed and its
            // cell stays white.
            if (!piece || !piece->levels[l] || piece->levelWidths[l] != w || piece->levelHeights[l] != h
                || piece->isWhiteStandIn(level))
                continue;
            for (int y = 0; y < h; ++y) {
                const unsigned char* source
                    = piece->levels[l].get() + static_cast<std::size_t>(y) * w * piece->components;
                unsigned char* target = image.get() + static_cast<std::size_t>((partsDown - 1 - row) * h + y) * rowBytes
                    + static_cast<std::size_t>(column) * w * 3;
                copyAsRGB(source, piece->components, static_cast<std::size_t>(w), target);
            }
        }
    }
    auto picture = std::make_unique<OGTexData>();
    picture->setup(std::move(image), GL_RGB, width, height, 1, 0, nullptr);
    setLowRes(std::move(picture));
}

void OGCTexData::bindPart(int column, int row)
{
    const std::int32_t index = partIndex(column, row);
    if (index < 0) {
        std::cerr << "Segment-index out of bounds!!\n";
        return;
    }
    OGTexData& piece = *parts[static_cast<std::size_t>(index)];
    // A part without an entry in partLevels is bound at level 0.
    const int level
        = static_cast<std::size_t>(index) < partLevels.size() ? partLevels[static_cast<std::size_t>(index)] : 0;
    piece.requestedLevel = level;
    if (level < 0 || level > 26) {
        std::cerr << "Error in Part (" << column << "/" << row << ") "
                  << " bestLevel=" << level << "\n";
        return;
    }
    // Must be read before bind: only a texture that existed before this call can already hold
    // levels.
    const bool hadTexture = piece.glName != 0;
    piece.bind(-1);
    // Smaller numbers are finer. If the texture was loaded from level 2 on, a request for 3 is
    // already covered and returns, while a request for 1 uploads again.
    if (hadTexture && level >= piece.bestLoadedLevel)
        return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows are stored without padding. With the default alignment of 4, a row of 3 RGB pixels
    // would be read as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int count = 0;
    for (int l = level; l < maxLevels; ++l) {
        const auto i = static_cast<std::size_t>(l);
        if (piece.levelWidths[i] > 1 || piece.levelHeights[i] > 1)
            ++count;
        else
            break;
    }
    // The loop stops in front of the 1 x 1 level, which is added here: 4x4, 2x2 and 1x1 give 2 + 1
    // = 3. With a border the sizes include its two texels, so the last level measures 3 x 3 and
    // was counted by the loop.
    if (piece.fadeWidth == 0)
        ++count;
    for (int k = 0; k < count && level + k < maxLevels; ++k) {
        const auto i = static_cast<std::size_t>(level + k);
        // The requested level becomes mipmap 0 of the texture object: for a part of 1024 pixels
        // bound at level 2, the 256-pixel picture goes in as k = 0.
        glTexImage2D(GL_TEXTURE_2D, k, static_cast<GLint>(piece.internalFormat), piece.levelWidths[i],
            piece.levelHeights[i], piece.fadeWidth, piece.format, GL_UNSIGNED_BYTE, piece.levels[i].get());
        // Setting 2 frees each level in main memory once it is uploaded. Setting 1 does so only
        // when the upload began at level 0, after which no finer level can be asked for.
        if (piece.pyramidSetting == 2 || (piece.pyramidSetting == 1 && level == 0))
            piece.levels[i].reset();
    }
    piece.bestLoadedLevel = level;
}

void OGCTexData::addBorder(int)
{
    fadeWidth = 1;
    // All parts get their border before any edge is copied, because the copies below count on
    // sizes that include it on both sides.
    for (auto& p : parts)
        p->addBorder(-1);
    // The levels that are white stand-ins, bit by level, before any takes an edge of a neighbour: a
    // stand-in has nothing to give another one, which then keeps sharing its buffer.
    std::vector<std::uint64_t> white(parts.size(), 0);
    static_assert(maxLevels <= 64, "a bit a level");
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (int level = 0; level < parts[i]->levelCount && level < maxLevels; ++level)
            if (parts[i]->isWhiteStandIn(level))
                white[i] |= std::uint64_t(1) << level;
    auto isWhite = [&](int column, int row, int level) {
        const std::int32_t index = partIndex(column, row);
        // The shift binds tighter than the &, so this tests the single bit of the level. Cells
        // outside the grid count as not white.
        return index >= 0 && (white[static_cast<std::size_t>(index)] >> level & 1) != 0;
    };
    // Each border takes the adjacent inner edge of the neighbouring part; the outside keeps its own.
    for (int row = 0; row < partsDown; ++row) {
        for (int column = 0; column < partsAcross; ++column) {
            OGTexData* self = part(column, row);
            for (int level = 0; self && level < self->levelCount && level < maxLevels; ++level) {
                const auto l = static_cast<std::size_t>(level);
                if (!self->levels[l])
                    continue;
                const int w = self->levelWidths[l];
                const int h = self->levelHeights[l];
                const std::size_t c = static_cast<std::size_t>(self->components);
                const bool selfWhite = isWhite(column, row, level);
                // A neighbour can only give an edge when its level is loaded and agrees in size
                // and channels, since the offsets below are computed from this part's own w, h and
                // c.
                auto matching = [&](int otherColumn, int otherRow) -> const OGTexData* {
                    const OGTexData* other = part(otherColumn, otherRow);
                    const bool same = other && other->levels[l] && other->levelWidths[l] == w
                        && other->levelHeights[l] == h && other->components == self->components;
                    return same && !(selfWhite && isWhite(otherColumn, otherRow, level)) ? other : nullptr;
                };
                const OGTexData* next = matching(column, row + 1);
                const OGTexData* previous = matching(column, row - 1);
                const OGTexData* left = matching(column - 1, row);
                const OGTexData* right = matching(column + 1, row);
                if (!next && !previous && !left && !right)
                    continue;
                // Asked for only when there is an edge to copy, so a shared white buffer is not
                // given up for nothing. If no buffer can be had, the level keeps the border it
                // has.
                unsigned char* mine = self->writableLevel(level);
                if (!mine)
                    continue;
                const std::size_t rowBytes = static_cast<std::size_t>(w) * c;
                if (next)
                    std::memcpy(mine, next->levels[l].get() + rowBytes * (h - 2), rowBytes);
                if (previous)
                    std::memcpy(mine + rowBytes * (h - 1), previous->levels[l].get() + rowBytes, rowBytes);
                // The same across: with w = 66, texel 64 of the left part goes to column 0 and
                // texel 1 of the right part to column 65. These copies run last and so decide the
                // corner texels.
                if (left)
                    for (int y = 0; y < h; ++y)
                        std::memcpy(mine + rowBytes * y, left->levels[l].get() + rowBytes * y + (w - 2) * c, c);
                if (right)
                    for (int y = 0; y < h; ++y)
                        std::memcpy(mine + rowBytes * y + (w - 1) * c, right->levels[l].get() + rowBytes * y + c, c);
            }
        }
    }
}

bool OGCTexData::write(const std::string& fileName) const
{
    std::ostringstream out;
    // Keeps the decimal point and leaves out digit grouping whatever the global locale is, to
    // match the C numbers that the reader expects.
    out.imbue(std::locale::classic());
    out << "# Mipmap-Pyramid-File\n\n";
    out << "[BASENAME]\n" << storedBaseName << "\n";
    out << "[LOWRESPIC]\n" << lowResName << "\n\n";
    out << "[RESOLUTION]\n" << levelZeroSize[0] << "\n" << levelZeroSize[1] << "\n\n";
    if ((wholeSize[0] != 0 || wholeSize[1] != 0)
        && (wholeSize[0] != levelZeroSize[0] || wholeSize[1] != levelZeroSize[1]))
        out << "[SIZE]\n" << wholeSize[0] << "\n" << wholeSize[1] << "\n\n";
    out << "[PARTS]\n" << partsAcross << "\n" << partsDown << "\n\n";
    out << "[MAXLEVEL]\n" << maxStoredLevel << "\n\n";
    // The reader takes the next token as the mode, so an empty value would make it swallow the
    // [BBOXES] key. The dash fills the place and reads back as no mode.
    const char* mode = "-";
    for (const ModeName& m : modeNames)
        if (forcedInternalFormat != 0 && m.value == forcedInternalFormat)
            mode = m.name;
    out << "[MODE]\n" << mode << "\n\n";
    // Must be the last section, because the reader ends the header here. The boxes follow in index
    // order, row by row, as makeParts reads them.
    out << "[BBOXES]\n";
    for (int i = 0; i < partsAcross * partsDown; ++i) {
        // A missing box is written as two default points, so the list keeps two points per part
        // and the later boxes stay with their parts.
        const BBox3D* box
            = static_cast<std::size_t>(i) < partBoxes.size() ? partBoxes[static_cast<std::size_t>(i)].get() : nullptr;
        const P3D low = box ? box->min : P3D();
        const P3D high = box ? box->max : P3D();
        out << "(" << low.x << "," << low.y << "," << low.z << ")\n";
        out << "(" << high.x << "," << high.y << "," << high.z << ")\n";
    }
    std::ofstream file(fileName, std::ios::binary);
    if (!file) {
        std::cerr << "Couldn't save to mpf file: " << fileName << "\n";
        return false;
    }
    file << out.str();
    return static_cast<bool>(file);
}

void OGCTexData::setPartBox(int column, int row, const BBox3D& box)
{
    // Only replaces the value of a box that exists; the boxes themselves come from read or
    // loadMeshAndComputeBoxes.
    if (column < 0 || row < 0 || column >= partsAcross || row >= partsDown
        || static_cast<std::size_t>(column + row * partsAcross) >= partBoxes.size()) {
        std::cerr << "BBox adress not in array!\n";
        return;
    }
    *partBoxes[static_cast<std::size_t>(column + row * partsAcross)] = box;
}

void OGCTexData::extendPartBox(int column, int row, const P3D& point)
{
    if (column < 0 || row < 0 || column >= partsAcross || row >= partsDown
        || static_cast<std::size_t>(column + row * partsAcross) >= partBoxes.size()) {
        std::cerr << "BBox adress not in array!  (" << column << "/" << row << ")\n";
        return;
    }
    partBoxes[static_cast<std::size_t>(column + row * partsAcross)]->extend(point);
}

// Uses a vertex's texture coordinate to find the part it lies on and grows that part's box by its
// position. The boxes only grow, so the result includes whatever they held before.
void OGCTexData::computeBoxesFromMesh(const Mesh3D& mesh)
{
    debugOutput("Aus einem gegebenen Mesh die BBoxen berechnen");
    const GrVertexArray* vertices = mesh.getVertexArray();
    if (!vertices)
        return;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        const MeshEl* element = mesh.getElement(i);
        if (!element || element->deleted)
            continue;
        for (int k = 0; k < 2 && k < element->getNumVertices(); ++k) {
            const int vertex = element->getVertex(k);
            const P3D position = vertices->getPoint(vertex);
            const P2D uv = vertices->getTexCoord(vertex);
            // With 4 columns, u = 0.3 gives floor(1.2) = 1. Exactly 1.0 would give 4, one past the
            // end, and is put in the last column. Coordinates outside 0 to 1 give an index that
            // extendPartBox reports and ignores.
            const int column = uv.x == 1.0 ? partsAcross - 1 : static_cast<int>(std::floor(partsAcross * uv.x));
            const int row = uv.y == 1.0 ? partsDown - 1 : static_cast<int>(std::floor(partsDown * uv.y));
            extendPartBox(column, row, position);
        }
    }
}

bool OGCTexData::loadMeshAndComputeBoxes(const std::string& meshFile, int columns, int rows)
{
    Mesh3D mesh;
    if (mesh.read(meshFile.c_str()) != MESH_READ_OK)
        return false;
    // Set only after the mesh was read, so a failure leaves the grid alone, and before
    // computeBoxesFromMesh, which needs it to choose the parts.
    partsAcross = columns;
    partsDown = rows;
    debugOutput(" Mesh laden und daraus dann  BBoxen berechnen");
    for (int i = 0; i < columns * rows; ++i)
        partBoxes.push_back(std::make_unique<BBox3D>(P3D(), P3D()));
    computeBoxesFromMesh(mesh);
    return true;
}
