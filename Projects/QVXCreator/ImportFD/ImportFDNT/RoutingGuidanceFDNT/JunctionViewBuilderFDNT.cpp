/*
 * Stores a junction view for each usable relationship of code 9064 and hangs it on the guidance
 * edge where the view begins. For each relationship, Run finds the starting edge from part 0,
 * gathers the routing edges that follow, reads the pictures from the segmented attributes, and
 * only then inserts the view and links it. A relationship without a usable start is reported and
 * skipped, and the others still go through.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/JunctionViewBuilderFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <deque>
#include <string>

namespace {

const uint32_t kDataErrorCode = 0x10000080;

// The picture name of an "MN" name: without its extension, with backslashes for slashes.
std::u16string PictureName(const std::u16string& text)
{
    // Without a dot rfind gives npos, the largest value, so min keeps the whole text. As an
    // example, "a/b.jpg" becomes "a\b".
    std::u16string name = text.substr(0, std::min(text.size(), text.rfind(u'.')));
    for (char16_t& c : name) {
        if (c == u'/')
            c = u'\\';
    }
    return name;
}

} // namespace

JunctionViewBuilderFDNT::~JunctionViewBuilderFDNT() = default;

void JunctionViewBuilderFDNT::Run()
{
    dbCursor<DbRelationship> relationships;
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    dbCursor<DbSegmentedAttribute> attributes;
    dbCursor<DbName> names;
    for (const oid_t oid : RelationshipsByCode::Of(m_relationshipsByCode, { 9064 })) {
        const DbRelationship* relationship = relationships.at(dbReference<DbRelationship>(oid));
        const dbArray<DbFeaturePart>& parts = relationship->m_partList;
        dbReference<DbRoutingEdge> start;
        // The empty test must come first, since the later conditions read parts[0].
        if (parts.empty() || parts[0].m_featureCategory != 2
            || RelationshipParts::LineEdge(parts[0], start) != RelationshipParts::kFound) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const dbReference<DbGuidanceEdge> startGuidance = RelationshipParts::GuidanceEdge(start, parts[0].m_line);
        if (startGuidance.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        DbJunctionView view;
        // Part 0 is the start and part 1 is not read; the successors begin at part 2. A bad
        // successor is dropped without giving up the view.
        for (size_t i = 2; i < parts.size(); i++) {
            dbReference<DbRoutingEdge> successor;
            if (parts[i].m_featureCategory != 2
                || RelationshipParts::LineEdge(parts[i], successor) != RelationshipParts::kFound) {
                WK_ASSERTION_FAILED();
                continue;
            }
            // Neighbouring lines can lie on the same routing edge, so only direct repeats are
            // removed: A, A, B gives A, B, while A, B, A stays as it is.
            if (view.m_successors.empty() || view.m_successors[view.m_successors.size() - 1] != successor)
                view.m_successors.append(successor);
        }
        // The attachment names live until the view is stored.
        std::deque<std::u16string> attachmentNames;
        for (const dbReference<DbSegmentedAttribute>& reference : relationship->m_segAttributeList) {
            const DbSegmentedAttribute* attribute = attributes.at(reference);
            // The name is reset for each attribute and applies to the "MD" entries that follow it
            // there. Several "MD" entries can share one "MN", and an "MD" that comes before any
            // "MN" gets an empty name.
            std::u16string current;
            for (const DbFieldEntry& entry : attribute->m_fieldList) {
                const std::u16string code = DbTextOf(entry.m_type);
                if (code == u"MN") {
                    current = entry.m_name.isNull() ? std::u16string()
                                                    : PictureName(DbTextOf(names.at(entry.m_name)->m_text));
                } else if (code == u"MD") {
                    int32_t description = entry.m_valueInt;
                    // Codes 13 and 14 are folded into 5 and 6 before the range test, which would
                    // otherwise reject them.
                    if (description == 13)
                        description = 5;
                    else if (description == 14)
                        description = 6;
                    if (description < 1 || description > 6) {
                        GetLogger()->Print(kDataErrorCode,
                            "DbSegmentedAttribute %d includes no JunctionView information, MMDescription is %d!",
                            static_cast<int>(reference.getOid()), description);
                        // Only this entry is dropped; the loop goes on with the next field of the
                        // same attribute.
                        continue;
                    }
                    // The attachment is given a pointer into the stored string. Appending to a
                    // deque leaves its existing elements in place, so earlier pointers stay valid;
                    // a vector could move the strings when it grows.
                    attachmentNames.push_back(current);
                    DbJunctionViewAttachment attachment;
                    attachment.m_attachmentName = attachmentNames.back().c_str();
                    attachment.m_attachmentDescription = SecureCast<uint8_t>(description);
                    view.m_mmAttachments.append(attachment);
                }
            }
        }
        // The view has to be inserted first, because the guidance edge stores the reference that
        // insert returns. A view without pictures or successors is stored as well.
        const dbReference<DbJunctionView> viewReference = insert(view);
        guidance.at(startGuidance)->m_junctionViews.append(viewReference);
        guidance.update();
    }
}
