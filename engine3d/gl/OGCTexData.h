#pragma once

#include "engine3d/gl/OGTexData.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P3D.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Mesh3D;

// A texture pyramid: a terrain texture too large for one texture object, stored as a mipmap pyramid
// file (".mpf", a small text descriptor) and one image file per part and level. It reads and writes
// the descriptor, loads every part level by level into an OGTexData of its own, keeps one 3D box per
// part, can assemble a low-resolution picture of the whole, and binds a chosen level of one part.
//
// The descriptor is read line by line (at most 254 characters): a line that is exactly a known key in
// square brackets is followed by its values as tokens; empty lines, "#" lines and unknown bracket
// lines are skipped; any other line is reported on the standard output as "WARNING: Cannot parse
// >>line<< !!". The header ends at [BBOXES] (a box per part follows), [NO BBOXES] or the end.
//
// Errors: the messages of the descriptor checks and of out-of-range parts go to the standard error
// stream and the operation answers false or does nothing. A missing part image never fails the read.
class OGCTexData : public OGTexData {
public:
    OGCTexData();
    ~OGCTexData() override;

    // Binds the part's texture with the part's requested level, uploading its levels from that level
    // on when the texture object holds a finer one or none yet.
    virtual void bindPart(int column, int row);
    // Binds the low-resolution picture.
    void bind(int level) override;
    // On the pyramid and on every part.
    void setPyramidSetting(int setting) override;
    void setMinFilter(GLenum filter) override;
    void setMagFilter(GLenum filter) override;
    // Borders every part and joins them: a part's border takes the adjacent edge of its neighbour.
    void addBorder(int level) override;
    virtual void setLowResRequested(int flag);
    virtual void resetPartLevels();
    // Reads the descriptor (with the path prefix when one is set) and loads every part. False, with
    // the reason on the error stream, when the file does not open, a required value is missing or
    // the parts cannot have memory.
    virtual bool read(const std::string& fileName);
    // Writes the descriptor; false ("Couldn't save to mpf file: <name>") when it cannot be created.
    virtual bool write(const std::string& fileName) const;
    virtual void setPartBox(int column, int row, const BBox3D& box);
    virtual void extendPartBox(int column, int row, const P3D& point);
    virtual void computeBoxesFromMesh(const Mesh3D& mesh);
    virtual bool loadMeshAndComputeBoxes(const std::string& meshFile, int columns, int rows);
    // Deletes the texture object of every part.
    virtual void deleteAllTextures();

    // Assembles the parts' level into the low-resolution picture (as RGB).
    void createLowRes(int level);
    // The directory prefix of the part and picture names: at most 249 characters; none for null.
    void setDirectory(const char* directory);
    // The overview picture loaded by the display manager (owned there): the pyramid keeps it as its
    // low-resolution picture and gives it its placement.
    void setOverview(OGTexData* overview);
    OGTexData* lowResPicture() const { return lowRes; }
    bool hasOverview() const { return lowRes != nullptr; }
    bool hasData() const { return !baseName.empty(); }
    // The folder part of a path: up to and including its last slash, backslash or colon.
    static std::string directoryOf(const std::string& path);

    OGTexData* part(int column, int row) const;
    const BBox3D* partBox(int column, int row) const;

    std::int32_t partsAcross = 0; // -1 while a read has not found them
    std::int32_t partsDown = 0;
    std::vector<std::unique_ptr<OGTexData>> parts; // row by row, row 0 first
    std::vector<std::unique_ptr<BBox3D>> partBoxes;
    std::vector<std::int32_t> partLevels; // the level each part is to be bound with
    std::int32_t maxStoredLevel = -1;
    // The part files' base name: the descriptor's, after the path prefix or the descriptor's folder.
    std::string baseName;
    std::string storedBaseName; // as the descriptor names it; written back by write
    // The low-resolution picture as the descriptor names it (relative to the prefix or the
    // descriptor's folder); empty when it names none.
    std::string lowResName;
    std::string pathPrefix;
    bool hasPathPrefix = false;
    std::int32_t lowResRequested = 0;
    std::int32_t wholeSize[2] = { 0, 0 }; // [SIZE]; 0 takes the level-0 size
    std::int32_t levelZeroSize[2] = { -1, -1 };
    std::vector<std::int32_t> wholeWidths;
    std::vector<std::int32_t> wholeHeights;
    std::int32_t createLowResLevel = -1;

private:
    // read after the file is open: the header, the checks and the parts.
    bool readDescriptor(FILE* file, const std::string& fileName);
    // The descriptor's bracketed sections up to its box list (or the end): the file's values, the stems
    // of split file names and its base name; withBoxes when a box list follows.
    void readSections(FILE* file, std::string (&split)[4], std::string& baseInFile, bool& withBoxes);
    // One part a grid cell, each with its box from the list (when there is one) and its stored levels.
    void makeParts(FILE* file, const std::string (&split)[4], bool withBoxes);
    std::int32_t partIndex(int column, int row) const;
    void setLowRes(std::unique_ptr<OGTexData> picture);

    OGTexData* lowRes = nullptr;
    std::unique_ptr<OGTexData> ownLowRes; // a picture the pyramid made; an overview is the display manager's
};
