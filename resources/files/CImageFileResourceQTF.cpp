/*
 * Serves single tiles of a quadtree image set out of container lists that an XML configuration
 * names. The header read takes in the configuration, reads the lists and, when regions come from a
 * data list, registers the object as an input owner. A copy relies on those values: it finds the
 * tile's entry by name, loads its bytes, decodes them by tile kind and converts the picture to the
 * request. The generation counter rises whenever the data list is dropped or replaced.
 */
#include "resources/files/CImageFileResourceQTF.h"

#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PngFiles.h"
#include "geoobjects/xml/XML_File.h"
#include "mapdata/blob/blobContainerList.h"
#include "platform/paths/FilePath.h"
#include "resources/files/RegionDecoder.h"
#include "resources/imaging/ChannelConversion.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <locale>
#include <sstream>
#include <vector>

namespace {

std::string text(XML_File& file, const char* element)
{
    return file.readAttribute(QString::fromLatin1(element), QString()).toUtf8().toStdString();
}

} // namespace

CImageFileResourceQTF::CImageFileResourceQTF() = default;

CImageFileResourceQTF::~CImageFileResourceQTF()
{
    stopLoader();
}

void CImageFileResourceQTF::reset()
{
    CImageFileResource::reset();
    // The owner is unregistered before the lists go, because ecwDataList hands out a plain pointer
    // to the data list that is destroyed further down.
    if (ecwOwnerId)
        unregisterEcwInputOwner(ecwOwnerId);
    ecwOwnerId = 0;
    directory.clear();
    blobName.clear();
    dataBlobName.clear();
    tileFileExtension.clear();
    tilePrefix.clear();
    modelBox = BBox2D();
    quadtreeBox = BBox2D();
    tileWidth = 0;
    tileHeight = 0;
    maxQuadtreeDepth = 0;
    tileKind = fileKindUnknown;
    tileList.reset();
    dataList.reset();
    // The counter is raised rather than set back to 0, so a number remembered from before the
    // reset does not match the new state.
    ++dataListGeneration;
}

const char* CImageFileResourceQTF::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceQTF");
}

FileKind CImageFileResourceQTF::tileKindOf(const std::string& extension)
{
    std::string lower = extension;
    // The lambda takes an unsigned char because std::tolower must not be given a negative value
    // other than EOF.
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The text may stand anywhere, so "JPG" and ".jpg" both match, while "jpeg" does not and ends
    // as unknown. The order decides when several match: "png.jpg" is jpg.
    if (lower.find("jpg") != std::string::npos)
        return fileKindJpg;
    if (lower.find("png") != std::string::npos)
        return fileKindPng;
    if (lower.find("ecw") != std::string::npos)
        return fileKindEcw;
    return fileKindUnknown;
}

bool CImageFileResourceQTF::readLists()
{
    tileList = std::make_unique<blobContainerList>();
    dataList.reset();
    ++dataListGeneration;
    bool ok = tileList->readList((directory + blobName).c_str());
    if (usesDataList()) {
        dataList = std::make_unique<blobContainerList>();
        // The read stands before "&& ok", so the data list is read even when the tile list has
        // failed.
        ok = dataList->readList((directory + dataBlobName).c_str()) && ok;
    }
    return ok;
}

bool CImageFileResourceQTF::readHeader()
{
    ImageLoadState* s = state();
    const char* name = fileName() ? fileName() : "";
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", name);
        return finishHeader(false);
    }
    const std::string path = name;
    // "maps/a/set.qtf" gives "maps/a/". A path without a separator gives an empty directory, and
    // the container names are then used as they stand.
    const size_t last = path.find_last_of("/\\");
    directory = last == std::string::npos ? std::string() : path.substr(0, last + 1);

    bool ok = true;
    {
        // The lock starts out empty and is taken only when there is a state. It ends with this
        // block, so the header mutex is free again when finishHeader is called.
        std::unique_lock<std::mutex> guard;
        if (s)
            guard = std::unique_lock<std::mutex>(s->header.mutex);
        XML_File config;
        if (config.openForLoading(
                QString::fromStdString(platform::resolveFilePath(path)), QStringLiteral("QTF-File"))) {
            width = config.readInt(QStringLiteral("Width"), 0);
            height = config.readInt(QStringLiteral("Height"), 0);
            // Tiles come as colour images.
            bitsPerSample = 8;
            samplesPerPixel = 3;
            blobName = text(config, "Blobname");
            dataBlobName = text(config, "DataBlobname");
            tileFileExtension = text(config, "TileFileExtension");
            tilePrefix = text(config, "TileFilePrefix");
            modelBox = BBox2D(config.readPoint(QStringLiteral("ModelBBoxMin"), P2D()),
                config.readPoint(QStringLiteral("ModelBBoxMax"), P2D()));
            quadtreeBox = BBox2D(config.readPoint(QStringLiteral("QTBBoxMin"), P2D()),
                config.readPoint(QStringLiteral("QTBBoxMax"), P2D()));
            tileWidth = config.readInt(QStringLiteral("TileWidth"), 0);
            tileHeight = config.readInt(QStringLiteral("TileHeight"), 0);
            maxQuadtreeDepth = config.readInt(QStringLiteral("MaxQuadtreeDepth"), 0);
            // The kind must be set before readLists, which asks usesDataList whether a second list
            // is needed; that answer depends on the kind and on dataBlobName.
            tileKind = tileKindOf(tileFileExtension);
            ok = readLists();
            if (usesDataList()) {
                installEcwInput();
                // A repeated header read without a reset in between keeps the id it already has.
                if (!ecwOwnerId)
                    ecwOwnerId = registerEcwInputOwner(this);
            }
            config.close();
        }
    }
    return finishHeader(ok);
}

bool CImageFileResourceQTF::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    const int channels = channelsOfPixelFormat(format);
    if (!s || !buffer || channels == 0 || request.width <= 0 || request.height <= 0)
        return false;
    std::lock_guard<std::mutex> copyGuard(s->copy.mutex);
    s->copy.ok = false;
    const bool ecw = tileKind == fileKindEcw;
    // Prefix "t", tile "012" and extension "jpg" make "t012.jpg"; an ecw set looks for "t012.txt"
    // instead.
    const std::string entry = tilePrefix + request.subImage + (ecw ? ".txt" : "." + tileFileExtension);
    if (fileFlag) {
        readLists();
        fileFlag = 0;
    }
    if (!tileList || !tileList->selectEntry(entry.c_str()))
        return false;
    const int size = tileList->getEntrySize();
    if (size <= 0)
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    // A short read fails the copy, so no decoder is given a partly filled buffer.
    if (tileList->read(bytes.data(), size) != size)
        return false;

    PicturePtr picture;
    switch (tileKind) {
    case fileKindJpg:
        picture = loadJpegFromMemory(bytes.size(), bytes.data(), true);
        break;
    case fileKindPng:
        picture = loadPngFromMemory(bytes.size(), bytes.data());
        break;
    case fileKindEcw: {
        // "<image file> x0 y0 x1 y1"; the file name holds no blanks.
        std::istringstream line(std::string(bytes.begin(), bytes.end()));
        // Keeps digit grouping of a program-wide locale from changing how the numbers are read.
        line.imbue(std::locale::classic());
        std::string file;
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // "a.jp2 0 0 511 511" names a region of 512 x 512 pixels, as both corners count. A missing
        // or unreadable number fails the copy.
        if (!(line >> file >> x0 >> y0 >> x1 >> y1))
            return false;
        // With a data list the source is no path: "a.jp2" and owner id 3 make "a.jp2*3", which
        // ties the name to this object's registration.
        const std::string source = usesDataList() ? file + "*" + std::to_string(ecwOwnerId) : directory + "\\" + file;
        picture = readEcwRegion(source.c_str(), x0, y0, x1, y1, request.width, request.height, usesDataList());
        break;
    }
    default:
        return false;
    }
    if (!picture || !picture->pixels)
        return false;
    if (!convertImage(picture->channels, picture->width, picture->height, picture->pixels, channels, request.width,
            request.height, buffer))
        return false;
    s->copy.ok = true;
    return true;
}
