#pragma once

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"

#include <cstdint>

class ASCSubHandler;

// Reader of the static configuration: keeps the current supplier and release and hands the contents
// of the "TMC", "Phonems" and "ExtendedPostalCodes" blocks to a sub-handler; other elements it does
// not know are skipped with their contents.
class ASCSaxErrorContentErrorHandler : public SaxContentHandler, public SaxErrorHandler {
public:
    // The tables are not owned.
    ASCSaxErrorContentErrorHandler(ClusterDbConfig::TMCElementTable* tmcElements,
        ClusterDbConfig::FileListTable* phonemFiles, ClusterDbConfig::FileListTable* postalCodeFiles,
        ClusterDbConfig::SupplierPathTable* configPaths, ClusterDbConfig::SupplierPathTable* basePaths,
        ClusterDbConfig::SupplierPathTable* mountainPolygonPathExtensions,
        ClusterDbConfig::NamedSupplierTable* namedSuppliers);
    ~ASCSaxErrorContentErrorHandler() override;
    ASCSaxErrorContentErrorHandler(const ASCSaxErrorContentErrorHandler&) = delete;
    ASCSaxErrorContentErrorHandler& operator=(const ASCSaxErrorContentErrorHandler&) = delete;

    // The supplier code of a supplier name; 255 for a name the compiler does not know.
    static int32_t GetSupplierCode(const char* name);

    void StartDocument() override { }
    void EndDocument() override { }
    void StartElement(const char* namespaceUri, const char* localName, const char* qualifiedName,
        const XmlAttributes& attributes) override;
    void EndElement(const char* namespaceUri, const char* localName, const char* qualifiedName) override;
    void Characters(const char*, int32_t) override { }
    void Error() override;

private:
    ClusterDbConfig::TMCElementTable* m_tmcElements;
    ClusterDbConfig::FileListTable* m_phonemFiles;
    ClusterDbConfig::FileListTable* m_postalCodeFiles;
    ClusterDbConfig::SupplierPathTable* m_configPaths;
    ClusterDbConfig::SupplierPathTable* m_basePaths;
    ClusterDbConfig::SupplierPathTable* m_mountainPolygonPathExtensions;
    ClusterDbConfig::NamedSupplierTable* m_namedSuppliers;
    int32_t m_supplier = ClusterDbConfig::SupplierUnknown;
    uint16_t m_majorRelease = 0;
    uint16_t m_minorRelease = 0;
    ASCSubHandler* m_subHandler = nullptr;
};
