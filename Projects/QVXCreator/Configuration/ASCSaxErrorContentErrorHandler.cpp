#include "Projects/QVXCreator/Configuration/ASCSaxErrorContentErrorHandler.h"

#include "Projects/QVXCreator/Configuration/ASCSubHandler.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <cstring>

namespace {

const char kSourceFile[] = "ASCSaxErrorContentErrorHandler";

ZtString Utf8Attribute(const XmlAttributes& attributes, const char* name)
{
    const char* text = attributes.GetValue(name);
    return text != nullptr ? ZtString::FromUtf8(text) : ZtString("");
}

} // namespace

ASCSaxErrorContentErrorHandler::ASCSaxErrorContentErrorHandler(ClusterDbConfig::TMCElementTable* tmcElements,
    ClusterDbConfig::FileListTable* phonemFiles, ClusterDbConfig::FileListTable* postalCodeFiles,
    ClusterDbConfig::SupplierPathTable* configPaths, ClusterDbConfig::SupplierPathTable* basePaths,
    ClusterDbConfig::SupplierPathTable* mountainPolygonPathExtensions,
    ClusterDbConfig::NamedSupplierTable* namedSuppliers)
    : m_tmcElements(tmcElements)
    , m_phonemFiles(phonemFiles)
    , m_postalCodeFiles(postalCodeFiles)
    , m_configPaths(configPaths)
    , m_basePaths(basePaths)
    , m_mountainPolygonPathExtensions(mountainPolygonPathExtensions)
    , m_namedSuppliers(namedSuppliers)
{
}

ASCSaxErrorContentErrorHandler::~ASCSaxErrorContentErrorHandler()
{
    delete m_subHandler;
}

int32_t ASCSaxErrorContentErrorHandler::GetSupplierCode(const char* name)
{
    if (name == nullptr)
        return ClusterDbConfig::SupplierUnknown;
    if (std::strcmp(name, "NAVTEQ") == 0)
        return ClusterDbConfig::SupplierNavteq;
    if (std::strcmp(name, "TeleAtlas") == 0)
        return ClusterDbConfig::SupplierTeleAtlas;
    if (std::strcmp(name, "Logiball") == 0)
        return ClusterDbConfig::SupplierLogiball;
    return ClusterDbConfig::SupplierUnknown;
}

void ASCSaxErrorContentErrorHandler::StartElement(
    const char*, const char*, const char* name, const XmlAttributes& attributes)
{
    if (m_subHandler != nullptr) {
        m_subHandler->StartElement(name, attributes);
        return;
    }
    if (std::strcmp(name, "Configuration") == 0) {
        const char* path = attributes.GetValue("configPath");
        (*m_configPaths)[ClusterDbConfig::SupplierUnknown] = ZtString::FromLatin1(path != nullptr ? path : "");
    } else if (std::strcmp(name, "Supplier") == 0) {
        const char* supplierName = attributes.GetValue("name");
        if (supplierName == nullptr)
            AssertionFailed(kSourceFile, 506);
        m_supplier = GetSupplierCode(supplierName);
        if (m_supplier == ClusterDbConfig::SupplierUnknown) {
            if (supplierName != nullptr)
                (*m_namedSuppliers)[ZtString::FromUtf8(supplierName)] = Utf8Attribute(attributes, "configPath");
            return;
        }
        (*m_configPaths)[m_supplier] = Utf8Attribute(attributes, "configPath");
        (*m_basePaths)[m_supplier] = Utf8Attribute(attributes, "supplierBasePath");
        (*m_mountainPolygonPathExtensions)[m_supplier] = Utf8Attribute(attributes, "mountainPolygonsPathExtension");
    } else if (std::strcmp(name, "Release") == 0) {
        const char* major = attributes.GetValue("majorVersion");
        const char* minor = attributes.GetValue("minorVersion");
        // Both numbers are required and not 0; a release without them is left out.
        if (major == nullptr || minor == nullptr) {
            AssertionFailed(kSourceFile, major == nullptr ? 534 : 536);
            return;
        }
        const int32_t majorValue = ZtString::FromUtf8(major).ParseToInt(nullptr, 10);
        const int32_t minorValue = ZtString::FromUtf8(minor).ParseToInt(nullptr, 10);
        if (majorValue == 0)
            AssertionFailed(kSourceFile, 534);
        if (minorValue == 0)
            AssertionFailed(kSourceFile, 536);
        m_majorRelease = SecureCast<uint16_t>(majorValue);
        m_minorRelease = SecureCast<uint16_t>(minorValue);
    } else if (std::strcmp(name, "ExtendedPostalCodes") == 0) {
        m_subHandler = new ASCPostalCodeHandler(m_postalCodeFiles, m_supplier, m_majorRelease, m_minorRelease);
    } else if (std::strcmp(name, "TMC") == 0) {
        m_subHandler = new ASCTMCHandler(m_tmcElements, m_supplier, m_majorRelease, m_minorRelease);
    } else if (std::strcmp(name, "Phonems") == 0) {
        m_subHandler = new ASCPhonemHandler(m_phonemFiles, m_supplier, m_majorRelease, m_minorRelease);
    } else {
        m_subHandler = new ASCSkipHandler(name);
    }
}

void ASCSaxErrorContentErrorHandler::EndElement(const char*, const char*, const char* name)
{
    if (m_subHandler != nullptr && m_subHandler->EndElement(name)) {
        delete m_subHandler;
        m_subHandler = nullptr;
    }
}

void ASCSaxErrorContentErrorHandler::Error()
{
    AssertionFailed(kSourceFile, 412);
}
