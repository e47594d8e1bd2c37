// Names, route numbers and RDS-TMC elements of the TeleAtlas line proxy: how the items of the load
// become the name and route number lists, and the operations that read them.
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineNameChoice.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/TunnelRelationship.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

namespace {

uint8_t TableLanguageOf(const GDFName& name, uint8_t& flag)
{
    // Starts at 0, the value that the pairing code reads as the original form rather than the
    // transliterated one.
    flag = 0;
    return LanguageTableFDTA::GetInstance().GetLanguageId(name.GetLanguageCode(), flag);
}

// The language id of a name; false (after the table's report) for a code the table does not know.
bool KnownLanguageOf(const GDFName& name, uint8_t& language)
{
    uint8_t flag = 0;
    bool known = false;
    language = LanguageTableFDTA::GetInstance().GetLanguageId(name.GetLanguageCode(), flag, known);
    return known;
}

// The compass letter of a route number direction (1 to 4); empty for any other value.
ZtString DirectionLetter(int32_t direction)
{
    switch (direction) {
    case 1:
        return ZtString("N");
    case 2:
        return ZtString("E");
    case 3:
        return ZtString("S");
    case 4:
        return ZtString("W");
    default:
        return ZtString();
    }
}

} // namespace

// Two items of the same side whose languages are a language and its transliterated form become one
// item: the unflagged name with the flagged one's text as its transliteration.
void LineFeatureProxyFDTA::PairTransliteratedNameItems()
{
    // Same method as MergeTransliteratedNames, but on whole items, because the side is a component
    // of the item and is gone once SelectNames has copied the bare names.
    WkArrayExtL<CompositeOfficialNameFDTA> result;
    while (m_officialNameItems.GetSize() > 0) {
        const CompositeOfficialNameFDTA first = m_officialNameItems[0];
        uint8_t firstFlag = 0;
        const uint8_t firstId = TableLanguageOf(first.m_name, firstFlag);
        int32_t partner = -1;
        for (int32_t i = 1; i < m_officialNameItems.GetSize() && partner < 0; i++) {
            const CompositeOfficialNameFDTA& item = m_officialNameItems[i];
            uint8_t flag = 0;
            const uint8_t id = TableLanguageOf(item.m_name, flag);
            // All three conditions are needed: without the side check, the left name of a road
            // could receive the transliteration of the right one.
            if (id == firstId && flag != firstFlag && item.m_value8D.m_value == first.m_value8D.m_value)
                partner = i;
        }
        if (partner < 0) {
            result.Add(first);
        } else {
            // The merged item starts as the partner, so its remaining components come from there
            // and only the name is replaced.
            CompositeOfficialNameFDTA merged = m_officialNameItems[partner];
            // One of these two references is merged.m_name itself. The new name is built
            // completely before the assignment overwrites it, so its parts are still readable.
            const GDFName& plain = firstFlag == 0 ? first.m_name : merged.m_name;
            const GDFName& variant = firstFlag == 0 ? merged.m_name : first.m_name;
            merged.m_name = GDFName(plain.GetText(), plain.GetLanguageCode(), variant.GetText(), plain.GetPhoneme(),
                plain.GetPhonemeLanguage(), plain.GetKind());
            result.Add(merged);
            // The later element goes first, so the index found above still fits.
            m_officialNameItems.RemoveAt(partner);
        }
        m_officialNameItems.RemoveAt(0);
    }
    m_officialNameItems.Copy(result);
}

// The names that the country keeps: official names of type 1, alternate names of types 1 to 3, each
// list with its transliterated variants merged.
void LineFeatureProxyFDTA::SelectNames(const RegionalSettingsFDTA* settings)
{
    for (int32_t i = 0; i < m_officialNameItems.GetSize(); i++) {
        const CompositeOfficialNameFDTA& item = m_officialNameItems[i];
        // A missing "7A" counts as accepted, while a present value of 2 drops the name. Without
        // country settings, the text check is skipped and the type alone decides.
        const bool typeAccepted = !item.m_value7A.m_present || item.m_value7A.m_value == 1;
        if (typeAccepted && (settings == nullptr || settings->AcceptsRoadName(item.m_name.GetText())))
            m_officialNames.Add(item.m_name);
    }
    // Pairing runs on the filtered list, so a variant whose text the country refuses cannot become
    // a transliteration here.
    MergeTransliteratedNames(m_officialNames);
    for (int32_t i = 0; i < m_alternateNameItems.GetSize(); i++) {
        const CompositeAlternateNameFDTA& item = m_alternateNameItems[i];
        const OptionalInt& type = item.m_value7B;
        // The alternate names accept a wider range: types 1, 2 and 3 or none, so a 4 is dropped.
        const bool typeAccepted = !type.m_present || (type.m_value >= 1 && type.m_value <= 3);
        if (typeAccepted && (settings == nullptr || settings->AcceptsRoadName(item.m_name.GetText())))
            m_alternateNames.Add(item.m_name);
    }
    MergeTransliteratedNames(m_alternateNames);
}

// One route number element per item with a type, classified by the country's rules; a direction
// becomes the element's additional name and limits the number to Latin-1.
void LineFeatureProxyFDTA::BuildRouteNumbers()
{
    const ZtString iso = DbTextToZt(m_cursor->m_isoCountryCode);
    for (int32_t i = 0; i < m_routeNumberInfoItems.GetSize(); i++) {
        CompositeRouteNumberInfoFDTA& item = m_routeNumberInfoItems[i];
        // Without a "6W" type there is nothing to classify by, so the item is logged and yields no
        // element.
        if (!item.m_value6W.m_present) {
            GetLogger()->Print(0x10000001, "No RouteNumber on LineFeature (oid=%d)", static_cast<int>(GetFeatureOid()));
            continue;
        }
        const RegionalSettingsFDTA* settings = m_regionalSettings->GetCountrySettingsByISO3(iso);
        GDFName direction;
        const OptionalInt& value7G = item.m_part7G.m_value7G;
        if (value7G.m_present) {
            // A "7G" of 2 gives "E". A value outside 1 to 4 is reported and leaves the direction
            // empty, but the route number itself is kept.
            const ZtString letter = DirectionLetter(value7G.m_value);
            if (letter.IsEmpty())
                WK_ASSERTION_FAILED();
            else
                direction = GDFName(letter);
            // Characters outside Latin-1 do not survive this round trip. The name is rebuilt from
            // its text alone, so language code and transliteration are not carried over, and the
            // change is made in the stored item.
            const ZtByteArray latin1 = item.m_name.GetText().ToLatin1();
            item.m_name = GDFName(ZtString::FromLatin1(latin1.GetConstData(), latin1.GetSize()));
        }
        // Without a country code no rules can be chosen, so the feature gets no route number
        // elements, though the checks above have still run for the item.
        if (iso.IsEmpty())
            continue;
        // A country without settings gives class 0, and the element is still added.
        const int32_t routeClass = settings
            ? settings->ClassifyRouteNumber(static_cast<uint32_t>(item.m_value6W.m_value), item.m_name.GetText())
            : 0;
        // The report does not stop the element: it is added with the class as computed.
        if (routeClass >= 32)
            WK_ASSERTION_FAILED();
        RouteNumberInfo element;
        element.m_value = routeClass;
        element.m_flag = false;
        element.m_name = item.m_name;
        element.m_additionalName = direction;
        m_routeNumbers.Add(element);
    }
}

// Each text starts from a fresh element; a text that does not parse completely would carry a wrong
// location and is left out after a report.
void LineFeatureProxyFDTA::BuildRdsTmcElements()
{
    for (int32_t i = 0; i < m_rdsTmcItems.GetSize(); i++) {
        const CompositeRDFDTA& item = m_rdsTmcItems[i];
        RdsTmcElementFI element;
        // Parse takes no argument and works on the element, so the text has to be in place before
        // the call.
        element.m_text = item.m_name.GetText();
        if (!element.Parse()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // An item without "6K" gets an empty name that still counts as present, so
        // GetRdsTmcElements selects it only when asked for an empty name.
        element.m_name = item.m_has6K ? item.m_name6K.GetText() : ZtString();
        element.m_hasName = true;
        m_rdsTmcElements.Add(element);
    }
}

// Selects the elements of one location table by country code, table number and name, the name
// without regard to case. The result is a member list rebuilt on each call, so a pointer from an
// earlier call then shows the newer selection; copy it to keep both.
const WkArrayExtL<RdsTmcElementFI>* LineFeatureProxyFDTA::GetRdsTmcElements(
    ZtString name, uint8_t countryCode, uint8_t tableNumber)
{
    Load();
    if (m_rdsTmcElements.GetSize() == 0)
        return &m_rdsTmcElements;
    m_rdsTmcSelection.RemoveAll();
    for (int32_t i = 0; i < m_rdsTmcElements.GetSize(); i++) {
        const RdsTmcElementFI& element = m_rdsTmcElements[i];
        if (element.m_countryCode != countryCode || element.m_tableNumber != tableNumber)
            continue;
        if (element.m_hasName && element.m_name.Compare(name, ZtString::CaseInsensitive) != 0)
            continue;
        m_rdsTmcSelection.Add(element);
    }
    return &m_rdsTmcSelection;
}

const WkArrayExtL<RdsTmcElementFI>* LineFeatureProxyFDTA::GetAllRdsTmcElements()
{
    Load();
    return &m_rdsTmcElements;
}

ZtString LineFeatureProxyFDTA::GetRouteNumber(uint8_t& routeNumberType)
{
    // Set before the first return, so an empty text comes with type 0.
    routeNumberType = 0;
    if (m_cursor->m_featureClassCode != 4110)
        return ZtString();
    const WkArrayExtL<RouteNumberInfo>* routeNumbers = GetRouteNumbers();
    if (routeNumbers->GetSize() == 0)
        return ZtString();
    const int32_t countryId = GetCountryId();
    const int32_t chosen = ChooseRouteNumber(*routeNumbers, countryId);
    // A negative index means that none of the numbers was chosen for this country, which is
    // answered like a feature without route numbers.
    if (chosen < 0)
        return ZtString();
    const RouteNumberInfo& element = (*routeNumbers)[chosen];
    ZtString text = element.m_name.GetText();
    routeNumberType = SecureCast<uint8_t>(element.m_value);
    // Normalization works on the local copy of the text, so the cached element keeps its form and
    // repeated calls start from the same input.
    if (const RegionalSettingsFI* settings = m_regionalSettings->GetSettings(static_cast<uint8_t>(countryId)))
        settings->NormalizeRouteNumber(text, routeNumberType);
    return text;
}

bool LineFeatureProxyFDTA::GetPreferredName(ZtString& out)
{
    const int32_t countryId = GetCountryId();
    return ChoosePreferredName(*GetOfficialNames(), LanguageTableFDTA::GetInstance(), countryId, out);
}

// Builds one list in a fixed order: the route number, official names in the country's preferred
// language, the other official names, then the alternate names. The result tells whether a route
// number or a preferred-language official name was put in front, not whether the list has content:
// one official name in another language and no route number gives one item and false.
bool LineFeatureProxyFDTA::GetRoadNames(WkArrayExtL<RoadNameItem>& out)
{
    out.RemoveAll();
    const int32_t preferred = PreferredLanguageOf(GetCountryId());
    bool result = false;
    // A name whose language code the table does not know is left out.
    const WkArrayExtL<GDFName>* official = GetOfficialNames();
    for (int32_t i = 0; i < official->GetSize(); i++) {
        const GDFName& name = (*official)[i];
        uint8_t language = 0;
        if (!KnownLanguageOf(name, language))
            continue;
        const RoadNameItem item(0, language, name.GetText(), name.GetTransliteration());
        if (language == preferred) {
            // Inserting at the front reverses several preferred names: A followed by B in the
            // source ends up as B, A.
            out.InsertAt(0, item);
            result = true;
        } else {
            out.Add(item);
        }
    }
    const WkArrayExtL<GDFName>* alternate = GetAlternateNames();
    for (int32_t i = 0; i < alternate->GetSize(); i++) {
        const GDFName& name = (*alternate)[i];
        uint8_t language = 0;
        // Alternate names are appended even when they are in the preferred language, and they do
        // not affect the result.
        if (KnownLanguageOf(name, language))
            out.Add(RoadNameItem(0, language, name.GetText(), name.GetTransliteration()));
    }
    uint8_t type = 0;
    const ZtString routeNumber = GetRouteNumber(type);
    // For "CHN" the route number is used only when no name was found; elsewhere it is put before
    // the names.
    if (!routeNumber.IsEmpty() && (DbTextToZt(m_cursor->m_isoCountryCode) != "CHN" || out.GetSize() == 0)) {
        // The first argument carries the route number type here and is 0 for ordinary names.
        out.InsertAt(0, RoadNameItem(type, 0, routeNumber, ZtString()));
        result = true;
    }
    return result;
}

// A name component of type 9 marks characters (from its 1-based position NO, NC of them) that the
// additional name leaves out.
void LineFeatureProxyFDTA::GetAdditionalInfo(WkArrayExtL<GDFName>& out)
{
    const dbArray<dbReference<DbName>> references = m_cursor->m_generalAttributes.m_additionalInfo;
    // Sized up front so that each name is written at the index of its reference.
    out.SetSize(static_cast<int32_t>(references.size()));
    for (size_t i = 0; i < references.size(); i++) {
        const GDFName name(references[i]);
        ZtString text = name.GetText();
        bool cut = false;
        const WkArray<GDFNameComponent> components = name.GetNameComponents();
        for (int32_t c = 0; c < components.GetSize(); c++) {
            const GDFNameComponent& component = components[c];
            if (component.m_valueNT != 9)
                continue;
            // Set before the position check, so a name with an unusable position also takes the
            // rebuilt, trimmed form below.
            cut = true;
            // A position before the first character cuts nothing.
            if (component.m_valueNO <= 0) {
                WK_ASSERTION_FAILED();
                continue;
            }
            // The position is 1-based and the text index 0-based: position 3 with 2 characters
            // turns "ABCDE" into "ABE".
            text.Remove(component.m_valueNO - 1, component.m_valueNC);
        }
        const int32_t index = static_cast<int32_t>(i);
        if (cut) {
            // Trimming removes blanks that a cut at either end leaves behind. The name components
            // are not passed on, so the new name no longer carries the marks that were just
            // applied.
            out[index] = GDFName(text.Trimmed(), name.GetLanguageCode(), name.GetTransliteration(), name.GetPhoneme(),
                name.GetPhonemeLanguage(), name.GetKind());
        } else {
            out[index] = name;
        }
    }
}

bool LineFeatureProxyFDTA::GetDisplayNames(WkArrayExtL<RoadNameItem>& out, bool routeNumbersOnly)
{
    (void)routeNumbersOnly;
    uint8_t type = 0;
    // Fetched in a statement of its own because it also fills type; inside the argument list
    // below, type could be read before it was set.
    const ZtString routeNumber = GetRouteNumber(type);
    return BuildDisplayNames(*GetOfficialNames(), *GetAlternateNames(), LanguageTableFDTA::GetInstance(),
        GetCountryId(), false, routeNumber, type, DbTextToZt(m_cursor->m_isoCountryCode) == "CHN", out);
}

bool LineFeatureProxyFDTA::IsTunnel()
{
    // Works from the cursor's current record, so none of the cached values is needed and no Load
    // is called here.
    return LiesInTunnel<LineFeatureProxyFDTA>(*m_cursor);
}
