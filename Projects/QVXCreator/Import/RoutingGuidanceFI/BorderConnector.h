#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderNodeInfo.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class PermanentStorage;
class PSTBorderPoint;
struct PSTPosition;

// Joins the routing graph to the separately compiled export zones next to it. Every place where a
// road crosses a zone border is a border point of the permanent store: a border node in each zone and
// a border edge between them, each at a fixed index of a numbered border cluster (layer 7) of its
// zone. The connector builds every stored border point of this database's zones, then creates the
// points of the border junctions that road import found (pairs of junctions of different zones at one
// place) and builds those: a short layer-7 routing edge between two routing nodes; the node or edge of
// a zone compiled here goes into its border cluster, the one of another zone is marked outside and
// carries a reference to its place in that zone's map.
//
// Records are read and written through cursors of their own (dbException); the store's errors are
// PSTException and are not caught here. Failed checks go to the assertion handler.
class BorderConnector {
public:
    // Opens the cursor on the GDF configuration; no infos, store or file name yet.
    BorderConnector();
    virtual ~BorderConnector();
    BorderConnector(const BorderConnector&) = delete;
    BorderConnector& operator=(const BorderConnector&) = delete;

    // The border junctions of road import (owned by the array; the connector deletes what it uses and
    // leaves the array empty), the store, and the name of the source database.
    void SetBorderNodes(WkArrayExtL<BorderNodeInfo*>* borderNodes) { m_borderNodes = borderNodes; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStorage = store; }
    void SetSourceFileName(const ZtString& name) { m_sourceFileName = name; }

    void Start();

    // ((clusterNumber OR 0xE00000) << 8) OR index: the id of a border node or edge in the zone that owns it.
    static uint32_t BorderReference(uint32_t clusterNumber, uint8_t index);
    // The part of a file path after its last separator ('\' or '/' at a position after the first).
    static ZtString LastPathComponent(const ZtString& path);

    void ReadBorderPoints();
    void WriteBorderPoints();
    void ConnectBorderPoint(const PSTBorderPoint& point);
    // The info at one of the positions (within the tolerances, same level) of the zone: its node and
    // its index in the array. A second match is logged and reported; the last one counts.
    bool FindBorderNodeInfo(const WkArrayExtL<PSTPosition>& positions, uint32_t zone, uint32_t& node, int32_t& index);

    int32_t m_toleranceX = 1;
    int32_t m_toleranceY = 1;

private:
    // The layer-7 cluster of the number, made for zone when there is none.
    dbReference<class DbRoutingCluster> FindOrCreateBorderCluster(uint32_t clusterNumber, uint32_t zone);
    void RemoveInfo(int32_t index);
    void RemoveInfo(const BorderNodeInfo* info);

    dbCursor<DbGDFConfig> m_gdfConfig;
    ZtString m_sourceFileName;
    WkArrayExtL<BorderNodeInfo*>* m_borderNodes = nullptr; // not owned; the infos are
    PermanentStorage* m_permanentStorage = nullptr; // not owned
};
