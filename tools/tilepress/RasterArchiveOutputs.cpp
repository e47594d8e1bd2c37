#include "tools/tilepress/RasterArchiveOutputs.h"

#include "platform/files/FileReplacement.h"
#include "tools/common/ReplacementText.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using RasterFileIdentity = std::pair<dev_t, ino_t>;

// stat follows links, so a link and its target give the same pair, as do two hard links to one
// file.
bool rasterFileIdentity(const QString& path, RasterFileIdentity& identity)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    identity = { st.st_dev, st.st_ino };
    return true;
}

} // namespace

QString rasterArchiveName(int number)
{
    return QStringLiteral("Img%1.mnr").arg(number, 5, 10, QLatin1Char('0'));
}

QStringList rasterArchivesIn(const QDir& folder)
{
    // The wildcard below lets through "Imgabcde.mnr"; this pattern keeps only names with five
    // digits.
    static const QRegularExpression archiveName(QStringLiteral("^Img[0-9]{5}\\.mnr$"));
    QStringList names;
    // System and Hidden widen the listing to FIFOs, devices and broken links, so the checks on
    // outputs get to see those too.
    const QStringList entries = folder.entryList(
        { QStringLiteral("Img?????.mnr") }, QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : entries)
        if (archiveName.match(name).hasMatch())
            names << name;
    return names;
}

bool checkRasterOutputs(const QStringList& outputs, const std::vector<RasterInput>& inputs, QString& error)
{
    // Identities by device and inode, looked up once per input: a folder of many tiles and many
    // old archives costs one stat per file, not one per pair.
    std::map<RasterFileIdentity, QString> written;
    for (const QString& output : outputs) {
        const std::string path = QFile::encodeName(output).toStdString();
        if (platform::resolveReplaceTarget(path).kind == platform::ReplaceTarget::Kind::NotRegular) {
            error = output + ":0: " + QString::fromStdString(tools::notRegularText(path));
            return false;
        }
        RasterFileIdentity identity;
        // An output that does not exist yet has no identity and cannot be an input, so it is left
        // out.
        if (rasterFileIdentity(output, identity))
            written.emplace(identity, output);
    }
    for (const RasterInput& input : inputs) {
        RasterFileIdentity identity;
        // A missing input is no clash; reading it later gives the proper message.
        if (!rasterFileIdentity(input.path, identity))
            continue;
        const auto found = written.find(identity);
        if (found != written.end()) {
            error = input.what + " is also " + found->second + ", which this run writes; nothing is written";
            return false;
        }
    }
    return true;
}

bool removeEarlierArchives(const QDir& folder, int count, QString& error)
{
    for (const QString& name : rasterArchivesIn(folder)) {
        // "Img00007.mnr" gives "00007", so 7: kept when count is 8, removed when count is 7.
        if (name.midRef(3, 5).toInt() < count)
            continue;
        const QString path = folder.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        struct stat st { };
        // Only what a run could have left: a file, or a link in its place.
        if (::lstat(encoded.constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            continue;
        if (::unlink(encoded.constData()) != 0) {
            error = path + ":0: an archive of an earlier run cannot be removed ("
                + QString::fromLocal8Bit(std::strerror(errno)) + ")";
            return false;
        }
    }
    return true;
}
