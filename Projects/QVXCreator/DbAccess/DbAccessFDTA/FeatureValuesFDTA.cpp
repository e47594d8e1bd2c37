/*
 * Loads the segmented attributes of a feature on first access and serves them from cached fields.
 * Load resolves the code of each field entry, HandleCommonAttribute stores the shared ones or
 * passes the entry to the HandleAttribute hook, and OnLoaded lets a concrete proxy finish its
 * lists. The accessors call Load before they read a field, and ResetValues returns everything to
 * the unloaded state for the next record. Concrete proxies use the protected helpers to collect
 * names, pair transliterations and feed composite attributes that span several entries.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureValuesFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AttributeNumbers.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineNameChoice.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Attribute ids of the codes the load handles for every TeleAtlas feature.
enum : int32_t {
    // These values are compared with the ids that AttributeResolverFDTA returns, so they must
    // agree with its table.
    kBT = 4,
    k9N = 10,
    kIC = 28,
    k5L = 29,
    kPT = 33,
    kPC = 35,
    kAP = 36,
    kPS = 37,
    kWD = 46,
    k4B = 50,
    kPO = 68,
    k8N = 69,
    kBX = 78,
    kWT = 90,
    kOC = 97,
    k6H = 107,
    kTZ = 153,
    k9M = 194,
    k2N = 207,
};

const ZtString kUnnamedText("$$$$$");

GDFName NameOf(const DbFieldEntry& entry)
{
    return GDFName(entry.m_name);
}

} // namespace

FeatureValuesFDTA::FeatureValuesFDTA() = default;

FeatureValuesFDTA::~FeatureValuesFDTA() = default;

void FeatureValuesFDTA::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;

    const dbArray<dbReference<DbSegmentedAttribute>>* list = GetSegmentedAttributeList();
    if (list == nullptr) {
        WK_ASSERTION_FAILED();
    } else {
        // A copy: the hooks may not move the proxy's cursor, but the list must not depend on it.
        const dbArray<dbReference<DbSegmentedAttribute>> references = *list;
        AttributeResolverFDTA& resolver = AttributeResolverFDTA::GetInstance();
        dbCursor<DbSegmentedAttribute> cursor(dbCursorViewOnly);
        for (const dbReference<DbSegmentedAttribute>& reference : references) {
            const DbSegmentedAttribute* attribute = cursor.at(reference);
            for (const DbFieldEntry& entry : attribute->m_fieldList) {
                // Declared inside the loop so that each entry starts with id 0 and cannot inherit
                // the type of the one before.
                GDFAttributeType type;
                resolver.GetAttribute(DbTextToZt(entry.m_type), type);
                HandleCommonAttribute(entry, type);
            }
        }
    }
    if (m_routeNumberTypes.GetSize() > 1)
        WK_ASSERTION_FAILED();
    // Reached even when there was no attribute list, so a concrete proxy can rely on its closing
    // step running once per load.
    OnLoaded();
}

// Single values are overwritten, so when a code repeats, the last entry wins; "5L" texts and "BX"
// types are appended instead.
void FeatureValuesFDTA::HandleCommonAttribute(const DbFieldEntry& entry, const GDFAttributeType& type)
{
    switch (type.m_id) {
    case kBT:
        m_valueBT.Set(entry.m_valueInt);
        break;
    case k9N:
        m_value9N.Set(entry.m_valueInt);
        break;
    case kIC:
        SetCountryCode(entry);
        break;
    case k5L:
        m_texts5L.Add(DbTextToZt(entry.m_valueString));
        break;
    case kPT:
        m_valuePT.Set(entry.m_valueInt);
        break;
    case kPC:
        m_valuePC.Set(entry.m_valueInt);
        break;
    case kAP:
        m_valueAP.Set(entry.m_valueInt);
        break;
    case kPS:
        m_namePS = NameOf(entry);
        break;
    case kWD:
        m_valueWD.Set(entry.m_valueInt);
        break;
    case k4B:
        if (m_value4B.m_present)
            WK_ASSERTION_FAILED();
        m_value4B.Set(entry.m_valueInt);
        break;
    case kPO:
        m_valuePO.Set(entry.m_valueInt);
        break;
    case k8N:
        m_value8N.Set(entry.m_valueInt);
        break;
    case kBX:
        if (m_routeNumberTypes.GetSize() != 0)
            WK_ASSERTION_FAILED();
        if (entry.m_valueInt < 20 || entry.m_valueInt > 29)
            WK_ASSERTION_FAILED();
        // The range 20 to 29 is stored as 0 to 9, so a "BX" of 23 becomes type 3.
        m_routeNumberTypes.Add(static_cast<uint8_t>(entry.m_valueInt - 20));
        break;
    case kWT:
        m_valueWT.Set(entry.m_valueInt);
        break;
    case kOC:
        if (m_officialCode.IsValid())
            WK_ASSERTION_FAILED();
        m_officialCode = NameOf(entry);
        break;
    case k6H:
        m_value6H.Set(entry.m_valueInt);
        break;
    case kTZ:
        // The time zone is taken from the entry's text, not from its integer value, which could
        // not hold a fraction.
        m_timeZone.Set(ParseLeadingDouble(DbTextToZt(entry.m_valueString)));
        break;
    case k9M:
        m_value9M.Set(entry.m_valueInt);
        break;
    case k2N:
        // The value decides, not the mere presence of the code: an entry with 0 does not mark the
        // feature as unnamed.
        m_unnamed = entry.m_valueInt != 0;
        break;
    default:
        HandleAttribute(&entry);
        break;
    }
}

// "IC": the official code is the ISO 3166 alpha-3 code of the country that the cluster database's
// country table gives the entry's code. Without exactly one country the report is made; without any
// the official code stays as it was.
void FeatureValuesFDTA::SetCountryCode(const DbFieldEntry& entry)
{
    if (m_officialCode.IsValid())
        WK_ASSERTION_FAILED();
    // The code goes through the numeric id to the country record, so the text stored as official
    // code is the one in the table, not the one in the entry.
    const uint8_t id = DbCountryCode::GetIdByISO3Code(entry.m_valueString);
    dbCursor<DbCountryCode> countries(dbCursorViewOnly);
    if (countries.selectByKey("m_id", static_cast<int32_t>(id)) != 1)
        WK_ASSERTION_FAILED();
    if (const DbCountryCode* country = countries.get())
        m_officialCode = GDFName(DbTextToZt(country->m_iso3));
}

void FeatureValuesFDTA::GetOfficialCode(bool, GDFName& out, bool preferName)
{
    Load();
    if (m_officialCode.IsValid() && !preferName) {
        out = m_officialCode;
        return;
    }
    if (m_officialNames.GetSize() == 0) {
        // Neither code nor name: a default name rather than a read past the list.
        WK_ASSERTION_FAILED();
        out = GDFName();
        return;
    }
    // The list has already passed through OnLoaded, so this may be a name merged with its
    // transliteration, or a default name when the first entry was the unnamed marker.
    out = m_officialNames[0];
}

// As with the other accessors that return a pointer, the result points into this proxy: it is
// never null, its presence flag tells whether the code occurred, and its content changes with the
// next reset and load. Callers that need the value for longer must copy it.
const OptionalInt* FeatureValuesFDTA::GetValueWT()
{
    Load();
    return &m_valueWT;
}

OptionalInt FeatureValuesFDTA::GetValueWD()
{
    Load();
    return m_valueWD;
}

const OptionalInt* FeatureValuesFDTA::GetValuePT()
{
    Load();
    return &m_valuePT;
}

int32_t FeatureValuesFDTA::GetValuePO()
{
    Load();
    // Only the number is returned, so a caller cannot tell an explicit 0 from an absent "PO".
    return m_valuePO.m_value;
}

OptionalInt FeatureValuesFDTA::GetValue4B()
{
    Load();
    return m_value4B;
}

const OptionalInt* FeatureValuesFDTA::GetValueBT()
{
    Load();
    return &m_valueBT;
}

bool FeatureValuesFDTA::IsUnnamed()
{
    Load();
    return m_unnamed;
}

const OptionalDouble* FeatureValuesFDTA::GetTimeZone()
{
    Load();
    return &m_timeZone;
}

const OptionalInt* FeatureValuesFDTA::GetValue19()
{
    Load();
    return &m_value19;
}

const OptionalInt* FeatureValuesFDTA::GetValueVP()
{
    Load();
    return &m_valueVP;
}

OptionalInt FeatureValuesFDTA::GetValueAP()
{
    Load();
    return m_valueAP;
}

const OptionalInt* FeatureValuesFDTA::GetValue9N()
{
    Load();
    return &m_value9N;
}

const OptionalInt* FeatureValuesFDTA::GetValue6H()
{
    Load();
    return &m_value6H;
}

bool FeatureValuesFDTA::GetNamePS(GDFName& out)
{
    Load();
    // Without a name, out keeps whatever the caller had in it, unlike GetTexts5L, which overwrites
    // out even with an empty list.
    if (!m_namePS.IsValid())
        return false;
    out = m_namePS;
    return true;
}

bool FeatureValuesFDTA::GetTexts5L(ZtStringArray& out)
{
    Load();
    out = m_texts5L;
    return m_texts5L.GetSize() > 0;
}

void FeatureValuesFDTA::OnLoaded()
{
}

// This default drops the entry, so a code outside the common set has an effect only if the
// concrete proxy overrides the hook.
void FeatureValuesFDTA::HandleAttribute(const DbFieldEntry*)
{
}

void FeatureValuesFDTA::AppendAllNameTexts(ZtStringArray& out)
{
    Load();
    AppendNameTexts(m_officialNames, m_alternateNames, m_routeNumbers, out);
}

const WkArrayExtL<GDFName>* FeatureValuesFDTA::LoadedOfficialNames()
{
    Load();
    // The default name goes into the cached list itself, so a second call finds one element and
    // adds no other.
    if (m_unnamed && m_officialNames.GetSize() == 0)
        m_officialNames.Add(GDFName());
    return &m_officialNames;
}

const WkArrayExtL<GDFName>* FeatureValuesFDTA::LoadedAlternateNames()
{
    Load();
    return &m_alternateNames;
}

const WkArrayExtL<uint8_t>* FeatureValuesFDTA::LoadedRouteNumberTypes()
{
    Load();
    return &m_routeNumberTypes;
}

const WkArrayExtL<RouteNumberInfo>* FeatureValuesFDTA::LoadedRouteNumbers()
{
    Load();
    return &m_routeNumbers;
}

// A field added to the cache must also be cleared here, since the next load writes only what the
// new record contains. Lists handed out earlier by pointer are emptied by this as well.
void FeatureValuesFDTA::ResetValues()
{
    m_loaded = false;
    m_officialNames.RemoveAll();
    m_alternateNames.RemoveAll();
    m_routeNumbers.RemoveAll();
    m_routeNumberTypes.RemoveAll();
    m_valueWT.Clear();
    m_valueWD.Clear();
    m_value9M.Clear();
    m_valuePO.Clear();
    m_value8N.Clear();
    m_valuePC.Clear();
    m_valuePT.Clear();
    m_value4B.Clear();
    m_valueBT.Clear();
    m_timeZone.Clear();
    m_value19.Clear();
    m_valueVP.Clear();
    m_valueAP.Clear();
    m_value9N.Clear();
    m_value6H.Clear();
    m_officialCode = GDFName();
    m_namePS = GDFName();
    m_otherAttributes.RemoveAll();
    // A composite left open at the end of one record must not take entries of the next.
    m_currentComposite = nullptr;
    m_unnamed = false;
    m_texts5L.RemoveAll();
}

void FeatureValuesFDTA::AddOfficialName(const DbFieldEntry* entry)
{
    const GDFName name = NameOf(*entry);
    if (name.GetText() == kUnnamedText) {
        // The marker still takes a place in the list, so the names after it keep their positions.
        m_officialNames.Add(GDFName());
        m_unnamed = true;
        return;
    }
    m_officialNames.Add(name);
}

void FeatureValuesFDTA::AddAlternateName(const DbFieldEntry* entry)
{
    const GDFName name = NameOf(*entry);
    if (name.GetText() == kUnnamedText) {
        m_alternateNames.Add(GDFName());
        m_unnamed = true;
        return;
    }
    m_alternateNames.Add(name);
}

// Repeatedly takes the first name and looks for its partner among the rest. Example: with A (id 5,
// flag 0), B (id 7, flag 0) and C (id 5, flag 1), A pairs with C and the result is A carrying C's
// text as transliteration, followed by B. Each pass removes the front element, so the loop ends,
// and the result follows the order of the first member of each pair.
void FeatureValuesFDTA::MergeTransliteratedNames(WkArrayExtL<GDFName>& names)
{
    const LanguageTableFDTA& languages = LanguageTableFDTA::GetInstance();
    WkArrayExtL<GDFName> result;
    while (names.GetSize() > 0) {
        const GDFName first = names[0];
        // A name that already carries a transliteration looks for no partner, as merging would
        // replace it.
        if (!first.GetTransliteration().IsEmpty()) {
            result.Add(first);
        } else {
            uint8_t firstFlag = 0;
            const uint8_t firstId = languages.GetLanguageId(first.GetLanguageCode(), firstFlag);
            int32_t partner = -1;
            for (int32_t i = 1; i < names.GetSize(); i++) {
                uint8_t flag = 0;
                const uint8_t id = languages.GetLanguageId(names[i].GetLanguageCode(), flag);
                // The flags only have to differ, so the pair is found whichever of the two comes
                // first.
                if (id == firstId && flag != firstFlag) {
                    partner = i;
                    break;
                }
            }
            if (partner < 0) {
                result.Add(first);
            } else {
                const GDFName second = names[partner];
                // Flag 0 marks the name in the original script. It supplies text, language and
                // phonemes; the variant supplies its text alone.
                const GDFName& plain = firstFlag == 0 ? first : second;
                const GDFName& variant = firstFlag == 0 ? second : first;
                result.Add(GDFName(plain.GetText(), plain.GetLanguageCode(), variant.GetText(), plain.GetPhoneme(),
                    plain.GetPhonemeLanguage(), first.GetKind()));
                // The partner lies behind index 0, so it is removed first; removing the front
                // element first would shift it down by one.
                names.RemoveAt(partner);
            }
        }
        names.RemoveAt(0);
    }
    names.Copy(result);
}

// Taking the entry and finishing are separate answers: a composite may finish on an entry it does
// not take, and the caller must then handle that entry itself. The composite also receives
// m_otherAttributes, where it can put components it hands over.
bool FeatureValuesFDTA::OfferToCurrentComposite(const DbFieldEntry& entry)
{
    if (m_currentComposite == nullptr)
        return false;
    bool consumed = false;
    bool finished = false;
    m_currentComposite->ProcessComponent(entry, m_otherAttributes, consumed, finished);
    // Only the pointer is dropped; the composite object stays with the concrete proxy, which can
    // still read what was collected.
    if (finished)
        m_currentComposite = nullptr;
    return consumed;
}

bool FeatureValuesFDTA::StartComposite(CompositeAttribute* composite, const DbFieldEntry& entry)
{
    // Set before the offer, because OfferToCurrentComposite reaches the composite through this
    // pointer.
    m_currentComposite = composite;
    return OfferToCurrentComposite(entry);
}

GDFAttributeValue FeatureValuesFDTA::MakeAttributeValue(const DbFieldEntry& entry, const GDFAttributeType& type)
{
    const GDFName name = entry.m_name.isNull() ? GDFName(DbTextToZt(entry.m_valueString)) : GDFName(entry.m_name);
    // The third value keeps only the low eight bits, so 300 is stored there as 44.
    return GDFAttributeValue(type, name, entry.m_valueInt, entry.m_valueInt, static_cast<uint8_t>(entry.m_valueInt));
}
