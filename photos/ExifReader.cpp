#include "photos/ExifReader.h"

#include "photos/ExifData.h"
#include "photos/ExifLibrary.h"

#include <cstring>
#include <fstream>

namespace {
// The list of an EXIF library group; -1 for groups that are not read.
int listOfGroup(const std::string& group)
{
    if (group == "Image")
        return ExifData::Ifd0;
    if (group == "Thumbnail")
        return ExifData::Ifd1;
    if (group == "Photo")
        return ExifData::Exif;
    if (group == "GPSInfo")
        return ExifData::Gps;
    return -1;
}
} // namespace

EXIF_LIBRARY_BEGIN
bool ExifReader::read(const std::string& path, ExifData& data)
{
    lastError = 0;
    char start[2] = { 0, 0 };
    {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            lastError = 1;
            return false;
        }
        if (!file.read(start, 2)) {
            lastError = 2;
            return false;
        }
    }
    const bool jpeg = static_cast<unsigned char>(start[0]) == 0xFF && static_cast<unsigned char>(start[1]) == 0xD8;
    const bool tiff = start[0] == start[1] && (start[0] == 'I' || start[0] == 'M');
    if (!jpeg && !tiff) {
        lastError = 2;
        return false;
    }
    ExifData read;
    try {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path, false);
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        for (const Exiv2::Exifdatum& datum : exif) {
            const int list = listOfGroup(datum.groupName());
            if (list < 0 || (list == ExifData::Ifd0 && (datum.tag() == 34665 || datum.tag() == 34853)))
                continue;
            TiffTag* tag = TiffTag::create(datum.typeId(), static_cast<int>(datum.count()), datum.tag());
            if (!tag)
                continue;
            std::vector<Exiv2::byte> bytes(std::max<size_t>(datum.size(), tag->byteSize()), 0);
            datum.copy(bytes.data(), Exiv2::littleEndian);
            tag->read(0, bytes.data());
            read.add(list, tag);
        }
    } catch (const std::exception&) {
        lastError = jpeg ? 3 : 5;
        return false;
    }
    for (int list = 0; list < ExifData::ListCount; ++list)
        for (int i = 0; i < read.count(list); ++i) {
            const TiffTag* tag = read.tag(list, i);
            TiffTag* copy = TiffTag::create(tag->type, tag->count, tag->tagId);
            std::vector<uint8_t> bytes(tag->byteSize() + 1, 0);
            tag->write(0, bytes.data());
            copy->read(0, bytes.data());
            data.add(list, copy);
        }
    return data.count(ExifData::Exif) > 0;
}
EXIF_LIBRARY_END
