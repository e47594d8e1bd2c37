#include "app/ElevationLoading.h"

#include "app/SpecialFolders.h"
#include "engine3d/core/ElevationModel.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Grids larger than this are refused: the model holds the whole grid in memory.
constexpr std::int64_t maxSamples = std::int64_t(1) << 26;

void report(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The tile name letters: column / 26, column % 26, row / 26, row % 26, level 0.
QString tileLetters(int column, int row)
{
    QString s;
    s += QLatin1Char(static_cast<char>('a' + column / 26));
    s += QLatin1Char(static_cast<char>('a' + column % 26));
    s += QLatin1Char(static_cast<char>('a' + row / 26));
    s += QLatin1Char(static_cast<char>('a' + row % 26));
    s += QLatin1Char('a');
    return s;
}

// "(x,y)": a character, a number, a character, a number and a character.
bool readPair(const QStringList& tokens, int& at, double& x, double& y)
{
    if (at >= tokens.size())
        return false;
    QString text = tokens[at++];
    // The pair may be split by blanks ("( 1, 2 )"): join until the closing parenthesis.
    while (!text.contains(QLatin1Char(')')) && at < tokens.size())
        text += tokens[at++];
    text = text.trimmed();
    if (text.size() < 5)
        return false;
    const QStringList parts = text.mid(1, text.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    x = parts[0].trimmed().toDouble(&okX);
    y = parts[1].trimmed().toDouble(&okY);
    return okX && okY;
}

} // namespace

std::shared_mutex& elevationModelLock()
{
    static std::shared_mutex lock;
    return lock;
}

bool loadElevationModel(const QString& basePath, const QString& heightMap)
{
    const QString base = basePath.left(249);
    const QString headerName = localFilePath(base + heightMap);
    QFile header(headerName);
    if (!header.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Couldn't open mpf file: ") + heightMap);
        return false;
    }
    // Key lines are followed by their values as white-space separated words.
    QStringList tokens;
    QStringList keys;
    QVector<int> keyAt;
    while (!header.atEnd()) {
        const QString line = QString::fromLatin1(header.readLine(1024)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            keys << line;
            keyAt << tokens.size();
            continue;
        }
        tokens << line.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    QString baseName;
    int width = -1, height = -1, tilesX = -1, tilesY = -1, version = 1;
    bool haveArea = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int k = 0; k < keys.size(); ++k) {
        int at = keyAt[k];
        const QString& key = keys[k];
        auto word = [&](QString& out) {
            if (at < tokens.size())
                out = tokens[at++];
        };
        auto number = [&](int& out) {
            bool ok = false;
            const int v = at < tokens.size() ? tokens[at].toInt(&ok) : 0;
            if (ok) {
                out = v;
                ++at;
            }
        };
        if (key == QLatin1String("[BASENAME]")) {
            QString w;
            word(w);
            baseName = base + w;
        } else if (key == QLatin1String("[RESOLUTION]")) {
            number(width);
            number(height);
        } else if (key == QLatin1String("[PARTS]")) {
            number(tilesX);
            number(tilesY);
        } else if (key == QLatin1String("[GK_KOORDINATEN]")) {
            haveArea = readPair(tokens, at, x0, y0) && readPair(tokens, at, x1, y1);
        } else if (key == QLatin1String("[VERSION]")) {
            number(version);
        }
    }
    if (tilesX < 0 || tilesY < 0) {
        report(QStringLiteral("Error: Couldn't read # of Parts."));
        return false;
    }
    if (width < 0 || height < 0) {
        report(QStringLiteral("Error: Couldn't read Resolution."));
        return false;
    }
    if (!haveArea) {
        report(QStringLiteral("Error: Couldn't read GK_KOORDINATEN."));
        return false;
    }
    if (version != 3) {
        report(QStringLiteral("Error: height tiles of version %1 can't be read.").arg(version));
        return false;
    }
    if (tilesX == 0 || tilesY == 0 || width % tilesX != 0 || height % tilesY != 0
        || std::int64_t(width) * height > maxSamples || width == 0 || height == 0) {
        report(QStringLiteral("Error: Couldn't read Resolution."));
        return false;
    }

    const int tileWidth = width / tilesX;
    const int tileHeight = height / tilesY;
    std::vector<double> samples(static_cast<std::size_t>(width) * height);
    const qint64 tileBytes = qint64(tileWidth) * tileHeight * 4;
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            const QString tileName
                = localFilePath(baseName + QLatin1Char('.') + tileLetters(tx, ty) + QStringLiteral(".dat"));
            QFile tile(tileName);
            const QByteArray bytes = tile.open(QIODevice::ReadOnly) ? tile.read(tileBytes) : QByteArray();
            if (bytes.size() != tileBytes) {
                report(QStringLiteral("Couldn't read height tile ") + tileName);
                return false;
            }
            // Tile rows count from the north; sample rows from the south.
            const int firstRow = (tilesY - 1 - ty) * tileHeight;
            const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
            for (int r = 0; r < tileHeight; ++r)
                for (int c = 0; c < tileWidth; ++c) {
                    const std::size_t k = static_cast<std::size_t>(r) * tileWidth + c;
                    const std::uint32_t bits = std::uint32_t(raw[4 * k]) | std::uint32_t(raw[4 * k + 1]) << 8
                        | std::uint32_t(raw[4 * k + 2]) << 16 | std::uint32_t(raw[4 * k + 3]) << 24;
                    float value;
                    std::memcpy(&value, &bits, 4);
                    if (!std::isfinite(value) || value < -5000.0f)
                        value = 0.0f;
                    samples[static_cast<std::size_t>(firstRow + r) * width + tx * tileWidth + c] = value;
                }
        }
    }

    std::unique_lock<std::shared_mutex> guard(elevationModelLock());
    return ElevationModel::instance()->setSamples(BBox2D(P2D(x0, y0), P2D(x1, y1)), width, height, samples);
}
