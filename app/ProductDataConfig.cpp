// The data configuration: the 2D and 3D data bases of "Dataconfig.xml".

#include "app/Product.h"

#include "app/ProductXml.h"
#include "geoobjects/xml/XML_File.h"

using namespace productxml;

namespace {

// The TRANSLATION elements inside a basis element: each adds a name and a copyright translation,
// so both lists keep the same length.
void readBasisTranslations(
    XML_File& element, int maxCount, QVector<Translation>& names, QVector<Translation>& copyrights)
{
    const int count = boundedCount(readInt(element, QStringLiteral("TRANSLATIONS"), 0), maxCount);
    for (int i = 0; i < count; ++i) {
        XML_File translation = element.listElement(QStringLiteral("TRANSLATION"), i);
        const quint16 id = static_cast<quint16>(readInt(translation, QStringLiteral("LANGID"), 0));
        names.append({ id, readText(translation, QStringLiteral("NAME"), QString()) });
        copyrights.append({ id, readText(translation, QStringLiteral("COPYRIGHT"), QString()) });
    }
}

DataBasis2D readBasis2D(XML_File& element, const QString& folder, int maxCount)
{
    DataBasis2D b;
    b.name = readText(element, QStringLiteral("NAME"), QString());
    readBasisTranslations(element, maxCount, b.nameTranslations, b.copyrightTranslations);
    b.west = readNumber(element, QStringLiteral("COORD_LU_X"), 0);
    b.south = readNumber(element, QStringLiteral("COORD_LU_Y"), 0);
    b.east = readNumber(element, QStringLiteral("COORD_RO_X"), 0);
    b.north = readNumber(element, QStringLiteral("COORD_RO_Y"), 0);
    b.mapFile = readText(element, QStringLiteral("MAP_FILE"), QString());
    b.metersPerPixel = readNumber(element, QStringLiteral("MPP"), 0);
    b.minDist = readInt(element, QStringLiteral("MIN_DIST"), 0);
    b.maxDist = readInt(element, QStringLiteral("MAX_DIST"), 0);
    b.exportLevel = readInt(element, QStringLiteral("EXPORTLEVEL"), -1);
    b.exportMetersPerPixel = readNumber(element, QStringLiteral("EMPP"), b.metersPerPixel);
    b.folder = folder;
    b.copyright = readText(element, QStringLiteral("COPYRIGHT"), QString());
    b.mapExportCopyright = readText(element, QStringLiteral("MAPEXPORTCOPYRIGHT"), QString());
    b.mapExport = readBool(element, QStringLiteral("MAPEXPORT"), false);
    b.showCopyright = readBool(element, QStringLiteral("SHOWCOPYRIGHT"), false);
    b.backgroundRed = readInt(element, QStringLiteral("BACKGROUND_R"), 255);
    b.backgroundGreen = readInt(element, QStringLiteral("BACKGROUND_G"), 255);
    b.backgroundBlue = readInt(element, QStringLiteral("BACKGROUND_B"), 255);
    b.viewAllPosition = element.readPoint3D(QStringLiteral("VIEWALLPOSITION"), P3D(0, 0, 0));
    return b;
}

DataBasis3D readBasis3D(XML_File& element, const QString& folder, int maxCount)
{
    DataBasis3D b;
    b.name = readText(element, QStringLiteral("NAME"), QString());
    b.configFile = readText(element, QStringLiteral("CONFIGFILENAME"), QString());
    b.metersPerPixel = readNumber(element, QStringLiteral("MPP"), 0);
    b.minMeshQuality = readNumber(element, QStringLiteral("MINEPSMESHQUALITY"), 0);
    b.maxMeshQuality = readNumber(element, QStringLiteral("MAXEPSMESHQUALITY"), 0);
    b.minHeight = readNumber(element, QStringLiteral("MINHEIGHT"), 0);
    b.folder = folder;
    b.copyright = readText(element, QStringLiteral("COPYRIGHT"), QString());
    readBasisTranslations(element, maxCount, b.nameTranslations, b.copyrightTranslations);
    return b;
}

} // namespace

bool Product::readDataConfig(DataBaseSet& set, const QString& containerPath, const QString& folder)
{
    QByteArray bytes;
    if (!readContainerEntry(containerPath, "Dataconfig.xml", bytes))
        return false;
    XML_File root;
    if (!root.openStringForLoading(QString::fromUtf8(bytes), QStringLiteral("Databasis-Config-File")))
        return false;
    root.setIndexedLists(true);
    const int maxCount = bytes.size();
    const int count2D = boundedCount(readInt(root, QStringLiteral("NUMBEROFELEMENTS2D"), 0), maxCount);
    const int count3D = boundedCount(readInt(root, QStringLiteral("NUMBEROFELEMENTS3D"), 0), maxCount);
    for (int i = 0; i < count2D; ++i) {
        XML_File element = root.listElement(QStringLiteral("DATA2D"), i);
        set.bases2D.append(readBasis2D(element, folder, maxCount));
    }
    for (int i = 0; i < count3D; ++i) {
        XML_File element = root.listElement(QStringLiteral("DATA3D"), i);
        set.bases3D.append(readBasis3D(element, folder, maxCount));
    }
    root.close();
    return true;
}
