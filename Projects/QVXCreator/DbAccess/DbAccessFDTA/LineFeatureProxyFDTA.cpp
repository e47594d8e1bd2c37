/*
 * Sorts the attribute entries of a line record into typed lists and values, and answers the simple
 * queries from them. HandleAttribute offers an entry to the composite that is still open, then
 * lets OpenComposite start a new one, and only then treats it as a single value. OnLoaded works on
 * the filled lists afterwards, so it has to follow the last entry. Queries on loaded values call
 * Load first, while the road class and the country id come straight from the record. Reset must
 * empty all of this before another record's entries are sorted in.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// The pointer leads into the list and is good only until the list grows again, since resizing may
// move the items.
template<class C> C* AppendItem(WkArrayExtL<C>& items)
{
    items.SetSize(items.GetSize() + 1);
    return &items[items.GetSize() - 1];
}

} // namespace

LineFeatureProxyFDTA::LineFeatureProxyFDTA()
    : m_regionalSettings(RegionalSettingsManagerFDTA::GetInstance())
    , m_worldRegion(DbGDFConfig::GetWorldRegion())
{
}

LineFeatureProxyFDTA::~LineFeatureProxyFDTA() = default;

int32_t LineFeatureProxyFDTA::GetRoadClass()
{
    return m_cursor->m_generalAttributes.m_net2Class;
}

int32_t LineFeatureProxyFDTA::GetCountryId()
{
    // A flag of its own tells whether the id is known, so a lookup that gives 0 is not repeated
    // either. Reset clears it, otherwise the next record would keep the country of this one.
    if (!m_countryIdKnown) {
        m_countryId = DbCountryCode::GetIdByISO3Code(m_cursor->m_isoCountryCode);
        m_countryIdKnown = true;
    }
    return m_countryId;
}

bool LineFeatureProxyFDTA::GetAdditionalName(GDFName&)
{
    return false;
}

bool LineFeatureProxyFDTA::Is2SOne()
{
    Load();
    return !m_value2S.m_present || m_value2S.m_value == 1;
}

bool LineFeatureProxyFDTA::GetValueAU()
{
    Load();
    return m_valueAU;
}

OptionalInt LineFeatureProxyFDTA::GetValue9B()
{
    Load();
    return m_value9B;
}

OptionalInt LineFeatureProxyFDTA::GetValueNL()
{
    Load();
    return m_valueNL;
}

// The caller gets the member list itself, not a copy: after Reset the same pointer shows an empty
// list.
const WkArrayExtL<CompositePlaceNameFDTA>* LineFeatureProxyFDTA::GetPlaceNameItems()
{
    Load();
    return &m_placeNameItems;
}

const WkArrayExtL<Composite7FFDTA>* LineFeatureProxyFDTA::GetItems7F()
{
    Load();
    return &m_items7F;
}

// Loading only appends to the lists, so a list left out here would carry the items of one record
// over to the next. A new member filled by HandleAttribute or OnLoaded needs its line here too.
// The regional settings and the world region stay, as they do not depend on the record.
void LineFeatureProxyFDTA::Reset()
{
    FeatureProxyFDTA<DbLineFeature>::Reset();
    m_officialNameItems.RemoveAll();
    m_alternateNameItems.RemoveAll();
    m_routeNumberInfoItems.RemoveAll();
    m_streetIdItems.RemoveAll();
    m_streetCodeItems.RemoveAll();
    m_placeNameItems.RemoveAll();
    m_rdsTmcItems.RemoveAll();
    m_rdsTmcElements.RemoveAll();
    m_rdsTmcSelection.RemoveAll();
    m_itemsBP.RemoveAll();
    m_valuesSR.RemoveAll();
    m_items7D.RemoveAll();
    m_items7E.RemoveAll();
    m_items7F.RemoveAll();
    m_itemsEV.RemoveAll();
    m_itemsLN.RemoveAll();
    m_itemsSP.RemoveAll();
    m_houseNumbers = CompositeHNRangeFDTA();
    m_toll = CompositeTRFDTA();
    m_directionDN = CompositeDNFDTA();
    m_value1M.Clear();
    m_value2S.Clear();
    m_value9B.Clear();
    m_valueNL.Clear();
    m_value3S.Clear();
    m_valueAU = false;
    m_countryIdKnown = false;
    m_countryId = 0;
}

void LineFeatureProxyFDTA::OnLoaded()
{
    // The country's settings decide which names are kept.
    const RegionalSettingsFDTA* settings = m_regionalSettings->GetCountrySettings(static_cast<uint8_t>(GetCountryId()));
    PairTransliteratedNameItems();
    SelectNames(settings);
    BuildRouteNumbers();
    BuildRdsTmcElements();
}

// Calling this already changes the members: a list has its new item before any entry has been read
// into it. "HS", "TR" and "DN" have one member each, so a later opening code discards what an
// earlier one had gathered.
CompositeAttribute* LineFeatureProxyFDTA::OpenComposite(int32_t attributeId)
{
    switch (attributeId) {
    case kAttributeAN:
        return AppendItem(m_alternateNameItems);
    case kAttributeBP:
        return AppendItem(m_itemsBP);
    case kAttributeHS:
        m_houseNumbers = CompositeHNRangeFDTA();
        return &m_houseNumbers;
    case kAttributeON:
        return AppendItem(m_officialNameItems);
    case kAttributeRD:
        return AppendItem(m_rdsTmcItems);
    case kAttribute4O:
        return AppendItem(m_streetCodeItems);
    case kAttribute6W:
        return AppendItem(m_routeNumberInfoItems);
    case kAttribute7F:
        return AppendItem(m_items7F);
    case kAttribute7D:
        return AppendItem(m_items7D);
    case kAttribute7E:
        return AppendItem(m_items7E);
    case kAttributeTR:
        m_toll = CompositeTRFDTA();
        return &m_toll;
    case kAttribute7I:
        return AppendItem(m_streetIdItems);
    // Either code can open a place name item, so an item may start with "5S" and have no "5M"
    // entry.
    case kAttribute5M:
    case kAttribute5S:
        return AppendItem(m_placeNameItems);
    case kAttributeSP:
        return AppendItem(m_itemsSP);
    case kAttributeEV:
        return AppendItem(m_itemsEV);
    case kAttributeDN:
        m_directionDN = CompositeDNFDTA();
        return &m_directionDN;
    case kAttributeLN:
        return AppendItem(m_itemsLN);
    default:
        return nullptr;
    }
}

void LineFeatureProxyFDTA::HandleAttribute(const DbFieldEntry* entry)
{
    // The open composite must be asked first, because some codes can both continue an item and
    // open one. If an open place name item accepts a "5S" entry, no new item is made; if it
    // refuses, the same entry opens the next item.
    if (OfferToCurrentComposite(*entry))
        return;
    GDFAttributeType type;
    AttributeResolverFDTA::GetInstance().GetAttribute(DbTextToZt(entry->m_type), type);

    // A new item may move the items of its list; the composite it replaces as the current one is not
    // used again.
    if (CompositeAttribute* composite = OpenComposite(type.m_id)) {
        composite->Begin(m_otherAttributes);
        // The entry that opened the composite is also its first content. A refusal is only
        // reported, and the item stays in its list.
        if (!StartComposite(composite, *entry))
            WK_ASSERTION_FAILED();
        return;
    }
    // For these single values a repeated code overwrites the earlier value; only "SR" keeps them
    // all. "AU" follows its last entry too, so a 1 followed by another value ends as false.
    switch (type.m_id) {
    case kAttribute1M:
        m_value1M.Set(entry->m_valueInt);
        break;
    case kAttribute2S:
        m_value2S.Set(entry->m_valueInt);
        break;
    case kAttribute9B:
        m_value9B.Set(entry->m_valueInt);
        break;
    case kAttributeNL:
        m_valueNL.Set(entry->m_valueInt);
        break;
    case kAttribute3S:
        m_value3S.Set(entry->m_valueInt);
        break;
    case kAttributeAU:
        m_valueAU = entry->m_valueInt == 1;
        break;
    case kAttributeSR:
        m_valuesSR.Add(entry->m_valueInt);
        break;
    // The empty case drops "RN" on purpose; without it the entry would reach the default branch
    // and be kept in m_otherAttributes.
    case kAttributeRN:
        break;
    default:
        m_otherAttributes.Add(MakeAttributeValue(*entry, type));
        break;
    }
}

bool LineFeatureProxyFDTA::GetExitNumber(GDFName&)
{
    return false;
}

bool LineFeatureProxyFDTA::HasSubPostalCodes()
{
    // A postal name that is present but has an empty text counts as none.
    GDFName postal;
    return GetNamePS(postal) && !postal.GetText().IsEmpty();
}

const WkArrayExtL<uint8_t>* LineFeatureProxyFDTA::GetAdministrativeOrders()
{
    return LoadedRouteNumberTypes();
}
