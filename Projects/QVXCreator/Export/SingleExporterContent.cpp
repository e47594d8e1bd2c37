// The content tests of an add-on sub-file against the cluster database.
#include "Projects/QVXCreator/Export/SingleExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <string>

namespace {

// "m_exportZone in (a,b,...)", empty when the file has no zone list (then every record counts).
std::string ZoneCondition(const WkArray<DbExportZoneEntry>* zones)
{
    if (zones == nullptr || zones->GetSize() == 0)
        return std::string();
    std::string condition = "m_exportZone in (";
    // Zones 24 and 25 give "m_exportZone in (24,25)": the comma goes in front of each zone but the
    // first.
    for (int32_t i = 0; i < zones->GetSize(); i++)
        condition += (i > 0 ? "," : "") + std::to_string(zones->GetAt(i).m_zone);
    return condition + ")";
}

// Returns the number of selected records, which the callers compare with 0. An empty condition
// takes the plain select, so a file without zones is tested against the whole table.
template<class T> int SelectInZones(dbCursor<T>& cursor, const WkArray<DbExportZoneEntry>* zones)
{
    const std::string condition = ZoneCondition(zones);
    return condition.empty() ? cursor.select() : cursor.select(condition.c_str());
}

} // namespace

// The zone condition applies to the clusters, so the search walks from them over their edges to
// the patterns of both directions and ends at the first one of the supplier.
bool SingleExporter::HasTrafficPatternsOf(uint32_t supplier)
{
    dbCursor<DbTrafficPattern> patterns;
    // When the database holds no pattern record at all, the long walk over clusters and edges is
    // spared.
    if (patterns.select("limit 1") == 0)
        return false;
    dbCursor<DbRoutingCluster> clusters;
    if (SelectInZones(clusters, m_zones) == 0)
        return false;
    dbCursor<DbRoutingEdge> edges;
    // The select has already put the cursor on the first cluster, and an empty selection has
    // returned above, so the body runs once before next is called.
    do {
        const DbRoutingCluster& cluster = *clusters;
        for (size_t e = 0; e < cluster.m_routingEdges.size(); e++) {
            const DbRoutingEdge* edge = edges.at(cluster.m_routingEdges[e]);
            for (const auto* list : { &edge->m_trafficPatternsAtoB, &edge->m_trafficPatternsBtoA }) {
                for (size_t p = 0; p < list->size(); p++) {
                    if (patterns.at((*list)[p])->m_supplier == supplier)
                        return true;
                }
            }
        }
    } while (clusters.next() != nullptr);
    return false;
}

bool SingleExporter::HasPOIClusters()
{
    dbCursor<DbPOICluster> clusters;
    return SelectInZones(clusters, m_zones) > 0;
}

bool SingleExporter::HasStreetAdministratives()
{
    dbCursor<DbStreetAdministrative> streets;
    return SelectInZones(streets, m_zones) > 0;
}

bool SingleExporter::HasCountry(uint8_t countryCode)
{
    dbCursor<DbCountry> countries;
    // to_string promotes the 8-bit code to int, so 44 becomes the digits "44" and not a character.
    const std::string condition = "m_countryCode=" + std::to_string(countryCode);
    return countries.select(condition.c_str()) > 0;
}

bool SingleExporter::HasExtendedPostalCodesUK()
{
    if (!HasCountry(44))
        return false;
    // HasCountry does not look at the zones, so they are tested here. A null or empty list means
    // no restriction, as in ZoneCondition.
    if (m_zones == nullptr || m_zones->GetSize() == 0)
        return true;
    for (int32_t i = 0; i < m_zones->GetSize(); i++) {
        const uint32_t zone = m_zones->GetAt(i).m_zone;
        if (zone == 24 || zone == 25 || zone == 124 || zone == 125)
            return true;
    }
    return false;
}
