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

namespace {

const uint16_t kPointAddressRelationship = 9911;

// The range type and the name a range attribute belongs to.
struct RangeAttribute {
    char16_t type = 0; // "@A": 'A' or 'B'
    int32_t kind = 0; // 1 official, 2 alternate, 3 route name, 0 none
    int64_t key = 0;
};

RangeAttribute ReadRangeAttribute(const DbSegmentedAttribute& attribute)
{
    RangeAttribute result;
    bool typeSeen = false;
    bool nameSeen = false;
    for (const DbFieldEntry& field : attribute.m_fieldList) {
        const std::u16string code = DbTextOf(field.m_type);
        if (code == u"@A") {
            const std::u16string value = DbTextOf(field.m_valueString);
            if (typeSeen || value.size() != 1)
                WK_ASSERTION_FAILED();
            typeSeen = true;
            result.type = value.empty() ? 0 : value[0];
        } else if (code == u"ON" || code == u"AN" || code == u"&R") {
            if (nameSeen)
                WK_ASSERTION_FAILED();
            nameSeen = true;
            result.kind = code == u"ON" ? 1 : code == u"AN" ? 2 : 3;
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
    if (!reference.isNull() && cursor.currentOid() == reference.getOid())
        return *cursor;
    return *cursor.at(reference);
}

ZtString ToZt(const std::u16string& text)
{
    return DbTextToZt(text.c_str());
}

} // namespace

HouseNumberHandlerFDNT::~HouseNumberHandlerFDNT() = default;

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

void HouseNumberHandlerFDNT::SelectAddressRanges(const dbArray<dbReference<DbSegmentedAttribute>>& attributes,
    int32_t lineOid, dbArray<dbReference<DbSegmentedAttribute>>& selected)
{
    dbCursor<DbSegmentedAttribute> cursor;
    SelectAddressRanges(attributes, lineOid, selected, nullptr, cursor);
}

void HouseNumberHandlerFDNT::SelectAddressRanges(const dbArray<dbReference<DbSegmentedAttribute>>& attributes,
    int32_t lineOid, dbArray<dbReference<DbSegmentedAttribute>>& selected, const FeatureValuesFDNT* loaded,
    dbCursor<DbSegmentedAttribute>& cursor)
{
    struct Group {
        dbReference<DbSegmentedAttribute> attribute;
        int32_t status = 0;
        int32_t kind = 0;
        int64_t key = 0;
    } open;
    for (const dbReference<DbSegmentedAttribute>& reference : attributes) {
        const RangeAttribute range = ReadRangeAttribute(AttributeOf(reference, loaded, cursor));
        if (range.kind != open.kind || range.key != open.key) {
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
    if (!open.attribute.isNull() && open.status != 0)
        selected.append(open.attribute);
}

bool HouseNumberHandlerFDNT::CreateHouseNumberRanges(
    FeatureProxyFD<DbLineFeature>& lineFeature, bool reversed, WkArrayExtL<DbHouseNumberRange>& ranges)
{
    const bool ok = CreateAddressRanges(lineFeature, reversed, ranges);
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
    dbArray<dbReference<DbSegmentedAttribute>> selected;
    dbCursor<DbSegmentedAttribute>& cursor = m_attributes;
    const FeatureValuesFDNT* loaded = dynamic_cast<const FeatureValuesFDNT*>(&lineFeature);
    SelectAddressRanges(
        line->m_segAttributeList, static_cast<int32_t>(lineFeature.m_cursor.currentOid()), selected, loaded, cursor);

    for (const dbReference<DbSegmentedAttribute>& reference : selected) {
        std::u16string leftStart, leftEnd, rightStart, rightEnd;
        char16_t leftScheme = 0, rightScheme = 0, leftFormat = 0, rightFormat = 0;
        for (const DbFieldEntry& field : AttributeOf(reference, loaded, cursor).m_fieldList) {
            const std::u16string code = DbTextOf(field.m_type);
            const std::u16string value = DbTextOf(field.m_valueString);
            const char16_t first = value.empty() ? 0 : value[0];
            if (code == u"LS")
                leftStart = value;
            else if (code == u"LE")
                leftEnd = value;
            else if (code == u"RS")
                rightStart = value;
            else if (code == u"RE")
                rightEnd = value;
            else if (code == u"@L")
                leftScheme = first;
            else if (code == u"@R")
                rightScheme = first;
            else if (code == u"@8")
                leftFormat = first;
            else if (code == u"@9")
                rightFormat = first;
        }
        // A side of the line lies on the other side of the edge when the line runs against it.
        auto addSide = [&](const std::u16string& start, const std::u16string& end, char16_t scheme, char16_t format,
                           bool leftOfLine) {
            if (start.empty())
                return;
            DbHouseNumberRange range;
            range.m_mixed = scheme == u'M';
            range.m_leftSide = leftOfLine != reversed;
            AddHouseNumberRange(
                ranges, range, ToZt(reversed ? end : start), ToZt(reversed ? start : end), FormatClass(format));
        };
        addSide(leftStart, leftEnd, leftScheme, leftFormat, true);
        addSide(rightStart, rightEnd, rightScheme, rightFormat, false);
    }
    return true;
}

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
    const dbArray<DbRelationshipUsage> usedIn = line->m_usedInRelationship;
    RelationshipProxyFDNT relationship;
    for (const DbRelationshipUsage& usage : usedIn) {
        if (usage.m_relationshipCode != kPointAddressRelationship)
            continue;
        const dbArray<DbFeaturePart> parts = relationship.MoveTo(usage.m_relationship)->m_partList;
        const std::pair<uint8_t, uint8_t> direction = relationship.GetDirection();
        char16_t side = u'-';
        if (direction.second == 0) {
            GetLogger()->Print(0x10000080, "Missing Side Of Line Information in Point Address Relationship ID=%llu!",
                static_cast<unsigned long long>(relationship.m_cursor->m_combinedRelationshipId));
        } else {
            side = direction.first != 0 ? u'+' : u'-';
        }
        const OptionalInt linkType = relationship.GetValueAmpT();
        if (!linkType.m_present)
            WK_ASSERTION_FAILED();
        if (linkType.m_value != 1)
            continue;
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

            const dbReference<DbLineFeature> used = ownLine.isNull() ? currentLine : ownLine;
            int32_t offset = -1;
            dbReference<DbRoutingEdge> edge;
            if (DbRoutingEdgeMap::Lookup(static_cast<int32_t>(used.getOid()), edge) && !edge.isNull()) {
                dbCursor<DbRoutingEdge> edges;
                offset = edges.at(edge)->GetOffsetOnLineFeature(
                    record.m_rect.boundary[dbRectangle::minX], record.m_rect.boundary[dbRectangle::minY], used);
            }
            if (offset < 0)
                continue;
            dbReference<DbRoutingEdge> ownEdge;
            if (!ownLine.isNull() && !DbRoutingEdgeMap::Lookup(static_cast<int32_t>(ownLine.getOid()), ownEdge))
                ownEdge = dbReference<DbRoutingEdge>();

            const bool leftSide = reversed ? side == u'+' : side == u'-';
            const WkArrayExtL<GDFName>* lists[] = { point.GetNamesExclA(), point.GetNamesAmpB() };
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
                    range.SetNumbers(text, transliteration != text ? transliteration : ZtString());
                    ranges.Add(range);
                }
            }
        }
    }
}

bool HouseNumberHandlerFDNT::CheckHouseNumberRanges(const WkArrayExtL<DbHouseNumberRange>& ranges)
{
    return CheckRanges(ranges);
}

void HouseNumberHandlerFDNT::MergeHouseNumberRanges(WkArrayExtL<DbHouseNumberRange>& ranges)
{
    MergeRanges(ranges);
}
