#include "Projects/Database/DatabaseInterface/DbTableRegistry.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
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

const std::vector<DbTableRegistry::Entry>& DbTableRegistry::GetEntries()
{
    // The cluster database's record classes follow the GDF ones as they are added.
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
        { &DbTrafficPattern::dbTable, Cluster },
        { &DbCountryCode::dbTable, Cluster },
    };
    return entries;
}

void DbTableRegistry::BindRecordClasses()
{
    for (const Entry& entry : GetEntries()) {
        entry.table().setDatabase(entry.database == GDF ? &ProDatabase::GetGDFDatabase()
                                                        : &ProDatabase::GetClusterDatabase());
    }
}
