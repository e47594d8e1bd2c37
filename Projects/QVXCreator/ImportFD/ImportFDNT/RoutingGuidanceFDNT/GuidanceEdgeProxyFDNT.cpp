/*
 * Builds a guidance edge from a run of line features. CreateGuidanceEdge sets the attributes from
 * the first line, then AddLineFeature merges each further line into the same edge: ramp and
 * roundabout can only be switched on, intersection-internal only off. The supplier code read at
 * construction decides whether the extra ramp rule applies.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/GuidanceEdgeProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

GuidanceEdgeProxyFDNT::GuidanceEdgeProxyFDNT(DbGuidanceEdge* guidanceEdge)
    : GuidanceEdgeProxyFD(guidanceEdge)
    , m_gdfSupplier(DbGDFConfig::GetSupplier())
{
}

GuidanceEdgeProxyFDNT::~GuidanceEdgeProxyFDNT() = default;

bool GuidanceEdgeProxyFDNT::IsIntersectionInternal(const DbLineFeature& line)
{
    dbCursor<DbComplexFeature> complexes;
    dbCursor<DbSegmentedAttribute> attributes;
    // A line can belong to several complex features, and one matching entry in any intersection of
    // class 4145 is enough.
    for (const DbComplexFeatureUsage& usage : line.m_usedInComplexFeature) {
        if (usage.m_featureClassCode != 4145)
            continue;
        const dbArray<dbReference<DbSegmentedAttribute>> list
            = complexes.at(usage.m_complexFeature)->m_segAttributeList;
        for (const dbReference<DbSegmentedAttribute>& reference : list) {
            for (const DbFieldEntry& entry : attributes.at(reference)->m_fieldList) {
                if (DbTextOf(entry.m_type) == u"IT" && entry.m_valueInt == 3)
                    return true;
            }
        }
    }
    return false;
}

void GuidanceEdgeProxyFDNT::ApplyNav2Ramp(const DbLineFeature& line)
{
    // The test reads m_intersectionInternal, so both callers must settle that flag for the current
    // line before calling. The method only sets the ramp flag and leaves an existing one alone.
    if (m_gdfSupplier == 4 && !m_guidanceEdge->m_intersectionInternal && line.m_generalAttributes.m_pluralJunction == 2)
        m_guidanceEdge->m_ramp = true;
}

DbGuidanceEdge* GuidanceEdgeProxyFDNT::CreateGuidanceEdge(
    LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    const DbLineFeature& line = *lineFeature.m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    const bool along = StartGuidanceEdge(lineFeature, line, entryPoint, false);
    DbGuidanceEdge& edge = *m_guidanceEdge;
    edge.m_laneCategory = general.m_laneCategory;
    edge.m_ramp = general.m_ramp;
    edge.m_enhancedGeometry = lineFeature.HasEnhancedGeometry();
    edge.m_passageAllowed = lineFeature.HasThroughTraffic();
    SetSpeedLimits(general.m_speedLimits);
    edge.m_intersectionInternal = IsIntersectionInternal(line);
    const OptionalInt grade = lineFeature.GetGradeCategory();
    if (grade.m_present) {
        switch (grade.m_value) {
        case 0:
            edge.m_gradeCategory = 0;
            break;
        case 1:
            // Grades 1 and 3 are opposite directions of slope, so they swap when the edge runs
            // against the line: grade 1 becomes 3 and grade 3 becomes 1. Grades 0 and 2 do not
            // depend on direction.
            edge.m_gradeCategory = along ? 1 : 3;
            break;
        case 2:
            edge.m_gradeCategory = 2;
            break;
        case 3:
            edge.m_gradeCategory = along ? 3 : 1;
            break;
        default:
            // An unknown grade is reported and the edge's category stays as it was.
            WK_ASSERTION_FAILED();
            break;
        }
    }
    ApplyNav2Ramp(line);
    edge.m_controlledAccess = lineFeature.IsControlledAccess();
    return &edge;
}

void GuidanceEdgeProxyFDNT::AddLineFeature(LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    DbGuidanceEdge& edge = *m_guidanceEdge;
    const DbLineFeature& line = *lineFeature.m_cursor;
    AppendLineFeature(line, entryPoint, true);
    if (line.m_generalAttributes.m_ramp)
        edge.m_ramp = true;
    if (line.m_generalAttributes.m_formOfWay == 4)
        edge.m_roundabout = true;
    // One line outside an intersection clears the flag for the whole edge, and later lines cannot
    // set it again. The lookup through the complex features is skipped once the flag is off.
    if (edge.m_intersectionInternal && !IsIntersectionInternal(line))
        edge.m_intersectionInternal = false;
    // This runs after the flag may have been cleared, so the very line that takes the edge out of
    // the intersection can also make it a ramp.
    ApplyNav2Ramp(line);
}
