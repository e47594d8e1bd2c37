// Names and route numbers of the NAVTEQ line proxy.
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineNameChoice.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/TunnelRelationship.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

namespace {

// The flag is cleared before the lookup, so it holds only what the lookup for this name sets; the
// loops in GetRoadNames drop a name whose flag comes back nonzero.
uint8_t LanguageOf(const GDFName& name, uint8_t& flag)
{
    flag = 0;
    return LanguageTableFDNT::GetInstance().GetLanguageId(name.GetLanguageCode(), flag);
}

} // namespace

// Yields a number only for class 4110. ChooseRouteNumber picks one entry by country and gives a
// negative index when none fits. The early returns leave the text empty and the type 0; otherwise
// the type starts as the "@7" value of the chosen entry.
ZtString LineFeatureProxyFDNT::GetRouteNumber(uint8_t& routeNumberType)
{
    routeNumberType = 0;
    if (m_cursor->m_featureClassCode != 4110)
        return ZtString();
    const int32_t countryId = GetCountryId();
    const WkArrayExtL<RouteNumberInfo>* routeNumbers = GetRouteNumbers();
    if (routeNumbers->GetSize() == 0)
        return ZtString();
    const int32_t chosen = ChooseRouteNumber(*routeNumbers, countryId);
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

// Only the official names are candidates here; alternate names and route numbers are not
// consulted.
bool LineFeatureProxyFDNT::GetPreferredName(ZtString& out)
{
    const int32_t countryId = GetCountryId();
    return ChoosePreferredName(*GetOfficialNames(), LanguageTableFDNT::GetInstance(), countryId, out);
}

bool LineFeatureProxyFDNT::GetRoadNames(WkArrayExtL<RoadNameItem>& out)
{
    return GetRoadNames(out, false);
}

// The result is true only when an official name in the country's preferred language or a route
// number went in; other official names and the alternate names are listed without changing it.
bool LineFeatureProxyFDNT::GetRoadNames(WkArrayExtL<RoadNameItem>& out, bool routeNumberOnly)
{
    out.RemoveAll();
    const int32_t preferred = PreferredLanguageOf(GetCountryId());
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
                // Each preferred name goes to the front, so several end up in reverse order:
                // preferred A, other B, preferred C gives C, A, B.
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
    // The route number goes before all names. A line of CHN gets it only while the list is still
    // empty, so there it stands in for missing names.
    if (!routeNumber.IsEmpty() && (DbTextToZt(m_cursor->m_isoCountryCode) != "CHN" || out.GetSize() == 0)) {
        out.InsertAt(0, RoadNameItem(type, 0, routeNumber, ZtString()));
        result = true;
    }
    // This runs last so that the inserted route number passes through it as well as the names.
    if (IsNavteqFormat()) {
        for (int32_t i = 0; i < out.GetSize(); i++)
            NormalizeNameCase(out[i].m_text, out[i].m_languageId);
    }
    return result;
}

bool LineFeatureProxyFDNT::GetDisplayNames(WkArrayExtL<RoadNameItem>& out, bool routeNumbersOnly)
{
    uint8_t type = 0;
    const ZtString routeNumber = GetRouteNumber(type);
    return BuildDisplayNames(*GetOfficialNames(), *GetAlternateNames(), LanguageTableFDNT::GetInstance(),
        GetCountryId(), routeNumbersOnly, routeNumber, type, DbTextToZt(m_cursor->m_isoCountryCode) == "CHN", out);
}

bool LineFeatureProxyFDNT::IsTunnel()
{
    return LiesInTunnel<LineFeatureProxyFDNT>(*m_cursor);
}
