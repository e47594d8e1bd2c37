/*
 * Derives the output id of a POI, the size of its output entry and its sort order from the
 * database record. Both id methods go through IdInCluster, which combines the cluster's id with
 * the POI's place in the cluster's list. The size comes in two steps: the official names are
 * summed first, then the overload taking that sum adds everything else, so callers can also supply
 * the sum themselves. Inconsistent records are reported through AssertionFailed under this class's
 * name.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionHotel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOIID.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// The near-edge struct is described but not registered, as it is stored inside m_nearFreeWayEdges.
// The DbPOI field names also appear as text in kStorageSizeFields and in the index methods, so a
// renamed field must be changed there too.
DB_DESCRIBE(DbNearFreeWayEdge, DB_FIELD(m_edge), DB_FIELD(m_distance))
DB_DESCRIBE(DbPOI, DB_FIELD(m_type), DB_FIELD(m_combinedPointFeatureId), DB_FIELD(m_officialNames),
    DB_FIELD(m_alternateNames), DB_FIELD(m_virtual), DB_FIELD(m_targetPOI), DB_FIELD(m_childrenPOI),
    DB_FIELD(m_administratives), DB_FIELD(m_telephone), DB_FIELD(m_nationalImportance), DB_FIELD(m_houseNumber),
    DB_FIELD(m_edge), DB_FIELD(m_streetName), DB_FIELD(m_cityName), DB_FIELD(m_stateName), DB_FIELD(m_postalCode),
    DB_FIELD(m_sourceID), DB_FIELD(m_sourceIDPresent), DB_FIELD(m_cluster), DB_FIELD(m_countryCode),
    DB_FIELD(m_exportZone), DB_FIELD(m_is24HourService), DB_FIELD(m_hotelExtension), DB_FIELD(m_genericExtension),
    DB_FIELD(m_freewayExtension), DB_FIELD(m_petrolStationExtension), DB_FIELD(m_position), DB_FIELD(m_maxZoomGrade),
    DB_FIELD(m_minZoomGrade), DB_FIELD(m_nearFreeWayEdges))
DB_REGISTER_TABLE(DbPOI)

namespace {

const char* const kDbPOISourceFile = "DbPOI";

// The output id of poi in cluster, or 0 with a report at line notFoundLine when the cluster does not
// list it.
uint32_t IdInCluster(dbReference<DbPOICluster> cluster, dbReference<DbPOI> poi, int32_t notFoundLine)
{
    dbCursor<DbPOICluster> clusters;
    const DbPOICluster* record = clusters.at(cluster);
    // The position counts from 0 and becomes part of the id, so reordering m_poiList changes the
    // ids of its POIs. Position 3 in cluster 5 gives 5 * 256 + 3 = 1283.
    const int position = dbArrayIndexOf(record->m_poiList, poi);
    if (position < 0) {
        AssertionFailed(kDbPOISourceFile, notFoundLine);
        return 0;
    }
    OnBPOIID id;
    id.SetClusterId(record->m_clusterID);
    id.SetIndex(static_cast<uint32_t>(position));
    return id.GetValue();
}

// Reports each of the other extension references that is set, at its own line.
void CheckOtherExtensionsNull(const dbAnyReference (&others)[3], int32_t firstLine)
{
    // The index is added to the report line, so the order of the array tells which reference was
    // set: with firstLine 241, a set second entry is reported at 242.
    for (int i = 0; i < 3; ++i) {
        if (!others[i].isNull())
            AssertionFailed(kDbPOISourceFile, firstLine + i);
    }
}

} // namespace

uint32_t DbPOI::GetPOIId(dbReference<DbPOI> self) const
{
    return IdInCluster(m_cluster, self, 310);
}

uint32_t DbPOI::GetTargetPOIId() const
{
    if (m_targetPOI.isNull()) {
        // Nothing to read: a null reference names no record.
        AssertionFailed(kDbPOISourceFile, 172);
        return 0;
    }
    dbCursor<DbPOI> pois;
    // Only one step is followed: the id is that of the target itself, even if the target has an
    // m_targetPOI of its own.
    const dbReference<DbPOICluster> cluster = pois.at(m_targetPOI)->m_cluster;
    return IdInCluster(cluster, m_targetPOI, 191);
}

// This list must match what both GetStorageSize overloads read; a field newly used there has to be
// added here. m_sourceID is absent because only its presence affects the size.
const char* const DbPOI::kStorageSizeFields
    = "m_virtual,m_administratives,m_edge,m_streetName,m_postalCode,m_officialNames,m_telephone,m_houseNumber,"
      "m_cityName,m_sourceIDPresent,m_hotelExtension,m_genericExtension,m_freewayExtension,"
      "m_petrolStationExtension,m_childrenPOI";

uint32_t DbPOI::GetStorageSize() const
{
    uint32_t names = 0;
    // A virtual POI has a fixed size, so its names need not be read.
    if (!m_virtual && !m_officialNames.empty()) {
        dbCursor<DbString> strings;
        for (const dbReference<DbString>& name : m_officialNames)
            names += NameStorageSize(strings.at(name)->m_text);
    }
    return GetStorageSize(names);
}

uint32_t DbPOI::NameStorageSize(const char16_t* text)
{
    // Each character takes two bytes, with two more per name: a text of length 3 takes 8 bytes, an
    // empty one 2.
    return 2 * DbTextLength(text) + 2;
}

uint32_t DbPOI::GetStorageSize(uint32_t namesSize) const
{
    // The fixed size comes before everything else, so names, extensions and children of a virtual
    // POI add nothing.
    if (m_virtual)
        return 6;
    // The first administrative area costs two bytes and each further one a single byte: none gives
    // 6, one gives 8, three give 10.
    uint32_t size = m_administratives.empty() ? 6 : static_cast<uint32_t>(m_administratives.length()) + 7;
    // An edge replaces the address texts with two bytes. Without it, a street name of length 10
    // and a postal code of length 5 take 2 * 15 + 4 = 34 bytes.
    if (!m_edge.isNull())
        size += 2;
    else
        size += 2 * (DbTextLength(m_streetName) + DbTextLength(m_postalCode)) + 4;
    size += namesSize;
    // The telephone number is stored with one byte per character.
    size += DbTextLength(m_telephone) + 2 * (DbTextLength(m_houseNumber) + DbTextLength(m_cityName)) + 4;
    // Up to here, a POI with no areas, an edge, 8 bytes of names, a telephone number of length 10,
    // a house number of length 2 and a city name of length 5 has 6 + 2 + 8 + 28 = 44 bytes.
    if (m_sourceIDPresent)
        size += 4;
    // The four extension blocks are independent. If two extensions are set, both are counted and
    // each block reports the other, so hotel and generic together give reports at 241 and 251.
    if (!m_hotelExtension.isNull()) {
        CheckOtherExtensionsNull({ m_genericExtension, m_freewayExtension, m_petrolStationExtension }, 241);
        dbCursor<DbPOIExtensionHotel> hotels;
        size += 3 + hotels.at(m_hotelExtension)->GetStorageSize();
    }
    if (!m_genericExtension.isNull()) {
        CheckOtherExtensionsNull({ m_hotelExtension, m_freewayExtension, m_petrolStationExtension }, 251);
        dbCursor<DbPOIExtensionGeneric> generic;
        size += 3 + generic.at(m_genericExtension)->GetStorageSize();
    }
    if (!m_freewayExtension.isNull()) {
        CheckOtherExtensionsNull({ m_hotelExtension, m_genericExtension, m_petrolStationExtension }, 261);
        dbCursor<DbPOIExtensionFreeway> freeways;
        size += 3 + freeways.at(m_freewayExtension)->GetStorageSize();
    }
    if (!m_petrolStationExtension.isNull()) {
        CheckOtherExtensionsNull({ m_hotelExtension, m_genericExtension, m_freewayExtension }, 271);
        dbCursor<DbPOIExtensionPetrolStation> stations;
        size += 3 + stations.at(m_petrolStationExtension)->GetStorageSize();
    }
    // Children cost four bytes each plus one for the whole list, so three add 13 bytes; an empty
    // list adds nothing.
    if (!m_childrenPOI.empty())
        size += 4 * static_cast<uint32_t>(m_childrenPOI.length()) + 1;
    return size;
}

int DbPOI::CompareByType(const void* first, const void* second, void* /*context*/)
{
    dbCursor<DbPOI> pois;
    // The type is copied out of the record before the same cursor reads the second one.
    const uint16_t firstType = pois.at(*static_cast<const dbReference<DbPOI>*>(first))->m_type;
    const uint16_t secondType = pois.at(*static_cast<const dbReference<DbPOI>*>(second))->m_type;
    return firstType < secondType ? -1 : firstType > secondType ? 1 : 0;
}

bool DbPOI::CreateCombinedPointFeatureIdIndex()
{
    // The field is named by text that the compiler cannot check, so it must be spelled exactly as
    // in the class description above.
    return CreateRunTimeIndexes(dbTable(), { u"m_combinedPointFeatureId" });
}

bool DbPOI::CreateExportZoneIndex()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_exportZone" });
}
