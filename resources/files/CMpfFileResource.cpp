/*
 * Reads the text descriptor of an MPF texture set and checks the result. Opening and loading both
 * go through openByName, which clears the old state, stores the name, lets read fill the fields
 * key by key and then validates them. read itself fails only when the file does not open, so a
 * descriptor that breaks off early is judged by those checks. A failed check leaves the values
 * read so far in place.
 */
#include "resources/files/CMpfFileResource.h"

#include "platform/paths/FilePath.h"

#include <fstream>
#include <locale>

namespace {

// Any single character serves as a separator and >> skips blanks, so "(3,4)" and "( 3 , 4 )" both
// give 3 and 4. On false the stream stays failed, which ends the loop in read.
bool readPoint2D(std::istream& in, P2D& p)
{
    char separator;
    return static_cast<bool>(in >> separator >> p.x >> separator >> p.y >> separator);
}

bool readPoint3D(std::istream& in, P3D& p)
{
    char separator;
    return static_cast<bool>(in >> separator >> p.x >> separator >> p.y >> separator >> p.z >> separator);
}

} // namespace

void CMpfFileResource::clearStrings()
{
    baseName.clear();
    baseFolder.clear();
    lowResPicture.clear();
    for (std::string& s : splitNames)
        s.clear();
    mode.clear();
}

void CMpfFileResource::reset()
{
    CFileResource::reset();
    clearStrings();
    for (int i = 0; i < 2; ++i) {
        resolution[i] = 0;
        size[i] = 0;
        parts[i] = 0;
        offset[i] = 0;
    }
    area = CActTexArea();
    fileFormat = 0;
    maxLevel = 0;
    lowResLevel = 0;
    boxes.clear();
    partsEnciphered = false;
}

bool CMpfFileResource::open(const FileOpenParams& params)
{
    return openByName(params.fileName.c_str());
}

void CMpfFileResource::release()
{
    forgetFileName();
    clearStrings();
    reset();
}

bool CMpfFileResource::load()
{
    const std::string name = fileName() ? fileName() : "";
    return openByName(name.c_str());
}

// The numbers, area and boxes stay, but with the base name gone isEmpty answers true until load
// reads the file again.
void CMpfFileResource::unloadData()
{
    clearStrings();
}

std::uint32_t CMpfFileResource::memorySize()
{
    size_t total = baseName.size() + baseFolder.size() + lowResPicture.size() + mode.size();
    for (const std::string& s : splitNames)
        total += s.size();
    return static_cast<std::uint32_t>(total);
}

// Call this after opening, because openByName clears the base folder before it reads. The folder
// is put in front as given, with no slash added: "maps/" and "part" give "maps/part".
void CMpfFileResource::setBaseFolder(const char* folder)
{
    if (folder) {
        baseFolder = folder;
        baseName = baseFolder + baseName;
    } else {
        baseFolder.clear();
    }
}

bool CMpfFileResource::openByName(const char* newName)
{
    // The name may be our own: keep a copy before the reset forgets it.
    const std::string name = newName ? newName : "";
    clearStrings();
    reset();
    if (!setFileName(name.c_str()))
        return false;
    if (!read(name))
        return false;

    if (maxLevel == 0) {
        setError("max mipmap level is zero");
        return false;
    }
    if (parts[0] == 0 || parts[1] == 0) {
        setError("no Parts");
        return false;
    }
    if (resolution[0] == 0 || resolution[1] == 0) {
        setError("no resoultion");
        return false;
    }
    // Split names go only with a single part: with parts 2 x 1, one non-empty name is enough to
    // fail.
    if (!(parts[0] == 1 && parts[1] == 1)) {
        for (const std::string& s : splitNames) {
            if (!s.empty()) {
                setError("split filenames are incorrect");
                return false;
            }
        }
    }
    // Each axis is filled on its own: resolution 4096 x 2048 with size 0 x 1000 becomes size 4096
    // x 1000.
    if (size[0] == 0)
        size[0] = resolution[0];
    if (size[1] == 0)
        size[1] = resolution[1];
    return true;
}

bool CMpfFileResource::read(const std::string& path)
{
    std::ifstream in(platform::resolveFilePath(path));
    if (!in) {
        setError("couldn't open MPF file %s.", path.c_str());
        return false;
    }
    // Numbers must parse the same under every global locale; one that groups digits with commas
    // could take the comma of "(1,2)" into the number.
    in.imbue(std::locale::classic());
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > 255)
            break;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;

        // True means that values were read with >>, which stops inside the value line, so its rest
        // is skipped below. Where no value line follows it must be false, or the skip would
        // swallow the next key.
        bool handled = true;
        std::string token;
        if (line == "[BASENAME]") {
            in >> token;
            baseName = baseFolder.empty() ? token : baseFolder + token;
        } else if (line == "[LOWRESPIC]") {
            in >> token;
            lowResPicture = baseFolder + token;
        } else if (line == "[RESOLUTION]") {
            in >> resolution[0] >> resolution[1];
        } else if (line == "[SIZE]") {
            in >> size[0] >> size[1];
        } else if (line == "[PARTS]") {
            in >> parts[0] >> parts[1];
        } else if (line == "[OFFSET]") {
            in >> offset[0] >> offset[1];
        } else if (line == "[CREATELOWRES]") {
            unsigned long level = 0;
            in >> level;
            lowResLevel = static_cast<std::int16_t>(level);
        } else if (line == "[SPLITFILENAMES]") {
            for (std::string& s : splitNames) {
                in >> token;
                s = baseFolder + token;
            }
        } else if (line == "[C AREA]" || line == "[C FRAME]" || line == "[D FRAME]") {
            P2D a;
            P2D b;
            if (readPoint2D(in, a) && readPoint2D(in, b)) {
                const BBox2D box(a, b);
                if (line == "[C AREA]")
                    area.setCoordinateArea(box);
                else if (line == "[C FRAME]")
                    area.setCoordinateFrame(box);
                else
                    area.setDataFrame(box);
            }
        } else if (line == "[D AREA]" || line == "[PIXEL AREA]") {
            P2D p[4];
            bool ok = true;
            for (P2D& q : p)
                ok = ok && readPoint2D(in, q);
            if (ok) {
                // Pixel rows are flipped against the height: with size[1] 1000, row 200 becomes
                // 800. The height is the one read so far, so [SIZE] has to come before [PIXEL
                // AREA].
                if (line == "[PIXEL AREA]")
                    for (P2D& q : p)
                        q.y = size[1] - q.y;
                area.setDataArea(p[0], p[1], p[2], p[3]);
            }
        } else if (line == "[FILEFORMAT]") {
            int value = 0;
            in >> value;
            fileFormat = static_cast<std::int16_t>(value);
        } else if (line == "[MAXLEVEL]") {
            int value = 0;
            in >> value;
            maxLevel = static_cast<std::int16_t>(value);
        } else if (line == "[MODE]") {
            in >> mode;
        } else if (line == "[NO MODE]") {
            // "-" records that the key was present; without any mode key the string stays empty.
            mode = "-";
            handled = false;
        } else if (line == "[BBOXES]") {
            P3D a;
            P3D b;
            if (readPoint3D(in, a) && readPoint3D(in, b))
                boxes.emplace_back(a, b);
        } else {
            handled = false;
        }
        if (!in)
            break;
        // The rest of the value line.
        if (handled)
            std::getline(in, line);
    }
    return true;
}

const char* mpfTileExtension(int fileFormat)
{
    static const char* const extensions[] = { "tiff", "jpc", "png", "pne", "epf" };
    // The bound has to match the table: a new extension needs it raised too.
    return fileFormat >= 0 && fileFormat < 5 ? extensions[fileFormat] : nullptr;
}
