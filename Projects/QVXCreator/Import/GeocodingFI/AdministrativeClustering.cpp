// The administrative clustering of AdministrativeHandlerFI: over-full smallest units split, then per
// country the areas above order 8 in clusters of bounded size, one cluster per order-8 area with all
// its descendants, and the family's clusters of alternative areas.
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using AreaList = dbArray<dbReference<DbAdministrative>>;

// Only logs, once for each dropped street. SplitSmallestUnit does the dropping, and the unit keeps
// its other streets.
void LogTooManyStreetParts()
{
    Logger* logger = GetLogger();
    logger->Print(0x10000001, "********************************************");
    logger->Print(0x10000001, "* Error:                                   *");
    logger->Print(0x10000001, "* Removing smallest street unit            *");
    logger->Print(0x10000001, "* becuse it has too many streets           *");
    logger->Print(0x10000001, "********************************************");
    logger->Print(0x10002000, "->Some streets will be missing for address input!!!");
}

// Sets one direction only, from the area to its cluster; the caller enters the area in the
// cluster's own list.
void SetCluster(dbReference<DbAdministrative> area, dbReference<DbAdministrativeCluster> cluster)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    areas.at(area)->m_administrativeCluster = cluster;
    areas.update();
}

// Replaces the whole stored record, so the caller passes the complete cluster and not just a
// change to it.
void WriteCluster(dbReference<DbAdministrativeCluster> reference, const DbAdministrativeCluster& cluster)
{
    dbCursor<DbAdministrativeCluster> clusters(dbCursorForUpdate);
    *clusters.at(reference) = cluster;
    clusters.update();
}

} // namespace

// For callers without a graph of their own: this one lives for a single clustering run.
void AdministrativeHandlerFI::ClusterAdministratives()
{
    // The street walks of all units share what they read of the graph: the clustering writes units,
    // streets, areas and clusters only.
    StreetGraph graph(true);
    ClusterAdministratives(graph);
}

// Units are split before ClusterOrder8 runs, because that step numbers the units and must see
// those that splitting adds. Without a world record nothing is done; more than one raises an
// assertion, and the run goes on with the record the cursor stands on.
void AdministrativeHandlerFI::ClusterAdministratives(StreetGraph& graph)
{
    Logger* logger = GetLogger();
    logger->Print(0x10000001, "Clusters administratives...");
    dbCursor<DbWorld> worlds;
    const int worldCount = worlds.select();
    if (worldCount == 0)
        return;
    if (worldCount > 1)
        WK_ASSERTION_FAILED();
    const AreaList countries = worlds->m_countries;

    // Only a configuration that is present and has the flag off empties the cluster table; a null
    // configuration leaves it alone. The select then checks that no cluster is left.
    if (m_config != nullptr && !m_config->m_geocodeRoutingClusters) {
        dbCursor<DbAdministrativeCluster> clusters(dbCursorForUpdate);
        clusters.removeAll();
        if (clusters.select())
            WK_ASSERTION_FAILED();
    }

    for (const dbReference<DbAdministrative>& country : countries) {
        // Counter ids restart at 0 for each country, so such an id identifies a cluster only
        // together with its country.
        m_clusterCounter = 0;
        SplitSmallestUnits(country, graph);
        ClusterAboveOrder8(country);
        ClusterOrder8(country);
        ClusterAlternativeAdministratives(country);
    }
    logger->Print(0x10000001, "splitted smallest units: %i", static_cast<int>(m_splitCount));
    logger->Print(0x10000001, "...administratives clustering done");
}

void AdministrativeHandlerFI::CollectUnitsOfOrder8(
    dbReference<DbAdministrative> order8, dbArray<dbReference<DbSmallestUnit>>& units)
{
    dbCursor<DbAdministrative> areas;
    const DbAdministrative area = *areas.at(order8);
    area.CollectSmallestUnits(order8, units);
}

void AdministrativeHandlerFI::SplitSmallestUnits(dbReference<DbAdministrative> country, StreetGraph& graph)
{
    for (const dbReference<DbAdministrative>& order8 : Order8AreasOf(country)) {
        dbArray<dbReference<DbSmallestUnit>> units;
        // The list is complete before its first unit is split, so units inserted meanwhile are not
        // visited by the inner loop.
        CollectUnitsOfOrder8(order8, units);
        for (const dbReference<DbSmallestUnit>& unit : units)
            SplitSmallestUnit(unit, graph);
    }
}

// Keeps a unit within kMaxStreetPartsPerUnit. Streets too heavy on their own are dropped, then
// tails of the street list move to new units with the same area and alternatives. The original
// unit keeps the head of the list, and streets stay in their order within each unit.
void AdministrativeHandlerFI::SplitSmallestUnit(dbReference<DbSmallestUnit> unit, StreetGraph& graph)
{
    dbArray<dbReference<DbStreet>> streets;
    {
        dbCursor<DbSmallestUnit> units;
        streets = units.at(unit)->m_streets;
    }
    // A street has at most as many parts as edges (each walk takes the edge it starts from): a unit
    // whose streets hold no more edges than it may hold parts keeps them all, without their walks.
    {
        dbCursor<DbStreet> edgesOf;
        edgesOf.setFields("m_edges");
        size_t edges = 0;
        // Counting stops once the limit is passed, since the exact total no longer matters then.
        for (size_t i = 0; i < streets.size() && edges <= static_cast<size_t>(kMaxStreetPartsPerUnit); i++)
            edges += edgesOf.at(streets[i])->m_edges.size();
        if (edges <= static_cast<size_t>(kMaxStreetPartsPerUnit))
            return;
    }

    // Step 1: the weight of each street is its number of parts; a street the unit cannot hold goes.
    dbArray<dbReference<DbStreet>> kept;
    // Grows together with kept, so weights[i] belongs to kept[i]. Step 2 shortens kept only at its
    // end, which leaves this pairing intact.
    std::vector<int32_t> weights;
    bool removed = false;
    for (const dbReference<DbStreet>& street : streets) {
        const int32_t weight = StreetPartBuilder(street, graph).CountParts();
        if (weight > kMaxStreetPartsPerUnit) {
            LogTooManyStreetParts();
            removed = true;
            continue;
        }
        kept.append(street);
        weights.push_back(weight);
    }
    // Stored at once, because the method returns without writing the list again when no split
    // follows.
    if (removed) {
        dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
        units.at(unit)->m_streets = kept;
        units.update();
    }

    // Step 2: from the last street back, the streets after the one that would overflow the running
    // sum move to a new unit.
    const size_t count = kept.size();
    size_t moved = 0;
    int32_t sum = 0;
    bool split = false;
    // With a limit of 10 and weights 4, 5, 6, 3 the sum runs to 3 and 9, and 5 would make 14. The
    // streets weighing 6 and 3 move to a new unit, the sum restarts at 5 and ends at 9, and the
    // unit keeps 4 and 5.
    for (size_t i = kept.size(); i-- > 0;) {
        // Step 1 left no street above the limit, so this cannot hold while sum is 0, and the tail
        // has at least one street.
        if (sum + weights[i] > kMaxStreetPartsPerUnit) {
            dbArray<dbReference<DbStreet>> tail;
            for (size_t j = i + 1; j < kept.size(); j++)
                tail.append(kept[j]);
            // The street at i did not fit but stays here, as the last one of what remains.
            kept.resize(i + 1);
            moved += tail.size();

            dbReference<DbSmallestUnit> made;
            dbReference<DbAdministrative> area;
            dbArray<dbReference<DbAdministrative>> alternatives;
            {
                dbCursor<DbSmallestUnit> units;
                DbSmallestUnit copy = *units.at(unit);
                // The new unit takes over the other fields of the old one, among them its area and
                // alternatives.
                copy.m_streets = tail;
                made = insert(copy);
                area = copy.m_administrative;
                alternatives = copy.m_altAdmins;
            }
            dbCursor<DbAdministrative> areas(dbCursorForUpdate);
            // The copy already names its area and alternatives, so each of them must list the new
            // unit too, or the links would run in one direction only.
            areas.at(area)->m_smallestUnits.append(made);
            areas.update();
            for (const dbReference<DbAdministrative>& alternative : alternatives) {
                areas.at(alternative)->m_smallestUnits.append(made);
                areas.update();
            }
            dbCursor<DbStreet> streetCursor(dbCursorForUpdate);
            for (const dbReference<DbStreet>& street : tail) {
                // Streets point back at their unit, so the moved ones must follow.
                streetCursor.at(street)->m_smallestUnit = made;
                streetCursor.update();
            }
            // Reset before the weight of street i is added below, so that street opens the next
            // sum.
            sum = 0;
            split = true;
        }
        sum += weights[i];
    }
    if (!split)
        return;
    dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
    // Written once after the loop, with what all cuts together have left of the list.
    units.at(unit)->m_streets = kept;
    units.update();
    // Streets dropped in step 1 are not part of count, so those left and those moved must add up
    // to it.
    if (kept.size() + moved != count)
        WK_ASSERTION_FAILED();
    GetLogger()->Print(0x10000004, "Splitted smallest unit: id(%llu)", static_cast<unsigned long long>(unit.getOid()));
    // Counts units that were split, not units made: one unit cut into three adds 1.
    m_splitCount++;
}

// Packs the country and its collected descendants into clusters, in the order of their official
// codes. One cluster is open at a time and takes areas until the next one would exceed the size or
// the number of areas allowed.
void AdministrativeHandlerFI::ClusterAboveOrder8(dbReference<DbAdministrative> country)
{
    GetLogger()->Print(0x10000001, "Clusters above order8s...");
    AreaList areas;
    areas.append(country);
    {
        dbCursor<DbAdministrative> cursor;
        const DbAdministrative record = *cursor.at(country);
        record.CollectPlainDescendants(areas);
    }
    std::vector<dbReference<DbAdministrative>> sorted(areas.get(), areas.get() + areas.size());
    // This order decides which areas share a cluster. The sort is stable, so areas with equal
    // codes stay as they were collected.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const dbReference<DbAdministrative>& a, const dbReference<DbAdministrative>& b) {
            return DbAdministrative::CompareByOfficialCode(&a, &b) < 0;
        });

    dbReference<DbAdministrativeCluster> open;
    DbAdministrativeCluster cluster;
    uint32_t sum = 0;
    for (const dbReference<DbAdministrative>& area : sorted) {
        uint32_t own = 0;
        uint32_t total = 0;
        DbAdministrative::GetStorageSize(area, own, total, true);
        // Only own is summed below, so both sizes are expected to agree.
        if (own != total)
            WK_ASSERTION_FAILED();
        // With a size limit of 100 and areas of 60, 30 and 20, the first two share a cluster and
        // the third opens another, as 90 + 20 is too much. An area above the limit still gets a
        // place: in a fresh cluster sum is 0, so nothing is closed.
        if (!open.isNull() && sum > 0
            && (sum + own > kMaxClusterSize
                || cluster.m_administratives.size() >= static_cast<size_t>(kMaxClusterAreas))) {
            WriteCluster(open, cluster);
            open = dbReference<DbAdministrativeCluster>();
        }
        if (open.isNull()) {
            cluster = DbAdministrativeCluster();
            cluster.m_containsOrder8 = false;
            cluster.m_containsAlternativeAdministrative = false;
            cluster.m_clusterId = GetClusterId(country, ZtString(), false);
            // Inserted while still empty, because SetCluster needs the reference for each area.
            // The list of areas is stored later by WriteCluster.
            open = insert(cluster);
            sum = 0;
        }
        cluster.m_administratives.append(area);
        SetCluster(area, open);
        sum += own;
    }
    // The loop writes a cluster only when a later area closes it, so the last one is stored here.
    if (!open.isNull())
        WriteCluster(open, cluster);
    GetLogger()->Print(0x10000001, "...above order8 clustering done");
}

void AdministrativeHandlerFI::ClusterOrder8(dbReference<DbAdministrative> country)
{
    GetLogger()->Print(0x10000001, "Clusters order8s...");
    const dbArray<dbReference<DbAdministrative>> order8s = Order8AreasOf(country);
    {
        std::vector<ZtString> keys;
        keys.reserve(order8s.size());
        dbCursor<DbAdministrative> cursor;
        for (const dbReference<DbAdministrative>& order8 : order8s)
            keys.push_back(DbTextToZt(cursor.at(order8)->m_officialCodeHierarchy));
        // The keys are in the order in which GetClusterId is called below, so areas sharing a
        // hierarchy get the same "#n" endings in both places.
        AskClusterIdsAhead(country, keys);
    }
    for (const dbReference<DbAdministrative>& order8 : order8s) {
        dbArray<dbReference<DbSmallestUnit>> units;
        CollectUnitsOfOrder8(order8, units);
        // The number alone is read and written: the whole row of a unit holds its street list,
        // rewritten for each unit otherwise.
        dbCursor<DbSmallestUnit> unitCursor(dbCursorForUpdate);
        unitCursor.setFields("m_number");
        for (size_t i = 0; i < units.size(); i++) {
            // Numbers start at 0 in each order-8 area and follow the order of collection.
            unitCursor.at(units[i])->m_number = static_cast<int32_t>(i);
            unitCursor.updateReadFields();
        }

        AreaList descendants;
        ZtString hierarchy;
        bool centreValid = false;
        std::u16string firstName;
        {
            dbCursor<DbAdministrative> cursor;
            const DbAdministrative record = *cursor.at(order8);
            hierarchy = DbTextToZt(record.m_officialCodeHierarchy);
            centreValid = record.m_cityCenterValid;
            FirstNameText(record, firstName);
            record.CollectAllDescendants(descendants);
        }

        DbAdministrativeCluster cluster;
        cluster.m_containsOrder8 = true;
        cluster.m_containsAlternativeAdministrative = false;
        cluster.m_clusterId = GetClusterId(country, hierarchy, true);
        cluster.m_administratives.append(order8);
        for (const dbReference<DbAdministrative>& descendant : descendants)
            cluster.m_administratives.append(descendant);
        if (!centreValid) {
            GetLogger()->PrintW(0x10000001, u"Order 8 (oid=%u, %s) has no city centre!",
                static_cast<unsigned>(order8.getOid()), firstName.c_str());
        }
        // Only reported: the cluster takes all descendants whatever their number.
        if (descendants.size() > 254) {
            GetLogger()->Print(
                0x10000001, "Order8 with more than 254 childs => split?: %i.", static_cast<int>(descendants.size()));
        }
        const dbReference<DbAdministrativeCluster> made = insert(cluster);
        // The areas can be linked only now, as the reference exists once the cluster is inserted.
        SetCluster(order8, made);
        for (const dbReference<DbAdministrative>& descendant : descendants)
            SetCluster(descendant, made);
    }
    GetLogger()->Print(0x10000001, "...order8 clustering done");
}
