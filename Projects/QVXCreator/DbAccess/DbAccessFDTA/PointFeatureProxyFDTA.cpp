/*
 * Sorts the attribute entries of a point record into typed members and hands them out through
 * getters that load first. HandleAttribute takes one entry at a time, offers it to an open
 * composite and otherwise files it by its resolved id; OnLoaded then merges the transliterated
 * names in the collected lists. Reset has to empty whatever HandleAttribute fills, since lists
 * append and some values keep their earlier content. The administrative unit is found apart from
 * this, straight from the relationships of the record under the cursor.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/PointNameList.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kSource = "PointFeatureProxyFDTA";

// The text of the entry's name, empty without one.
ZtString NameTextOf(const DbFieldEntry& entry)
{
    if (entry.m_name.isNull())
        return ZtString();
    dbCursor<DbName> names(dbCursorViewOnly);
    return DbTextToZt(names.at(entry.m_name)->m_text);
}

// Wraps a value that was really read, so the items of the OptionalInt lists are present even when
// the value is 0.
OptionalInt Present(int32_t value)
{
    OptionalInt result;
    result.Set(value);
    return result;
}

} // namespace

PointFeatureProxyFDTA::PointFeatureProxyFDTA() = default;

PointFeatureProxyFDTA::~PointFeatureProxyFDTA() = default;

// The local language is looked up at the lower corner of the point's rectangle; without localFirst
// the language passed on is 0.
bool PointFeatureProxyFDTA::GetNames(WkArrayExtL<RoadNameItem>& list, bool localFirst)
{
    uint8_t language = 0;
    if (localFirst) {
        const dbRectangle& rect = m_cursor->m_rect;
        language = LocalLanguageAt(rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::minY]);
    }
    const WkArrayExtL<GDFName> official = *GetOfficialNames();
    const WkArrayExtL<GDFName> alternate = *GetAlternateNames();
    return BuildPointNameList(official, alternate, LanguageTableFDTA::GetInstance(), language, kSource, 488, 519, list);
}

void PointFeatureProxyFDTA::Reset()
{
    FeatureProxyFDTA<DbPointFeature>::Reset();
    m_isZero9E = false;
    m_value6B.Clear();
    m_names6T.RemoveAll();
    m_text9H.Clear();
    m_flagIM = false;
    // Needed for more than tidiness: HandleAttribute takes a TL text only while this one is empty,
    // so an old text would block that of the next point.
    m_textTL.Clear();
    m_textsBN.RemoveAll();
    m_text9D.Clear();
    m_list9F.RemoveAll();
    m_list8U.RemoveAll();
    m_value5P.Clear();
    m_flag7H = false;
    m_flag8Q = false;
    m_flag9P = false;
    m_list6F.RemoveAll();
    m_nameNG = GDFName();
    m_composites2J.RemoveAll();
}

// Merging needs the collected lists, while HandleAttribute sees a single entry; official and
// alternate names are merged separately.
void PointFeatureProxyFDTA::OnLoaded()
{
    MergeTransliteratedNames(m_officialNames);
    MergeTransliteratedNames(m_alternateNames);
}

// When an attribute repeats, single values keep the last entry, TL the first text that is not
// empty, and the lists keep every entry.
void PointFeatureProxyFDTA::HandleAttribute(const DbFieldEntry* entry)
{
    // An entry taken by the composite must not reach the switch, or it would also be stored as a
    // value of the point itself.
    if (OfferToCurrentComposite(*entry))
        return;
    GDFAttributeType type;
    AttributeResolverFDTA::GetInstance().GetAttribute(DbTextToZt(entry->m_type), type);
    const int32_t value = entry->m_valueInt;
    switch (type.m_id) {
    case kAttributeON:
        AddOfficialName(entry);
        break;
    case kAttributeAN:
        AddAlternateName(entry);
        break;
    case kAttribute9E:
        // The flag follows the last 9E entry, while the list beside it collects them all.
        m_isZero9E = value == 0;
        m_routeNumberTypes.Add(static_cast<uint8_t>(value));
        break;
    case kAttribute6B:
        m_value6B.Set(value);
        break;
    case kAttribute6T:
        m_names6T.Add(GDFName(entry->m_name));
        break;
    case kAttribute9H:
        m_text9H = NameTextOf(*entry);
        break;
    // An unexpected value is reported and leaves the flag as it was, unlike 7H, 8Q and 9P, where
    // anything but 1 clears it.
    case kAttributeIM:
        if (value == 1)
            m_flagIM = true;
        else if (value == 2)
            m_flagIM = false;
        else
            AssertionFailed(kSource, 151);
        break;
    case kAttributeTL:
        // An empty text does not take the place, so a later TL entry can still fill it.
        if (m_textTL.IsEmpty())
            m_textTL = NameTextOf(*entry);
        break;
    case kAttributeBN:
        m_textsBN.Add(NameTextOf(*entry));
        break;
    case kAttribute9D:
        m_text9D = NameTextOf(*entry);
        break;
    case kAttribute9F:
        m_list9F.Add(Present(value));
        break;
    case kAttribute8U:
        m_list8U.Add(Present(value));
        break;
    case kAttribute5P:
        m_value5P.Set(value);
        break;
    case kAttribute7H:
        m_flag7H = value == 1;
        break;
    case kAttribute8Q:
        m_flag8Q = value == 1;
        break;
    case kAttribute9P:
        m_flag9P = value == 1;
        break;
    case kAttribute6F:
        m_list6F.Add(Present(value));
        break;
    case kAttributeNG:
        m_nameNG = GDFName(entry->m_name);
        break;
    case kAttribute2J: {
        // A new item may move the items of the list; the composite it follows is complete.
        m_composites2J.SetSize(m_composites2J.GetSize() + 1);
        // The composite is started on the item in its final place in the list, so that following
        // entries go there: with two items present the list grows to three and index 2 is used. If
        // the start fails, the new item stays in the list.
        if (!StartComposite(&m_composites2J[m_composites2J.GetSize() - 1], *entry))
            AssertionFailed(kSource, 232);
        break;
    }
    default:
        // Entries without a case of their own are kept together with their resolved type.
        m_otherAttributes.Add(MakeAttributeValue(*entry, type));
        break;
    }
}

// The pointer leads to the proxy's own list, which Reset empties; a caller that needs the names
// longer has to copy them. The same holds for the other list getters.
const WkArrayExtL<GDFName>* PointFeatureProxyFDTA::GetNames6T()
{
    Load();
    return &m_names6T;
}

ZtString PointFeatureProxyFDTA::GetText9H()
{
    Load();
    return m_text9H;
}

// False both for IM 2 and for a point without IM.
bool PointFeatureProxyFDTA::IsFlagIM()
{
    Load();
    return m_flagIM;
}

ZtString PointFeatureProxyFDTA::GetTextTL()
{
    Load();
    return m_textTL;
}

const WkArrayExtL<ZtString>* PointFeatureProxyFDTA::GetTextsBN()
{
    Load();
    return &m_textsBN;
}

const WkArrayExtL<OptionalInt>* PointFeatureProxyFDTA::GetList9F()
{
    Load();
    return &m_list9F;
}

ZtString PointFeatureProxyFDTA::GetText9D()
{
    Load();
    return m_text9D;
}

// The load runs as in the other getters, but the result does not depend on it.
OptionalInt PointFeatureProxyFDTA::GetPointValue9M()
{
    Load();
    return OptionalInt();
}

const WkArrayExtL<OptionalInt>* PointFeatureProxyFDTA::GetList8U()
{
    Load();
    return &m_list8U;
}

// The OptionalInt lets a caller tell a missing value from a stored 0.
OptionalInt PointFeatureProxyFDTA::GetValue5P()
{
    Load();
    return m_value5P;
}

const WkArrayExtL<OptionalInt>* PointFeatureProxyFDTA::GetList6F()
{
    Load();
    return &m_list6F;
}

OptionalInt PointFeatureProxyFDTA::GetValue6B()
{
    Load();
    return m_value6B;
}

// True only for an explicit 0; a point without 9E gives false, just like one with another value.
bool PointFeatureProxyFDTA::IsZero9E()
{
    Load();
    return m_isZero9E;
}

bool PointFeatureProxyFDTA::IsFlag7H()
{
    Load();
    return m_flag7H;
}

bool PointFeatureProxyFDTA::IsFlag8Q()
{
    Load();
    return m_flag8Q;
}

bool PointFeatureProxyFDTA::IsFlag9P()
{
    Load();
    return m_flag9P;
}

// Goes on to the next relationship when one does not fit: if the first 1006 begins with a line and
// the second with an area, the first is reported and the area is returned. No load is needed, as
// only the record itself is read.
AdminUnitRefFDTA* PointFeatureProxyFDTA::GetAdminUnitOf1006()
{
    const dbArray<DbRelationshipUsage> usages = m_cursor->m_usedInRelationship;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 1006) {
            AssertionFailed(kSource, 274);
            continue;
        }
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        // A count other than 2 is only reported, because the first part is enough for the answer;
        // the test below keeps an empty list away from parts[0].
        if (parts.size() != 2)
            AssertionFailed(kSource, 258);
        if (parts.empty())
            continue;
        const DbFeaturePart& first = parts[0];
        if (first.m_featureCategory == 3)
            return new AdminUnitRefFDTA(AdminUnitRef::kArea, static_cast<int32_t>(first.m_area.getOid()));
        if (first.m_featureCategory == 4)
            return new AdminUnitRefFDTA(AdminUnitRef::kComplex, static_cast<int32_t>(first.m_complex.getOid()));
        AssertionFailed(kSource, 269);
    }
    return nullptr;
}
