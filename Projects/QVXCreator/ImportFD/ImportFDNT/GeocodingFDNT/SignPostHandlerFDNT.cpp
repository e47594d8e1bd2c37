/*
 * Turns the sign relationships declared on the line features of a routing edge into signposts. The
 * inherited walk over the edge is started by ProcessRoutingEdge, and the overrides decide which
 * lines matter, which count as inner and what a line contributes. For each relationship whose
 * target is the line, HandleLineFeature first settles the direction by searching the routing
 * network for the sign's line from both ends of the edge, then reads the texts. Texts and their
 * attributes are built as two parallel lists and passed on together with the routing edge of the
 * sign's line.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/SignPostHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const char* const kSignPostHandlerFDNTSource = "SignPostHandlerFDNT";
// The relationship code that marks a sign; relationships of other codes are passed over.
const uint16_t kSignRelationship = 2128;
const uint8_t kLinePart = 2;

// The types used below are 0 for a route number, 1 for an exit number, 2 for a destination and 3
// for the direction that belongs to a route number.
DbSignpostAttribute Attribute(uint8_t type, bool direction, uint8_t textType = 0)
{
    DbSignpostAttribute attribute;
    attribute.m_directionAB = direction;
    attribute.m_signpostType = type;
    attribute.m_signTextType = textType;
    return attribute;
}

// Whether the routing edge carries the line feature or one of its nodes lists it as internal.
class SignLineTest {
public:
    explicit SignLineTest(uint64_t lineFeatureId)
        : m_lineFeatureId(lineFeatureId)
    {
        // Restricts the node cursor to the one field that Holds reads.
        m_nodes.setFields("m_internalLineFeatureList");
    }

    bool Holds(dbReference<DbRoutingEdge> edge)
    {
        // A search meets the same edge again through different predecessors and in both
        // directions; the answer does not depend on the direction, so the oid is enough as key.
        auto found = m_known.find(edge.getOid());
        if (found != m_known.end())
            return found->second;
        dbCursor<DbRoutingEdge> edges;
        const DbRoutingEdge record = *edges.at(edge);
        bool holds = record.CarriesLineFeature(m_lineFeatureId);
        for (const dbReference<DbRoutingNode>& node : { record.m_nodeA, record.m_nodeB }) {
            // Once the edge itself or its first node has answered yes, the remaining nodes are not
            // read.
            if (holds || node.isNull())
                continue;
            const dbArray<uint64_t>& internal = m_nodes.at(node)->m_internalLineFeatureList;
            holds = std::find(internal.begin(), internal.end(), m_lineFeatureId) != internal.end();
        }
        m_known.emplace(edge.getOid(), holds);
        return holds;
    }

private:
    uint64_t m_lineFeatureId;
    dbCursor<DbRoutingNode> m_nodes;
    std::unordered_map<oid_t, bool> m_known;
};

} // namespace

SignPostHandlerFDNT::~SignPostHandlerFDNT() = default;

void SignPostHandlerFDNT::ProcessRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge)
{
    WalkRoutingEdge(routingEdge);
}

bool SignPostHandlerFDNT::MayHoldSigns(const DbLineFeature& line) const
{
    // A cheap first test on the codes alone; whether the line is the target or carries the sign is
    // decided in HandleLineFeature.
    for (const DbRelationshipUsage& usage : line.m_usedInRelationship) {
        if (usage.m_relationshipCode == kSignRelationship)
            return true;
    }
    return false;
}

bool SignPostHandlerFDNT::IsInnerLineFeature(size_t i, size_t n, size_t j, size_t m) const
{
    // Both positions must lie strictly between first and last. With n = 3 and m = 3 that is i = 1
    // and j = 1 alone; with n or m below 3 no line counts as inner.
    return 0 < i && i + 1 < n && 0 < j && j + 1 < m;
}

int32_t SignPostHandlerFDNT::SearchDepth(const DirectedRoutingEdge& start, uint64_t lineFeatureId, int32_t limit)
{
    // The depth-limited search visits every path over the successors; the shortest depth at which a
    // successor holds the sign line is what it finds. Breadth first, each directed edge once, finds
    // the same depth without walking the paths again and again.
    SignLineTest test(lineFeatureId);
    std::vector<DirectedRoutingEdge> level { start };
    // The key is the oid with the direction in the lowest bit: edge 7 gives 15 from A to B and 14
    // from B to A, so each direction is expanded once.
    std::unordered_set<uint64_t> seen { (uint64_t(start.m_edge.getOid()) << 1) | (start.m_directionAB ? 1u : 0u) };
    // A depth of 0 means that a direct successor holds the line; the start edge itself is not
    // tested. With a limit of 10 the depths 0 to 9 are examined.
    for (int32_t depth = 0; depth < limit && !level.empty(); depth++) {
        std::vector<DirectedRoutingEdge> next;
        for (const DirectedRoutingEdge& edge : level) {
            dbArray<DirectedRoutingEdge> successors;
            edge.GetSuccessors(successors, true, true);
            for (const DirectedRoutingEdge& successor : successors) {
                // All edges of one level are tested before the next level starts, so the first hit
                // is the shortest depth and the search can stop.
                if (test.Holds(successor.m_edge))
                    return depth;
            }
            for (const DirectedRoutingEdge& successor : successors) {
                const uint64_t key = (uint64_t(successor.m_edge.getOid()) << 1) | (successor.m_directionAB ? 1u : 0u);
                // Leaving out directed edges seen before keeps the search finite on loops in the
                // network.
                if (seen.insert(key).second)
                    next.push_back(successor);
            }
        }
        level.swap(next);
    }
    // The limit stands for not found, whether the depth ran out or the network came to an end;
    // FindDirection relies on this when it compares the two ends.
    return limit;
}

bool SignPostHandlerFDNT::FindDirection(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge,
    uint64_t targetId, uint64_t signId, bool orientation, bool& direction)
{
    // The wider search helps when neither end reached the sign within 10 edges, for example 12
    // against 20. Two equal depths below 10 stay equal in the second round and end in the error.
    for (int32_t limit : { 10, 20 }) {
        // A speed of 0 closes that direction. It counts as not found, so a one-way edge gets its
        // direction from the open end as soon as that search succeeds.
        const int32_t fromA
            = edge.m_avgSpeedAtoB != 0 ? SearchDepth(DirectedRoutingEdge(edgeRef, 1), signId, limit) : limit;
        const int32_t fromB
            = edge.m_avgSpeedBtoA != 0 ? SearchDepth(DirectedRoutingEdge(edgeRef, 0), signId, limit) : limit;
        if (fromA != fromB) {
            // With orientation true, depths 3 from A and 10 from B give true, and 10 and 3 give
            // false; with orientation false the results swap.
            direction = fromA < fromB ? orientation : !orientation;
            return true;
        }
    }
    GetLogger()->Print(0x10000080,
        "ERROR: Direction of signpost not deterministic of target-linefeature[%llu] and signpost-linefeature[%llu]",
        static_cast<unsigned long long>(targetId), static_cast<unsigned long long>(signId));
    return false;
}

void SignPostHandlerFDNT::HandleLineFeature(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge,
    dbReference<DbLineFeature> line, bool orientation, bool inner, Collected& collected)
{
    dbCursor<DbLineFeature> lines;
    lines.setFields("m_usedInRelationship,m_combinedLineFeatureId");
    // Copied, because the lines cursor moves to the sign's line further down while the loop still
    // runs over the target's relationships.
    const DbLineFeature target = *lines.at(line);
    dbCursor<DbRelationship> relationships;
    dbCursor<DbSegmentedAttribute> attributes;
    for (const DbRelationshipUsage& usage : target.m_usedInRelationship) {
        if (usage.m_relationshipCode != kSignRelationship)
            continue;
        const DbRelationship relationship = *relationships.at(usage.m_relationship);
        const dbArray<DbFeaturePart>& parts = relationship.m_partList;
        // Part 0 is the line the sign stands on, part 1 the target. A deviating count or category
        // is reported, but work goes on as long as both parts exist.
        if (parts.length() != 2 || parts[0].m_featureCategory != kLinePart || parts[1].m_featureCategory != kLinePart) {
            AssertionFailed(kSignPostHandlerFDNTSource, 160);
            if (parts.length() < 2)
                continue;
        }
        // The line may be in the relationship as the sign's own line; the signpost is made from
        // the target alone, so that it does not arise twice.
        if (parts[1].m_line != line)
            continue;
        // Tested before the search, since FindDirection starts just from ends with a speed other
        // than 0 and could not tell the ends of a closed edge apart.
        if (IsClosedBothWays(edgeRef, edge))
            continue;
        // A sign on an inner line is reported but still handled.
        if (inner)
            GetLogger()->Print(0x10000100,
                "WARNING: Signpost declared on inner lineFeature of routingEdge with lineFeature[%llu]",
                static_cast<unsigned long long>(target.m_combinedLineFeatureId));
        if (parts[0].m_line.isNull())
            continue;
        const uint64_t signId = lines.at(parts[0].m_line)->m_combinedLineFeatureId;
        bool direction = false;
        // Without a direction the sign is dropped; FindDirection has logged it.
        if (!FindDirection(edgeRef, edge, target.m_combinedLineFeatureId, signId, orientation, direction))
            continue;

        // texts[k] and signAttributes[k] describe the same entry, so each branch below must add
        // equally many to both.
        WkArrayExtL<GDFName> texts;
        dbArray<DbSignpostAttribute> signAttributes;
        for (const dbReference<DbSegmentedAttribute>& attributeRef : relationship.m_segAttributeList) {
            const DbSegmentedAttribute* attribute = attributes.at(attributeRef);
            const dbArray<DbFieldEntry>& fields = attribute->m_fieldList;
            if (fields.empty()) {
                GetLogger()->Print(0x10000100,
                    "WARNING: Signpost relationship without any attributes, relationship oid:[%d]",
                    static_cast<int>(usage.m_relationship.getOid()));
                // Ends the reading of this relationship; what was collected before it is still
                // passed on.
                break;
            }
            // The first field decides the kind of text, and further fields just refine it. An
            // attribute whose first field has another type adds nothing.
            const std::u16string type = DbTextOf(fields[0].m_type);
            const GDFName name(fields[0].m_name);
            if (type == u"ON") {
                uint8_t textType = 0;
                if (fields.length() > 1) {
                    if (DbTextOf(fields[1].m_type) != u"@T")
                        AssertionFailed(kSignPostHandlerFDNTSource, 214);
                    textType = DbTextOf(fields[1].m_valueString) == u"T" ? 1 : 0;
                }
                texts.Add(name);
                signAttributes.append(Attribute(2, direction, textType));
            } else if (type == u"&R") {
                // Appended before the field count is known, since both outcomes below add exactly
                // one text for the route number.
                signAttributes.append(Attribute(0, direction));
                if (fields.length() < 3) {
                    texts.Add(name);
                    continue;
                }
                const std::u16string code = DbTextOf(fields[2].m_type);
                if (code != u"@F" && code != u"@D")
                    AssertionFailed(kSignPostHandlerFDNTSource, 231);
                const ZtString value = DbTextToZt(fields[2].m_valueString);
                // At least one character must follow the language code, or there is no direction
                // to read.
                if (value.GetLength() <= 3)
                    AssertionFailed(kSignPostHandlerFDNTSource, 233);
                // A three-letter language code, then the direction.
                texts.Add(GDFName(name.GetText() + ZtString(" ") + value.Mid(3, 1), name.GetLanguageCode(),
                    name.GetTransliteration(), name.GetPhoneme(), name.GetPhonemeLanguage(), name.GetKind()));
                texts.Add(GDFName(value.Mid(3), value.Left(3)));
                signAttributes.append(Attribute(3, direction));
            } else if (type == u"@X") {
                texts.Add(name);
                signAttributes.append(Attribute(1, direction));
            }
        }

        dbArray<dbReference<DbRoutingEdge>> fromEdges;
        dbReference<DbRoutingEdge> from;
        // If no routing edge is found for the sign's line, the signpost is passed on with an empty
        // list of origin edges.
        if (GetRoutingEdge(static_cast<int32_t>(parts[0].m_line.getOid()), from))
            fromEdges.append(from);
        AppendSignpost(texts, signAttributes, fromEdges, relationship.m_combinedRelationshipId, collected);
    }
}
