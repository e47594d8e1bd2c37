/*
 * Turns the sign relationships of line features into signposts and exit numbers for routing edges.
 * HandleLineFeature picks the relationships that end at the given line, works out from which end
 * the sign is met, and has AddItems translate each destination element into texts with attributes.
 * The items are sorted by their order key and handed to AppendSignpost together with the edges the
 * sign is approached on. Exit numbers gather in the shared Collected object on the way, and
 * FinishRoadName later writes the first of them into the road name.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/SignPostHandlerFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRelationshipElementFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <vector>

namespace {

const char* const kSignPostHandlerFDTASource = "SignPostHandlerFDTA";
const uint16_t kSignRelationship = 2128;
const uint8_t kPointPart = 1;
const uint8_t kLinePart = 2;
const uint32_t kWarningCode = 0x10000100;

// The roles of the names of a destination element: the exit name, and the first, second and third
// kind of destination name.
const GDFName& ExitName(const CompositeRelationshipElementFDTA& element)
{
    return element.m_name4E;
}
const GDFName& NameOfKind(const CompositeRelationshipElementFDTA& element, int kind)
{
    // Every kind other than 1 and 2 gives the third name.
    return kind == 1 ? element.m_name4G : (kind == 2 ? element.m_name4I : element.m_name6T);
}

bool IsSet(const GDFName& name)
{
    return name.IsValid();
}

} // namespace

SignPostHandlerFDTA::SignPostHandlerFDTA(const ZtString& folder)
    : m_folder(folder)
{
    // The pictograms are loaded here so that the country settings can resolve pictogram ids when
    // AddItems asks for them.
    RegionalSettingsManagerFDTA::GetInstance()->LoadSignpostPictograms(folder);
}

SignPostHandlerFDTA::~SignPostHandlerFDTA() = default;

int SignPostHandlerFDTA::CompareByKey16(const SignPostItemFDTA* first, const SignPostItemFDTA* second)
{
    if (first->m_key < second->m_key)
        return -1;
    return first->m_key > second->m_key ? 1 : 0;
}

void SignPostHandlerFDTA::ProcessRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge)
{
    WalkRoutingEdge(routingEdge);
}

// Only the very first pair (0, 0) and the very last pair (n-1, m-1) count as outer. With n = 2 and
// m = 3 these are (0, 0) and (1, 2), while (0, 2) and (1, 0) are inner. Adding 1 to the indices
// instead of subtracting it from the unsigned counts avoids a wrap-around at zero.
bool SignPostHandlerFDTA::IsInnerLineFeature(size_t i, size_t n, size_t j, size_t m) const
{
    return !((i == 0 && j == 0) || (i + 1 == n && j + 1 == m));
}

// Returns true only when an exit number was written. The numbers come from AddItems in the order
// it met them, so the one used is the first collected, not the one with the lowest sort key.
bool SignPostHandlerFDTA::FinishRoadName(
    DbRoadName& roadName, dbReference<DbRoutingEdge> edge, const Collected& collected)
{
    if (collected.exitNumbers.GetSize() == 0)
        return false;
    if (GetNameWriter() == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    uint8_t flag = 0;
    roadName.m_exitNumber = GetNameWriter()->WriteName(collected.exitNumbers[0], collected.countryId, flag);
    if (collected.exitNumbers.GetSize() > 1)
        GetLogger()->Print(0x10000080,
            "WARNING: More than ONE ExitNumber on RoutingEdge. We use only the first one: id(%d)",
            static_cast<int>(edge.getOid()));
    return true;
}

// Tries the contents of an element in a fixed order: exit name, route number, then destination
// name or pictogram. The first group that applies ends the method, so an element gives no item,
// one item, or two for a route number with a direction. All its items share one key. The settings
// may be null; route classes and pictograms then fall back as shown below.
void SignPostHandlerFDTA::AddItems(const CompositeRelationshipElementFDTA& element,
    const DbSignpostAttribute& attribute, uint16_t key, int32_t lineOid, const RegionalSettingsFDTA* settings,
    uint8_t countryId, WkArrayExtL<SignPostItemFDTA>& items, Collected& collected)
{
    // Works on a copy of the caller's attribute, so the direction set there is kept and only the
    // two type fields differ between items.
    auto add = [&](const GDFName& name, uint8_t type, uint8_t textType) {
        SignPostItemFDTA item;
        item.m_key = key;
        item.m_name = name;
        item.m_attribute = attribute;
        item.m_attribute.m_signpostType = type;
        item.m_attribute.m_signTextType = textType;
        items.Add(item);
    };
    const int32_t connection = element.m_value6K.m_value;
    // Connection value 3 marks an exit. Whatever else the element carries is ignored, even if the
    // exit name is not set.
    if (connection == 3) {
        if (IsSet(ExitName(element))) {
            add(ExitName(element), 1, 0);
            collected.exitNumbers.Add(ExitName(element));
        }
        return;
    }

    const CompositeRouteNumberInfoFDTA& route = element.m_routeNumberInfo;
    if (IsSet(route.m_name)) {
        const OptionalInt& compass = route.m_part7G.m_value7G;
        if (compass.m_present && (compass.m_value < 1 || compass.m_value > 4))
            AssertionFailed(kSignPostHandlerFDTASource, 330);
        // Without a usable compass value the route number stands alone, with neither a letter nor
        // a direction item. An absent value is normal; one outside 1 to 4 has been reported just
        // above.
        if (!compass.m_present || compass.m_value < 1 || compass.m_value > 4) {
            add(route.m_name, 0, 0);
            return;
        }
        // The compass value counts from 1 in the order N, E, S, W: 3 takes the letter at index 2,
        // so a route "12" becomes "12 S" and "S" is also added as an item of its own.
        const ZtString letter = ZtString("NESW").Mid(compass.m_value - 1, 1);
        ZtString text = route.m_name.GetText() + ZtString(" ") + letter;
        const GDFName direction(letter, route.m_name.GetLanguageCode());
        // Stays -1 when the element has no route number type. A type that is present without
        // country settings gives 0 instead, so the two cases remain distinct.
        int32_t routeClass = -1;
        if (route.m_value6W.m_present) {
            if (route.m_value6W.m_value == 0)
                GetLogger()->Print(0x10000001,
                    "Fatal GDF Data Error: route number type equals 0 for DbLineFeature id(%i)",
                    static_cast<int>(lineOid));
            routeClass = settings != nullptr
                ? settings->ClassifyRouteNumber(static_cast<uint32_t>(route.m_value6W.m_value), text)
                : 0;
            if (routeClass > 255)
                AssertionFailed(kSignPostHandlerFDTASource, 352);
        } else {
            GetLogger()->Print(
                0x10000001, "Info: road : id(%i) does not have a valid route number type", static_cast<int>(lineOid));
        }
        if (settings != nullptr)
            settings->PostProcessSignpost(text, routeClass);
        add(GDFName(ZtString::FromLatin1(text.ToLatin1().GetConstData()), route.m_name.GetLanguageCode()), 0, 0);
        add(direction, 3, 0);
        return;
    }

    uint8_t textType = connection == 2 ? 1 : 0;
    const bool knownConnection = connection == 1 || connection == 2;
    GDFName name;
    uint8_t type = 0;
    // The order of these branches is a priority: the first kind of name wins over a pictogram,
    // which wins over the second and third kinds. The item types are 5, 8, 4 and 9 in that order.
    if (IsSet(NameOfKind(element, 1))) {
        name = NameOfKind(element, 1);
        type = 5;
    } else if (element.m_value4H.m_present) {
        const int32_t id = element.m_value4H.m_value;
        if (id < 1 || id > 254)
            AssertionFailed(kSignPostHandlerFDTASource, 380);
        ZtString text;
        // Pictogram ids count from 1 in the data but from 0 in the settings, so id 12 is looked up
        // as 11. A failed lookup is only logged; if the text is still empty, the check at the end
        // adds no item.
        if (settings == nullptr || id < 1 || id > 256
            || !settings->GetPictogramName(static_cast<uint8_t>(id - 1), false, text))
            GetLogger()->Print(kWarningCode, "Cannot find pictogram string with id(%d) for country code (%d)",
                static_cast<int>(id), static_cast<int>(countryId));
        name = GDFName(text);
        type = 8;
    } else if (IsSet(NameOfKind(element, 2))) {
        name = NameOfKind(element, 2);
        type = 4;
    } else if (IsSet(NameOfKind(element, 3))) {
        name = NameOfKind(element, 3);
        type = 9;
        if (!knownConnection)
            GetLogger()->Print(kWarningCode,
                "Warning: unexpected Connection Information value 6K = %d in line feature: id(%i)",
                static_cast<int>(connection), static_cast<int>(lineOid));
    } else {
        GetLogger()->Print(0x10000001, "Error: wrong Composite Destination Information (CODI) in line feature: id(%i)",
            static_cast<int>(lineOid));
        return;
    }
    if ((type == 4 || type == 5) && !knownConnection)
        AssertionFailed(kSignPostHandlerFDTASource, 405);
    if (!name.GetText().IsEmpty())
        add(name, type, textType);
}

// Makes at most one signpost for each sign relationship in which this line is the target.
// Relationships of other kinds, and those where the line has another role, are passed over.
void SignPostHandlerFDTA::HandleLineFeature(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge,
    dbReference<DbLineFeature> line, bool orientation, bool, Collected& collected)
{
    dbCursor<DbLineFeature> lines;
    // Copied out of the cursor, because the same cursor is moved to the approach line below while
    // the target's end points are still needed.
    const DbLineFeature target = *lines.at(line);
    dbCursor<DbRelationship> relationships;
    const RegionalSettingsFDTA* settings
        = RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(collected.countryId);
    for (const DbRelationshipUsage& usage : target.m_usedInRelationship) {
        if (usage.m_relationshipCode != kSignRelationship)
            continue;
        const DbRelationship relationship = *relationships.at(usage.m_relationship);
        const dbArray<DbFeaturePart>& parts = relationship.m_partList;
        const size_t n = parts.length();
        // The length is tested first, which keeps the part accesses in range. Fewer than three
        // parts end the handling, since n - 3 is used as an index below; a wrong category alone is
        // reported and the relationship is still read.
        if (n < 3 || parts[0].m_featureCategory != kLinePart || parts[1].m_featureCategory != kPointPart
            || parts[n - 1].m_featureCategory != kLinePart) {
            AssertionFailed(kSignPostHandlerFDTASource, 260);
            if (n < 3)
                continue;
        }
        // A line can also be the start or a middle part of a relationship. Acting only on the last
        // part ties the sign to its target.
        if (parts[n - 1].m_line != line)
            continue;
        if (IsClosedBothWays(edgeRef, edge))
            continue;

        // The line feature the sign is approached on.
        const DbFeaturePart* approach = &parts[n - 2];
        // With the parts line, point, line the part before the target is the point, so the
        // approach is parts[0]. With line, point, line, line it is parts[2].
        if (approach->m_featureCategory != kLinePart) {
            if (approach->m_featureCategory != kPointPart)
                AssertionFailed(kSignPostHandlerFDTASource, 275);
            approach = &parts[n - 3];
        }
        bool direction = false;
        if (approach->m_line.isNull()) {
            AssertionFailed(kSignPostHandlerFDTASource, 283);
        } else {
            const DbLineFeature* approachLine = lines.at(approach->m_line);
            const dbReference<DbPointFeature> from = approachLine->m_fromPoint;
            const dbReference<DbPointFeature> to = approachLine->m_toPoint;
            // Meeting the sign at the target's from point keeps the orientation, and meeting it at
            // the to point reverses it: orientation true gives false there. If the approach
            // touches both ends, the from point decides. Without a common point the mismatch is
            // reported and the direction stays false.
            if (target.m_fromPoint == from || target.m_fromPoint == to)
                direction = orientation;
            else if (target.m_toPoint == from || target.m_toPoint == to)
                direction = !orientation;
            else
                AssertionFailed(kSignPostHandlerFDTASource, 290);
        }

        RelationshipProxyFDTA proxy;
        proxy.MoveTo(usage.m_relationship);
        const WkArrayExtL<CompositeRelationshipElementFDTA> elements = proxy.GetRouteNumberConnectingInfos();
        WkArrayExtL<SignPostItemFDTA> items;
        for (int32_t e = 0; e < elements.GetSize(); e++) {
            const CompositeRelationshipElementFDTA& element = elements[e];
            const OptionalInt& first = element.m_value4J;
            const OptionalInt& second = element.m_value4K;
            if (!first.m_present || !second.m_present || first.m_value < 0 || first.m_value > 255 || second.m_value < 0
                || second.m_value > 255)
                AssertionFailed(kSignPostHandlerFDTASource, 310);
            // The first order number dominates the sort: 2 and 5 give 0x0205, which comes after 1
            // and 200 (0x01C8). The masks keep each number in its own byte even after the report
            // above.
            const uint16_t key = static_cast<uint16_t>(((first.m_value & 0xFF) << 8) | (second.m_value & 0xFF));
            DbSignpostAttribute attribute;
            attribute.m_directionAB = direction;
            AddItems(element, attribute, key, static_cast<int32_t>(line.getOid()), settings, collected.countryId, items,
                collected);
        }
        // Pointers into items are sorted, so nothing may be added to that array from here on.
        std::vector<const SignPostItemFDTA*> sorted;
        for (int32_t i = 0; i < items.GetSize(); i++)
            sorted.push_back(&items[i]);
        // A stable sort is needed because items of one element have equal keys: the route number
        // must stay ahead of its direction.
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const SignPostItemFDTA* a, const SignPostItemFDTA* b) { return CompareByKey16(a, b) < 0; });
        WkArrayExtL<GDFName> texts;
        dbArray<DbSignpostAttribute> attributes;
        // Fills two parallel arrays; the text and the attribute at the same index belong together.
        for (const SignPostItemFDTA* item : sorted) {
            texts.Add(item->m_name);
            attributes.append(item->m_attribute);
        }

        dbArray<dbReference<DbRoutingEdge>> fromEdges;
        auto addFrom = [&](const DbFeaturePart& part) {
            dbReference<DbRoutingEdge> from;
            if (part.m_featureCategory == kLinePart && !part.m_line.isNull()
                && GetRoutingEdge(static_cast<int32_t>(part.m_line.getOid()), from))
                fromEdges.append(from);
        };
        // Part 1, the sign point, and the last part, the target itself, are left out: five parts
        // give 0, 2 and 3. Parts that are not lines or have no routing edge add nothing.
        addFrom(parts[0]);
        for (size_t p = 2; p + 1 < n; p++)
            addFrom(parts[p]);
        AppendSignpost(texts, attributes, fromEdges, relationship.m_combinedRelationshipId, collected);
    }
}
