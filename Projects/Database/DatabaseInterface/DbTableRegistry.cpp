/*
 * Holds the fixed assignment of record classes to the two databases and applies it. GetEntries
 * owns the list, and BindRecordClasses walks it and sets the database of each table descriptor.
 * ProDatabase.cpp triggers the binding while its static objects are being initialized, after both
 * database objects are constructed. Later code such as DatabaseOfTable relies on the result,
 * because it asks a descriptor for its database.
 */
#include "Projects/Database/DatabaseInterface/DbTableRegistry.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMedia.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbMetaData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionHotel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTimeDomain.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTranscription.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTransliteration.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocalityReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"

// The list is built at the first call and then shared by all callers as a constant reference.
// Being local to the function, it is ready even when it is asked for during static initialization,
// as the binding does; a list at namespace scope here might not be constructed yet, because the
// order between source files is not fixed. Each row holds the address of a class's dbTable
// function, not its result, so building the list calls none of these functions. A new record class
// needs its header above and one row with the right database; without a row, BindRecordClasses
// does not reach it.
const std::vector<DbTableRegistry::Entry>& DbTableRegistry::GetEntries()
{
    // The 18 tables of the GDF database, then the 53 of the cluster database.
    static const std::vector<Entry> entries = {
        { &DbName::dbTable, GDF },
        { &DbSegmentedAttribute::dbTable, GDF },
        { &DbTimeDomain::dbTable, GDF },
        { &DbComplexFeature::dbTable, GDF },
        { &DbRelationship::dbTable, GDF },
        { &DbEdge::dbTable, GDF },
        { &DbFace::dbTable, GDF },
        { &DbNewNode::dbTable, GDF },
        { &DbXYZCoord::dbTable, GDF },
        { &DbAreaFeature::dbTable, GDF },
        { &DbLineFeature::dbTable, GDF },
        { &DbPointFeature::dbTable, GDF },
        { &DbGDFConfig::dbTable, GDF },
        { &DbDatasetSectionID::dbTable, GDF },
        { &DbLocality::dbTable, GDF },
        { &DbLocalityReference::dbTable, GDF },
        { &DbTranscription::dbTable, GDF },
        { &DbTransliteration::dbTable, GDF },
        { &DbClusterConfig::dbTable, Cluster },
        { &DbGuidanceEdge::dbTable, Cluster },
        { &DbLaneInfo::dbTable, Cluster },
        { &DbJunctionView::dbTable, Cluster },
        { &DbThroughRouteInfo::dbTable, Cluster },
        { &DbTrafficSignInfo::dbTable, Cluster },
        { &DbRoutingNode::dbTable, Cluster },
        { &DbRoutingEdge::dbTable, Cluster },
        { &DbRoutingCluster::dbTable, Cluster },
        { &DbRoutingEdgeMap::dbTable, Cluster },
        { &DbRoutingNodeMap::dbTable, Cluster },
        { &DbSupraRoutingEdge::dbTable, Cluster },
        { &DbSupraRoutingNode::dbTable, Cluster },
        { &DbSupraRoutingCluster::dbTable, Cluster },
        { &DbTrafficPattern::dbTable, Cluster },
        { &DbStraightOn::dbTable, Cluster },
        { &DbString::dbTable, Cluster },
        { &DbRoadName::dbTable, Cluster },
        { &DbPhonemData::dbTable, Cluster },
        { &DbStreet::dbTable, Cluster },
        { &DbSmallestUnit::dbTable, Cluster },
        { &DbAdministrative::dbTable, Cluster },
        { &DbOrder8::dbTable, Cluster },
        { &DbCountry::dbTable, Cluster },
        { &DbWorld::dbTable, Cluster },
        { &DbAdministrativeCluster::dbTable, Cluster },
        { &DbHouseNumberRange::dbTable, Cluster },
        { &DbExtZip::dbTable, Cluster },
        { &DbAlternativeAdministrative::dbTable, Cluster },
        { &DbStreetAdministrative::dbTable, Cluster },
        { &DbTimeZone::dbTable, Cluster },
        { &DbMapConfiguration::dbTable, Cluster },
        { &DbMapCluster::dbTable, Cluster },
        { &DbMapEdge::dbTable, Cluster },
        { &DbMapPolygon::dbTable, Cluster },
        { &DbMapPoint::dbTable, Cluster },
        { &DbMap3DCluster::dbTable, Cluster },
        { &DbMapLabel::dbTable, Cluster },
        { &DbDTMCluster::dbTable, Cluster },
        { &DbDTMConfiguration::dbTable, Cluster },
        { &DbDTMNormalCluster::dbTable, Cluster },
        { &DbLocationId::dbTable, Cluster },
        { &DbLinearReference::dbTable, Cluster },
        { &DbAreaReference::dbTable, Cluster },
        { &DbCountryCode::dbTable, Cluster },
        { &DbPOI::dbTable, Cluster },
        { &DbPOICluster::dbTable, Cluster },
        { &DbPOIExtensionHotel::dbTable, Cluster },
        { &DbPOIExtensionGeneric::dbTable, Cluster },
        { &DbPOIExtensionFreeway::dbTable, Cluster },
        { &DbPOIExtensionPetrolStation::dbTable, Cluster },
        { &DbMetaData::dbTable, Cluster },
        { &DbMedia::dbTable, Cluster },
    };
    // The reference stays valid after the call because the vector is static. Callers cannot add or
    // reorder rows through it.
    return entries;
}

// Must run before a record class is used through its database. DatabaseOfTable, for example,
// throws dbException for a table whose descriptor has no database. The databases come from the
// ProDatabase getters, which return the same two objects on each call, so repeated runs set the
// same pointers again.
void DbTableRegistry::BindRecordClasses()
{
    // The entries are visited in list order, but no step depends on an earlier one: each sets the
    // database of its own descriptor.
    for (const Entry& entry : GetEntries()) {
        // Calling the stored function yields the descriptor itself by reference, so the setting
        // reaches the class's own descriptor and not a copy. DbName is marked GDF and gets the GDF
        // database; DbMedia is marked Cluster and gets the cluster database. Every value other
        // than GDF takes the second branch, so a third kind of database would need its own case
        // here.
        entry.table().setDatabase(
            entry.database == GDF ? &ProDatabase::GetGDFDatabase() : &ProDatabase::GetClusterDatabase());
    }
}
