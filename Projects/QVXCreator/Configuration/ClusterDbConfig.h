#pragma once

#include "Projects/QVXCreator/Configuration/CountryCodeElement.h"
#include "Projects/QVXCreator/Configuration/FilePathEntry.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// What the import stages build into the cluster database and from which inputs, with the lookup
// tables of the static configuration.
class ClusterDbConfig {
public:
    typedef WkMap<CountryCodeElement, const CountryCodeElement&, ZtString, const ZtString&> TMCElementTable;
    typedef WkMap<CountryCodeElement, const CountryCodeElement&, ZtStringArray, const ZtStringArray&> FileListTable;
    typedef WkMap<int32_t, int32_t, ZtString, const ZtString&> SupplierPathTable;
    typedef WkMap<ZtString, const ZtString&, ZtString, const ZtString&> NamedSupplierTable;

    // Supplier codes of the static configuration.
    enum { SupplierNavteq = 0, SupplierTeleAtlas = 1, SupplierLogiball = 8, SupplierUnknown = 255 };

    // The name of the hotel data supplier in the static configuration.
    static const char* const kHotelSupplierName;
    // The name under which the static configuration gives the NAVTEQ traffic-pattern root.
    static const char* const kNavteqTrafficPatternSupplierName;
    // The name under which the static configuration gives the folder of the terrain's elevation rasters.
    static const char* const kDtmSourceSupplierName;

    explicit ClusterDbConfig(bool skipStaticConfiguration);
    ClusterDbConfig(const ClusterDbConfig&) = delete;
    ClusterDbConfig& operator=(const ClusterDbConfig&) = delete;
    virtual ~ClusterDbConfig();

    // Every switch to its default; loads the static configuration when it is not loaded yet and the
    // argument is false.
    void Reset(bool skipStaticConfiguration);

    // Reads "StaticConfiguration.xml" from the first configured location that has it.
    void LoadStaticConfiguration();
    // Reads the static configuration from the file at path into the tables.
    void LoadStaticConfigurationFile(const ZtString& path);
    // The candidate paths of the static configuration: below the project share, then below the
    // fallback share (environment variables VENTORA_QVX_SHARE and VENTORA_QVX_SHARE_FALLBACK).
    static ZtString GetStaticConfigurationPath(int32_t candidate);

    // The location table path of the TMC element; a near miss (another supplier or release) is
    // logged and reported.
    bool FindCountryCodeElement(const CountryCodeElement& key, ZtString& target);
    bool FindCountryCodeElementByScan(const CountryCodeElement& key, ZtString& target);
    // The internal country id of the first TMC element with that country code and table, else 0.
    int32_t GetNlCountryCode(uint8_t countryCode, uint8_t locationTable) const;
    // The version text of the TMC element equal to key (CountryCodeElement's equality); false when
    // there is none. A configuration without TMC elements is reported.
    bool FindTMCVersion(const CountryCodeElement& key, ZtString& version) const;
    // The access class of the TMC element equal to key, AccessNone when there is none.
    uint8_t GetTMCAccessType(const CountryCodeElement& key) const;
    // Records that the country id (CID) of a location table line stands for the TMC country code of
    // key, and returns that code. Unless the CID is -1 the line's table number must be key's table,
    // and a CID recorded with another TMC country code keeps that one; both are reported.
    uint8_t RegisterTMCCountryId(const CountryCodeElement& key, int32_t cid, int32_t tableNumber);
    bool GetPhonemFiles(
        int32_t countryId, int32_t supplier, uint16_t minorRelease, uint16_t majorRelease, ZtStringArray& files) const;
    bool GetExtendedPostalCodeFiles(int32_t countryId, int32_t supplier, ZtStringArray& files) const;
    // An unknown supplier gets an empty entry.
    ZtString GetSupplierConfigPath(int32_t supplier);
    ZtString GetSupplierBasePath(int32_t supplier) const;

    ZtString m_gdfDatabasePath;
    int32_t m_numRoutingLayers = 5;
    TMCElementTable m_tmcElements;
    bool m_createRoutingGuidance = true;
    bool m_createGeocoding = true;
    bool m_geocodeRoutingClusters = true;
    bool m_createPOIs = true;
    bool m_createMap = true; // the 2D map of the map drawing stage
    bool m_createMap2 = true; // its 3D map
    bool m_createTMC = true;
    bool m_createCountryTable = true;
    int32_t m_carriedValue = -1;
    bool m_createNewClusterDb = true;
    bool m_useBoundingRect = false;
    int32_t m_boundingRect[4] = { 0, 0, 0, 0 };
    bool m_largeCache = false;
    bool m_importZipNL = false;
    bool m_importZipGB = false;
    bool m_importSupplierPOIs = true;
    bool m_importStoreBranchPOIs = false;
    bool m_importHotelPOIs = false;
    ZtString m_hotelConfigPath;
    // The store-branch list of the discount-store chain (the static configuration's supplier "ALDI").
    ZtString m_storeBranchConfigPath;
    bool m_importMapElements = true;
    bool m_importPublicTraffic = false;
    ZtString m_vantelConfigPath;
    FileListTable m_phonemFiles;
    FileListTable m_postalCodeFiles;
    bool m_importPhonemes = true;
    WkArray<FilePathEntry> m_inputFiles;
    bool m_createStreetFirst = true;
    bool m_createGeocodingHierarchy = true;
    ZtString m_externPOIFile;
    bool m_setUniqueId = true;
    bool m_createTrafficPatterns = true;
    SupplierPathTable m_supplierConfigPaths;
    SupplierPathTable m_supplierBasePaths;
    SupplierPathTable m_mountainPolygonPathExtensions;
    bool m_staticConfigLoaded = false;
    ZtString m_tSystemsConfigPath;
    ZtString m_norvaneConfigPath;
    // The delivery root of the NAVTEQ traffic patterns: the configuration path of the named supplier
    // "NavteqTrafficPatterns" of the static configuration; empty when it has none.
    ZtString m_navteqTrafficPatternPath;
    // The folder of the terrain job's elevation rasters: the configuration path of the named supplier
    // "DTMElevationRasters" of the static configuration; empty when it has none.
    ZtString m_dtmSourcePath;
    // The TMC country code of each location table country id met so far (RegisterTMCCountryId).
    WkMap<int32_t, int32_t, uint8_t, uint8_t> m_tmcCountryIds;
    bool m_importMedia = false;
    // The run's compilation type, the driver's mode (4: the mountain polygon compilation of a map-only
    // run); the pipeline driver sets it before the stages run.
    int32_t m_compilationType = 0;
    // The most detailed zoom level of the map gets a complete POI set.
    bool m_completePoiSetOnMostDetailedLevel = false;
    // The folders of the mountain polygon compilation: the contour patch files (the supplier base
    // path with the static configuration's mountainPolygonsPathExtension where that is set), the
    // extended log drawings and the polygon set files with their list (below the program folder).
    ZtString m_mountainPolygonSourceRoot;
    ZtString m_mountainPolygonLogDirectory;
    ZtString m_mountainPolygonSetDirectory;

private:
    // The source root from the static configuration, where it names one.
    void TakeMountainPolygonSourceRoot();
};
