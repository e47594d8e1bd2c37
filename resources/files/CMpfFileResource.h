#pragma once

#include "geometry/base/BBox3D.h"
#include "resources/files/CFileResource.h"
#include "resources/textures/CActTexArea.h"

#include <cstdint>
#include <string>
#include <vector>

// The descriptor of an MPF texture set: a grid of part images, each a pyramid of levels. It holds
// the base name of the part files, the resolution, size, part grid, offset, part file format, the
// highest level and the texture area that places the set in map coordinates.
//
// The descriptor is a text file of lines; a line that equals a key exactly ("[BASENAME]",
// "[RESOLUTION]", ...) is followed by its values as whitespace-separated tokens, after which the
// rest of that value line is skipped. Empty lines and lines beginning with "#" are skipped, other
// lines ignored; a line longer than 255 characters or a number that does not parse ends the
// reading. A 2D point is written as (x,y), a 3D point as (x,y,z): one separator character before,
// between and after the numbers.
class CMpfFileResource : public CFileResource {
public:
    CMpfFileResource() = default;

    // Resets the file part, empties the strings, sets every number to 0, the area to its default and
    // empties the box list.
    void reset() override;
    bool open(const FileOpenParams& params) override;
    // Frees the name, empties the strings, resets.
    void release() override;
    // Reads the descriptor again.
    bool load() override;
    // Empties the strings.
    void unloadData() override;
    // The lengths of the strings, summed.
    std::uint32_t memorySize() override;
    // No base name.
    bool isEmpty() override { return baseName.empty(); }
    int type() const override { return 7; }

    // Clears the strings (base folder too) and resets, stores the name and reads the descriptor.
    // Failures, reported with setError and answered false: "couldn't open MPF file <name>." for a
    // file that does not open; then, in this order, "max mipmap level is zero", "no Parts",
    // "no resoultion", and, unless the parts are exactly 1 x 1, "split filenames are incorrect" when
    // a split name is set. A size of 0 takes the resolution's value.
    bool openByName(const char* fileName) override;

    // With a folder: base folder = folder and base name = folder + base name. Without (null): the
    // base folder becomes empty and the base name stays.
    void setBaseFolder(const char* folder);

    std::string baseName;
    std::string baseFolder;
    std::string lowResPicture;
    std::string splitNames[4];
    std::string mode;
    std::int32_t resolution[2] = { 0, 0 }; // columns, rows of the full image in pixels
    std::int32_t size[2] = { 0, 0 };
    std::int32_t parts[2] = { 0, 0 }; // part columns, part rows
    std::int32_t offset[2] = { 0, 0 };
    CActTexArea area;
    std::int16_t fileFormat = 0; // index into mpfTileExtension
    std::int16_t maxLevel = 0; // highest level index
    std::int16_t lowResLevel = 0;
    std::vector<BBox3D> boxes;
    // The descriptor marks its part files as stored enciphered (never set by the reader here).
    bool partsEnciphered = false;

private:
    void clearStrings();
    bool read(const std::string& path);
};

// The extension of the part files for a file format index: 0 "tiff", 1 "jpc", 2 "png", 3 "pne",
// 4 "epf"; null for any other index.
const char* mpfTileExtension(int fileFormat);
