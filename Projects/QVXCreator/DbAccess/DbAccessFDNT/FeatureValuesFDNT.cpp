#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureValuesFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AttributeCodeFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AttributeNumbers.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineNameChoice.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string_view>

// What one segmented attribute record said about its route number and toll.
struct FeatureValuesFDNT::RecordNotes {
    bool seenR = false; // "&R"
    bool seen7 = false; // "@7"
    bool seen33 = false;
    int32_t value33 = 0;
    bool seen70 = false;
    int32_t value70 = 0;
    bool seenVT = false;
    bool vtOpen = false; // a "VT" of 0 or 11
};

namespace {

// "@F" and "!F": a name whose text is the fourth character and whose language is the first three.
GDFName DirectionName(const DbFieldEntry& entry)
{
    const ZtString text = DbTextToZt(entry.m_valueString);
    if (text.GetLength() != 4)
        WK_ASSERTION_FAILED();
    return GDFName(text.Mid(3, 1), text.Left(3));
}

// Adds the name of the record unless the list holds it. The load puts only reference names into
// its lists, and two of those are equal when their records are; so no name is made for the search,
// and a new one is made in the list instead of a temporary copied over a default element.
void AddNameOnce(WkArrayExtL<GDFName>& names, dbReference<DbName> nameId)
{
    const GDFName* held = names.GetData();
    for (int32_t i = 0; i < names.GetSize(); i++) {
        if (held[i].IsReference() && held[i].GetNameId() == nameId)
            return;
    }
    names.Emplace(nameId);
}

} // namespace

const char* const FeatureValuesFDNT::kAttributeFields = "m_attributeDirection,m_fieldList";

FeatureValuesFDNT::FeatureValuesFDNT() = default;

FeatureValuesFDNT::~FeatureValuesFDNT() = default;

void FeatureValuesFDNT::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;

    const dbArray<dbReference<DbSegmentedAttribute>>* list = GetSegmentedAttributeList();
    if (list == nullptr) {
        WK_ASSERTION_FAILED();
    } else {
        // The list of the feature's record, read in place: the attributes are read through a cursor
        // of their own and no hook moves the feature's.
        const dbArray<dbReference<DbSegmentedAttribute>>& references = *list;
        if (!m_attributes) {
            m_attributes.reset(new dbCursor<DbSegmentedAttribute>(dbCursorViewOnly));
            m_attributes->setFields(kAttributeFields);
        }
        dbCursor<DbSegmentedAttribute>& cursor = *m_attributes;
        // Made once for the load and emptied for each attribute: a new one per attribute had its
        // room cleared each time.
        std::optional<RouteNumberInfo> routeNumber;
        for (const dbReference<DbSegmentedAttribute>& reference : references) {
            const DbSegmentedAttribute* attribute = cursor.at(reference);
            routeNumber.reset();
            RecordNotes notes;
            if (attribute->m_fieldList.empty())
                HandleEmptySegmentedAttribute(attribute);
            for (const DbFieldEntry& entry : attribute->m_fieldList) {
                HandleEntry(entry, routeNumber, notes);
                HandleAttribute(&entry);
            }
            if (notes.seenR) {
                if (!notes.seen7)
                    WK_ASSERTION_FAILED();
                if (m_routeNumbers.Find(*routeNumber) < 0)
                    m_routeNumbers.Add(*routeNumber);
            }
            ApplyTollRule(notes);
        }
    }
    m_routeNumberTypes.Sort();
    OnLoaded();
}

const DbSegmentedAttribute* FeatureValuesFDNT::LastLoadedAttribute(oid_t oid) const
{
    if (!m_attributes || oid == 0 || m_attributes->currentOid() != oid)
        return nullptr;
    return m_attributes->get();
}

void FeatureValuesFDNT::HandleEntry(
    const DbFieldEntry& entry, std::optional<RouteNumberInfo>& routeNumber, RecordNotes& notes)
{
    auto route = [&routeNumber]() -> RouteNumberInfo& {
        if (!routeNumber)
            routeNumber.emplace();
        return *routeNumber;
    };
    const int32_t value = entry.m_valueInt;
    switch (AttributeCodeOfFDNT(entry.m_type)) {
    case AttributeCodeFDNT(u'1', u'2'): {
        const uint8_t order = SecureCast<uint8_t>(value);
        m_routeNumberTypes.Add(order);
        m_administrativeOrders.Add(order);
        break;
    }
    case AttributeCodeFDNT(u'O', u'N'): {
        AddNameOnce(m_officialNames, entry.m_name);
        break;
    }
    case AttributeCodeFDNT(u'A', u'N'): {
        AddNameOnce(m_alternateNames, entry.m_name);
        break;
    }
    case AttributeCodeFDNT(u'&', u'R'): {
        route().m_name = GDFName(entry.m_name);
        notes.seenR = true;
        break;
    }
    case AttributeCodeFDNT(u'@', u'7'): {
        route().m_value = value;
        notes.seen7 = true;
        break;
    }
    case AttributeCodeFDNT(u'#', u'R'): {
        if (value != 1)
            WK_ASSERTION_FAILED();
        route().m_flag = true;
        break;
    }
    case AttributeCodeFDNT(u'@', u'F'):
    case AttributeCodeFDNT(u'!', u'F'): {
        route().m_additionalName = DirectionName(entry);
        break;
    }
    case AttributeCodeFDNT(u'O', u'C'): {
        m_officialCode = GDFName(DbTextToZt(entry.m_valueString));
        m_namesSet = true;
        break;
    }
    case AttributeCodeFDNT(u'W', u'T'): {
        m_valueWT.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'D', u'C'): {
        m_valueDC.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'B', u'T'): {
        m_valueBT.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'I', u'T'): {
        m_valueIT.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'T', u'R'): {
        m_tollA = true;
        break;
    }
    case AttributeCodeFDNT(u'3', u'3'): {
        notes.seen33 = true;
        notes.value33 = value;
        break;
    }
    case AttributeCodeFDNT(u'7', u'0'): {
        notes.seen70 = true;
        notes.value70 = value;
        break;
    }
    case AttributeCodeFDNT(u'V', u'T'): {
        notes.seenVT = true;
        if (value == 0 || value == 11)
            notes.vtOpen = true;
        break;
    }
    case AttributeCodeFDNT(u'6', u'2'): {
        m_value62.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'1', u'8'): {
        m_timeZone.Set(ParseLeadingDouble(DbTextToZt(entry.m_valueString)));
        break;
    }
    case AttributeCodeFDNT(u'1', u'9'): {
        const std::u16string_view text = entry.m_valueString ? entry.m_valueString : u"";
        if (text.size() != 1)
            WK_ASSERTION_FAILED();
        const char16_t first = text.empty() ? u'\0' : text[0];
        if (first == u' ')
            m_value19.Set(2);
        else if (first == u'0')
            m_value19.Set(0);
        else if (first == u'1')
            m_value19.Set(1);
        else
            WK_ASSERTION_FAILED();
        break;
    }
    case AttributeCodeFDNT(u'V', u'P'): {
        m_valueVP.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'@', u'4'): {
        m_valueAt4.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'7', u'T'): {
        if (m_value7T.m_present)
            WK_ASSERTION_FAILED();
        m_value7T.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'4', u'5'): {
        m_value45.Set(value);
        break;
    }
    case AttributeCodeFDNT(u'P', u'S'): {
        m_namePS = GDFName(entry.m_name);
        m_namesSet = true;
        break;
    }
    case AttributeCodeFDNT(u'+', u'C'): {
        if (m_valuePlusC.m_present)
            WK_ASSERTION_FAILED();
        m_valuePlusC.Set(value);
        break;
    }
    default:
        break;
    }
}

// "33" = 1 marks a toll feature unless a "VT" other than 0 and 11 restricts it to other vehicles;
// its type "70" tells the two kinds apart, a missing type counts as the second kind. The flags are
// only ever set.
void FeatureValuesFDNT::ApplyTollRule(const RecordNotes& notes)
{
    if (!notes.seen33 || notes.value33 != 1)
        return;
    if (notes.seenVT && !notes.vtOpen)
        return;
    if (!notes.seen70) {
        m_tollB = true;
        return;
    }
    if (notes.value70 >= 1 && notes.value70 <= 6) {
        m_tollA = true;
    } else if (notes.value70 == 7 || notes.value70 == 8) {
        m_tollB = true;
    } else {
        GetLogger()->Print(0x10000080, "Error: Unknown toll feature type %d!", notes.value70);
        WK_ASSERTION_FAILED();
    }
}

void FeatureValuesFDNT::GetOfficialCode(bool asNumber, GDFName& out, bool)
{
    Load();
    const ZtString code = m_officialCode.GetText();
    if (code.IsEmpty()) {
        const oid_t oid = GetFeatureOid();
        GetLogger()->Print(0x10000001, "Area- or ComplexFeature without OfficialCode:UID=%d.", static_cast<int>(oid));
        const uint32_t bits = asNumber ? (oid | 0x80000000u) : (oid & 0x7fffffffu);
        out = GDFName(ZtString::FromNumber(static_cast<int32_t>(bits)));
        return;
    }
    if (code.GetLength() > 9)
        WK_ASSERTION_FAILED();
    if (!asNumber) {
        out = m_officialCode;
        return;
    }
    // A base-10 number; what a bad text gives is kept after the report.
    int32_t i = 0;
    bool negative = false;
    if (code.GetLength() > 0 && (code.GetAt(0) == ZtChar('-') || code.GetAt(0) == ZtChar('+'))) {
        negative = code.GetAt(0) == ZtChar('-');
        i = 1;
    }
    uint32_t number = 0;
    const int32_t firstDigit = i;
    for (; i < code.GetLength(); i++) {
        const uint16_t c = code.GetAt(i).Unicode();
        if (c < u'0' || c > u'9')
            break;
        number = number * 10u + (c - u'0');
    }
    if (i != code.GetLength() || i == firstDigit || negative)
        WK_ASSERTION_FAILED();
    if (negative)
        number = 0u - number;
    out = GDFName(ZtString::FromNumber(static_cast<int32_t>(number | 0x80000000u)));
}

const OptionalInt* FeatureValuesFDNT::GetValueWT()
{
    Load();
    return &m_valueWT;
}

const OptionalInt* FeatureValuesFDNT::GetValueDC()
{
    Load();
    return &m_valueDC;
}

const OptionalInt* FeatureValuesFDNT::GetValueBT()
{
    Load();
    return &m_valueBT;
}

const OptionalDouble* FeatureValuesFDNT::GetTimeZone()
{
    Load();
    return &m_timeZone;
}

const OptionalInt* FeatureValuesFDNT::GetValue19()
{
    Load();
    return &m_value19;
}

const OptionalInt* FeatureValuesFDNT::GetValueVP()
{
    Load();
    return &m_valueVP;
}

const OptionalInt* FeatureValuesFDNT::GetValueAt4()
{
    Load();
    return &m_valueAt4;
}

bool FeatureValuesFDNT::GetNamePS(GDFName& out)
{
    Load();
    if (!m_namePS.IsValid())
        return false;
    out = m_namePS;
    return true;
}

void FeatureValuesFDNT::HandleAttribute(const DbFieldEntry*)
{
}

void FeatureValuesFDNT::OnLoaded()
{
}

void FeatureValuesFDNT::HandleEmptySegmentedAttribute(const DbSegmentedAttribute*)
{
}

void FeatureValuesFDNT::AppendAllNameTexts(ZtStringArray& out)
{
    Load();
    AppendNameTexts(m_officialNames, m_alternateNames, m_routeNumbers, out);
}

const WkArrayExtL<GDFName>* FeatureValuesFDNT::LoadedOfficialNames()
{
    Load();
    return &m_officialNames;
}

const WkArrayExtL<GDFName>* FeatureValuesFDNT::LoadedAlternateNames()
{
    Load();
    return &m_alternateNames;
}

const WkArrayExtL<uint8_t>* FeatureValuesFDNT::LoadedRouteNumberTypes()
{
    Load();
    return &m_routeNumberTypes;
}

const WkArrayExtL<RouteNumberInfo>* FeatureValuesFDNT::LoadedRouteNumbers()
{
    Load();
    return &m_routeNumbers;
}

void FeatureValuesFDNT::ResetValues()
{
    m_loaded = false;
    // Emptied with their buffers kept: the next record fills them again, and a buffer given back
    // at every record was taken again at its first name (with the "@X" reset of the line proxy, at
    // 10^5 road elements under callgrind both stages 65 M instructions less).
    m_officialNames.SetSizeEx(0, -1, -1);
    m_alternateNames.SetSizeEx(0, -1, -1);
    m_routeNumbers.SetSizeEx(0, -1, -1);
    m_routeNumberTypes.SetSizeEx(0, -1, -1);
    m_administrativeOrders.SetSizeEx(0, -1, -1);
    m_value7T.Clear();
    m_valueWT.Clear();
    m_valueDC.Clear();
    m_valueBT.Clear();
    m_valueIT.Clear();
    m_value62.Clear();
    m_timeZone.Clear();
    m_valueVP.Clear();
    m_value19.Clear();
    m_valueAt4.Clear();
    m_value45.Clear();
    m_valuePlusC.Clear();
    if (m_namesSet) {
        m_officialCode = GDFName();
        m_namePS = GDFName();
        m_namesSet = false;
    }
    m_tollA = false;
    m_tollB = false;
}
