// Packing and unpacking a project container of 200 picture-sized files (200 KiB each, random bytes:
// JPEG data barely compresses), beside minizip zipping and unzipping the same files. The answer:
// every file that either side unpacks holds the bytes of its source. The files are written in
// folders of the run, removed at the end.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8, medians of three repetitions): packing 930 ms beside
// minizip's 921 ms (1.01 times), unpacking 229 ms beside 136 ms (1.69 times; 88 and 109 ms of CPU).
#include "OrbelGUI/objectmanager/WinObject.h"
#include "bench/BenchCheck.h"
#include "mapdata/blob/blobContainer.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int fileCount = 200;
constexpr int fileSize = 200 * 1024;

// A folder of the run as Qt paths.
struct Folder {
    explicit Folder(const char* prefix)
        : scratch(prefix)
    {
    }
    QString filePath(const QString& name) const { return QString::fromStdString(scratch.file(name.toStdString())); }
    QString path() const { return QString::fromStdString(scratch.path().string()); }
    TempFolder scratch;
};

struct Pictures {
    Folder folder { "project-pictures" };
    QStringList files;
    Pictures()
    {
        std::mt19937 random(7);
        QByteArray data(fileSize, '\0');
        for (int i = 0; i < fileCount; ++i) {
            for (char& c : data)
                c = static_cast<char>(random());
            const QString path = folder.filePath(QStringLiteral("Bild%1.jpg").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(data);
            files << path;
        }
    }
};

Pictures& pictures()
{
    static Pictures set;
    return set;
}

QString entryName(int i)
{
    return QStringLiteral("Tour.yqz.data/Bild%1.jpg").arg(i);
}

// How many of the files unpacked into the folder differ from their sources (or are missing).
int differingFiles(const Folder& out)
{
    int differing = 0;
    for (int i = 0; i < fileCount; ++i) {
        QFile source(pictures().files[i]);
        QFile unpacked(out.filePath(entryName(i)));
        if (!source.open(QIODevice::ReadOnly) || !unpacked.open(QIODevice::ReadOnly)
            || source.readAll() != unpacked.readAll())
            ++differing;
    }
    return differing;
}

void packContainer(const QString& path)
{
    QFile::remove(path);
    blobContainer container(QFile::encodeName(path).constData(), 2, 2);
    container.reserveBuckets(100);
    for (int i = 0; i < fileCount; ++i)
        WinObject::addFileToContainer(container, pictures().files[i], entryName(i));
    container.close();
}

void packZip(const QString& path)
{
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    for (int i = 0; i < fileCount; ++i) {
        QFile file(pictures().files[i]);
        file.open(QIODevice::ReadOnly);
        const QByteArray data = file.readAll();
        zipOpenNewFileInZip(zip, entryName(i).toLatin1().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
            Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, data.constData(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

void BM_PackContainer(benchmark::State& state)
{
    const Folder out("project-container");
    for (auto _ : state)
        packContainer(out.filePath("Tour.yqz"));
    state.SetBytesProcessed(state.iterations() * int64_t(fileCount) * fileSize);
}

void BM_PackZipReference(benchmark::State& state)
{
    const Folder out("project-zip");
    for (auto _ : state)
        packZip(out.filePath("Tour.zip"));
    state.SetBytesProcessed(state.iterations() * int64_t(fileCount) * fileSize);
}

void BM_UnpackContainer(benchmark::State& state)
{
    const Folder out("project-container");
    const QString path = out.filePath("Tour.yqz");
    packContainer(path);
    QDir(out.path()).mkpath("Tour.yqz.data");
    for (auto _ : state) {
        blobContainer container(QFile::encodeName(path).constData(), 0, 0);
        for (int i = 0; i < fileCount; ++i)
            WinObject::extractFileFromContainer(container, entryName(i), out.filePath(entryName(i)));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fileCount) * fileSize);
    const int differing = differingFiles(out);
    benchAgree(state, differing == 0, std::to_string(differing) + " files unpacked from the container differ");
}

void BM_UnpackZipReference(benchmark::State& state)
{
    const Folder out("project-zip");
    const QString path = out.filePath("Tour.zip");
    packZip(path);
    QDir(out.path()).mkpath("Tour.yqz.data");
    std::vector<char> buffer(fileSize);
    for (auto _ : state) {
        unzFile zip = unzOpen(QFile::encodeName(path).constData());
        for (int i = 0; i < fileCount; ++i) {
            unzLocateFile(zip, entryName(i).toLatin1().constData(), 1);
            unzOpenCurrentFile(zip);
            const int read = unzReadCurrentFile(zip, buffer.data(), fileSize);
            unzCloseCurrentFile(zip);
            QFile file(out.filePath(entryName(i)));
            file.open(QIODevice::WriteOnly);
            file.write(buffer.data(), read);
        }
        unzClose(zip);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fileCount) * fileSize);
    const int differing = differingFiles(out);
    benchAgree(state, differing == 0, std::to_string(differing) + " files unpacked from the zip differ");
}

} // namespace

BENCHMARK(BM_PackContainer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackZipReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackContainer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackZipReference)->Unit(benchmark::kMillisecond);
