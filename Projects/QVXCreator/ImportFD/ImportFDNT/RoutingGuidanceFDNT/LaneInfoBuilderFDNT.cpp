/*
 * Reads lane guidance from the segmented attributes of a line feature and turns it into lane masks
 * for the two directions of a guidance edge. ReadLaneElements yields the declared lane count and a
 * list of elements with text and direction flags; BuildMasks combines such elements, turns them to
 * the edge's orientation and checks the result against the lane count. Both report failure through
 * their return value.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/LaneInfoBuilderFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipProxyFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>

namespace {

const uint32_t kLaneErrorCode = 0x10000040;

// The text of an entry: its text value, else the text of its name.
ZtString EntryText(const DbFieldEntry& entry)
{
    const ZtString value = DbTextToZt(entry.m_valueString);
    // The name is looked up only when the entry has no text value of its own; with neither, the
    // result is empty.
    if (!value.IsEmpty() || entry.m_name.isNull())
        return value;
    dbCursor<DbName> names;
    return DbTextToZt(names.at(entry.m_name)->m_text);
}

} // namespace

LaneInfoBuilderFDNT::LaneInfoBuilderFDNT()
    : LaneInfoBuilderFD(2110)
{
}

LaneInfoBuilderFDNT::~LaneInfoBuilderFDNT() = default;

void LaneInfoBuilderFDNT::SetPassengerCarRestriction(DbLaneConnection& connection, uint32_t, uint32_t)
{
    WK_ASSERT(m_relationship != nullptr);
    // Without a current relationship the connection's flag keeps its earlier value.
    if (m_relationship != nullptr)
        connection.m_passengerCarNotAllowed = m_relationship->HasSpecialVehicleTypes();
}

bool LaneInfoBuilderFDNT::ReadLaneElements(
    const DbLineFeature& line, std::vector<LaneElement>& elements, uint32_t& laneCount)
{
    laneCount = 0;
    bool laneCountSeen = false;
    dbCursor<DbSegmentedAttribute> attributes;
    for (const dbReference<DbSegmentedAttribute>& reference : line.m_segAttributeList) {
        const DbSegmentedAttribute* attribute = attributes.at(reference);
        ZtString text;
        int32_t direction = 0;
        // One entry of an unknown code discards the element of the whole attribute. A lane count
        // read from the same attribute still stands.
        bool skip = false;
        for (const DbFieldEntry& entry : attribute->m_fieldList) {
            const std::u16string code = DbTextOf(entry.m_type);
            if (code == u"44") {
                if (laneCountSeen)
                    WK_ASSERTION_FAILED();
                laneCountSeen = true;
                // A count outside 1 to 16 ends the reading with false. Elements collected before
                // it stay in the list, so the caller must go by the return value.
                if (entry.m_valueInt < 1 || entry.m_valueInt > 16) {
                    GetLogger()->Print(kLaneErrorCode,
                        "ERROR: LF %" PRIu64 " lane guidance: number of lanes (%u) out of range!",
                        line.m_combinedLineFeatureId, static_cast<unsigned>(entry.m_valueInt));
                    return false;
                }
                laneCount = static_cast<uint32_t>(entry.m_valueInt);
            } else if (code == u"LD") {
                const ZtString value = EntryText(entry);
                const char16_t type = value.IsEmpty() ? 0 : value.GetAt(0).Unicode();
                // An "R" value starts the text and a "C" value continues it without its first
                // letter: "R12" followed by "C34" gives "R1234". The order of the entries matters,
                // because a later "R" replaces what was gathered.
                if (type == u'R')
                    text = value;
                else if (type == u'C')
                    text.Append(value.Mid(1));
                else
                    WK_ASSERTION_FAILED();
            } else if (code == u"7F") {
                direction = entry.m_valueInt;
            } else {
                skip = true;
            }
        }
        // A direction of 0 means that no "7F" entry gave one, so the element is left out.
        if (skip || text.IsEmpty() || direction == 0)
            continue;
        LaneElement element;
        element.m_text = text;
        // Direction 1 keeps both flags as LaneElement sets them, 2 drops backward and 3 drops
        // forward. Direction 4 drops both, and BuildMasks passes over such an element.
        switch (direction) {
        case 1:
            break;
        case 2:
            element.m_backward = false;
            break;
        case 3:
            element.m_forward = false;
            break;
        case 4:
            element.m_forward = false;
            element.m_backward = false;
            break;
        default:
            WK_ASSERTION_FAILED();
            break;
        }
        elements.push_back(element);
    }
    return true;
}

bool LaneInfoBuilderFDNT::BuildMasks(uint32_t, const std::vector<LaneElement>& elements, uint32_t laneCount, bool along,
    uint16_t& maskAB, uint16_t& maskBA)
{
    maskAB = 0;
    maskBA = 0;
    for (const LaneElement& element : elements) {
        const uint16_t mask = element.GetMask();
        if (mask == 0 || (!element.m_forward && !element.m_backward))
            continue;
        // Seen from the other end of the road the lanes lie in reverse order, so the mask is
        // mirrored across the lane count when the edge runs against the line.
        const uint16_t oriented = along ? mask : Mirror(mask, laneCount);
        // Against the line feature its forward lanes are the guidance edge's lanes from B to A.
        if (element.m_forward)
            (along ? maskAB : maskBA) |= oriented;
        // Backward lanes go to the opposite mask from forward ones. An element with both flags
        // therefore adds the same oriented lanes to maskAB and maskBA.
        if (element.m_backward)
            (along ? maskBA : maskAB) |= oriented;
    }
    // This temporary record only serves to count the lanes of the two masks together. If the count
    // differs from the declared one the result is false, although both masks have already been
    // written.
    DbLaneInfo laneInfo;
    laneInfo.m_laneMaskAB = maskAB;
    laneInfo.m_laneMaskBA = maskBA;
    return static_cast<uint32_t>(laneInfo.GetLaneCount()) == laneCount;
}
