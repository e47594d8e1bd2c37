/*
 * Answers questions about one point feature from attribute values collected in members. Reset
 * empties those members, a load of the record passes its attributes to HandleAttribute one at a
 * time, and that method files each under its code. Getters that call Load() first then read the
 * collected members, while the feature class, the rectangle and the relationships are read
 * straight from the record at the cursor. Unexpected data is reported to the assertion handler and
 * the operation goes on with the values at hand.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/PointNameList.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string_view>

namespace {

const char* const kSource = "PointFeatureProxyFDNT";

// Follows the entry's reference to its DbName record and converts the text. A null reference gives
// an empty text and never reaches the cursor, so callers need no check of their own.
ZtString NameTextOf(const DbFieldEntry& entry)
{
    if (entry.m_name.isNull())
        return ZtString();
    dbCursor<DbName> names(dbCursorViewOnly);
    return DbTextToZt(names.at(entry.m_name)->m_text);
}

} // namespace

PointFeatureProxyFDNT::PointFeatureProxyFDNT() = default;

PointFeatureProxyFDNT::~PointFeatureProxyFDNT() = default;

// With localFirst, the language is looked up at the minimum corner of the feature's rectangle;
// without it, language 0 goes to BuildPointNameList. The merging and ordering happen there, and
// its result is returned unchanged.
bool PointFeatureProxyFDNT::GetNames(WkArrayExtL<RoadNameItem>& list, bool localFirst)
{
    uint8_t language = 0;
    if (localFirst) {
        const dbRectangle& rect = m_cursor->m_rect;
        language = LocalLanguageAt(rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::minY]);
    }
    const WkArrayExtL<GDFName> official = *GetOfficialNames();
    const WkArrayExtL<GDFName> alternate = *GetAlternateNames();
    return BuildPointNameList(official, alternate, LanguageTableFDNT::GetInstance(), language, kSource, 508, 539, list);
}

// Every member that HandleAttribute fills has to be emptied here. The lists only grow while
// attributes arrive, so entries of the previous record would otherwise mix with the new ones, and
// an attribute the new record lacks would keep its old value. A new member needs its line here
// too.
void PointFeatureProxyFDNT::Reset()
{
    FeatureProxyFDNT<DbPointFeature>::Reset();
    m_valueDollarP.Clear();
    m_flagDollarT = false;
    m_name11 = GDFName();
    m_text10.Clear();
    m_flagIM = false;
    m_textTL.Clear();
    m_textsBN.RemoveAll();
    m_valuePercentC.Clear();
    m_listDollarO.RemoveAll();
    m_value58.Clear();
    m_value59.Clear();
    m_value47.Clear();
    m_value64.Clear();
    m_flagDollarL = false;
    m_value46.Clear();
    m_value45.Clear();
    m_flagDollar2 = false;
    m_flagDollar3 = false;
    m_valueExcl1.Clear();
    m_valueT.Clear();
    m_valuePlus.Clear();
    m_valueMinus.Clear();
    m_textE.Clear();
    m_namesExclA.RemoveAll();
    m_namesAmpB.RemoveAll();
}

void PointFeatureProxyFDNT::HandleAttribute(const DbFieldEntry* entry)
{
    // Compared as a view, without making a text for each entry. An entry with no type becomes an
    // empty view, matches no branch and is ignored, as is an unlisted code.
    const std::u16string_view code = entry->m_type ? std::u16string_view(entry->m_type) : std::u16string_view();
    const int32_t value = entry->m_valueInt;
    if (code == u"$P") {
        m_valueDollarP.Set(value);
    } else if (code == u"$T") {
        m_flagDollarT = value != 0;
    } else if (code == u"11") {
        m_name11 = GDFName(entry->m_name);
    } else if (code == u"10") {
        m_text10 = DbTextToZt(entry->m_valueString);
    } else if (code == u"IM") {
        // Here 1 sets and 2 clears; 0 or 3, say, is reported and leaves the flag as it was.
        if (value == 1)
            m_flagIM = true;
        else if (value == 2)
            m_flagIM = false;
        else
            AssertionFailed(kSource, 132);
    } else if (code == u"TL") {
        // A second non-empty text is reported, yet the later one still replaces it. This check
        // relies on Reset having emptied the member between records.
        if (!m_textTL.IsEmpty())
            AssertionFailed(kSource, 137);
        m_textTL = NameTextOf(*entry);
    } else if (code == u"BN") {
        // Repeated entries add up in the order they arrive, unlike the single values, where the
        // last one wins.
        m_textsBN.Add(NameTextOf(*entry));
    } else if (code == u"%C") {
        m_valuePercentC.Set(value);
    } else if (code == u"$O") {
        OptionalInt element;
        element.Set(value);
        m_listDollarO.Add(element);
    } else if (code == u"$L") {
        // Only 1 counts here, so a value of 2 gives false, whereas "$T", "$2" and "$3" take any
        // nonzero value as true.
        m_flagDollarL = value == 1;
    } else if (code == u"58") {
        m_value58.Set(value);
    } else if (code == u"59") {
        m_value59.Set(value);
    } else if (code == u"47") {
        m_value47.Set(value);
    } else if (code == u"64") {
        m_value64.Set(value);
    } else if (code == u"46") {
        m_value46.Set(value);
    } else if (code == u"45") {
        m_value45.Set(value);
    } else if (code == u"$2") {
        m_flagDollar2 = value != 0;
    } else if (code == u"$3") {
        m_flagDollar3 = value != 0;
    } else if (code == u"!1") {
        m_valueExcl1.Set(value);
    } else if (code == u">T") {
        m_valueT.Set(value);
    } else if (code == u">+") {
        m_valuePlus.Set(value);
    } else if (code == u">-") {
        m_valueMinus.Set(value);
    } else if (code == u">E") {
        m_textE = DbTextToZt(entry->m_valueString);
    } else if (code == u"!A") {
        m_namesExclA.Add(GDFName(entry->m_name));
    } else if (code == u"&B") {
        m_namesAmpB.Add(GDFName(entry->m_name));
    }
}

const OptionalInt* PointFeatureProxyFDNT::GetValueDollarP()
{
    return &m_valueDollarP;
}

bool PointFeatureProxyFDNT::IsFlagDollarT()
{
    Load();
    return m_flagDollarT;
}

const GDFName* PointFeatureProxyFDNT::GetName11()
{
    Load();
    return &m_name11;
}

ZtString PointFeatureProxyFDNT::GetText10()
{
    Load();
    return m_text10;
}

bool PointFeatureProxyFDNT::IsFlagIM()
{
    Load();
    return m_flagIM;
}

// The attribute decides first; the relationships are searched only when it did not set the flag,
// and one usage with code 9913 is enough.
bool PointFeatureProxyFDNT::HasDollarLOr9913()
{
    Load();
    if (m_flagDollarL)
        return true;
    for (const DbRelationshipUsage& usage : m_cursor->m_usedInRelationship) {
        if (usage.m_relationshipCode == 9913)
            return true;
    }
    return false;
}

ZtString PointFeatureProxyFDNT::GetTextTL()
{
    Load();
    return m_textTL;
}

// The pointer leads to the proxy's own list, so the contents change with the next Reset; copy them
// to keep them longer.
const WkArrayExtL<ZtString>* PointFeatureProxyFDNT::GetTextsBN()
{
    Load();
    return &m_textsBN;
}

const OptionalInt* PointFeatureProxyFDNT::GetValuePercentC()
{
    Load();
    return &m_valuePercentC;
}

const WkArrayExtL<OptionalInt>* PointFeatureProxyFDNT::GetListDollarO()
{
    Load();
    return &m_listDollarO;
}

bool PointFeatureProxyFDNT::IsClass9061()
{
    return m_cursor->m_featureClassCode == 9061;
}

// Reports an absent value or one above the bound, except for class 9061, where neither is checked.
// With bound 0, a value of 0 passes and 1 is reported; with bound -1, as for "47", 0 is already
// reported. The value itself is not altered, so the getters return it either way. The last
// argument is the number given to the assertion handler, and it differs for each getter.
void PointFeatureProxyFDNT::CheckValue(const OptionalInt& value, int32_t bound, int32_t line)
{
    if (IsClass9061())
        return;
    if (!value.m_present || value.m_value > bound)
        AssertionFailed(kSource, line);
}

const OptionalInt* PointFeatureProxyFDNT::GetValue58()
{
    Load();
    CheckValue(m_value58, 0, 325);
    return &m_value58;
}

const OptionalInt* PointFeatureProxyFDNT::GetValue59()
{
    Load();
    CheckValue(m_value59, 0, 342);
    return &m_value59;
}

const OptionalInt* PointFeatureProxyFDNT::GetValue47()
{
    Load();
    CheckValue(m_value47, -1, 359);
    return &m_value47;
}

const OptionalInt* PointFeatureProxyFDNT::GetValue64()
{
    Load();
    return &m_value64;
}

const OptionalInt* PointFeatureProxyFDNT::GetValue46()
{
    Load();
    return &m_value46;
}

const OptionalInt* PointFeatureProxyFDNT::GetValue45()
{
    Load();
    return &m_value45;
}

const OptionalInt* PointFeatureProxyFDNT::GetValueExcl1()
{
    Load();
    return &m_valueExcl1;
}

const OptionalInt* PointFeatureProxyFDNT::GetValueT()
{
    Load();
    return &m_valueT;
}

const OptionalInt* PointFeatureProxyFDNT::GetValuePlus()
{
    Load();
    return &m_valuePlus;
}

const OptionalInt* PointFeatureProxyFDNT::GetValueMinus()
{
    Load();
    return &m_valueMinus;
}

const ZtString* PointFeatureProxyFDNT::GetTextE()
{
    Load();
    return &m_textE;
}

bool PointFeatureProxyFDNT::IsFlagDollar2()
{
    Load();
    return m_flagDollar2;
}

bool PointFeatureProxyFDNT::IsFlagDollar3()
{
    Load();
    return m_flagDollar3;
}

// Holds one name per "!A" entry, duplicates included; a record with no such entry gives an empty
// list, not a null pointer.
const WkArrayExtL<GDFName>* PointFeatureProxyFDNT::GetNamesExclA()
{
    Load();
    return &m_namesExclA;
}

const WkArrayExtL<GDFName>* PointFeatureProxyFDNT::GetNamesAmpB()
{
    Load();
    return &m_namesAmpB;
}
