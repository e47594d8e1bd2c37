/*
 * Decides which relationships enter the connection matrix, with the cheapest test first.
 * AcceptRelationship settles codes other than 2101 without reading a record; for 2101 it reads the
 * part list, searches the junction's own relationships and only then asks HasDirectionEntryAt,
 * first for the start road and then for the end road. These questions share one line proxy, which
 * LineProxy makes on demand and which is moved to another line each time.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ConnectionMatrixBuilderFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

ConnectionMatrixBuilderFDTA::ConnectionMatrixBuilderFDTA() = default;

ConnectionMatrixBuilderFDTA::~ConnectionMatrixBuilderFDTA() = default;

LineFeatureProxyFDTA* ConnectionMatrixBuilderFDTA::LineProxy()
{
    if (!m_lines)
        m_lines.reset(new LineFeatureProxyFDTA());
    return m_lines.get();
}

bool ConnectionMatrixBuilderFDTA::HasDirectionEntryAt(
    dbReference<DbLineFeature> line, dbReference<DbPointFeature> junction)
{
    // A null line answers false before LineProxy is called, so it never causes the proxy to be
    // made.
    if (line.isNull())
        return false;
    LineFeatureProxyFDTA* proxy = LineProxy();
    proxy->MoveTo(line);
    return proxy->HasBPAtPoint(junction);
}

bool ConnectionMatrixBuilderFDTA::AcceptRelationship(
    uint16_t relationshipCode, dbReference<DbRelationship> relationship)
{
    if (relationshipCode == 2103)
        return true;
    if (relationshipCode != 2101)
        return false;
    dbCursor<DbRelationship> relationships;
    // Held in a local array because the same cursor is moved to other relationships in the loop
    // below.
    const dbArray<DbFeaturePart> parts = relationships.at(relationship)->m_partList;
    if (parts.size() < 2) {
        WK_ASSERTION_FAILED();
        return false;
    }
    WK_ASSERT(parts[1].m_featureCategory == 1);
    const dbReference<DbPointFeature> junction = parts[1].m_point;
    if (junction.isNull())
        return false;
    // A relationship 2102 of the junction on the same start road confirms the manoeuvre.
    dbCursor<DbPointFeature> points;
    const dbArray<DbRelationshipUsage> usages = points.at(junction)->m_usedInRelationship;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 2102)
            continue;
        const DbRelationship* other = relationships.at(usage.m_relationship);
        if (!other->m_partList.empty() && other->m_partList[0].m_line == parts[0].m_line)
            return true;
    }
    if (HasDirectionEntryAt(parts[0].m_line, junction))
        return true;
    // The end road is an optional third part, so the size is tested before it is read.
    return parts.size() > 2 && HasDirectionEntryAt(parts[2].m_line, junction);
}
