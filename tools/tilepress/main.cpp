// Tilepress <source folder> <target folder>: packs the raster set of the source folder into piece
// archives and their index in the target folder (FORMAT.md).
#include "tools/tilepress/RasterArchiveWriter.h"

#include <QCoreApplication>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: Tilepress <source folder> <target folder>\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    RasterArchiveWriter writer;
    // Archives of another size than the default, for tests of the split.
    if (const char* limit = std::getenv("TILEPRESS_ARCHIVE_BYTES"))
        writer.archiveLimit = std::max<long long>(1, std::atoll(limit));
    QString error;
    if (writer.run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), error))
        return 0;
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
}
