/*
 * Turns the field entries of one relationship into typed members and hands them out through
 * getters that load before they read. HandleAttribute sorts each entry by its code,
 * HandleEmptySegmentedAttribute takes the direction from segmented attributes that have no
 * entries, and Reset returns this class's own members to their empty state after the base has done
 * the same. The results are all kept in members, so a getter's answer belongs to the relationship
 * loaded at that moment.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/RelationshipProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string_view>

RelationshipProxyFDNT::RelationshipProxyFDNT() = default;

RelationshipProxyFDNT::~RelationshipProxyFDNT() = default;

bool RelationshipProxyFDNT::IsVehicleTypeAccepted()
{
    return true;
}

ZtStringArray RelationshipProxyFDNT::GetTexts7C()
{
    Load();
    return m_texts7C;
}

OptionalInt RelationshipProxyFDNT::GetOptionalValue()
{
    Load();
    return m_value7T;
}

bool RelationshipProxyFDNT::HasSpecialVehicleTypes()
{
    Load();
    return m_specialVehicleType;
}

bool RelationshipProxyFDNT::IsFlagAmpV()
{
    Load();
    return m_flagAmpV;
}

OptionalInt RelationshipProxyFDNT::GetValueHash3()
{
    Load();
    return m_valueHash3;
}

OptionalInt RelationshipProxyFDNT::GetValueAmpT()
{
    Load();
    return m_valueAmpT;
}

// The pair is (1, 1) for "+", (0, 1) for "-" and (0, 0) when no direction was given, so the first
// value means something only when the second is 1.
std::pair<uint8_t, uint8_t> RelationshipProxyFDNT::GetDirection()
{
    Load();
    return std::make_pair(static_cast<uint8_t>(m_direction), static_cast<uint8_t>(m_directionPresent));
}

void RelationshipProxyFDNT::Reset()
{
    FeatureProxyFDNT<DbRelationship>::Reset();
    m_valueHash3.Clear();
    m_flagAmpV = false;
    m_valueAmpT.Clear();
    m_direction = false;
    m_directionPresent = false;
    m_texts7C.RemoveAll();
    m_specialVehicleType = false;
}

void RelationshipProxyFDNT::HandleAttribute(const DbFieldEntry* entry)
{
    // A string view must not be built from a null pointer, so an entry without a type becomes an
    // empty code, which matches no branch and is ignored.
    const std::u16string_view code = entry->m_type ? std::u16string_view(entry->m_type) : std::u16string_view();
    const int32_t value = entry->m_valueInt;
    if (code == u"#3") {
        m_valueHash3.Set(value);
    } else if (code == u"&V") {
        if (value == 1)
            m_flagAmpV = true;
    } else if (code == u"&T") {
        // Values other than 1 and 2 are dropped without a report and leave an earlier accepted
        // value in place.
        if (value == 1 || value == 2)
            m_valueAmpT.Set(value);
    } else if (code == u"7C") {
        m_texts7C.Add(DbTextToZt(entry->m_valueString));
    } else if (code == u"VT") {
        switch (value) {
        // These two values are known but not special. They do not clear the flag, so entries 13
        // and then 11 still leave it true.
        case 0:
        case 11:
            break;
        case 13:
        case 15:
        case 16:
        case 17:
        case 20:
        case 21:
        case 25:
            m_specialVehicleType = true;
            break;
        default:
            AssertionFailed("RelationshipProxyFDNT", 103);
            break;
        }
    }
}

// A segmented attribute without field entries gives the direction of the relationship; the load may
// hand over none.
void RelationshipProxyFDNT::HandleEmptySegmentedAttribute(const DbSegmentedAttribute* attribute)
{
    if (attribute == nullptr)
        return;
    // Any other character changes nothing; when several attributes carry a sign, the last one
    // decides.
    if (attribute->m_attributeDirection == '+') {
        m_direction = true;
        m_directionPresent = true;
    } else if (attribute->m_attributeDirection == '-') {
        m_direction = false;
        m_directionPresent = true;
    }
}
