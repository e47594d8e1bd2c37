/*
 * Selects the ids of the area features that a map layer draws, and passes line requests on to a
 * line provider. GetAreaFeatures turns the layer's boolean keys into a database condition through
 * CreateFeatureDbQuery, runs it on the proxy's cursor and asks RateFeatureRelevance about each
 * record. AddFeatureClasses and RateFeatureRelevance carry the supplier's knowledge; the versions
 * here add no classes and keep every feature. The proxy factory must be set before areas are
 * requested, otherwise nothing is selected.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The longest condition text the selection takes (one less than the buffer of the original layout).
const size_t kQueryTextSize = 200;

} // namespace

MapElementProviderFD::MapElementProviderFD()
    : m_lineProvider(new MapLineElementProviderFD())
{
}

int32_t MapElementProviderFD::GetLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups)
{
    return m_lineProvider->GetLines(layer, groups);
}

// A key without a value counts as not set.
bool MapElementProviderFD::IsKeySet(const MapLayerConfigurationAreas& layer, int32_t key)
{
    return layer.m_content.HasBooleanValue(key) && layer.m_content.GetBooleanValue(key) != 0;
}

// A missing value reads as 0, which for the water display class mode means that the rule is off.
int32_t MapElementProviderFD::GetKeyValue(const MapLayerConfigurationAreas& layer, int32_t key)
{
    return layer.m_content.HasInt32Value(key) ? layer.m_content.GetInt32Value(key) : 0;
}

bool MapElementProviderFD::RateFeatureRelevance(const MapLayerConfigurationAreas&, AreaFeatureProxyFI*, int32_t& keep)
{
    // GetAreaFeatures takes a feature only when the result is true and keep is not 0, so both are
    // set.
    keep = 1;
    return true;
}

bool MapElementProviderFD::AddFeatureClasses(uint32_t, WkArrayExtL<int32_t, int32_t>&)
{
    // With no classes added the code list stays empty, CreateFeatureDbQuery returns false and no
    // area is selected.
    return false;
}

bool MapElementProviderFD::CreateFeatureDbQuery(const MapLayerConfigurationAreas& layer, dbQuery& query)
{
    WkArrayExtL<int32_t, int32_t> classes;
    const ConfigurationPool& pool = layer.m_content;
    bool water = false;
    // Both ends of the pool's boolean key range are included.
    for (int32_t key = pool.GetRange(ConfigurationPool::kBooleanFirst);
         key <= pool.GetRange(ConfigurationPool::kBooleanLast); key++) {
        if (!IsKeySet(layer, key))
            continue;
        AddFeatureClasses(static_cast<uint32_t>(key), classes);
        // Remembers whether any set key lies between kOcean and kIntermittentRiver; this relies on
        // the water keys being numbered without others in between.
        water = water || (key >= kOcean && key <= kIntermittentRiver);
    }
    // Unset keys on purpose: a layer without water keys still asks for water elements (the display
    // class rule may draw them), and shape polygons are asked for unless the key is set.
    if (!water && GetKeyValue(layer, kWaterDisplayClassUse) != 2)
        AddFeatureClasses(kOcean, classes);
    if (!IsKeySet(layer, kShapePolygons))
        AddFeatureClasses(kShapePolygons, classes);
    std::vector<int32_t> codes(classes.GetData(), classes.GetData() + classes.GetSize());
    // Several keys may ask for the same class. Sorting comes first because unique drops only
    // neighbouring duplicates: 7, 3, 7 becomes 3, 7 and the text "m_featureClassCode in (3,7)".
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // Stops before an empty list "in ()" could be built; the caller then selects nothing.
    if (codes.empty())
        return false;
    std::string text = "m_featureClassCode in (";
    for (size_t i = 0; i < codes.size(); i++)
        text += (i > 0 ? "," : "") + std::to_string(codes[i]);
    text += ")";
    // A text of 199 characters passes; one of 200 is refused and logged as needing 201. The
    // rectangle condition is appended later and does not count towards this limit.
    if (text.size() >= kQueryTextSize) {
        GetLogger()->Print(0x10000800,
            "%s: expression buffer too small. Required: >= %d for string \"%s\". Adapt constant in line %d.",
            "MapElementProviderFD::CreateFeatureDbQuery", static_cast<int32_t>(text.size() + 1), text.c_str(), 34);
        return false;
    }
    query = text.c_str();
    // Limits the selection to features whose rectangle overlaps the configured one; without a
    // configuration the whole database is searched.
    if (m_config != nullptr && m_config->m_useBoundingRect) {
        const int32_t* r = m_config->m_boundingRect;
        query.append(" and m_rect overlaps").add(dbRectangle(r[0], r[1], r[2], r[3]));
    }
    return true;
}

// True means that the rule has decided and keep is set; false leaves keep unchanged for the caller
// to settle. Mode 1 only drops classes above the maximum, mode 2 only keeps classes up to it. With
// a maximum of 3, class 5 is dropped in mode 1 and undecided in mode 2, while class 3 is undecided
// in mode 1 and kept in mode 2.
bool MapElementProviderFD::ApplyWaterDisplayClass(
    const OptionalInt& displayClass, const MapLayerConfigurationAreas& layer, int32_t& keep)
{
    const int32_t mode = GetKeyValue(layer, kWaterDisplayClassUse);
    const int32_t maximum = GetKeyValue(layer, kMaxWaterDisplayClass);
    if (mode == 0 || !displayClass.m_present)
        return false;
    if (mode == 1) {
        if (displayClass.m_value <= maximum)
            return false;
        keep = 0;
        return true;
    }
    if (mode != 2)
        AssertionFailed("MapElementProviderFD", 414);
    if (displayClass.m_value > maximum)
        return false;
    keep = 1;
    return true;
}

// Ids are appended, so the returned size includes those already in the list; a disabled layer
// returns 0 whatever the list holds.
int32_t MapElementProviderFD::GetAreaFeatures(const MapLayerConfigurationAreas& layer, MapFeatureIdList& features)
{
    if (!layer.m_enabled) {
        GetLogger()->Print(0x10000200, "Area features disabled on map layer %d", layer.m_layerId);
        return 0;
    }
    if (m_proxyFactory == nullptr)
        return features.GetSize();
    std::unique_ptr<AreaFeatureProxyFI> proxy(m_proxyFactory->CreateAreaFeatureProxy());
    // A second view of the same proxy, not another object: moving the holder's cursor changes the
    // feature that RateFeatureRelevance sees through proxy. The unique pointer alone owns it.
    FeatureProxyFD<DbAreaFeature>* holder = AsFeatureProxy<DbAreaFeature>(proxy.get());
    dbQuery query;
    if (holder == nullptr || !CreateFeatureDbQuery(layer, query))
        return features.GetSize();
    holder->Reset();
    // A successful select already stands on the first record, so the body runs before the first
    // next.
    if (holder->m_cursor.select(query)) {
        do {
            int32_t keep = 0;
            // keep starts at 0 for each record, so a rating that returns true without setting it
            // drops the feature.
            if (RateFeatureRelevance(layer, proxy.get(), keep) && keep != 0)
                features.Add(static_cast<uint32_t>(holder->m_cursor.currentOid()));
            // Reset comes after the id was read and before the cursor moves on, as it does before
            // the select.
            holder->Reset();
        } while (holder->m_cursor.next() != nullptr);
    }
    return features.GetSize();
}
