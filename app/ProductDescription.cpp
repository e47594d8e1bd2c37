// The product description: the keys of "Product.xml" in the container "Product.xml.blob".

#include "app/Product.h"

#include "app/ProductXml.h"
#include "app/SpecialFolders.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/xml/XML_File.h"

using namespace productxml;

// A key of the description: scalar keys convert their text (null when the key is missing), the
// others (lists, points) read the document themselves.
struct Product::DescriptionKey {
    const char* name;
    void (*scalar)(Product& p, const QString* text);
    void (*structured)(Product& p, XML_File& root, int maxCount);
};

namespace {

const char* const kDefaultDownloadLink = "https://www.kartello.example/download";

} // namespace

#define KEY_TEXT(KEY, FIELD, DEF)                                                                                      \
    {                                                                                                                  \
        KEY, [](Product& p, const QString* t) { p.FIELD = toText(t, QStringLiteral(DEF)); }, nullptr                   \
    }
#define KEY_CTEXT(KEY, FIELD)                                                                                          \
    {                                                                                                                  \
        KEY, [](Product& p, const QString* t) { p.FIELD = toCText(t); }, nullptr                                       \
    }
#define KEY_INT(KEY, FIELD, DEF)                                                                                       \
    {                                                                                                                  \
        KEY, [](Product& p, const QString* t) { p.FIELD = toInt(t, DEF); }, nullptr                                    \
    }
#define KEY_BOOL(KEY, FIELD, DEF)                                                                                      \
    {                                                                                                                  \
        KEY, [](Product& p, const QString* t) { p.FIELD = toBool(t, DEF); }, nullptr                                   \
    }
#define KEY_NUMBER(KEY, FIELD, DEF)                                                                                    \
    {                                                                                                                  \
        KEY, [](Product& p, const QString* t) { p.FIELD = toNumber(t, DEF); }, nullptr                                 \
    }
#define KEY_FOLDER(KEY, FIELD)                                                                                         \
    {                                                                                                                  \
        KEY, [](Product& p, const QString* t) { p.FIELD = localFolderPath(documentsPath() + toText(t, QString())); },  \
            nullptr                                                                                                    \
    }

// In reading order. Keys are independent lookups, except that the language table takes the texts
// read before it when the description has no languages.
const QVector<Product::DescriptionKey>& Product::descriptionKeys()
{
    static const QVector<DescriptionKey> keys = {
        KEY_TEXT("PRODUCT", m_productId, ""),
        KEY_CTEXT("CLVA", m_copyright),
        KEY_CTEXT("PRODNAME", m_productName),
        KEY_CTEXT("NAME_LANG", m_productNameInLanguage),
        KEY_CTEXT("MAPNAME", m_mapName),
        KEY_CTEXT("QMFILE", m_translationFile),
        KEY_CTEXT("CFGFILE", m_configFile),
        KEY_CTEXT("CFGUSERFILE", m_userConfigFile),
        KEY_CTEXT("HEIGHTMAP", m_heightMap),
        KEY_CTEXT("HEIGHTBASE", m_heightBase),
        KEY_CTEXT("URL_NAME", m_urlName),
        KEY_CTEXT("HELPFILE", m_helpFile),
        KEY_CTEXT("HELPFILEPRODUCT", m_productHelpFile),
        KEY_CTEXT("LEGENDE", m_legend),
        KEY_BOOL("HELPLEGEND", m_helpLegend, false),
        KEY_CTEXT("PRODUCTTOUR", m_productTour),
        KEY_TEXT("OVERVIEWMAPDIR", m_overviewMapFolder, ""),
        KEY_TEXT("OVERVIEWMAP2DCONFIG", m_overviewMap2DConfig, ""),
        KEY_TEXT("OVERVIEWMAP3DCONFIG", m_overviewMap3DConfig, ""),
        KEY_INT("PICSIGNTEXSIZE", m_picSignTextureSize, 0),
        { "UPDATECONFIG", nullptr,
            [](Product& p, XML_File& root, int maxCount) {
                const int count = boundedCount(readInt(root, QStringLiteral("UPDATECONFIGS"), 0), maxCount);
                for (int i = 0; i < count; ++i) {
                    XML_File element = root.listElement(QStringLiteral("UPDATECONFIG"), i);
                    p.m_updateConfigFolders << readText(element, QStringLiteral("CONFIGRELATIVEPATH"), QString());
                    p.m_updateConfigNames << readText(element, QStringLiteral("CONFIG"), QString());
                }
            } },
        KEY_INT("GK_ZONE", m_gkZone, 0),
        { "COORDSYSTEM",
            [](Product& p, const QString* t) { p.m_coordSystem = coordSystemFromName(toText(t, QString())); },
            nullptr },
        KEY_TEXT("DATACONFIGFILENAME", m_dataConfigFileName, ""),
        KEY_TEXT("DATEN_TEXT", m_dataText, ""),
        KEY_TEXT("FONT_TEXT", m_fontText, ""),
        KEY_TEXT("VERSION_TEXT", m_dataVersion, ""),
        KEY_NUMBER("MINHEIGHT", m_minHeight, 0),
        KEY_TEXT("REGISTRY_PATH", m_registryPath, ""),
        KEY_TEXT("UPDATE_SERVER", m_updateServer, ""),
        KEY_TEXT("UPDATE_DEFINITION", m_updateDefinition, ""),
        KEY_TEXT("UPDATE_LOCALDEFINITION", m_updateLocalDefinition, ""),
        KEY_TEXT("UPDATE_PRODUCT", m_updateProduct, ""),
        KEY_TEXT("UPDATE_DOWNLOADDIR", m_updateDownloadFolder, ""),
        KEY_BOOL("FEATURES", m_features, false),
        KEY_BOOL("SEARCHPOI", m_searchPOI, false),
        KEY_BOOL("DRAWCOPYRIGHT2D", m_drawCopyright2D, false),
        KEY_TEXT("LOCRHOME", m_photoPortalHome, ""),
        KEY_TEXT("LOCRREGISTER", m_photoPortalRegister, ""),
        { "LANGUAGE", nullptr, [](Product& p, XML_File& root, int maxCount) { p.readLanguageTable(root, maxCount); } },
        KEY_INT("PDAEXPORTLEVEL", m_deviceExportLevel, 0),
        KEY_NUMBER("METERPROPIXELPDAEXPORT", m_deviceExportMetersPerPixel, 0),
        KEY_INT("MISSINGDATACONTROLMIN2D", m_missingDataControlMin2D, 0),
        KEY_INT("MISSINGDATACONTROLMAX2D", m_missingDataControlMax2D, 0),
        KEY_BOOL("MISSINGDATACONTROL2D", m_missingDataControl2D, false),
        KEY_INT("MISSINGDATACONTROLMIN3D", m_missingDataControlMin3D, 0),
        KEY_INT("MISSINGDATACONTROLMAX3D", m_missingDataControlMax3D, 0),
        KEY_BOOL("MISSINGDATACONTROL3D", m_missingDataControl3D, false),
        KEY_NUMBER("SENSIBILITY", m_sensitivity, 0),
        KEY_BOOL("SINGLELEGEND", m_singleLegend, false),
        KEY_INT("DBSEARCHLIMIT", m_searchLimit, 0),
        KEY_TEXT("REGISTRYVERSIONVALUE", m_registryVersionSuffix, "\\2.0"),
        KEY_FOLDER("PROJECT_BASE", m_projectFolder),
        KEY_FOLDER("IMPORT_BASE", m_importFolder),
        KEY_FOLDER("EXPORT_BASE", m_exportFolder),
        KEY_TEXT("USERCONFIGRELATIVEPATH", m_userConfigRelativePath, ""),
        KEY_TEXT("GLOBALCONFIGRELATIVEPATH", m_globalConfigRelativePath, ""),
        KEY_BOOL("READDATAFROMDVD", m_readDataFromDVD, false),
        KEY_BOOL("CYVENTNAME", m_cycleNetworkName, true),
        KEY_BOOL("ROUTINGOPTIONS", m_routingOptions, true),
        KEY_BOOL("PHOTOLAYER", m_photoLayer, false),
        KEY_INT("PHOTOLAYERREQUESTCACHESIZEX", m_photoLayerRequestCacheSizeX, 0),
        KEY_INT("PHOTOLAYERREQUESTCACHESIZEY", m_photoLayerRequestCacheSizeY, 0),
        KEY_NUMBER("PHOTOLAYERLOADDISTANCE", m_photoLayerLoadDistance, 0),
        KEY_NUMBER("PHOTOLAYERICONDISTANCE", m_photoLayerIconDistance, 0),
        KEY_TEXT("CLIENTNAME", m_clientName, ""),
        KEY_INT("PHOTOLAYERTEXTURECACHESIZE", m_photoLayerTextureCacheSize, 1024),
        KEY_INT("PHOTOLAYERTEXTURECACHETILESIZE", m_photoLayerTextureCacheTileSize, 100),
        KEY_TEXT("COMPATIBLEPRODUCT", m_compatibleProduct, ""),
        { "COMPATIBLEPRODUCTS", nullptr,
            [](Product& p, XML_File& root, int maxCount) {
                const int count = boundedCount(readInt(root, QStringLiteral("COMPATIBLEPRODUCTS"), 0), maxCount);
                for (int i = 0; i < count; ++i) {
                    XML_File element = root.listElement(QStringLiteral("COMPATIBLEPRODUCT"), i);
                    p.m_compatibleProducts << readText(element, QStringLiteral("PRODUCT"), QString());
                }
            } },
        KEY_BOOL("LINEEDIT", m_lineEdit, true),
        KEY_BOOL("DIASHOW", m_diashow, true),
        KEY_BOOL("MODE3D", m_mode3D, true),
        KEY_BOOL("VENTORALITE", m_ventoraLite, false),
        KEY_BOOL("TUTORIALASSISTANT", m_tutorialAssistant, true),
        KEY_BOOL("HASREGIONS", m_hasRegions, true),
        KEY_BOOL("TORVIKSUPPORT", m_torvikSupport, true),
        KEY_BOOL("VANTELCROSSOVER", m_vantelCrossover, false),
        KEY_TEXT("TOOLDIRECTORY", m_toolDirectory, ""),
        KEY_BOOL("HASRECOMMENDEDTOURS", m_hasRecommendedTours, true),
        KEY_BOOL("REDUCELINEGPSEXPORT", m_reduceLineGpsExport, false),
        KEY_BOOL("NAVIBEGPS", m_navibeGps, false),
        KEY_BOOL("GARMINGPSMAPEXPORT", m_garminGpsMapExport, false),
        KEY_CTEXT("GPSEXPORTCOPYRIGHT", m_gpsExportCopyright),
        KEY_INT("MAXEXPORTTILES", m_maxExportTiles, -1),
        { "DOWNLOADLINK", [](Product& p, const QString* t) { p.m_downloadLink = toText(t, kDefaultDownloadLink); },
            nullptr },
        KEY_TEXT("SELECTEDTOURSPRODUCT", m_selectedToursProduct, ""),
        KEY_INT("SEARCHVERSION", m_searchVersion, 2),
        KEY_TEXT("WINDOWLAYOUTFILENAME", m_windowLayoutFileName, "WindowLayout"),
        KEY_TEXT("ROUTINGMARKERPATH", m_routingMarkerPath, "Kartello"),
        { "ROUTINGMARKEROFFSET2D", nullptr,
            [](Product& p, XML_File& root, int) {
                p.m_routingMarkerOffset2D = root.readPoint(QStringLiteral("ROUTINGMARKEROFFSET2D"), P2D(0, 0));
            } },
        { "ROUTINGMARKERSIZE2D",
            [](Product& p, const QString* t) { p.m_routingMarkerSize2D = static_cast<float>(toNumber(t, 1.05f)); },
            nullptr },
        KEY_INT("ROUTINGMARKERFONTSIZE", m_routingMarkerFontSize, 14),
        KEY_INT("ROUTINGMARKERFONTRECTX", m_routingMarkerFontRectX, 41),
        KEY_INT("ROUTINGMARKERFONTRECTY", m_routingMarkerFontRectY, 7),
        KEY_INT("ROUTINGMARKERFONTRECTWIDTH", m_routingMarkerFontRectWidth, 29),
        KEY_INT("ROUTINGMARKERFONTRECTHEIGHT", m_routingMarkerFontRectHeight, 16),
        KEY_BOOL("ROUTINGUSESTREETTYPE", m_routingUseStreetType, false),
    };
    return keys;
}

#undef KEY_TEXT
#undef KEY_CTEXT
#undef KEY_INT
#undef KEY_BOOL
#undef KEY_NUMBER
#undef KEY_FOLDER

void Product::readLanguageTable(XML_File& root, int maxCount)
{
    const int count = boundedCount(readInt(root, QStringLiteral("NUMLANGUAGES"), 0), maxCount);
    m_languages.clear();
    m_languageTexts.clear();
    if (count < 1) {
        m_languages.append({ QStringLiteral("Deutsch"), 1031, QStringLiteral("de") });
        m_languageTexts.append({ QString::fromUtf8(m_copyright), QString::fromUtf8(m_productName),
            QString::fromUtf8(m_productNameInLanguage), m_dataText, m_routingNetName });
        return;
    }
    m_languages.reserve(count);
    m_languageTexts.reserve(count);
    for (int i = 0; i < count; ++i) {
        XML_File element = root.listElement(QStringLiteral("LANGUAGE"), i);
        ProductLanguage language;
        const QString empty = QStringLiteral("");
        language.name = readText(element, QStringLiteral("NAME"), empty);
        language.shortName = readText(element, QStringLiteral("SHORTNAME"), empty);
        language.id = static_cast<quint16>(readInt(element, QStringLiteral("INFO"), 0));
        ProductLanguageTexts texts;
        texts.copyright = readText(element, QStringLiteral("CLVA"), empty);
        texts.productName = readText(element, QStringLiteral("PRODNAME"), empty);
        texts.productNameInLanguage = readText(element, QStringLiteral("NAME_LANG"), empty);
        texts.dataText = readText(element, QStringLiteral("DATEN_TEXT"), empty);
        texts.routingNetName = readText(element, QStringLiteral("ROUTINGNETNAME"), empty);
        m_languages.append(language);
        m_languageTexts.append(texts);
    }
}

bool Product::readProductConfig(const QString& containerPath)
{
    QByteArray bytes;
    if (!readContainerEntry(containerPath, "Product.xml", bytes))
        return false;
    XML_File root;
    if (!root.openStringForLoading(QString::fromUtf8(bytes), QStringLiteral("Product-Config-File")))
        return false;
    root.setIndexedLists(true);
    for (const DescriptionKey& key : descriptionKeys()) {
        if (key.scalar) {
            const std::optional<QString> text = keyText(root, QString::fromLatin1(key.name));
            key.scalar(*this, text ? &*text : nullptr);
        } else {
            key.structured(*this, root, bytes.size());
        }
    }
    root.close();
    return true;
}

bool Product::setValue(const QString& key, const QString& text)
{
    for (const DescriptionKey& k : descriptionKeys()) {
        if (k.scalar && key == QLatin1String(k.name)) {
            k.scalar(*this, &text);
            return true;
        }
    }
    return false;
}

bool Product::loadDescription()
{
    m_registryVersionSuffix = QStringLiteral("\\2.0");
    m_metersPerPixel3D = -1;
    m_dataBasis2DIndex = 0;
    m_dataBasis3DIndex = 0;
    if (!readProductConfig(QStringLiteral("Product.xml.blob")))
        return false;
    if (m_metersPerPixel3D < 0)
        m_metersPerPixel3D = m_metersPerPixel2D;
    if (m_deviceExportMetersPerPixel < 0)
        m_deviceExportMetersPerPixel = m_metersPerPixel2D;
    return true;
}
