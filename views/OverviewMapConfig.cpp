/*
 * Reads the inset's XML configuration into a plain record and builds the path it is read from. The
 * helpers share one convention: a null element or an unreadable number leaves the default, so a
 * missing key needs no check of its own. The reader fills a local record and hands it over only at
 * the end, so on failure the caller's record is untouched.
 */
#include "views/OverviewMapConfig.h"

#include "app/VersionControl.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/xml/XmlNesting.h"
#include "platform/paths/FilePath.h"

#include <QDomDocument>
#include <QFile>

namespace {

// Writes out only when the attribute parses as a number, so the caller can preset it with its
// default; a null element has no attributes and also gives false.
bool attribute(const QDomElement& e, const char* name, double& out)
{
    bool ok = false;
    const double v = e.attribute(QLatin1String(name)).toDouble(&ok);
    if (ok)
        out = v;
    return ok;
}

double number(const QDomElement& parent, const char* key, double defaultValue)
{
    double v = defaultValue;
    attribute(parent.firstChildElement(QLatin1String(key)), "X", v);
    return v;
}

// Both coordinates or neither: with X 10 and no readable Y the result is the whole default, not a
// mixture.
P2D point(const QDomElement& element, const P2D& defaultValue)
{
    P2D p;
    if (element.isNull() || !attribute(element, "X", p.x) || !attribute(element, "Y", p.y))
        return defaultValue;
    return p;
}

P2D point(const QDomElement& parent, const char* key, const P2D& defaultValue)
{
    return point(parent.firstChildElement(QLatin1String(key)), defaultValue);
}

QString text(const QDomElement& parent, const char* key)
{
    return parent.firstChildElement(QLatin1String(key)).text();
}

} // namespace

bool readOverviewMapConfig(const QString& fileName, OverviewMapConfig& config)
{
    QFile file(QString::fromLocal8Bit(platform::resolveFilePath(fileName.toLocal8Bit().toStdString()).c_str()));
    QDomDocument document(QStringLiteral("Overview-Config-File"));
    if (!file.open(QIODevice::ReadOnly) || !setDomContent(document, file, false, nullptr))
        return false;
    const QDomElement root = document.documentElement();
    OverviewMapConfig c;
    c.coordSystem = coordSystemFromName(text(root, "COORDSYSTEM"));
    c.zone = static_cast<int>(number(root, "ZONE", 0));
    const QDomElement colour = root.firstChildElement(QStringLiteral("BACKGROUNDCOLOR"));
    // The colour is taken only when all three parts parse; otherwise the record keeps its opaque
    // black.
    double r = 0, g = 0, b = 0;
    if (!colour.isNull() && attribute(colour, "Red", r) && attribute(colour, "Green", g)
        && attribute(colour, "Blue", b))
        c.backgroundColor = RGBAColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
    c.texScaleMin = number(root, "TEXSCALEMINLIMIT", 0.05);
    c.texScaleMax = number(root, "TEXSCALEMAXLIMIT", 1.0);
    c.borderFactor = number(root, "BORDERFACTOR", 0.5);
    c.buttonPosition = point(root, "MINIMIZEBUTTONPOSITION", P2D(0, 0));
    c.minimizedButtonPosition = point(root, "MINIMIZEDBUTTONPOSITION", P2D(0, 0));
    c.buttonSize = point(root, "MINIMIZEBUTTONSIZE", P2D(0, 0));
    c.windowPosition = point(root, "WINDOWPOSITION", P2D(0, 0));
    c.windowSize = point(root, "WINDOWSIZE", P2D(0, 0));
    // The cast cuts towards zero, so 2.9 reads two layers; zero or a negative count reads none.
    const int count = static_cast<int>(number(root, "LAYERS", 0));
    for (int index = 0; index < count; ++index) {
        // The search starts afresh for each index, so the order of the elements in the file does
        // not matter and the first of two with the same INDEX wins. The comparison is by text: 01
        // does not match 1. Without a match, layer is null and a layer of defaults is still added,
        // which keeps positions equal to indices.
        QDomElement layer = root.firstChildElement(QStringLiteral("LAYER"));
        while (!layer.isNull() && layer.attribute(QStringLiteral("INDEX")) != QString::number(index))
            layer = layer.nextSiblingElement(QStringLiteral("LAYER"));
        OverviewMapLayerConfig l;
        l.textureName = text(layer, "TEXTURENAME");
        const QDomElement box = layer.firstChildElement(QStringLiteral("GEOMETRYBBOX2D"));
        if (!box.isNull())
            l.geometry = BBox2D(point(box, "MIN", P2D(0, 0)), point(box, "MAX", P2D(0, 0)));
        l.maxLevel = number(layer, "MAXLEVEL", 0);
        l.minLevel = number(layer, "MINLEVEL", 0);
        const QString alignment = text(layer, "ALIGNMENT");
        l.alignment = alignment == QLatin1String("Center") ? OverviewMapLayerConfig::centre
            : alignment == QLatin1String("Float")          ? OverviewMapLayerConfig::floating
                                                           : OverviewMapLayerConfig::none;
        c.layers.push_back(l);
    }
    config = c;
    return true;
}

QString overviewMapConfigFile(int mode, QString& folder)
{
    const VersionControl* product = VersionControl::instance();
    // Set before the mode is looked at, so folder changes even when the result is empty.
    folder = product->dataDirectory() + QLatin1Char('\\') + product->overviewMapFolder();
    if (mode == 0)
        return folder + QLatin1Char('\\') + product->overviewMap2DConfig();
    if (mode == 1)
        return folder + QLatin1Char('\\') + product->overviewMap3DConfig();
    return QString();
}
