#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationshipUsage.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <initializer_list>

class DbPointFeature;
class DbRoutingEdge;
template<class T> class FeatureProxyFD;

// One city-centre point as an administrative area sees it: what the area takes when it chooses the
// point as its city centre.
class CityCentreCandidate {
public:
    CityCentreCandidate() = default;
    CityCentreCandidate(const CityCentreCandidate&) = default;
    CityCentreCandidate& operator=(const CityCentreCandidate&) = default;
    virtual ~CityCentreCandidate() { }

    int32_t m_population = 0;
    bool m_capitalOfCountry = false;
    WkArrayExtL<GDFName> m_names;
    DbCoord m_position;
    dbReference<DbPointFeature> m_point; // TeleAtlas only
    int32_t m_featureClass = 0; // TeleAtlas only
    int32_t m_relationshipCode = 0; // TeleAtlas only
};

using CityCentreCandidateList = WkArrayExtL<CityCentreCandidate>;

// The official names of the proxy's point followed by its alternate names.
WkArrayExtL<GDFName> NamesOfPoint(FeatureProxyFD<DbPointFeature>& point);

// The point features that relationships of the code tie to a feature, in relationship and part order.
void CollectRelatedPoints(
    const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode, dbArray<dbReference<DbPointFeature>>& points);

// The centre of the line features related to an area through relationships of the codes: the mean of
// both corners of each line's rectangle (64-bit sums). False, with (0, 0), without any line.
bool CentreOfRelatedLines(
    const dbArray<DbRelationshipUsage>& usedIn, std::initializer_list<int32_t> relationshipCodes, DbCoord& centre);

// The point of the routing network nearest to the position within the radius (edges of every layer
// the search takes); the position itself when no edge lies within it.
DbCoord NearestNetworkPoint(const DbCoord& position, int64_t radius);

// The length of the diagonal of a rectangle, rounded toward zero (64-bit arithmetic).
int64_t DiagonalLength(const dbRectangle& rect);
// The middle of a rectangle: low corner plus half the extent, each half rounded toward zero.
DbCoord MiddleOf(const dbRectangle& rect);
// The routing edge nearest to the position among those, on any layer, whose rectangle overlaps the
// square of half side radius around it (ties go to the first found), with the foot of the position on
// it; null, with foot unchanged, when there is none.
dbReference<DbRoutingEdge> NearestEdgeOnAnyLayer(const DbCoord& position, int64_t radius, DbCoord& foot);
