/*
 * Turns relationships between one point and one line feature into traffic sign records on guidance
 * edges. Run puts each relationship through a row of checks, going from the line to its routing
 * edge and on to the guidance edge, and skips it before any record is inserted if one of them
 * fails. It then inserts an empty record, fills it from the segmented attributes, enters it in the
 * guidance edge's list and lastly works out direction and distance.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/SignInfoBuilderFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>
#include <string>

namespace {

const uint32_t kSignInfoBuilderFDNTDataErrorCode = 0x10000080;

// Returns the text by value, so it outlives the local cursor; a null reference gives an empty
// text.
std::u16string NameText(dbReference<DbName> name)
{
    if (name.isNull())
        return std::u16string();
    dbCursor<DbName> names;
    return DbTextOf(names.at(name)->m_text);
}

} // namespace

SignInfoBuilderFDNT::~SignInfoBuilderFDNT() = default;

void SignInfoBuilderFDNT::Run()
{
    Logger& log = *GetLogger();
    dbCursor<DbRelationship> relationships;
    // The cursors for guidance edges and signs are opened for update because the loop writes
    // through them; the other three only read.
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    dbCursor<DbTrafficSignInfo> signs(dbCursorForUpdate);
    dbCursor<DbSegmentedAttribute> attributes;
    dbCursor<DbLineFeature> lines;
    for (const oid_t oid : RelationshipsByCode::Of(m_relationshipsByCode, { 9915 })) {
        const DbRelationship* relationship = relationships.at(dbReference<DbRelationship>(oid));
        const dbArray<DbFeaturePart>& parts = relationship->m_partList;
        if (parts.size() < 2) {
            WK_ASSERTION_FAILED();
            continue;
        }
        if (parts.size() > 2) {
            log.Print(kSignInfoBuilderFDNTDataErrorCode,
                "Error in TrafficSign Relation %" PRIu64 ", more than 2 Relation-PARTS!",
                relationship->m_combinedRelationshipId);
            continue;
        }
        // Category 1 is a point and 2 a line. Either order is accepted, but two points or two
        // lines are not.
        const bool pointFirst = parts[0].m_featureCategory == 1 && parts[1].m_featureCategory == 2;
        const bool lineFirst = parts[0].m_featureCategory == 2 && parts[1].m_featureCategory == 1;
        if (!pointFirst && !lineFirst) {
            log.Print(kSignInfoBuilderFDNTDataErrorCode,
                "Error in TrafficSign Relation %" PRIu64 ", point or line parts!",
                relationship->m_combinedRelationshipId);
            continue;
        }
        // Exactly one of the two flags is true from here on, so pointFirst alone picks both parts.
        const DbFeaturePart& pointPart = parts[pointFirst ? 0 : 1];
        const DbFeaturePart& linePart = parts[pointFirst ? 1 : 0];
        dbReference<DbRoutingEdge> edge;
        // The lookup tells a line missing from the edge map from one that is there without a
        // usable edge; each case has its own log text, and both skip the relationship.
        const RelationshipParts::EdgeLookup lookup = RelationshipParts::LineEdge(linePart, edge);
        if (lookup == RelationshipParts::kNoEntry) {
            log.Print(kSignInfoBuilderFDNTDataErrorCode,
                "Error in TrafficSignInfo Relation %d , can't find line1 in RoutingEdgeMap!",
                static_cast<int>(linePart.m_line.getOid()));
            continue;
        }
        if (lookup == RelationshipParts::kExcluded) {
            log.Print(kSignInfoBuilderFDNTDataErrorCode, "Error in SignInfo Relation %d , rEdge1Ref is NULL!",
                static_cast<int>(linePart.m_line.getOid()));
            continue;
        }
        const dbReference<DbGuidanceEdge> guidanceReference = RelationshipParts::GuidanceEdge(edge, linePart.m_line);
        if (guidanceReference.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const DbLineFeature line = *lines.at(linePart.m_line);
        // A copy, because the guidance cursor is used again and updated below before the distance
        // loop walks this list.
        const dbArray<DbGuidanceLineFeature> sources = guidance.at(guidanceReference)->m_lineFeatureList;
        // The place of the sign's line within the guidance edge, and whether that line runs from A
        // to B there. At -1 the distance loop makes no pass and the distance stays 0.
        int32_t position = -1;
        bool along = true;
        for (size_t i = 0; i < sources.size(); i++) {
            if (sources[i].m_combinedID == line.m_combinedLineFeatureId) {
                position = static_cast<int32_t>(i);
                along = sources[i].m_fromToEqualsAB;
                break;
            }
        }
        WK_ASSERT(position >= 0);

        // Inserted empty first, since the guidance edge needs a reference to it; the values are
        // then set through the update cursor.
        const dbReference<DbTrafficSignInfo> signReference = insert(DbTrafficSignInfo());
        DbTrafficSignInfo* sign = signs.at(signReference);
        // The texts of each segmented attribute replace those of the one before.
        std::u16string duration;
        std::u16string preWarning;
        std::u16string validityTime;
        for (const dbReference<DbSegmentedAttribute>& reference : relationship->m_segAttributeList) {
            // Only the texts start afresh with each attribute. The numbers go straight into the
            // record, so a sign type from an earlier attribute stays until a later one brings its
            // own "9A".
            duration.clear();
            preWarning.clear();
            validityTime.clear();
            for (const DbFieldEntry& entry : attributes.at(reference)->m_fieldList) {
                const std::u16string code = DbTextOf(entry.m_type);
                if (code == u"9A")
                    sign->m_signType = SecureCast<uint8_t>(entry.m_valueInt);
                else if (code == u"9B")
                    sign->m_signCategory = SecureCast<uint8_t>(entry.m_valueInt);
                else if (code == u"9F")
                    sign->m_signApplicableVehicles = static_cast<uint8_t>(entry.m_valueInt & 0xFF);
                else if (code == u"9C")
                    duration = NameText(entry.m_name);
                else if (code == u"9D")
                    preWarning = NameText(entry.m_name);
                else if (code == u"9E")
                    validityTime = NameText(entry.m_name);
            }
            sign->m_signDuration = duration.c_str();
            sign->m_signPreWarning = preWarning.c_str();
            sign->m_signValidityTime = validityTime.c_str();
            signs.update();
        }
        // Has to follow the attribute loop, because the category passed on here is read there.
        guidance.at(guidanceReference)->AddTrafficSignInfo(signReference, sign->m_signCategory);
        guidance.update();

        // Found in the line's own direction and then turned where the line runs from B to A: a
        // point at the end of such a line gives false for the AB direction.
        const bool atEnd = pointPart.m_point == line.m_toPoint;
        sign->m_signDirectionAB = along ? atEnd : !atEnd;
        // The distance from the guidance edge's start up to the end of the sign's line feature, or up
        // to its start where the sign stands there as seen from A.
        int32_t last = position;
        // With line lengths 100, 80 and 60 and the sign's line at position 1, a sign at its B side
        // gets 180 and one at its A side 100. For a line running from B to A, its end point is the
        // A side.
        if ((along && !atEnd) || (!along && atEnd))
            last--;
        int32_t distance = 0;
        for (int32_t i = 0; i <= last && i < static_cast<int32_t>(sources.size()); i++) {
            // The guidance edge lists its lines by combined id, not by reference, so each is
            // looked up by key; a length counts only if exactly one line is found.
            if (lines.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(sources[i].m_combinedID)) == 1)
                distance += lines->GetLength();
            else
                WK_ASSERTION_FAILED();
        }
        sign->m_signDistance = distance;
        // For a relationship without segmented attributes this is the one place where the texts
        // are set, and they are empty.
        sign->m_signDuration = duration.c_str();
        sign->m_signPreWarning = preWarning.c_str();
        sign->m_signValidityTime = validityTime.c_str();
        // Direction and distance were set after the last update in the attribute loop, so it is
        // this call that saves them.
        signs.update();
    }
}
