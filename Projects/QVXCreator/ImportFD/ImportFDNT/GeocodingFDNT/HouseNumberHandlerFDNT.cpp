/*
 * Turns the number attributes and point-address relationships of one line feature into
 * DbHouseNumberRange entries. CreateAddressRanges comes first: SelectAddressRanges keeps one
 * attribute for each run of attributes with the same name, and the left and right numbers are then
 * decoded from it. CreatePointAddresses afterwards appends one entry per address name to the same
 * array. The reversed flag turns sides and number order from the line's direction to the edge's.
 * The attribute cursor, selection array, last proxy cast and number texts are members reused from
 * line to line, so calls on one handler must not overlap.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/HouseNumberHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureValuesFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/RelationshipProxyFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>
#include <string_view>

namespace {

const uint16_t kPointAddressRelationship = 9911;

// A field's text in place: the range attributes of every line pass here, and copies of their
// codes and values took a string each.
std::u16string_view TextOf(const char16_t* text)
{
    // The view owns nothing and is valid only while the record holding the field stays in place.
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

// The first character of a field's text, 0 for none.
char16_t FirstOf(const char16_t* text)
{
    // An empty text gives 0 as well, by way of its terminator.
    return text != nullptr ? text[0] : 0;
}

// The codes of the fields are two characters: told apart by one number each, without measuring
// or comparing texts.
constexpr uint32_t CodeKey(char16_t first, char16_t second)
{
    // For example '@' (0x40) and 'A' (0x41) give 0x00400041. Being constexpr, the keys can serve
    // as case labels.
    return (static_cast<uint32_t>(first) << 16) | second;
}

// 0 (no code's key) for a code of another length.
uint32_t CodeKeyOf(const char16_t* code)
{
    // The order of the tests matters: each character is read only after the one before it proved
    // not to be the terminator.
    if (code == nullptr || code[0] == 0 || code[1] == 0 || code[2] != 0)
        return 0;
    return CodeKey(code[0], code[1]);
}

// The range type and the name a range attribute belongs to.
struct RangeAttribute {
    char16_t type = 0; // "@A": 'A' or 'B'
    int32_t kind = 0; // 1 official, 2 alternate, 3 route name, 0 none
    int64_t key = 0;
};

// Where a type or name field occurs twice, the assertion reports it and the later one is used.
RangeAttribute ReadRangeAttribute(const DbSegmentedAttribute& attribute)
{
    RangeAttribute result;
    bool typeSeen = false;
    bool nameSeen = false;
    for (const DbFieldEntry& field : attribute.m_fieldList) {
        const uint32_t code = CodeKeyOf(field.m_type);
        if (code == CodeKey(u'@', u'A')) {
            const std::u16string_view value = TextOf(field.m_valueString);
            if (typeSeen || value.size() != 1)
                WK_ASSERTION_FAILED();
            typeSeen = true;
            // A value of the wrong length is reported but still used: "AB" counts as 'A', and an
            // empty one gives 0, which is neither 'A' nor 'B'.
            result.type = value.empty() ? 0 : value[0];
        } else if (code == CodeKey(u'O', u'N') || code == CodeKey(u'A', u'N') || code == CodeKey(u'&', u'R')) {
            if (nameSeen)
                WK_ASSERTION_FAILED();
            nameSeen = true;
            result.kind = code == CodeKey(u'O', u'N') ? 1 : code == CodeKey(u'A', u'N') ? 2 : 3;
            // The integer value identifies the name if it is not 0, otherwise the oid of the name
            // record does. Keys are therefore compared only together with the kind.
            result.key = field.m_valueInt != 0 ? field.m_valueInt : static_cast<int64_t>(field.m_name.getOid());
        }
    }
    return result;
}

// The attribute as the load of the line's values read it last, or through the cursor (standing
// on it already, or moved to it).
const DbSegmentedAttribute& AttributeOf(dbReference<DbSegmentedAttribute> reference, const FeatureValuesFDNT* loaded,
    dbCursor<DbSegmentedAttribute>& cursor)
{
    if (loaded != nullptr) {
        if (const DbSegmentedAttribute* attribute = loaded->LastLoadedAttribute(reference.getOid()))
            return *attribute;
    }
    // Selection and decoding visit the same attributes, so this spares a second read where the
    // cursor has not moved. A result taken from the cursor holds only until the cursor moves
    // again.
    if (!reference.isNull() && cursor.currentOid() == reference.getOid())
        return *cursor;
    return *cursor.at(reference);
}

// Number texts kept by a handler before it starts again, and the longest kept: some ten thousand
// strings of a few characters (a longer text, which no numbering repeats, is made on its own), so
// that the kept texts stay below 2 MiB whatever a file holds.
const size_t kMostNumberTexts = 16384;
const size_t kLongestNumberText = 24;

} // namespace

ZtString HouseNumberHandlerFDNT::NumberText(std::u16string_view text)
{
    // A text of TextOf: a whole stored text, or none (as an empty one).
    const char16_t* whole = text.data() != nullptr ? text.data() : u"";
    // A text of 24 characters is still kept, one of 25 is converted anew at each call.
    if (text.size() > kLongestNumberText)
        return DbTextToZt(whole);
    // The whole map is dropped before the insertion, so it never holds more than 16384 texts.
    // Results are returned by value, so texts handed out earlier outlive the clearing.
    if (m_numberTexts.size() >= kMostNumberTexts)
        m_numberTexts.clear();
    // One call both looks up and inserts. The second member is true only for a new key, so a known
    // text is not converted again.
    auto found = m_numberTexts.try_emplace(std::u16string(text));
    if (found.second)
        found.first->second = DbTextToZt(whole);
    return found.first->second;
}

HouseNumberHandlerFDNT::HouseNumberHandlerFDNT()
{
    m_attributes.setFields(FeatureValuesFDNT::kAttributeFields);
}

HouseNumberHandlerFDNT::~HouseNumberHandlerFDNT() = default;

// Maps a format character to the number class handed to AddHouseNumberRange. The letters have
// gaps: 'E' and 'H' give 3, but 'F' and 'G' between them are reported and give 0. A side that has
// a start number but no format field arrives here as 0 and ends the same way.
int32_t HouseNumberHandlerFDNT::FormatClass(char16_t format)
{
    if (format == u'1' || format == u'3' || format == u'4' || (format >= u'A' && format <= u'E')
        || (format >= u'H' && format <= u'L') || (format >= u'O' && format <= u'S') || format == u'W' || format == u'X')
        return 3;
    if (format == u'@' || format == u'N' || format == u'Z')
        return 1;
    WK_ASSERTION_FAILED();
    return 0;
}

// For callers without loaded line values: every attribute is read through a cursor of its own.
void HouseNumberHandlerFDNT::SelectAddressRanges(const dbArray<dbReference<DbSegmentedAttribute>>& attributes,
    int32_t lineOid, dbArray<dbReference<DbSegmentedAttribute>>& selected)
{
    dbCursor<DbSegmentedAttribute> cursor;
    SelectAddressRanges(attributes, lineOid, selected, nullptr, cursor);
}

// Neighbouring attributes with equal kind and key form a group, which only a type 'B' attribute
// can open and whose latest type 'A' attribute replaces it. For one name, B A A selects the last
// A, B alone selects B, and A alone selects nothing. The attribute order is significant: another
// name or an unnamed attribute in between closes the group, so an A that follows the interruption
// is dropped and the B stays selected. Results are appended to selected, which is not emptied
// here.
void HouseNumberHandlerFDNT::SelectAddressRanges(const dbArray<dbReference<DbSegmentedAttribute>>& attributes,
    int32_t lineOid, dbArray<dbReference<DbSegmentedAttribute>>& selected, const FeatureValuesFDNT* loaded,
    dbCursor<DbSegmentedAttribute>& cursor)
{
    // The default state, with a null attribute and kind 0, means that no group is open.
    struct Group {
        dbReference<DbSegmentedAttribute> attribute;
        int32_t status = 0;
        int32_t kind = 0;
        int64_t key = 0;
    } open;
    for (const dbReference<DbSegmentedAttribute>& reference : attributes) {
        const RangeAttribute range = ReadRangeAttribute(AttributeOf(reference, loaded, cursor));
        if (range.kind != open.kind || range.key != open.key) {
            // A change of name ends the open group, so its choice is now final and is stored
            // before the state is reset.
            if (!open.attribute.isNull() && open.status != 0)
                selected.append(open.attribute);
            open = Group();
            if (range.type == u'B') {
                open.attribute = reference;
                open.status = 1;
                open.kind = range.kind;
                open.key = range.key;
            }
        } else if (range.kind != 0) {
            // A second 'B' for the same name is reported and otherwise ignored; the group keeps
            // the attribute it has.
            if (range.type == u'B') {
                GetLogger()->Print(0x10000080,
                    "Error in LF(Oid=%d)! Logicall Address Range is not First Address Range.",
                    static_cast<int>(lineOid));
                WK_ASSERTION_FAILED();
            }
            if (!open.attribute.isNull() && range.type == u'A') {
                open.attribute = reference;
                open.status = 2;
            }
        }
    }
    // No change of name follows the last group, so it has to be stored here or it would be lost.
    if (!open.attribute.isNull() && open.status != 0)
        selected.append(open.attribute);
}

bool HouseNumberHandlerFDNT::CreateHouseNumberRanges(
    FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges)
{
    const bool ok = CreateAddressRanges(lineFeature, reversed, ranges);
    // Point addresses are appended behind the ranges in the same array.
    if (ok)
        CreatePointAddresses(lineFeature, reversed, ranges);
    return ok;
}

bool HouseNumberHandlerFDNT::CreateAddressRanges(
    FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges)
{
    const DbLineFeature* line = lineFeature.m_cursor.get();
    if (line == nullptr) {
        WK_ASSERTION_FAILED();
        return true;
    }
    dbArray<dbReference<DbSegmentedAttribute>>& selected = m_selected;
    // SelectAddressRanges only appends, so without this the attributes of the previous line would
    // be decoded again for this one.
    selected.resize(0);
    dbCursor<DbSegmentedAttribute>& cursor = m_attributes;
    const FeatureValuesFDNT* loaded = ValuesOf(lineFeature);
    SelectAddressRanges(
        line->m_segAttributeList, static_cast<int32_t>(lineFeature.m_cursor.currentOid()), selected, loaded, cursor);

    for (const dbReference<DbSegmentedAttribute>& reference : selected) {
        // These views point into the attribute's record, so both addSide calls must come before
        // the next attribute is read.
        std::u16string_view leftStart, leftEnd, rightStart, rightEnd;
        char16_t leftScheme = 0, rightScheme = 0, leftFormat = 0, rightFormat = 0;
        for (const DbFieldEntry& field : AttributeOf(reference, loaded, cursor).m_fieldList) {
            // Codes that are absent leave their variable empty or 0, and a repeated code
            // overwrites the earlier value.
            switch (CodeKeyOf(field.m_type)) {
            case CodeKey(u'L', u'S'):
                leftStart = TextOf(field.m_valueString);
                break;
            case CodeKey(u'L', u'E'):
                leftEnd = TextOf(field.m_valueString);
                break;
            case CodeKey(u'R', u'S'):
                rightStart = TextOf(field.m_valueString);
                break;
            case CodeKey(u'R', u'E'):
                rightEnd = TextOf(field.m_valueString);
                break;
            case CodeKey(u'@', u'L'):
                leftScheme = FirstOf(field.m_valueString);
                break;
            case CodeKey(u'@', u'R'):
                rightScheme = FirstOf(field.m_valueString);
                break;
            case CodeKey(u'@', u'8'):
                leftFormat = FirstOf(field.m_valueString);
                break;
            case CodeKey(u'@', u'9'):
                rightFormat = FirstOf(field.m_valueString);
                break;
            default:
                break;
            }
        }
        // A side of the line lies on the other side of the edge when the line runs against it.
        auto addSide = [&](std::u16string_view start, std::u16string_view end, char16_t scheme, char16_t format,
                           bool leftOfLine) {
            // The start number as stored on the line decides, before any swap: a side with only an
            // end number yields no range.
            if (start.empty())
                return;
            DbHouseNumberRange range;
            range.m_mixed = scheme == u'M';
            // On a reversed line the left side gives true != true, hence false, and becomes the
            // right side of the edge.
            range.m_leftSide = leftOfLine != reversed;
            // Start and end swap together with the side: 1 to 9 on a reversed line is stored as 9
            // to 1.
            AddHouseNumberRange(ranges, range, NumberText(reversed ? end : start), NumberText(reversed ? start : end),
                FormatClass(format));
        };
        addSide(leftStart, leftEnd, leftScheme, leftFormat, true);
        addSide(rightStart, rightEnd, rightScheme, rightFormat, false);
    }
    return true;
}

// Remembers the result of the dynamic_cast for the last proxy, as a walk passes the same one for
// line after line. A null result is remembered too; AttributeOf then reads through the cursor.
const FeatureValuesFDNT* HouseNumberHandlerFDNT::ValuesOf(FeatureProxyFD<DbLineFeature>& lineFeature)
{
    const std::type_info& type = typeid(lineFeature);
    // The address alone is not enough, since a proxy of another type may later occupy the same
    // storage. The dynamic type is therefore compared as well.
    if (&lineFeature != m_valuesProxy || m_valuesProxyType == nullptr || type != *m_valuesProxyType) {
        m_values = dynamic_cast<const FeatureValuesFDNT*>(&lineFeature);
        m_valuesProxy = &lineFeature;
        m_valuesProxyType = &type;
    }
    return m_values;
}

// Goes from the line through its point-address relationships to the points, and from each point to
// the line it may name as its own. A point yields entries only if an offset on a routing edge can
// be found for it.
void HouseNumberHandlerFDNT::CreatePointAddresses(
    FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges)
{
    const DbLineFeature* line = lineFeature.m_cursor.get();
    if (line == nullptr)
        return;
    // Most lines have no point address: then nothing is copied or made.
    bool hasPointAddress = false;
    for (const DbRelationshipUsage& usage : line->m_usedInRelationship)
        hasPointAddress = hasPointAddress || usage.m_relationshipCode == kPointAddressRelationship;
    if (!hasPointAddress)
        return;
    const dbReference<DbLineFeature> currentLine(lineFeature.m_cursor.currentOid());
    // The loop works on a copy of the usages and on the oid noted above, so it does not depend on
    // the line's record while other records are read.
    const dbArray<DbRelationshipUsage> usedIn = line->m_usedInRelationship;
    RelationshipProxyFDNT relationship;
    for (const DbRelationshipUsage& usage : usedIn) {
        if (usage.m_relationshipCode != kPointAddressRelationship)
            continue;
        const dbArray<DbFeaturePart> parts = relationship.MoveTo(usage.m_relationship)->m_partList;
        const std::pair<uint8_t, uint8_t> direction = relationship.GetDirection();
        char16_t side = u'-';
        // Without side information the message is logged and '-' remains, so the address is
        // treated like one with a stated '-'.
        if (direction.second == 0) {
            GetLogger()->Print(0x10000080, "Missing Side Of Line Information in Point Address Relationship ID=%llu!",
                static_cast<unsigned long long>(relationship.m_cursor->m_combinedRelationshipId));
        } else {
            side = direction.first != 0 ? u'+' : u'-';
        }
        const OptionalInt linkType = relationship.GetValueAmpT();
        if (!linkType.m_present)
            WK_ASSERTION_FAILED();
        // Only link type 1 leads from this line to address points. Type 2 is evaluated below,
        // starting from the point.
        if (linkType.m_value != 1)
            continue;
        // Part 0 is expected to be the line and the parts from 1 on the points. With fewer than
        // two parts the loop below does not run.
        if (parts.size() < 2 || parts[0].m_featureCategory != 2)
            WK_ASSERTION_FAILED();

        for (size_t p = 1; p < parts.size(); p++) {
            if (parts[p].m_featureCategory != 1 || parts[p].m_point.isNull()) {
                WK_ASSERTION_FAILED();
                continue;
            }
            PointFeatureProxyFDNT point;
            const DbPointFeature record = *point.MoveTo(parts[p].m_point);
            if (record.m_usedInRelationship.size() > 2)
                WK_ASSERTION_FAILED();
            dbReference<DbLineFeature> ownLine;
            RelationshipProxyFDNT own;
            // A relationship of link type 2 names the point's own line in its part 0. If several
            // do, the last one with any parts decides.
            for (const DbRelationshipUsage& pointUsage : record.m_usedInRelationship) {
                if (pointUsage.m_relationshipCode != kPointAddressRelationship)
                    WK_ASSERTION_FAILED();
                const dbArray<DbFeaturePart> ownParts = own.MoveTo(pointUsage.m_relationship)->m_partList;
                const OptionalInt ownLink = own.GetValueAmpT();
                if (!ownLink.m_present || ownLink.m_value != 2)
                    continue;
                if (ownParts.size() != 2)
                    WK_ASSERTION_FAILED();
                if (!ownParts.empty())
                    ownLine = ownParts[0].m_line;
            }

            // The offset is measured on the point's own line if it names one, otherwise on the
            // line being handled.
            const dbReference<DbLineFeature> used = ownLine.isNull() ? currentLine : ownLine;
            int32_t offset = -1;
            dbReference<DbRoutingEdge> edge;
            if (DbRoutingEdgeMap::Lookup(static_cast<int32_t>(used.getOid()), edge) && !edge.isNull()) {
                dbCursor<DbRoutingEdge> edges;
                offset = edges.at(edge)->GetOffsetOnLineFeature(
                    record.m_rect.boundary[dbRectangle::minX], record.m_rect.boundary[dbRectangle::minY], used);
            }
            // The offset is still -1 if the line has no routing edge, and a negative answer from
            // the edge counts the same: the point is skipped.
            if (offset < 0)
                continue;
            // Stays null for a point that names no line of its own, or whose own line has no edge
            // in the map; m_refRoutingEdge then refers to no edge.
            dbReference<DbRoutingEdge> ownEdge;
            if (!ownLine.isNull() && !DbRoutingEdgeMap::Lookup(static_cast<int32_t>(ownLine.getOid()), ownEdge))
                ownEdge = dbReference<DbRoutingEdge>();

            // Along the line '-' is left and '+' is right; on a reversed line it is the other way
            // round, so '+' gives left.
            const bool leftSide = reversed ? side == u'+' : side == u'-';
            const WkArrayExtL<GDFName>* lists[] = { point.GetNamesExclA(), point.GetNamesAmpB() };
            // Each name becomes an entry of its own, type 5 from the first list and type 6 from
            // the second. Two names in the first and one in the second give three entries with the
            // same offset and side.
            for (int32_t list = 0; list < 2; list++) {
                for (int32_t i = 0; i < lists[list]->GetSize(); i++) {
                    const GDFName& name = (*lists[list])[i];
                    const ZtString text = name.GetText();
                    const ZtString transliteration = name.GetTransliteration();
                    DbHouseNumberRange range;
                    range.m_leftSide = leftSide;
                    range.m_type = list == 0 ? 5 : 6;
                    range.m_offsetLengthFromPointA = offset;
                    range.m_refRoutingEdge = ownEdge;
                    // A transliteration equal to the text is passed as an empty one, so only a
                    // differing form is handed over.
                    range.SetNumbers(text, transliteration != text ? transliteration : ZtString());
                    ranges.Add(range);
                }
            }
        }
    }
}

// Adds no rule of its own: the answer of CheckRanges goes straight to the caller.
// MergeHouseNumberRanges relies on MergeRanges in the same way.
bool HouseNumberHandlerFDNT::CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>& ranges)
{
    return CheckRanges(ranges);
}

void HouseNumberHandlerFDNT::MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>& ranges)
{
    MergeRanges(ranges);
}
