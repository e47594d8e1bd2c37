/*
 * Gathers the attribute entries of one relationship record into lists and a yes-or-no answer about
 * vehicles. HandleAttribute takes the entries singly: an open composite element may claim an entry
 * first, and what is left is sorted by the id the resolver gives for its type. The getters of
 * stored values call Load before they read a member, and Reset puts the members back to the state
 * of a record without entries.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kRelationshipProxyFDTASource = "RelationshipProxyFDTA";

} // namespace

RelationshipProxyFDTA::RelationshipProxyFDTA() = default;

RelationshipProxyFDTA::~RelationshipProxyFDTA() = default;

bool RelationshipProxyFDTA::IsVehicleTypeAccepted()
{
    Load();
    return m_vehicleTypeAccepted;
}

ZtStringArray RelationshipProxyFDTA::GetTexts7C()
{
    Load();
    return m_texts7C;
}

OptionalInt RelationshipProxyFDTA::GetOptionalValue()
{
    return OptionalInt();
}

bool RelationshipProxyFDTA::HasSpecialVehicleTypes()
{
    return false;
}

WkArrayExtL<GDFName> RelationshipProxyFDTA::GetNames4E()
{
    Load();
    return m_names4E;
}

WkArrayExtL<CompositeRelationshipElementFDTA> RelationshipProxyFDTA::GetRouteNumberConnectingInfos()
{
    Load();
    return m_routeNumberConnectingInfos;
}

void RelationshipProxyFDTA::Reset()
{
    FeatureProxyFDTA<DbRelationship>::Reset();
    m_names4E.RemoveAll();
    m_routeNumberConnectingInfos.RemoveAll();
    m_names4G.RemoveAll();
    m_texts7C.RemoveAll();
    // Both flags go back together. If m_vehicleTypeSeen stayed true, a later record whose sole
    // entry has the value 5 would keep the default true and be accepted.
    m_vehicleTypeSeen = false;
    m_vehicleTypeAccepted = true;
}

void RelationshipProxyFDTA::HandleAttribute(const DbFieldEntry* entry)
{
    if (OfferToCurrentComposite(*entry))
        return;
    GDFAttributeType type;
    AttributeResolverFDTA::GetInstance().GetAttribute(DbTextToZt(entry->m_type), type);
    switch (type.m_id) {
    case kAttribute4E:
        m_names4E.Add(GDFName(entry->m_name));
        break;
    case kAttribute7C:
        m_texts7C.Add(DbTextToZt(entry->m_valueString));
        break;
    case kAttributeVT: {
        // One accepted value suffices.
        if (!m_vehicleTypeSeen) {
            // The first entry turns the default true into false; later ones can only raise it
            // again. The values 5, 12 give false, then true; 12, 5 stay true.
            m_vehicleTypeSeen = true;
            m_vehicleTypeAccepted = false;
        }
        const int32_t value = entry->m_valueInt;
        if (value == 0 || value == 12 || value == 98)
            m_vehicleTypeAccepted = true;
        break;
    }
    case kAttribute4G:
        m_names4G.Add(GDFName(entry->m_name));
        break;
    case kAttribute4J: {
        // The element before is complete: a new item may move the items of the list.
        m_routeNumberConnectingInfos.SetSize(m_routeNumberConnectingInfos.GetSize() + 1);
        // The composite is handed a pointer into the list, so the list has to grow before the
        // address is taken. A refused element stays in the list.
        if (!StartComposite(&m_routeNumberConnectingInfos[m_routeNumberConnectingInfos.GetSize() - 1], *entry))
            AssertionFailed(kRelationshipProxyFDTASource, 120);
        break;
    }
    default:
        break;
    }
}
