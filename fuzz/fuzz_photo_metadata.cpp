// The EXIF data of photos: the reader on JPEG and TIFF files, and the writer putting a GPS
// position into them (its result read back).

#include "fuzz/FuzzSupport.h"

#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"
#include "photos/tests/ExifFixture.h"

#include <string>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    read, // the file through ExifReader
    write, // the file through ExifWriter with a position, the copy read again
    readerCount
};

void photoFuzzPosition(ExifData& data)
{
    TiffTag* north = TiffTag::create(2, 2, 1);
    north->setByte(0, 'N');
    data.add(ExifData::Gps, north);
    TiffTag* latitude = TiffTag::create(5, 3, 2);
    TiffTag* longitude = TiffTag::create(5, 3, 4);
    for (int i = 0; i < 3; ++i) {
        latitude->setRational(i, 48u + i, 1);
        longitude->setRational(i, 9u + i, 1);
    }
    data.add(ExifData::Gps, latitude);
    data.add(ExifData::Gps, longitude);
}

Bytes photoFuzzBytes(const QByteArray& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// A camera's data: IFD0 with Make and the EXIF pointer, the thumbnail directory, the EXIF
// directory, and a GPS directory when asked.
ExifFixture photoFuzzCamera(ByteOrder order, bool withGps)
{
    ExifFixture f(order);
    const int ifd0 = f.directory();
    const int ifd1 = f.directory();
    const int exif = f.directory();
    f.ascii(ifd0, 0x010F, "Kamera");
    f.pointer(ifd0, 0x8769, exif);
    f.chain(ifd0, ifd1);
    f.blobPointer(ifd1, 0x0201);
    f.ascii(exif, 0x9003, "2008:07:14 10:22:05");
    if (withGps) {
        const int gps = f.directory();
        f.pointer(ifd0, 0x8825, gps);
        f.ascii(gps, 1, "S");
        f.rationals(gps, 2, { 10, 1, 20, 1, 30, 1 });
    }
    f.setBlob({ 0xFF, 0xD8, 0xFF, 0xD9 });
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    const std::uint8_t selector = in.byte();
    const std::string path = fuzz::writeScratch("photo", in.rest());
    ExifData tags;
    if (selector % readerCount == read) {
        ExifReader().read(path, tags);
        for (int list = 0; list < ExifData::ListCount; ++list)
            for (int i = 0; i < tags.count(list); ++i)
                tags.tagText(list, i);
    } else {
        photoFuzzPosition(tags);
        if (ExifWriter().write(path, fuzz::scratchPath("copy"), tags)) {
            ExifData back;
            ExifReader().read(fuzz::scratchPath("copy"), back);
        }
    }
    return 0;
}

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    using fuzz::InputWriter;
    std::vector<NamedInput> seeds;
    const Bytes jpegGps = photoFuzzBytes(ExifFixture::jpegWithExif(photoFuzzCamera(0, true).bytes()));
    const Bytes jpegNoGps = photoFuzzBytes(ExifFixture::jpegWithExif(photoFuzzCamera(1, false).bytes()));
    const Bytes tiff = photoFuzzCamera(1, true).bytes();
    const Bytes plain = photoFuzzBytes(ExifFixture::plainJpeg());
    for (std::uint8_t reader : { read, write }) {
        const std::string kind = reader == read ? "read-" : "write-";
        seeds.push_back({ kind + "jpeg-with-gps", InputWriter(reader).rest(jpegGps).take() });
        seeds.push_back({ kind + "jpeg-without-gps", InputWriter(reader).rest(jpegNoGps).take() });
        seeds.push_back({ kind + "tiff", InputWriter(reader).rest(tiff).take() });
        seeds.push_back({ kind + "plain-jpeg", InputWriter(reader).rest(plain).take() });
    }
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    using fuzz::InputWriter;
    // A latitude whose values lie on IFD0: written in place, they broke the directory.
    ExifFixture overlapping(0);
    const int ifd0 = overlapping.directory();
    const int gps = overlapping.directory();
    overlapping.pointer(ifd0, 0x8825, gps);
    overlapping.ascii(gps, 1, "S");
    overlapping.raw(gps, 2, 5, 3, { 8, 0, 0, 0 });
    overlapping.ascii(gps, 3, "W");
    overlapping.rationals(gps, 4, { 1, 1, 0, 1, 0, 1 });
    // A second latitude entry whose values lie past the end: only the first was checked.
    ExifFixture twice(1);
    const int first = twice.directory();
    const int gps2 = twice.directory();
    twice.pointer(first, 0x8825, gps2);
    twice.ascii(gps2, 1, "S");
    twice.rationals(gps2, 2, { 10, 1, 0, 1, 0, 1 });
    twice.raw(gps2, 2, 5, 3, { 0, 0x10, 0, 0 });
    twice.ascii(gps2, 3, "W");
    twice.rationals(gps2, 4, { 1, 1, 0, 1, 0, 1 });
    return { { "write-gps-values-on-ifd0",
                 InputWriter(write).rest(photoFuzzBytes(ExifFixture::jpegWithExif(overlapping.bytes()))).take() },
        { "write-second-latitude-past-the-end",
            InputWriter(write).rest(photoFuzzBytes(ExifFixture::jpegWithExif(twice.bytes()))).take() } };
}
