// Reading the GPS position and the time of 10^3 JPEGs made by code (a small picture with a camera's
// EXIF data: IFD0, an EXIF directory with a 2 KiB maker note, the GPS directory) through our reader
// beside libexiv2 (Debian libexiv2-dev) on the same files, written in a folder of the run.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions): ours 10.6 ms for the 10^3
// files, libexiv2 43.6 ms: 0.24 times its time.
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>

// The library's headers still declare std::auto_ptr.
_Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
#include <exiv2/exiv2.hpp>

#include <chrono>
#include <string>
#include <vector>

    namespace
{

    // The count sets how many files are written and also scales the items and the files per second
    // reported, so those figures stay per file if it changes.
    constexpr int exifBenchFiles = 1000;

    // Type 2 is TIFF's ASCII, whose count includes the closing NUL: "N" gets a count of 2. The
    // loop sets the text's bytes and leaves the last one as create() made it.
    TiffTag* exifBenchText(int id, const std::string& text)
    {
        TiffTag* tag = TiffTag::create(2, static_cast<int>(text.size()) + 1, id);
        for (size_t i = 0; i < text.size(); ++i)
            tag->setByte(static_cast<int>(i), static_cast<uint8_t>(text[i]));
        return tag;
    }

    // Type 5 is TIFF's unsigned rational, and a GPS position is three of them: 47.5 becomes 47/1,
    // 30/1 and 0/100. The value must not be negative, since the parts are cast to unsigned and the
    // hemisphere has a tag of its own. Seconds are cut to hundredths before either reader sees
    // them, so this rounding cannot make the two differ.
    TiffTag* exifBenchDms(int id, double value)
    {
        TiffTag* tag = TiffTag::create(5, 3, id);
        const DegreeParts parts = splitDegrees(value);
        tag->setRational(0, static_cast<uint32_t>(parts.degrees), 1);
        tag->setRational(1, static_cast<uint32_t>(parts.minutes), 1);
        tag->setRational(2, static_cast<uint32_t>(parts.seconds * 100.0), 100);
        return tag;
    }

    struct ExifBenchPhotos {
        TempFolder folder { "exif-reading" };
        std::vector<std::string> files;
        ExifBenchPhotos()
        {
            QImage image(160, 120, QImage::Format_RGB32);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x)
                    image.setPixel(x, y, qRgb(x, y, (x * y) & 255));
            // The picture is encoded once and serves as the source of every file, so the files
            // differ in their EXIF data and not in their pixels.
            const std::string plain = folder.file("plain.jpg");
            image.save(QString::fromStdString(plain), "JPEG");
            for (int i = 0; i < exifBenchFiles; ++i) {
                ExifData data;
                data.add(ExifData::Ifd0, exifBenchText(0x010F, "Kamerawerk"));
                data.add(ExifData::Ifd0, exifBenchText(0x0110, "Modell 7"));
                data.add(ExifData::Ifd0, exifBenchText(0x0132, "2008:07:14 10:22:05"));
                // Adding 10 keeps minutes and seconds at two digits, and the remainder by 50 keeps
                // them below 60. For i = 125 the minute is 10 + 2 and the second 10 + 25, giving
                // "2008:07:14 10:12:35". The fixed length of 19 matters to readExiv2(), which
                // takes the seconds by position.
                const std::string when
                    = "2008:07:14 10:" + std::to_string(10 + i / 60 % 50) + ":" + std::to_string(10 + i % 50);
                data.add(ExifData::Exif, exifBenchText(0x9003, when));
                data.add(ExifData::Exif, exifBenchText(0x9004, when));
                TiffTag* note = TiffTag::create(7, 2048, 0x927C);
                for (int b = 0; b < 2048; ++b)
                    note->setByte(b, static_cast<uint8_t>(b * 7));
                data.add(ExifData::Exif, note);
                data.add(ExifData::Gps, exifBenchText(1, "N"));
                data.add(ExifData::Gps, exifBenchDms(2, 47.0 + i * 0.001));
                data.add(ExifData::Gps, exifBenchText(3, "E"));
                data.add(ExifData::Gps, exifBenchDms(4, 8.0 + i * 0.002));
                files.push_back(folder.file("Bild" + std::to_string(i) + ".jpg"));
                ExifWriter().write(plain, files.back(), data);
            }
        }
    };

    // The files are written on the first call and kept until the program ends. Each benchmark
    // therefore calls this before its loop, or the first timed pass would include the writing.
    ExifBenchPhotos& exifBenchPhotos()
    {
        static ExifBenchPhotos photos;
        return photos;
    }

    // Sum of latitude, longitude and seconds of every file, so that nothing is optimised away.
    double readOurs()
    {
        double sum = 0;
        for (const std::string& file : exifBenchPhotos().files) {
            ExifData data;
            ExifReader reader;
            reader.read(file, data);
            GpsCoordinate lat, lon;
            ExifDateTime time;
            // A file counts only when latitude, longitude and time are all found; otherwise it
            // adds nothing and the sum falls short of the other reader's.
            if (data.gpsCoordinate(ExifData::Gps, 2, lat) && data.gpsCoordinate(ExifData::Gps, 4, lon)
                && data.dateTime(ExifData::Exif, 0x9003, time))
                sum += lat.degrees + lon.degrees + time.second;
        }
        return sum;
    }

    // Turns degrees, minutes and seconds into decimal degrees: 47, 30, 0 gives 47.5. A missing tag
    // or one without three values yields 0, which lowers the sum.
    double exifBenchDegrees(const Exiv2::ExifData& exif, const char* key)
    {
        const auto found = exif.findKey(Exiv2::ExifKey(key));
        if (found == exif.end() || found->count() != 3)
            return 0;
        return found->toFloat(0) + found->toFloat(1) / 60.0 + found->toFloat(2) / 3600.0;
    }

    double readExiv2()
    {
        double sum = 0;
        for (const std::string& file : exifBenchPhotos().files) {
            // The image owns the metadata, so the reference taken below is valid only while this
            // pointer lives.
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file);
            image->readMetadata();
            const Exiv2::ExifData& exif = image->exifData();
            const auto time = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
            const auto latRef = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef"));
            const auto lonRef = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitudeRef"));
            // The hemisphere tags must be present but do not change the sign, as every file is
            // written with N and E.
            if (time == exif.end() || latRef == exif.end() || lonRef == exif.end())
                continue;
            const std::string text = time->toString();
            // Characters 17 and 18 are the seconds, "35" in "2008:07:14 10:12:35". The length test
            // comes first because substr throws when its start lies beyond the end.
            sum += exifBenchDegrees(exif, "Exif.GPSInfo.GPSLatitude")
                + exifBenchDegrees(exif, "Exif.GPSInfo.GPSLongitude")
                + (text.size() >= 19 ? std::atoi(text.substr(17, 2).c_str()) : 0);
        }
        return sum;
    }

    void BM_ExifReader(benchmark::State & state)
    {
        exifBenchPhotos();
        for (auto _ : state)
            benchmark::DoNotOptimize(readOurs());
        state.SetItemsProcessed(state.iterations() * exifBenchFiles);
    }

    void BM_Exiv2Reference(benchmark::State & state)
    {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        exifBenchPhotos();
        for (auto _ : state)
            benchmark::DoNotOptimize(readExiv2());
        state.SetItemsProcessed(state.iterations() * exifBenchFiles);
    }

    // Both on the same files in each iteration; "ratio" is our time over libexiv2's, and "same" is 1
    // when both read the same positions and times.
    void BM_RatioToExiv2(benchmark::State & state)
    {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        exifBenchPhotos();
        double ours = 0;
        double reference = 0;
        // Starts at 1 and is only ever cleared, so a single differing iteration decides the
        // result.
        double same = 1;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double a = readOurs();
            const auto middle = std::chrono::steady_clock::now();
            const double b = readExiv2();
            const auto end = std::chrono::steady_clock::now();
            ours += std::chrono::duration<double>(middle - start).count();
            reference += std::chrono::duration<double>(end - middle).count();
            // The tolerance is relative because the sums add up many rounded fractions. With a sum
            // near 91000 it is about 0.09, so one second misread in one file still shows. The test
            // for 0 catches the case where both readers find nothing and would otherwise agree.
            if (std::abs(a - b) > 1e-6 * std::abs(b) || a == 0)
                same = 0;
        }
        state.counters["ours_files_per_s"] = state.iterations() * exifBenchFiles / ours;
        state.counters["exiv2_files_per_s"] = state.iterations() * exifBenchFiles / reference;
        state.counters["ratio"] = ours / reference;
        state.counters["same"] = same;
        benchAgree(state, same == 1, "our reader and libexiv2 read other positions or times");
    }

} // namespace

// Ends the suppression begun before the exiv2 include; it has to come after readExiv2(), which
// names the AutoPtr type itself.
_Pragma("GCC diagnostic pop")

    BENCHMARK(BM_ExifReader)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exiv2Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatioToExiv2)->Unit(benchmark::kMillisecond);
