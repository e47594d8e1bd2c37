/*
 * Picks and orders the names and route numbers of a line for one country. Names are matched by
 * comparing the language id that the language table gives their code with the language code of the
 * country's settings; route numbers are ranked by a priority table per country instead. The
 * functions keep no state of their own, so the result depends on the arguments and on those two
 * lookups.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineNameChoice.h"

#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFD.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCache.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

int32_t PreferredLanguageOf(int32_t countryId)
{
    // Only the low eight bits of countryId reach the lookup, so it has to lie in 0..255.
    const RegionalSettingsFI* settings
        = RegionalSettingsManagerFI::GetInstance()->GetSettings(static_cast<uint8_t>(countryId));
    return settings ? settings->GetLanguageCode() : 0;
}

bool ChoosePreferredName(
    const WkArrayExtL<GDFName>& official, const LanguageTableFD& languages, int32_t countryId, ZtString& out)
{
    const int32_t preferred = PreferredLanguageOf(countryId);
    // Cleared up front so that a line without official names yields an empty text, not what the
    // caller had in out.
    out.Clear();
    for (int32_t i = 0; i < official.GetSize(); i++) {
        uint8_t flag = 0;
        if (languages.GetLanguageId(official[i].GetLanguageCode(), flag) == preferred) {
            out = official[i].GetText();
            return true;
        }
    }
    // The result stays false although out now holds a text: it tells whether the language matched,
    // not whether a name was found.
    if (official.GetSize() > 0)
        out = official[0].GetText();
    return false;
}

int32_t ChooseRouteNumber(const WkArrayExtL<RouteNumberInfo>& routeNumbers, int32_t countryId)
{
    const uint8_t* priorities = OnBStorageRoadNameCache::GetRouteNumberTypePriorities(static_cast<uint32_t>(countryId));
    if (priorities == nullptr)
        return -1;
    int32_t chosen = -1;
    // Smaller numbers rank higher and 0 means no priority. The strict comparison below keeps the
    // earlier entry on a tie: route numbers with priorities 4, 1, 0, 1 give index 1.
    uint8_t best = 255;
    for (int32_t i = 0; i < routeNumbers.GetSize(); i++) {
        const int32_t type = routeNumbers[i].m_value;
        if (type < 1 || type > OnBStorageRoadNameCache::kRouteNumberTypeCount)
            continue;
        // Types count from 1 and the table from 0; the range check above keeps this index inside
        // the table.
        const uint8_t priority = priorities[type - 1];
        if (priority != 0 && priority < best) {
            best = priority;
            chosen = i;
        }
    }
    return chosen;
}

void AppendNameTexts(const WkArrayExtL<GDFName>& official, const WkArrayExtL<GDFName>& alternate,
    const WkArrayExtL<RouteNumberInfo>& routeNumbers, ZtStringArray& out)
{
    // out is not emptied first, so texts of several lines can be gathered in one list by repeated
    // calls.
    for (int32_t i = 0; i < official.GetSize(); i++)
        out.Add(official[i].GetText());
    for (int32_t i = 0; i < alternate.GetSize(); i++)
        out.Add(alternate[i].GetText());
    for (int32_t i = 0; i < routeNumbers.GetSize(); i++)
        out.Add(routeNumbers[i].m_name.GetText());
}

bool BuildDisplayNames(const WkArrayExtL<GDFName>& official, const WkArrayExtL<GDFName>& alternate,
    const LanguageTableFD& languages, int32_t countryId, bool routeNumberOnly, const ZtString& routeNumber,
    uint8_t routeNumberType, bool china, WkArrayExtL<RoadNameItem>& out)
{
    out.RemoveAll();
    bool result = false;
    if (!routeNumberOnly) {
        const int32_t preferred = PreferredLanguageOf(countryId);
        for (const WkArrayExtL<GDFName>* names : { &official, &alternate }) {
            for (int32_t i = 0; i < names->GetSize(); i++) {
                const GDFName& name = (*names)[i];
                uint8_t flag = 0;
                const uint8_t language = languages.GetLanguageId(name.GetLanguageCode(), flag);
                // The leading 0 is the place where the route number item below carries its type.
                const RoadNameItem item(0, language, name.GetText(), name.GetTransliteration());
                // A name of an unknown language (0) is not in the country's language.
                if (preferred != 0 && language == preferred) {
                    // Each match goes before the earlier ones: official P1, X, P2 and alternate
                    // P3, with the P names in the preferred language, end up as P3, P2, P1, X.
                    out.InsertAt(0, item);
                    result = true;
                } else {
                    out.Add(item);
                }
            }
        }
    }
    // Runs after the names so that the number lands ahead of them all. With routeNumberOnly the
    // list is still empty here, so the number goes in for China too.
    if (!routeNumber.IsEmpty() && (!china || out.GetSize() == 0)) {
        out.InsertAt(0, RoadNameItem(routeNumberType, 0, routeNumber, ZtString()));
        result = true;
    }
    return result;
}
