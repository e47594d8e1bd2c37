#include "mobileexport/POIDocumentWriter.h"

#include "geometry/base/BBox2D.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

POIDocumentWriter::POIDocumentWriter() = default;
POIDocumentWriter::~POIDocumentWriter() = default;

POIDocumentWriter* POIDocumentWriter::instance()
{
    static POIDocumentWriter writer;
    return &writer;
}

void POIDocumentWriter::setLastError(const QString& text)
{
    data.lastError = text;
    data.errorFlag = true;
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool POIDocumentWriter::fail(const QString& text)
{
    setLastError(text);
    return false;
}

QString POIDocumentWriter::degreesToMetresText(double degrees)
{
    const double product = degrees * 20015086.79602057 / 180.0 + 0.5;
    std::int32_t metres = 0;
    if (std::isnan(product))
        metres = 0;
    else if (product >= 2147483647.0)
        metres = std::numeric_limits<std::int32_t>::max();
    else if (product <= -2147483648.0)
        metres = std::numeric_limits<std::int32_t>::min();
    else
        metres = static_cast<std::int32_t>(product);
    return QString::number(metres);
}

bool POIDocumentWriter::open(const QString& fileName)
{
    if (data.state != 0)
        return fail(QStringLiteral("File already opened."));
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("Couldn't open file for writing."));
    data.file = std::move(file);
    data.stream = std::make_unique<QTextStream>(data.file.get());
    data.stream->setCodec("UTF-8");
    data.state = 1;
    return true;
}

bool POIDocumentWriter::defineLayer(
    unsigned level, int metersPerPixel, int lowerVisibilityLimit, int upperVisibilityLimit)
{
    if (data.state < 1)
        return fail(QStringLiteral("File not open."));
    if (data.state >= 2)
        return fail(QStringLiteral("Already at the data."));
    if (level > 15)
        return fail(QStringLiteral("Layer-Level out of Range."));
    for (const POILayer& layer : data.layers)
        if (layer.level == int(level))
            return fail(QStringLiteral("Layer already defined."));
    if (metersPerPixel < 1)
        return fail(QStringLiteral("Meter Per Pixel too small."));
    if (lowerVisibilityLimit < upperVisibilityLimit || upperVisibilityLimit < 1)
        return fail(QStringLiteral("Min / Max - Dists wrong."));
    data.layers.push_back({ int(level), metersPerPixel, lowerVisibilityLimit, upperVisibilityLimit });
    return true;
}

bool POIDocumentWriter::writeHeader()
{
    if (data.state < 1)
        return fail(QStringLiteral("File not open."));
    if (data.state >= 2)
        return fail(QStringLiteral("Already at the data."));
    if (data.layers.empty())
        return fail(QStringLiteral("No layer defined. At least 1 is required!"));
    QStringList types;
    QStringList resolutions;
    for (const POILayer& layer : data.layers) {
        types << QString::number(layer.level + 8101);
        resolutions << QString::number(layer.metersPerPixel);
    }
    QTextStream& out = *data.stream;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<POIDocument>\n"
        << "  <Config>\n"
        << "  <coordinateSystem>1</coordinateSystem>\n"
        << "  <typeResolutionMapping>\n"
        << "  <poiTypeList>" << types.join(QLatin1Char(',')) << "</poiTypeList>\n"
        << "  <resolutionList>" << resolutions.join(QLatin1Char(',')) << "</resolutionList>\n"
        << "  </typeResolutionMapping>\n"
        << "  </Config>\n"
        << "\n";
    data.partCount = 0;
    data.state = 2;
    return true;
}

bool POIDocumentWriter::writeMapPart(int level, BBox2D bounds, const QString& name)
{
    if (data.state != 2)
        return fail(QStringLiteral("Not in data-mode."));
    const POILayer* layer = nullptr;
    for (const POILayer& l : data.layers)
        if (l.level == level) {
            layer = &l;
            break;
        }
    if (!layer)
        return fail(QStringLiteral("Part of not defined layer."));
    const QString x0 = degreesToMetresText(bounds.min.x);
    const QString y0 = degreesToMetresText(bounds.min.y);
    const QString x1 = degreesToMetresText(bounds.max.x);
    const QString y1 = degreesToMetresText(bounds.max.y);
    const QString nameStr = name.toHtmlEscaped() + ';' + x0 + ';' + y0 + ';' + x1 + ';' + y1;
    const QString corners[4][2] = { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    QTextStream& out = *data.stream;
    for (const auto& corner : corners) {
        out << "  <POIElement>\n"
            << "    <countryCode>49</countryCode>\n"
            << "    <type>" << (level + 8101) << "</type>\n"
            << "    <names>\n"
            << "      <name nameStr=\"" << nameStr << "\"/>\n"
            << "    </names>\n"
            << "    <longitude>" << corner[0] << "</longitude>\n"
            << "    <latitude>" << corner[1] << "</latitude>\n"
            << "    <upperVisibilityLimit>" << layer->upperVisibilityLimit << "</upperVisibilityLimit>\n"
            << "    <lowerVisibilityLimit>" << layer->lowerVisibilityLimit << "</lowerVisibilityLimit>\n"
            << "  </POIElement>\n";
    }
    ++data.partCount;
    return true;
}

bool POIDocumentWriter::close()
{
    if (data.state < 2) {
        setLastError(QStringLiteral("File not complete."));
        // Closed and reset, so that the next document can be opened.
        reset();
        return false;
    }
    bool result = true;
    if (data.partCount == 0) {
        setLastError(QStringLiteral("No map-parts defined."));
        result = false;
    }
    *data.stream << "</POIDocument>\n";
    data.stream->flush();
    const bool written = data.stream->status() == QTextStream::Ok && data.file->error() == QFileDevice::NoError;
    data.file->close();
    const bool closed = data.file->error() == QFileDevice::NoError;
    reset();
    if (!written || !closed) {
        setLastError(QStringLiteral("Couldn't write the file."));
        return false;
    }
    return result;
}

void POIDocumentWriter::reset()
{
    data.stream.reset();
    if (data.file && data.file->isOpen())
        data.file->close();
    data.file.reset();
    data.layers.clear();
    data.state = 0;
    data.partCount = 0;
    data.errorFlag = false;
}
