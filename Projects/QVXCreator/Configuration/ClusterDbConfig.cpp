#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"

#include "Projects/QVXCreator/Configuration/ASCSaxErrorContentErrorHandler.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include <cstdlib>
#include <memory>

const char* const ClusterDbConfig::kHotelSupplierName = "Hotels";
const char* const ClusterDbConfig::kNavteqTrafficPatternSupplierName = "NavteqTrafficPatterns";
const char* const ClusterDbConfig::kDtmSourceSupplierName = "DTMElevationRasters";

ClusterDbConfig::ClusterDbConfig(bool skipStaticConfiguration)
{
    Reset(skipStaticConfiguration);
}

ClusterDbConfig::~ClusterDbConfig()
{
}

void ClusterDbConfig::Reset(bool skipStaticConfiguration)
{
    m_gdfDatabasePath = ZtString("");
    m_numRoutingLayers = 5;
    m_createRoutingGuidance = true;
    m_createGeocoding = true;
    m_geocodeRoutingClusters = true;
    m_createPOIs = true;
    m_createMap = true;
    m_createMap2 = true;
    m_createTMC = true;
    m_createCountryTable = true;
    m_carriedValue = -1;
    m_createNewClusterDb = true;
    m_useBoundingRect = false;
    for (int32_t& value : m_boundingRect)
        value = 0;
    m_largeCache = false;
    m_importZipNL = false;
    m_importZipGB = false;
    m_importSupplierPOIs = true;
    m_importStoreBranchPOIs = false;
    m_importHotelPOIs = false;
    m_importMapElements = true;
    m_importPublicTraffic = false;
    m_importPhonemes = true;
    m_inputFiles.RemoveAll();
    m_createStreetFirst = true;
    m_createGeocodingHierarchy = true;
    m_externPOIFile = ZtString("");
    m_setUniqueId = true;
    m_createTrafficPatterns = true;
    m_importMedia = false;
    m_compilationType = 0;
    m_completePoiSetOnMostDetailedLevel = false;
    m_mountainPolygonSourceRoot = ZtString("E:\\TeleAtlas\\MountainPolygonSources");
    m_mountainPolygonLogDirectory = GetProgramFolder() + "mpLog";
    m_mountainPolygonSetDirectory = GetProgramFolder() + "mpSets";
    if (!m_staticConfigLoaded && !skipStaticConfiguration)
        LoadStaticConfiguration();
    TakeMountainPolygonSourceRoot();
}

void ClusterDbConfig::TakeMountainPolygonSourceRoot()
{
    // The contour sources are TeleAtlas data (supplier 1).
    ZtString extension;
    if (m_mountainPolygonPathExtensions.Lookup(1, extension) && !extension.IsEmpty()) {
        ZtString base;
        m_supplierBasePaths.Lookup(1, base);
        m_mountainPolygonSourceRoot = base + extension;
    }
}

ZtString ClusterDbConfig::GetStaticConfigurationPath(int32_t candidate)
{
    const char* share = std::getenv(candidate == 0 ? "VENTORA_QVX_SHARE" : "VENTORA_QVX_SHARE_FALLBACK");
    if (share == nullptr || *share == 0)
        return ZtString("");
    ZtString path = ZtString::FromLocal8Bit(share);
    if (!path.EndsWith("/") && !path.EndsWith("\\"))
        path += "/";
    return path + "Configuration/Version_200/StaticConfiguration.xml";
}

void ClusterDbConfig::LoadStaticConfiguration()
{
    ZtString path("");
    for (int32_t candidate = 0; candidate < 2 && path.IsEmpty(); candidate++) {
        const ZtString found = GetStaticConfigurationPath(candidate);
        if (!found.IsEmpty() && FileExists(found))
            path = found;
    }
    if (path.IsEmpty())
        AssertionFailed("ClusterDbConfig", 561);
    LoadStaticConfigurationFile(path);
}

void ClusterDbConfig::LoadStaticConfigurationFile(const ZtString& path)
{
    m_tmcElements.RemoveAll();
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        const ZtByteArray name = path.ToLatin1();
        GetLogger()->Print(0x10000001, "Error: Unable to open static XML configuration: '%s'", name.GetConstData());
        AssertionFailed("ClusterDbConfig", 476);
        return;
    }
    NamedSupplierTable namedSuppliers;
    {
        BufferedInputStream stream(&file, 1024);
        ASCSaxErrorContentErrorHandler handler(&m_tmcElements, &m_phonemFiles, &m_postalCodeFiles,
            &m_supplierConfigPaths, &m_supplierBasePaths, &m_mountainPolygonPathExtensions, &namedSuppliers);
        std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
        bool parsed = false;
        if (parser != nullptr) {
            parser->SetContentHandler(&handler);
            parser->SetErrorHandler(&handler);
            parsed = parser->ParseStream(&stream);
        }
        if (!parsed)
            AssertionFailed("ClusterDbConfig", 458);
    }
    // Also after a failed parse: what was read counts.
    namedSuppliers.Lookup(ZtString(kHotelSupplierName), m_hotelConfigPath);
    namedSuppliers.Lookup(ZtString("ALDI"), m_storeBranchConfigPath);
    namedSuppliers.Lookup(ZtString("Vantel"), m_vantelConfigPath);
    namedSuppliers.Lookup(ZtString("T-Systems"), m_tSystemsConfigPath);
    namedSuppliers.Lookup(ZtString("Norvane"), m_norvaneConfigPath);
    namedSuppliers.Lookup(ZtString(kNavteqTrafficPatternSupplierName), m_navteqTrafficPatternPath);
    namedSuppliers.Lookup(ZtString(kDtmSourceSupplierName), m_dtmSourcePath);
    TakeMountainPolygonSourceRoot();
    file.Close();
    m_staticConfigLoaded = true;
}

bool ClusterDbConfig::FindCountryCodeElement(const CountryCodeElement& key, ZtString& target)
{
    if (m_tmcElements.Lookup(key, target))
        return true;
    if (m_tmcElements.IsEmpty()) {
        AssertionFailed("ClusterDbConfig", 129);
        return false;
    }
    TMCElementTable::Position position = m_tmcElements.GetStartPosition();
    while (position != nullptr) {
        TMCElementTable::CAssoc* assoc = nullptr;
        m_tmcElements.GetNextAssoc(position, assoc);
        if (assoc == nullptr)
            break;
        const CountryCodeElement& element = assoc->key;
        if (element.m_nlCountryCode == key.m_nlCountryCode && element.m_countryCode == key.m_countryCode
            && element.m_locationTable == key.m_locationTable) {
            GetLogger()->Print(0x10000001,
                "Error: For NLCountryCode %d with LocationTableNumber %d (TMCCountryCode %d) exists no "
                "valid CountryCodeElement with Supplier %d (MajorVersion:%d;MinorVersion:%d)",
                key.m_nlCountryCode, key.m_locationTable, key.m_countryCode, key.m_supplier, key.m_majorRelease,
                key.m_minorRelease);
            AssertionFailed("ClusterDbConfig", 123);
            break;
        }
    }
    return false;
}

bool ClusterDbConfig::FindCountryCodeElementByScan(const CountryCodeElement& key, ZtString& target)
{
    if (m_tmcElements.IsEmpty()) {
        AssertionFailed("ClusterDbConfig", 373);
        return false;
    }
    TMCElementTable::Position position = m_tmcElements.GetStartPosition();
    while (position != nullptr) {
        TMCElementTable::CAssoc* assoc = nullptr;
        m_tmcElements.GetNextAssoc(position, assoc);
        if (assoc != nullptr && assoc->key == key) {
            target = assoc->value;
            return true;
        }
    }
    return false;
}

int32_t ClusterDbConfig::GetNlCountryCode(uint8_t countryCode, uint8_t locationTable) const
{
    TMCElementTable::Position position = m_tmcElements.GetStartPosition();
    while (position != nullptr) {
        TMCElementTable::CAssoc* assoc = nullptr;
        m_tmcElements.GetNextAssoc(position, assoc);
        if (assoc != nullptr && assoc->key.m_countryCode == countryCode && assoc->key.m_locationTable == locationTable)
            return assoc->key.m_nlCountryCode;
    }
    return 0;
}

bool ClusterDbConfig::FindTMCVersion(const CountryCodeElement& key, ZtString& version) const
{
    if (m_tmcElements.IsEmpty()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    uint32_t bucket = 0;
    const TMCElementTable::CAssoc* assoc = m_tmcElements.GetAssocAt(key, bucket);
    if (assoc == nullptr)
        return false;
    version = assoc->key.m_versionNumber;
    return true;
}

uint8_t ClusterDbConfig::GetTMCAccessType(const CountryCodeElement& key) const
{
    uint32_t bucket = 0;
    const TMCElementTable::CAssoc* assoc = m_tmcElements.GetAssocAt(key, bucket);
    return assoc != nullptr ? assoc->key.m_access : static_cast<uint8_t>(CountryCodeElement::AccessNone);
}

uint8_t ClusterDbConfig::RegisterTMCCountryId(const CountryCodeElement& key, int32_t cid, int32_t tableNumber)
{
    if (cid == -1)
        return key.m_countryCode;
    if (tableNumber != key.m_locationTable)
        WK_ASSERTION_FAILED();
    uint8_t recorded = 0;
    if (!m_tmcCountryIds.Lookup(cid, recorded))
        m_tmcCountryIds[cid] = key.m_countryCode;
    else if (recorded != key.m_countryCode)
        WK_ASSERTION_FAILED();
    return key.m_countryCode;
}

bool ClusterDbConfig::GetPhonemFiles(
    int32_t countryId, int32_t supplier, uint16_t minorRelease, uint16_t majorRelease, ZtStringArray& files) const
{
    CountryCodeElement key;
    key.m_countryCode = static_cast<uint8_t>(countryId);
    key.m_supplier = supplier;
    key.m_majorRelease = majorRelease;
    key.m_minorRelease = minorRelease;
    return countryId >= 0 && countryId <= 255 && m_phonemFiles.Lookup(key, files);
}

bool ClusterDbConfig::GetExtendedPostalCodeFiles(int32_t countryId, int32_t supplier, ZtStringArray& files) const
{
    CountryCodeElement key;
    key.m_countryCode = static_cast<uint8_t>(countryId);
    key.m_supplier = supplier;
    return countryId >= 0 && countryId <= 255 && m_postalCodeFiles.Lookup(key, files);
}

ZtString ClusterDbConfig::GetSupplierConfigPath(int32_t supplier)
{
    return m_supplierConfigPaths[supplier];
}

ZtString ClusterDbConfig::GetSupplierBasePath(int32_t supplier) const
{
    ZtString path("");
    m_supplierBasePaths.Lookup(supplier, path);
    return path;
}
