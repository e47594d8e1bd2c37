// Names and route numbers of the NAVTEQ line proxy.
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCache.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

namespace {

uint8_t LanguageOf(const GDFName& name, uint8_t& flag)
{
    flag = 0;
    return LanguageTableFDNT::GetInstance().GetLanguageId(name.GetLanguageCode(), flag);
}

int32_t PreferredLanguage(int32_t countryId)
{
    const RegionalSettingsFI* settings
        = RegionalSettingsManagerFI::GetInstance()->GetSettings(static_cast<uint8_t>(countryId));
    return settings ? settings->GetLanguageCode() : 0;
}

} // namespace

ZtString LineFeatureProxyFDNT::GetRouteNumber(uint8_t& routeNumberType)
{
    routeNumberType = 0;
    if (m_cursor->m_featureClassCode != 4110)
        return ZtString();
    const int32_t countryId = GetCountryId();
    const WkArrayExtL<RouteNumberInfo>* routeNumbers = GetRouteNumbers();
    if (routeNumbers->GetSize() == 0)
        return ZtString();
    const uint8_t* priorities = OnBStorageRoadNameCache::GetRouteNumberTypePriorities(static_cast<uint32_t>(countryId));
    if (priorities == nullptr)
        return ZtString();
    // A type outside 1..7 has no priority and is never chosen.
    int32_t chosen = -1;
    uint8_t best = 255;
    for (int32_t i = 0; i < routeNumbers->GetSize(); i++) {
        const int32_t type = (*routeNumbers)[i].m_value;
        if (type < 1 || type > OnBStorageRoadNameCache::kRouteNumberTypeCount)
            continue;
        const uint8_t priority = priorities[type - 1];
        if (priority != 0 && priority < best) {
            best = priority;
            chosen = i;
        }
    }
    if (chosen < 0)
        return ZtString();
    const RouteNumberInfo& element = (*routeNumbers)[chosen];
    ZtString text = element.m_name.GetText();
    routeNumberType = SecureCast<uint8_t>(element.m_value);
    if (const RegionalSettingsFI* settings
        = RegionalSettingsManagerFDNT::GetInstance()->GetSettings(static_cast<uint8_t>(countryId)))
        settings->NormalizeRouteNumber(text, routeNumberType);
    return text;
}

bool LineFeatureProxyFDNT::GetPreferredName(ZtString& out)
{
    const int32_t preferred = PreferredLanguage(GetCountryId());
    out.Clear();
    const WkArrayExtL<GDFName>* names = GetOfficialNames();
    for (int32_t i = 0; i < names->GetSize(); i++) {
        uint8_t flag = 0;
        if (LanguageOf((*names)[i], flag) == preferred) {
            out = (*names)[i].GetText();
            return true;
        }
    }
    if (names->GetSize() > 0)
        out = (*names)[0].GetText();
    return false;
}

bool LineFeatureProxyFDNT::GetRoadNames(WkArrayExtL<RoadNameItem>& out)
{
    return GetRoadNames(out, false);
}

bool LineFeatureProxyFDNT::GetRoadNames(WkArrayExtL<RoadNameItem>& out, bool routeNumberOnly)
{
    out.RemoveAll();
    const int32_t preferred = PreferredLanguage(GetCountryId());
    bool result = false;
    if (!routeNumberOnly) {
        const WkArrayExtL<GDFName>* official = GetOfficialNames();
        for (int32_t i = 0; i < official->GetSize(); i++) {
            const GDFName& name = (*official)[i];
            uint8_t flag = 0;
            const uint8_t language = LanguageOf(name, flag);
            if (flag != 0)
                continue;
            const RoadNameItem item(0, language, name.GetText(), name.GetTransliteration());
            if (language == preferred) {
                out.InsertAt(0, item);
                result = true;
            } else {
                out.Add(item);
            }
        }
        const WkArrayExtL<GDFName>* alternate = GetAlternateNames();
        for (int32_t i = 0; i < alternate->GetSize(); i++) {
            const GDFName& name = (*alternate)[i];
            uint8_t flag = 0;
            const uint8_t language = LanguageOf(name, flag);
            if (flag == 0)
                out.Add(RoadNameItem(0, language, name.GetText(), name.GetTransliteration()));
        }
    }
    uint8_t type = 0;
    const ZtString routeNumber = GetRouteNumber(type);
    if (!routeNumber.IsEmpty() && (DbTextToZt(m_cursor->m_isoCountryCode) != "CHN" || out.GetSize() == 0)) {
        out.InsertAt(0, RoadNameItem(type, 0, routeNumber, ZtString()));
        result = true;
    }
    if (IsNavteqFormat()) {
        for (int32_t i = 0; i < out.GetSize(); i++)
            NormalizeNameCase(out[i].m_text, out[i].m_languageId);
    }
    return result;
}
