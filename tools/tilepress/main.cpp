// Tilepress <source folder> <target folder>: packs the raster set of the source folder into piece
// archives and their index in the target folder (FORMAT.md).
#include "tools/tilepress/RasterArchiveWriter.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The largest archive whose pieces the index's 32-bit offsets can all reach.
constexpr std::uint64_t kTilepressMaxArchiveBytes = std::uint64_t(1) << 32;

// A whole number of bytes from 1 to 4 GiB, digits only.
bool readArchiveBytes(const char* text, std::int64_t& limit)
{
    std::uint64_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, fault] = std::from_chars(text, end, value);
    if (fault != std::errc() || stop != end || value < 1 || value > kTilepressMaxArchiveBytes)
        return false;
    limit = std::int64_t(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: Tilepress <source folder> <target folder>\n");
        return 2;
    }
    // An empty folder name would be the current folder: the archives would land where no one asked.
    for (int k = 1; k < 3; ++k) {
        if (argv[k][0] == 0) {
            std::fprintf(stderr, "Tilepress: the %s folder is empty; name the folder%s\n", k == 1 ? "source" : "target",
                k == 1 ? " that holds raster.cfu" : " the archives are written into");
            return 2;
        }
    }
    QCoreApplication application(argc, argv);
    RasterArchiveWriter writer;
    // Archives of another size than the default, for tests of the split.
    if (const char* limit = std::getenv("TILEPRESS_ARCHIVE_BYTES")) {
        if (!readArchiveBytes(limit, writer.archiveLimit)) {
            std::fprintf(stderr,
                "Tilepress: TILEPRESS_ARCHIVE_BYTES is \"%s\"; it must be a whole number of bytes from 1 to "
                "%llu\n",
                limit, static_cast<unsigned long long>(kTilepressMaxArchiveBytes));
            return 2;
        }
    }
    QString error;
    if (writer.run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), error))
        return 0;
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
}
