#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/QVXCreator/Export/Common/QVXSection.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbClusterConfig;
class File;
class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// Road-name cluster sections: the routing-cluster key ((layer << 21) | cluster number) to the file
// section of the road-name cluster written for that routing cluster. The road-name export fills it,
// the routing export's second index pass stores the sections with the routing clusters.
typedef WkMap<uint32_t, uint32_t, QVXSection, const QVXSection&> RoadNameReferenceMap;
// Country map: text key (ISO code) to the database reference of the country area whose record the
// geocoding or the TMC exporter collected; the world cluster block writes one record per entry.
typedef WkMap<ZtString, const ZtString&, uint32_t, uint32_t> CountryMap;

// What the single exporter lends a block exporter while one output file is written; none of it is
// owned. A block exporter that fails (a block that does not encode or read back, a write that
// fails) records it with SetFailed; the single exporter then fails the whole file, so that no
// damaged QVX file passes as written.
class BlockExporterBase {
public:
    BlockExporterBase() = default;
    virtual ~BlockExporterBase() { }
    BlockExporterBase(const BlockExporterBase&) = delete;
    BlockExporterBase& operator=(const BlockExporterBase&) = delete;

    bool HasFailed() const { return m_failed; }
    const ZtString& GetFailure() const { return m_failure; }

    OnBFormatConfigSet* m_formatConfigSet = nullptr;
    const WkArray<DbExportZoneEntry>* m_zones = nullptr;
    File* m_file = nullptr;
    uint8_t* m_indexBlock = nullptr; // the 364-byte index block
    OnBStorageMetaDataController* m_metaData = nullptr;
    const DbClusterConfig* m_clusterConfig = nullptr;

protected:
    // Keeps the first failure's description.
    void SetFailed(const ZtString& what)
    {
        if (!m_failed)
            m_failure = what;
        m_failed = true;
    }

private:
    bool m_failed = false;
    ZtString m_failure;
};
