#include "photos/ExifWriter.h"

#include "photos/ExifData.h"
#include "photos/ExifLibrary.h"

#include <fstream>

namespace {
const char* groupOfList(int list)
{
    switch (list) {
    case ExifData::Ifd0: return "Image";
    case ExifData::Exif: return "Photo";
    case ExifData::Gps: return "GPSInfo";
    default: return nullptr;
    }
}
} // namespace

EXIF_LIBRARY_BEGIN
namespace {
void putList(Exiv2::ExifData& exif, const ExifData& data, int list)
{
    for (int i = 0; i < data.count(list); ++i) {
        const TiffTag* tag = data.tag(list, i);
        std::vector<Exiv2::byte> bytes(tag->byteSize() + 1, 0);
        tag->write(0, bytes.data());
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(tag->type));
        // ASCII counts carry the terminating zero.
        const long size = tag->type == 2 ? std::max<long>(0, tag->byteSize() - 1) : tag->byteSize();
        value->read(bytes.data(), size, Exiv2::littleEndian);
        exif.add(Exiv2::ExifKey(tag->tagId, groupOfList(list)), value.get());
    }
}
// The library's failures of the file itself, as against failures of the data in it.
bool isFileError(int code)
{
    switch (code) {
    case Exiv2::kerFileOpenFailed:
    case Exiv2::kerCallFailed:
    case Exiv2::kerFileRenameFailed:
    case Exiv2::kerTransferFailed:
    case Exiv2::kerImageWriteFailed:
    case Exiv2::kerDataSourceOpenFailed:
        return true;
    default:
        return false;
    }
}
} // namespace

bool ExifWriter::write(const std::string& source, const std::string& target, const ExifData& data)
{
    lastError = 0;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        lastError = 1;
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        lastError = 2;
        return false;
    }
    char start[2];
    if (!in.read(start, 2))
        return false;
    const bool jpeg = static_cast<unsigned char>(start[0]) == 0xFF && static_cast<unsigned char>(start[1]) == 0xD8;
    const bool tiff = start[0] == start[1] && (start[0] == 'I' || start[0] == 'M');
    if (!jpeg && !tiff) {
        lastError = 3;
        return false;
    }
    // The copy is made first and then given its new EXIF data in place.
    out.write(start, 2);
    out << in.rdbuf();
    out.close();
    if (!out) {
        lastError = 8;
        return false;
    }
    in.close();

    Exiv2::Image::AutoPtr image;
    try {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        image = Exiv2::ImageFactory::open(target, false);
        image->readMetadata();
    } catch (const std::exception&) {
        lastError = jpeg ? 4 : 9;
        return false;
    }
    Exiv2::ExifData exif = image->exifData();
    if (exif.empty()) {
        putList(exif, data, ExifData::Ifd0);
        putList(exif, data, ExifData::Exif);
        putList(exif, data, ExifData::Gps);
    } else {
        for (int i = 0; i < data.count(ExifData::Gps); ++i) {
            const Exiv2::ExifKey key(data.tag(ExifData::Gps, i)->tagId, "GPSInfo");
            auto old = exif.findKey(key);
            if (old != exif.end())
                exif.erase(old);
        }
        putList(exif, data, ExifData::Gps);
    }
    try {
        image->setExifData(exif);
        image->writeMetadata();
    } catch (const Exiv2::AnyError& e) {
        lastError = isFileError(e.code()) ? 8 : (jpeg ? 4 : 9);
        return false;
    } catch (const std::exception&) {
        lastError = 8;
        return false;
    }
    return true;
}
EXIF_LIBRARY_END
