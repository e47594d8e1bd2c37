/*
 * Finds the language for a position through the country of the nearest routing edge, and builds a
 * point's name list with the official names in a given language in front. The language code is the
 * link between the two functions: LocalLanguageAt answers 0 when it finds none, and
 * BuildPointNameList takes 0 as a request to move no name.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/PointNameList.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFD.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

#include <algorithm>

namespace {

constexpr uint32_t kSearchMetres = 1000;

} // namespace

uint8_t LocalLanguageAt(int32_t x, int32_t y)
{
    // The length of a metre in Mercator units grows with the distance from the equator, hence the
    // y argument.
    const uint32_t radius = MercatorPosition::MetresToUnits(y, kSearchMetres);
    uint32_t distance = 0;
    int32_t guidanceEdge = -1;
    DbCoord foot;
    // The radius is capped before the cast because a larger unsigned value would not fit the
    // signed parameter.
    const dbReference<DbRoutingEdge> nearest = DbRoutingEdge::FindNearest(
        x, y, static_cast<int32_t>(std::min<uint32_t>(radius, 0x7fffffffu)), distance, guidanceEdge, foot, -1);
    if (nearest.isNull())
        return 0;
    dbCursor<DbRoutingEdge> edges(dbCursorViewOnly);
    const DbRoutingEdge* edge = edges.at(nearest);
    if (edge == nullptr)
        return 0;
    const RegionalSettingsFI* settings
        = RegionalSettingsManagerFI::GetInstance()->GetSettings(edge->GetCountryCodeId());
    return settings ? static_cast<uint8_t>(settings->GetLanguageCode()) : 0;
}

bool BuildPointNameList(const WkArrayExtL<GDFName>& official, const WkArrayExtL<GDFName>& alternate,
    const LanguageTableFD& languages, uint8_t language, const char* source, int32_t officialLine, int32_t alternateLine,
    WkArrayExtL<RoadNameItem>& list)
{
    list.RemoveAll();
    bool result = false;
    for (int32_t i = 0; i < official.GetSize(); i++) {
        const GDFName& name = official[i];
        uint8_t flag = 0;
        const uint8_t id = languages.GetLanguageId(name.GetLanguageCode(), flag);
        if (flag != 0)
            AssertionFailed(source, officialLine);
        const RoadNameItem item(0, id, name.GetText(), name.GetTransliteration());
        // Without the test for 0, names whose code has the id 0 would count as local when no local
        // language is known. With language 2, names A, B, C of ids 1, 2, 2 are listed as C, B, A.
        if (language != 0 && id == language) {
            list.InsertAt(0, item);
            result = true;
        } else {
            list.Add(item);
        }
    }
    // Alternate names stay behind the official ones even when they are in the local language, and
    // they do not affect the result.
    for (int32_t i = 0; i < alternate.GetSize(); i++) {
        const GDFName& name = alternate[i];
        uint8_t flag = 0;
        const uint8_t id = languages.GetLanguageId(name.GetLanguageCode(), flag);
        if (flag != 0)
            AssertionFailed(source, alternateLine);
        list.Add(RoadNameItem(0, id, name.GetText(), name.GetTransliteration()));
    }
    return result;
}
