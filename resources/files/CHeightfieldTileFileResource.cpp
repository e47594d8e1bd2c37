/*
 * Reads a terrain tile set: an XML file that describes the set, and a blob container that holds
 * the tiles. readConfig takes the naming parts, boxes and sample formats from the XML and then
 * loads the container's entry list; readTileData later builds entry names from those parts and
 * decodes one tile's configuration, heights and normals. The list has a current selection, so
 * selecting and reading an entry must stay together under tileListLock.
 */
#include "resources/files/CHeightfieldTileFileResource.h"

#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/xml/XML_File.h"
#include "mapdata/blob/blobContainerList.h"
#include "platform/paths/FilePath.h"

#include <QString>

#include <cstring>
#include <locale>
#include <sstream>
#include <vector>

namespace {

std::string text(XML_File& file, const char* element)
{
    return file.readAttribute(QString::fromLatin1(element), QString()).toUtf8().toStdString();
}

// Low byte first, whatever the machine's byte order: the bytes 0x34 0x12 give 0x1234, which is
// 4660.
std::uint16_t u16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

float f32(const unsigned char* p)
{
    // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would
    // reach the sign bit of an int. The bytes 00 00 80 3F give 1.0.
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The selected entry of the list, whole; false when it is empty, larger than the limit or reads
// short.
bool readSelected(blobContainerList& list, std::vector<unsigned char>& bytes, std::int64_t limit)
{
    const int size = list.getEntrySize();
    if (size <= 0 || size > limit)
        return false;
    bytes.resize(static_cast<size_t>(size));
    return list.read(bytes.data(), size) == size;
}

// Samples of a sample size (2 or 4 bytes) in the kind: 0 unsigned 16-bit, 1 float.
double sample(const unsigned char* p, std::int32_t kind)
{
    return kind == 1 ? static_cast<double>(f32(p)) : static_cast<double>(u16(p));
}

// Tile configurations are a line of text; anything much longer is no tile configuration.
constexpr std::int64_t configurationLimit = 4096;
// Grid sizes beyond this are no tile of a terrain (and their byte counts could overflow).
constexpr std::int64_t largestGridSide = 1 << 16;

} // namespace

CHeightfieldTileFileResource::CHeightfieldTileFileResource() = default;

CHeightfieldTileFileResource::~CHeightfieldTileFileResource()
{
    // Has to happen in this destructor: a loader thread may be inside readTileData, which uses
    // members that are gone once this class is destroyed.
    stopLoader();
}

void CHeightfieldTileFileResource::reset()
{
    CTileFileResource::reset();
    directory.clear();
    blobName.clear();
    tileConfigPostfix.clear();
    tileHeightfieldPostfix.clear();
    tileNormalmapPostfix.clear();
    tileFilePrefix.clear();
    modelBox = BBox3D();
    quadtreeBox = BBox3D();
    noHeightValue = 0.0;
    maxQuadtreeDepth = 0;
    realQuadtreeDepth = 0;
    coordSystem = -1;
    zone = 0;
    // readConfig only ever switches to float, so the 16-bit defaults must be restored here before
    // another file is read.
    heightKind = 0;
    heightSampleSize = 2;
    normalKind = 0;
    normalSampleSize = 2;
    std::lock_guard<std::mutex> guard(tileListLock);
    tileList.reset();
}

bool CHeightfieldTileFileResource::readConfig()
{
    const char* name = fileName();
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", name ? name : "");
        return false;
    }
    const std::string path = name;
    // Both separators count and the last one is kept: "maps/alps.qthf" gives "maps/", and a bare
    // file name gives an empty directory. The container's name is appended to this directly.
    const size_t last = path.find_last_of("/\\");
    directory = last == std::string::npos ? std::string() : path.substr(0, last + 1);

    XML_File config;
    if (!config.openForLoading(QString::fromStdString(platform::resolveFilePath(path)), QStringLiteral("QTHF-File")))
        return true;
    blobName = text(config, "Blobname");
    tileConfigPostfix = text(config, "TileConfigPostfix");
    tileHeightfieldPostfix = text(config, "TileHeightfieldPostfix");
    tileNormalmapPostfix = text(config, "TileNormalmapPostfix");
    tileFilePrefix = text(config, "TileFilePrefix");
    modelBox = BBox3D(config.readPoint3D(QStringLiteral("ModelBBoxMin"), P3D()),
        config.readPoint3D(QStringLiteral("ModelBBoxMax"), P3D()));
    quadtreeBox = BBox3D(
        config.readPoint3D(QStringLiteral("QTBBoxMin"), P3D()), config.readPoint3D(QStringLiteral("QTBBoxMax"), P3D()));
    noHeightValue = config.readDouble(QStringLiteral("NoHeightValue"), 0.0);
    maxQuadtreeDepth = config.readInt(QStringLiteral("MaxQTDepth"), 0);
    realQuadtreeDepth = config.readInt(QStringLiteral("RealQTDepth"), 0);
    coordSystem = coordSystemFromName(config.readAttribute(QStringLiteral("CoordSystem"), QString()));
    zone = config.readInt(QStringLiteral("Zone"), 0);
    // Exactly "float"; any other text keeps the 16-bit samples.
    if (text(config, "HeightFormat") == "float") {
        // Kind and size must change together: sample decodes by the kind, while the read loop
        // steps by the size.
        heightKind = 1;
        heightSampleSize = 4;
    }
    if (text(config, "NormalFormat") == "float") {
        normalKind = 1;
        normalSampleSize = 4;
    }
    std::lock_guard<std::mutex> guard(tileListLock);
    const bool listRead = readTileList();
    config.close();
    return listRead;
}

// The caller must hold tileListLock, because the list that a tile read may be using is replaced
// here.
bool CHeightfieldTileFileResource::readTileList()
{
    tileList = std::make_unique<blobContainerList>();
    return tileList->readList((directory + blobName).c_str());
}

// The caller has to look at loaded, which becomes true only when everything requested was decoded.
// An early return can leave the grid size, box and error already filled in. Only a tile whose
// configuration entry can't be selected also gets moreData false.
std::shared_ptr<TileFileData> CHeightfieldTileFileResource::readTileData(const TileFileRequest* request)
{
    auto data = std::make_shared<HeightfieldData>();
    // The type is tested before the cast below, which checks nothing itself.
    if (!request || request->type() != 0)
        return data;
    const auto& tileRequest = static_cast<const HeightfieldFileRequest&>(*request);

    std::lock_guard<std::mutex> guard(tileListLock);
    if (fileFlag) {
        readTileList();
        fileFlag = 0;
    }
    const char* tileName = tileRequest.tileName();
    // With prefix "t_", tile "012" and postfix ".cfg" the configuration entry is
    // "t_012_ascii.cfg"; the heights and normals use "t_012" with their own postfixes.
    const std::string base = tileFilePrefix + (tileName ? tileName : "");
    if (!tileList || !tileName || !tileList->selectEntry((base + "_ascii" + tileConfigPostfix).c_str())) {
        data->moreData = false;
        return data;
    }

    std::vector<unsigned char> bytes;
    if (!readSelected(*tileList, bytes, configurationLimit))
        return data;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // Keeps "0.5" readable when the program runs under a locale with a decimal comma.
    in.imbue(std::locale::classic());
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    double error = 0.0;
    P3D first;
    P3D second;
    int leafMarker = 0;
    in >> columns >> rows >> error >> first.x >> first.y >> first.z >> second.x >> second.y >> second.z >> leafMarker;
    if (in.fail() || columns < 1 || rows < 1 || columns > largestGridSide || rows > largestGridSide)
        return data;
    data->columns = static_cast<std::int32_t>(columns);
    data->rows = static_cast<std::int32_t>(rows);
    data->error = error;
    data->box = BBox3D(first, second);
    data->leaf = leafMarker == 1;
    // Can't overflow: both sides are at most 65536, so there are at most 2^32 samples, and even 12
    // bytes for each fit easily in 64 bits.
    const std::int64_t samples = columns * rows;

    if (tileRequest.wantHeights) {
        // The entry must have exactly this size, which is checked before the buffer grows. A 65 x
        // 65 tile has 4225 samples: 8450 bytes as 16-bit values, 16900 as floats.
        const std::int64_t size = heightSampleSize * samples;
        if (!tileList->selectEntry((base + tileHeightfieldPostfix).c_str()) || tileList->getEntrySize() != size
            || !readSelected(*tileList, bytes, size))
            return data;
        auto heights = std::make_unique<C2DList<double>>();
        heights->resize(static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows));
        const unsigned char* p = bytes.data();
        for (std::int64_t i = 0; i < samples; ++i, p += heightSampleSize)
            heights->set(static_cast<size_t>(i), sample(p, heightKind));
        data->heights = std::move(heights);
    }
    if (tileRequest.wantNormals) {
        const std::int64_t size = normalSampleSize * samples * 3;
        if (!tileList->selectEntry((base + tileNormalmapPostfix).c_str()) || tileList->getEntrySize() != size)
            return data;
        if (!readSelected(*tileList, bytes, size)) {
            data->heights.reset();
            return data;
        }
        auto normals = std::make_unique<C2DList<V3D>>();
        normals->resize(static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows));
        // The 16-bit components are stored shifted up by 32768, so (32768, 32768, 65535) becomes
        // (0, 0, 32767). No scaling is needed, as normalizing turns that into (0, 0, 1).
        const double offset = normalKind == 1 ? 0.0 : 32768.0;
        const unsigned char* p = bytes.data();
        for (std::int64_t i = 0; i < samples; ++i, p += 3 * normalSampleSize) {
            V3D n(sample(p, normalKind) - offset, sample(p + normalSampleSize, normalKind) - offset,
                sample(p + 2 * normalSampleSize, normalKind) - offset);
            n.normalize();
            normals->set(static_cast<size_t>(i), n);
        }
        data->normals = std::move(normals);
    }
    data->loaded = true;
    return data;
}

CTileFileResource* createHeightfieldTileFileResource(const FileOpenParams& params)
{
    if (fileKindFromName(params.fileName) != fileKindQthf)
        return nullptr;
    return new CHeightfieldTileFileResource();
}
