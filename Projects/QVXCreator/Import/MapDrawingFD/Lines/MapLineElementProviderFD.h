#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapFeatureConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationLines.h"

#include <cstdint>
#include <string>

class ClusterDbConfig;
class RegionalSettingsManagerFI;
struct OptionalInt;
class LineFeatureProxyFI;
class dbQuery;

// The line part of a supplier's map element provider: which line features each layer draws, in
// groups for the edge factory (boundary lines per export zone, roads and ferries, the other kinds),
// and the lowest layer a line feature is drawn on. It records the layer's selected roads for the edge
// factory. The supplier classes give the query texts, the feature classes of the line categories and
// their acceptance rules; this base accepts nothing, so it selects no lines and every feature counts
// as drawn on the most detailed layer only.
//
// Error channel: keys asked for without their category, and a GDF configuration table without
// exactly one record, are reported to the assertion handler and the work goes on; database errors
// raise dbException.
class MapLineElementProviderFD {
public:
    typedef MapFeatureConfiguration<MapLayerConfigurationLines> LineLayers;

    // Keys of the line content pool.
    enum LineContentKey {
        kRailways = 0,
        kWaterways = 1,
        kRamps = 2,
        kControlledAccess = 3,
        kHikingTrailsT1 = 4,
        kHikingTrailsT3 = 5,
        kMajorWaterCentreLine = 6,
        kMinorWaterCentreLine = 7,
        kFerry = 8,
        kCarTrain = 9,
        kShapePolylines = 10,
        kMaxAdministrativeBoundaryOrder = 12,
        kMaxRoadClass = 13,
        kMinSelectedRoadClass = 14,
        kMaxRecordedRoadClass = 15,
        kContourLineDistance = 16,
        kMaxWaterDisplayClass = 17,
        kWaterDisplayClassUse = 18,
    };
    // Line categories (AddFeatureClasses).
    enum LineCategory {
        kCategoryRailways = 0,
        kCategoryWaterways = 1,
        kCategoryHikingTrails = 4,
        kCategoryWaterCentreLines = 6,
        kCategoryFerries = 8,
        kCategoryShapePolylines = 10,
        kCategoryRoads = 13,
        kCategoryContourLines = 16,
    };

    MapLineElementProviderFD() = default;
    MapLineElementProviderFD(const MapLineElementProviderFD&) = delete;
    MapLineElementProviderFD& operator=(const MapLineElementProviderFD&) = delete;
    virtual ~MapLineElementProviderFD();

    // The index of the first layer (all but the last, in order) that accepts the feature with a keep
    // above 0; the index of the last layer when none does (-1 without layers).
    virtual int32_t FindFirstLayer(LineFeatureProxyFI* proxy, const LineLayers& layers);
    // Appends the supplier's feature classes of a line category; false (nothing added) for none.
    virtual bool AddFeatureClasses(uint32_t category, WkArrayExtL<int32_t, int32_t>& featureClasses);
    // The condition of boundary lines (class 1199) up to the administrative order; empty in this base.
    virtual std::string GetBoundaryQuery(int32_t maxOrder);
    // The condition of road elements and ferries (4110, 4130) of the road classes low .. high (all
    // when high is below 0).
    virtual std::string GetRoadQuery(int32_t low, int32_t high);
    // A new line proxy of the supplier, owned by the caller; null in this base.
    virtual LineFeatureProxyFI* NewLineFeatureProxy();
    // Whether the road carries a name of its country's road selection list; false in this base.
    virtual bool IsSelectedRoad(LineFeatureProxyFI* proxy);
    // Whether the rating could be made; keep above 0 when the feature belongs to the layer. This base
    // runs the common road rule (road class, controlled access, selected roads).
    virtual bool AcceptFeature(LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep);

    // "m_featureClassCode in (c1,c2,...)".
    static std::string GetClassQuery(const WkArrayExtL<int32_t, int32_t>& featureClasses);

    // Appends the layer's groups (boundary lines per zone, roads and ferries, the other categories
    // without the features of the road group); returns the number of identifiers added. Empty groups
    // are not appended.
    int32_t GetLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups);
    int32_t CollectBoundaryLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups);
    int32_t CollectRoadLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups);
    // Appends the boundary lines up to maxOrder in the zone (0: any), one of each set of lines with the
    // same points (the one of the lowest first order); returns the number appended after the first.
    int32_t SelectDistinctLines(int32_t maxOrder, uint32_t zone, MapFeatureIdList& out);
    // Keeps the identifiers the layer accepts; returns their number.
    int32_t FilterLines(MapFeatureIdList& group, const MapLayerConfigurationLines& layer);

    // The category predicates of a layer's content pool.
    static bool HasRailways(const MapLayerConfigurationLines& layer);
    static bool HasWaterways(const MapLayerConfigurationLines& layer);
    static bool HasAdministrativeBoundaries(const MapLayerConfigurationLines& layer);
    static bool HasRoads(const MapLayerConfigurationLines& layer);
    static bool HasFerries(const MapLayerConfigurationLines& layer);
    static bool HasContourLines(const MapLayerConfigurationLines& layer);
    static bool HasHikingTrails(const MapLayerConfigurationLines& layer);
    static bool HasWaterCentreLines(const MapLayerConfigurationLines& layer);
    static bool HasShapePolylines(const MapLayerConfigurationLines& layer);
    // A Boolean key (false without a value) and an Int32 key (0 without one, -1 for the road and
    // boundary limits, which switch their category off).
    static bool IsKeySet(const MapLayerConfigurationLines& layer, int32_t key);
    static int32_t GetKeyValue(const MapLayerConfigurationLines& layer, int32_t key);

    // The map in which the layer's selected roads are recorded; not owned, may be null.
    void SetSelectedRoads(MapSelectedRoadMap* selectedRoads) { m_selectedRoads = selectedRoads; }
    MapSelectedRoadMap* GetSelectedRoads() const { return m_selectedRoads; }
    // The run's configuration whose area selection restricts every query; not owned, may be null.
    void SetAreaFilter(const ClusterDbConfig* config) { m_areaFilter = config; }

protected:
    // "(m_featureClassCode in (4110,4130) and m_generalAttributes.<classField> in (low,...,high))",
    // without the class condition when high is below 0.
    static std::string RoadQuery(const char* classField, int32_t low, int32_t high);
    // Whether a route number of the line is on the road selection list of its country (settings of
    // the family's manager).
    static bool HasSelectedName(LineFeatureProxyFI* proxy, const RegionalSettingsManagerFI& settings);
    // The water display class rule of water lines: keep 0 when the layer compares display classes
    // and the line's lies above the layer's maximum, else 1.
    static int32_t KeepByWaterDisplayClass(const MapLayerConfigurationLines& layer, const OptionalInt& displayClass);
    // Runs the query (with the area restriction) and keeps the accepted features in out.
    int32_t SelectAccepted(const std::string& text, const MapLayerConfigurationLines& layer, MapFeatureIdList& out);
    void AddAreaRestriction(dbQuery& query) const;

    MapSelectedRoadMap* m_selectedRoads = nullptr;
    const ClusterDbConfig* m_areaFilter = nullptr;
};
