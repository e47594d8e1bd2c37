#pragma once

#include "app/DataBasis.h"
#include "app/Region.h"
#include "app/config/ProductLanguage.h"
#include "geometry/base/P2D.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class XML_File;

// The product texts of one language, at the index of its language table entry.
struct ProductLanguageTexts {
    QString copyright; // CLVA
    QString productName; // PRODNAME
    QString productNameInLanguage; // NAME_LANG
    QString dataText; // DATEN_TEXT
    QString routingNetName; // ROUTINGNETNAME
};

// One installed map product: its description ("Product.xml" in "Product.xml.blob"), its 2D and 3D
// data bases ("Dataconfig.xml"), its regions and the file mappings they supply. VersionControl keeps
// one per entry of the product list and is itself the current product.
//
// A plain value type: copying copies everything. 8-bit texts (QByteArray; null stands for an absent
// text) hold UTF-8. Stored paths keep their stored form (backslashes); file access converts them.
//
// Reading never fails on content: a missing or malformed key takes its default. Failures of whole
// files are results (false) and, where said, a line on the error stream; nothing is shown.
class Product {
public:
    Product();

    // --- Set-up (run while the installation folder is the current directory) ---

    // The description, the data configuration, then the registry and the regions; false when the
    // description can't be read or the product has no data to work with (readInstallPath).
    bool initialize();
    // The description from "Product.xml.blob"; false when it can't be read.
    bool loadDescription();
    // The description from the "Product.xml" entry of the container; false for a missing container
    // or entry, an entry of unknown size, a short read, or text that is no XML.
    bool readProductConfig(const QString& containerPath);
    // Appends the data bases of the container's "Dataconfig.xml" entry to the set, each with the
    // folder; false, and nothing added, when the container or entry can't be read or is no XML.
    static bool readDataConfig(DataBaseSet& set, const QString& containerPath, const QString& folder);
    // Sets one scalar key of the description from its text as the reader takes it; false for a key
    // that is unknown or not scalar (lists, points).
    bool setValue(const QString& key, const QString& text);

    // --- Regions, registry and data media ---

    // Reads the registry and the data media and checks the regions; true when the product has data
    // to work with.
    bool readInstallPath();
    // Reads the region folder's "Product.cfg" into the record. A damaged file is reported on the
    // error stream and leaves the name at the identifier. Always true.
    bool readTranslations(Region& region) const;
    // Reads the media of the known optical drives again and rebuilds the file mappings. Always true.
    bool scanRegions();
    // Hands the file mappings to the data-file layer, replacing every earlier registration.
    void registerFileMappings() const;
    void collectOpticalDrives();
    void removeUnavailableRegions();
    // Whether a region of the list has the record's display name.
    bool hasRegion(const Region& region) const;
    // Whether the identifier is the compatible product or one of the compatible products.
    bool isCompatibleWith(const QString& productId) const;
    // Available regions, the program's own entry not counted.
    int availableRegionCount() const;
    bool mediumHoldsProduct(const QString& productId) const;
    // Whether the target's data can be reached now (from this product's optical drives).
    bool dataReachable(const Product* target) const;
    QString installedRegionsText() const;

    // --- Language and data bases ---

    // Takes the texts of the user's language (the settings' LANGUAGE) into the product and its
    // current data bases.
    void applyLanguage();
    // Make the data basis at the current index current; false, nothing changed, when out of range.
    bool selectDataBasis2D();
    bool selectDataBasis3D();
    // Reloads the services that depend on the current product (coordinates, settings, elevation
    // model, routing markers, features, objects, settings database).
    void reloadServices();

    // --- Folders ---

    // The user application-data folder followed by USERCONFIGRELATIVEPATH.
    QString userConfigPath() const;
    // REGISTRY_PATH without its first nine characters, "\Ventora" and the registry version suffix,
    // every "/" turned into "\".
    QString productKeyPath() const;

    // --- Accessors ---

    QByteArray copyright() const { return m_copyright; }
    QByteArray productName() const { return m_productName; }
    QByteArray productNameInLanguage() const { return m_productNameInLanguage; }
    QByteArray mapName() const { return m_mapName; }
    QByteArray mapFile() const { return m_mapFile; }
    QByteArray translationFile() const { return m_translationFile; }
    QByteArray configFile() const { return m_configFile; }
    QByteArray userConfigFile() const { return m_userConfigFile; }
    QByteArray heightMap() const { return m_heightMap; }
    QByteArray heightBase() const { return m_heightBase; }
    QByteArray urlName() const { return m_urlName; }
    QByteArray legend() const { return m_legend; }
    QByteArray productTour() const { return m_productTour; }
    QByteArray helpFile() const { return m_helpFile; }
    QByteArray productHelpFile() const { return m_productHelpFile; }
    // The copyright of the current 2D or 3D data basis, else the product's; valid until the next call.
    const char* copyrightText2D();
    const char* copyrightText3D();

    QString projectBase() const { return m_projectFolder; }
    QString importBase() const { return m_importFolder; }
    QString exportBase() const { return m_exportFolder; }
    QString overviewMapFolder() const { return m_overviewMapFolder; }
    QString overviewMap2DConfig() const { return m_overviewMap2DConfig; }
    QString overviewMap3DConfig() const { return m_overviewMap3DConfig; }
    QString registryPath() const { return m_registryPath; }
    QString dataDirectory() const { return m_installFolder; }
    QString productId() const { return m_productId; }
    QString compatibleProduct() const { return m_compatibleProduct; }
    QStringList compatibleProducts() const { return m_compatibleProducts; }
    QString registryVersionSuffix() const { return m_registryVersionSuffix; }
    QString userConfigRelativePath() const { return m_userConfigRelativePath; }
    QString globalConfigRelativePath() const { return m_globalConfigRelativePath; }
    int picSignTextureSize() const { return m_picSignTextureSize; }

    double mapMinX() const { return m_mapMinX; }
    double mapMinY() const { return m_mapMinY; }
    double mapMaxX() const { return m_mapMaxX; }
    double mapMaxY() const { return m_mapMaxY; }
    void setMapMinX(double v) { m_mapMinX = v; }
    void setMapMinY(double v) { m_mapMinY = v; }
    void setMapMaxX(double v) { m_mapMaxX = v; }
    void setMapMaxY(double v) { m_mapMaxY = v; }
    int gkZone() const { return m_gkZone; }
    int coordSystem() const { return m_coordSystem; }
    double metersPerPixel() const { return m_metersPerPixel2D; }
    double metersPerPixel3D() const { return m_metersPerPixel3D; }
    int minDist() const { return m_minDist; }
    int maxDist() const { return m_maxDist; }
    void setMinDist(int v) { m_minDist = v; }
    void setMaxDist(int v) { m_maxDist = v; }
    int backgroundRed() const { return m_backgroundRed; }
    int backgroundGreen() const { return m_backgroundGreen; }
    int backgroundBlue() const { return m_backgroundBlue; }

    QString dataVersion() const { return m_dataVersion; }
    QString dataText() const { return m_dataText; }
    QString fontText() const { return m_fontText; }

    const QVector<Region>& regions() const { return m_regions; }
    QVector<Region>& regions() { return m_regions; }
    QStringList updateConfigNames() const { return m_updateConfigNames; }
    QStringList updateConfigFolders() const { return m_updateConfigFolders; }
    QString dataConfigFileName() const { return m_dataConfigFileName; }
    int dataBasis2DIndex() const { return m_dataBasis2DIndex; }
    int dataBasis3DIndex() const { return m_dataBasis3DIndex; }
    void setDataBasis2DIndex(int index) { m_dataBasis2DIndex = index; }
    void setDataBasis3DIndex(int index) { m_dataBasis3DIndex = index; }
    bool helpLegend() const { return m_helpLegend; }
    bool singleLegend() const { return m_singleLegend; }
    double minHeight() const { return m_minHeight; }
    double sensitivity() const { return m_sensitivity; }
    QStringList opticalDriveRoots() const { return m_opticalDriveRoots; }

    QString updateServer() const { return m_updateServer; }
    QString updateDefinition() const { return m_updateDefinition; }
    QString updateLocalDefinition() const { return m_updateLocalDefinition; }
    QString updateProduct() const { return m_updateProduct; }
    QString updateDownloadFolder() const { return m_updateDownloadFolder; }

    int languageCount() const { return m_languages.size(); }
    // The entry at the index, or null when the index is out of range.
    const ProductLanguage* languageEntry(int index) const;
    // The index of the first entry whose identifier is the low 16 bits of the identifier; -1 when none.
    int languageIndex(int languageId) const;
    // The short name of the first entry with the identifier; a null text when none.
    QString languageShortName(int languageId) const;
    const QVector<ProductLanguageTexts>& languageTexts() const { return m_languageTexts; }

    int searchLimit() const { return m_searchLimit; }
    int deviceExportLevel() const { return m_deviceExportLevel; }
    double deviceExportMetersPerPixel() const { return m_deviceExportMetersPerPixel; }
    bool missingDataControl2D() const { return m_missingDataControl2D; }
    int missingDataControlMin2D() const { return m_missingDataControlMin2D; }
    int missingDataControlMax2D() const { return m_missingDataControlMax2D; }
    bool missingDataControl3D() const { return m_missingDataControl3D; }
    int missingDataControlMin3D() const { return m_missingDataControlMin3D; }
    int missingDataControlMax3D() const { return m_missingDataControlMax3D; }
    bool searchPOI() const { return m_searchPOI; }
    bool hasFeatures() const { return m_features; }
    bool drawCopyright2D() const { return m_drawCopyright2D; }

    QStringList dataMedia() const { return m_dataMedia; }
    bool readDataFromDVD() const { return m_readDataFromDVD; }
    bool cycleNetworkName() const { return m_cycleNetworkName; }
    bool routingOptions() const { return m_routingOptions; }
    QString photoPortalHome() const { return m_photoPortalHome; }
    QString photoPortalRegister() const { return m_photoPortalRegister; }
    bool photoLayer() const { return m_photoLayer; }
    int photoLayerRequestCacheSizeX() const { return m_photoLayerRequestCacheSizeX; }
    int photoLayerRequestCacheSizeY() const { return m_photoLayerRequestCacheSizeY; }
    double photoLayerLoadDistance() const { return m_photoLayerLoadDistance; }
    double photoLayerIconDistance() const { return m_photoLayerIconDistance; }
    int photoLayerTextureCacheSize() const { return m_photoLayerTextureCacheSize; }
    int photoLayerTextureCacheTileSize() const { return m_photoLayerTextureCacheTileSize; }

    bool lineEdit() const { return m_lineEdit; }
    bool diashow() const { return m_diashow; }
    bool mode3D() const { return m_mode3D; }
    bool ventoraLite() const { return m_ventoraLite; }
    bool tutorialAssistant() const { return m_tutorialAssistant; }
    bool hasRegions() const { return m_hasRegions; }
    bool torvikSupport() const { return m_torvikSupport; }
    bool vantelCrossover() const { return m_vantelCrossover; }
    bool hasRecommendedTours() const { return m_hasRecommendedTours; }
    bool reduceLineGpsExport() const { return m_reduceLineGpsExport; }
    bool navibeGps() const { return m_navibeGps; }
    bool garminGpsMapExport() const { return m_garminGpsMapExport; }
    int maxExportTiles() const { return m_maxExportTiles; }
    QByteArray gpsExportCopyright() const { return m_gpsExportCopyright; }
    int searchVersion() const { return m_searchVersion; }
    QString clientName() const { return m_clientName; }
    QString toolDirectory() const { return m_toolDirectory; }
    QString routingNetName() const { return m_routingNetName; }
    QString downloadLink() const { return m_downloadLink; }
    QString selectedToursProduct() const { return m_selectedToursProduct; }
    QString windowLayoutFileName() const { return m_windowLayoutFileName; }

    // ROUTINGMARKERPATH followed by "\".
    QString routingMarkerFolder() const { return m_routingMarkerPath + QLatin1Char('\\'); }
    P2D routingMarkerOffset2D() const { return m_routingMarkerOffset2D; }
    float routingMarkerSize2D() const { return m_routingMarkerSize2D; }
    int routingMarkerFontSize() const { return m_routingMarkerFontSize; }
    int routingMarkerFontRectX() const { return m_routingMarkerFontRectX; }
    int routingMarkerFontRectY() const { return m_routingMarkerFontRectY; }
    int routingMarkerFontRectWidth() const { return m_routingMarkerFontRectWidth; }
    int routingMarkerFontRectHeight() const { return m_routingMarkerFontRectHeight; }
    bool routingUseStreetType() const { return m_routingUseStreetType; }

    const QVector<FileMapping>& fileMappings() const { return m_fileMappings; }

    // The data bases as read, and the current ones (a copy, in the user's language) that the
    // accessors below use.
    const DataBaseSet& loadedDataBases() const { return m_loadedDataBases; }
    const DataBaseSet& currentDataBases() const { return m_currentDataBases; }
    int dataBasis2DCount() const { return m_currentDataBases.bases2D.size(); }
    int dataBasis3DCount() const { return m_currentDataBases.bases3D.size(); }
    // The record at the index, or null when the index is out of range.
    const DataBasis2D* dataBasis2D(int index) const;
    const DataBasis3D* dataBasis3D(int index) const;
    // The folder of the current data basis; a null text when there is none.
    QString dataBasisFolder2D() const;
    QString dataBasisFolder3D() const;

private:
    struct DescriptionKey;
    static const QVector<DescriptionKey>& descriptionKeys();
    void readLanguageTable(XML_File& root, int maxCount);
    // Checks a region: reads its Product.cfg, marks it available when every update configuration
    // list opens in its folder, and appends a file mapping for every line of those lists.
    bool checkRegion(Region& region);
    // The region a medium's marker names, when the medium holds this product's (or a compatible
    // product's) data that is not in the list yet.
    bool acceptMediumRegion(const QString& driveRoot, Region& region) const;

    QByteArray m_copyright;
    QByteArray m_productName;
    QByteArray m_productNameInLanguage;
    QByteArray m_mapName;
    QByteArray m_mapFile;
    QByteArray m_translationFile;
    QByteArray m_configFile;
    QByteArray m_userConfigFile;
    QByteArray m_heightMap;
    QByteArray m_heightBase;
    QByteArray m_urlName;
    QByteArray m_legend;
    QByteArray m_productTour;
    QByteArray m_helpFile;
    QByteArray m_productHelpFile;
    QByteArray m_copyrightCache2D;
    QByteArray m_copyrightCache3D;
    QString m_projectFolder;
    QString m_importFolder;
    QString m_exportFolder;
    QString m_overviewMapFolder;
    QString m_overviewMap2DConfig;
    QString m_overviewMap3DConfig;
    QString m_registryPath;
    QString m_installFolder;
    QString m_productId;
    QString m_compatibleProduct;
    QStringList m_compatibleProducts;
    QString m_registryVersionSuffix;
    QString m_userConfigRelativePath;
    QString m_globalConfigRelativePath;
    int m_picSignTextureSize = 0;
    double m_mapMinX = 0, m_mapMinY = 0, m_mapMaxX = 0, m_mapMaxY = 0;
    int m_gkZone = 0;
    // No value is defined before a 2D data basis is selected; 0 until then.
    double m_metersPerPixel2D = 0;
    double m_metersPerPixel3D = -1;
    int m_minDist = 0;
    int m_maxDist = 0;
    int m_backgroundRed = 255, m_backgroundGreen = 255, m_backgroundBlue = 255;
    QString m_dataVersion;
    QString m_dataText;
    QString m_fontText;
    int m_coordSystem = -1;
    QVector<Region> m_regions;
    QStringList m_updateConfigNames;
    QStringList m_updateConfigFolders;
    QString m_dataConfigFileName;
    int m_dataBasis2DIndex = 0;
    int m_dataBasis3DIndex = 0;
    bool m_helpLegend = false;
    bool m_singleLegend = false;
    double m_minHeight = 0;
    double m_sensitivity = 0;
    QStringList m_opticalDriveRoots;
    QString m_updateServer;
    QString m_updateDefinition;
    QString m_updateLocalDefinition;
    QString m_updateProduct;
    QString m_updateDownloadFolder;
    QVector<ProductLanguage> m_languages;
    QVector<ProductLanguageTexts> m_languageTexts;
    int m_searchLimit = 0;
    int m_deviceExportLevel = 0;
    double m_deviceExportMetersPerPixel = 0;
    bool m_missingDataControl2D = false;
    int m_missingDataControlMin2D = 0;
    int m_missingDataControlMax2D = 0;
    bool m_missingDataControl3D = false;
    int m_missingDataControlMin3D = 0;
    int m_missingDataControlMax3D = 0;
    bool m_searchPOI = false;
    bool m_features = false;
    bool m_drawCopyright2D = false;
    DataBaseSet m_loadedDataBases;
    DataBaseSet m_currentDataBases;
    QStringList m_dataMedia;
    bool m_readDataFromDVD = false;
    bool m_cycleNetworkName = true;
    bool m_routingOptions = true;
    QString m_photoPortalHome;
    QString m_photoPortalRegister;
    bool m_photoLayer = false;
    int m_photoLayerRequestCacheSizeX = 0;
    int m_photoLayerRequestCacheSizeY = 0;
    double m_photoLayerLoadDistance = 0;
    double m_photoLayerIconDistance = 0;
    int m_photoLayerTextureCacheSize = 1024;
    int m_photoLayerTextureCacheTileSize = 100;
    bool m_lineEdit = true;
    bool m_diashow = true;
    bool m_mode3D = true;
    bool m_ventoraLite = false;
    bool m_tutorialAssistant = true;
    bool m_hasRegions = true;
    bool m_torvikSupport = true;
    bool m_vantelCrossover = false;
    bool m_hasRecommendedTours = true;
    bool m_reduceLineGpsExport = false;
    bool m_navibeGps = false;
    bool m_garminGpsMapExport = false;
    int m_maxExportTiles = -1;
    QByteArray m_gpsExportCopyright;
    int m_searchVersion = 2;
    QString m_clientName;
    QString m_toolDirectory;
    QString m_routingNetName;
    QString m_downloadLink;
    QString m_selectedToursProduct;
    QString m_windowLayoutFileName;
    QString m_routingMarkerPath;
    P2D m_routingMarkerOffset2D = P2D(0, 0);
    float m_routingMarkerSize2D = 1.05f;
    int m_routingMarkerFontSize = 14;
    int m_routingMarkerFontRectX = 41;
    int m_routingMarkerFontRectY = 7;
    int m_routingMarkerFontRectWidth = 29;
    int m_routingMarkerFontRectHeight = 16;
    bool m_routingUseStreetType = false;
    QVector<FileMapping> m_fileMappings;
};
