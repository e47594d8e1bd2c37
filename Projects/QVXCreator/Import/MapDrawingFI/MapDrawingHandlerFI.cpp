#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapEdgeFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapCityCenterHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapPOIHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapHardCodedPoints.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/SimplificationFailureReport.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/PolygonLabelerFI.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

const uint32_t kMapDrawingHandlerFIMapCode = 0x10000200;
const int32_t kPolygonGroupBuckets = 99991;

const char* YesNo(bool value)
{
    return value ? "YES" : "NO";
}

void LogSeparator()
{
    LogIndentedLine(kMapDrawingHandlerFIMapCode, u'-', 0, 50);
}

} // namespace

MapDrawingHandlerFI::MapDrawingHandlerFI()
    : m_polygonGroups(nullptr, 10, kPolygonGroupBuckets)
{
}

MapDrawingHandlerFI::~MapDrawingHandlerFI()
{
    DeleteElements();
}

void MapDrawingHandlerFI::DeleteElements()
{
    for (int32_t i = 0; i < m_elements.GetSize(); i++)
        delete m_elements[i];
    m_elements.RemoveAll();
}

void MapDrawingHandlerFI::Run()
{
    GetTimeKeeper().Start(ZtString("Map"));
    if (m_config == nullptr)
        WK_ASSERTION_FAILED();
    if (m_elementProvider == nullptr)
        WK_ASSERTION_FAILED();
    if (m_nameWriter == nullptr)
        WK_ASSERTION_FAILED();
    if (m_config == nullptr || m_elementProvider == nullptr || m_nameWriter == nullptr) {
        GetTimeKeeper().Stop();
        return;
    }
    // Lines and rings the simplifier cannot repair are dumped for inspection while the stage runs.
    SimplificationFailureReport simplificationReport;
    const SimplificationFailureReport::Installation reportInstallation(simplificationReport);
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Start creating map ...");
    DbMapConfiguration record;
    int32_t clusters = 0;
    if (!m_mapConfiguration.Rebuild(*m_config))
        WK_ASSERTION_FAILED();
    m_mapConfiguration.Print();
    if (m_config->m_createMap)
        BuildDbMap(record, clusters);
    if (m_config->m_createMap2) {
        clusters = 0;
        BuildDb3DMap(record, clusters);
        DbMap3DCluster::CreateIndexes();
    }
    insert(record);
    ProDatabase::GetClusterDatabase().commit();
    GetTimeKeeper().Stop();
}

void MapDrawingHandlerFI::BuildDbMap(DbMapConfiguration& record, int32_t& counter)
{
    PolygonLabelerFI labeler;
    labeler.SetProxyFactory(m_proxyFactory);
    labeler.SetNameWriter(m_nameWriter);
    if (!m_mapConfiguration.HasGdfDatabase()) {
        for (const char* line : { "No GDF database used.", " -> permitted elements:", "   o Map POIs.",
                 " -> skipped elements:", "   o Areas, Lines, Points", "   o Annotation Points" })
            GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%s", line);
    }
    const int32_t layers = m_mapConfiguration.GetLines().GetNumberOfLayers();
    if (m_annotationPointHandler != nullptr)
        m_annotationPointHandler->SetLevels(layers, m_config);
    record.m_layers2D.resize(static_cast<size_t>(layers));
    for (m_layer = layers - 1; m_layer >= 0; m_layer--)
        BuildLayer(record, counter, labeler, layers);
    m_layer = 0;

    labeler.Clear();
    m_polygonGroups.RemoveAll();
    m_poiHandler.reset();
    DbMapCluster::CreateIndexes();
    if (m_elementProvider != nullptr)
        m_elementProvider->GetLineElementProvider()->SetSelectedRoads(nullptr);
    if (m_edgeFactory != nullptr)
        m_edgeFactory->SetSelectedRoads(nullptr);
    LinkRoutingEdgesToMapLayers(m_mapConfiguration);
}

void MapDrawingHandlerFI::BuildLayer(
    DbMapConfiguration& record, int32_t& counter, PolygonLabelerFI& labeler, int32_t layerCount)
{
    const int32_t zoomCount = m_mapConfiguration.GetNumberOfZoomLevels();
    if (m_layer >= zoomCount)
        WK_ASSERTION_FAILED();
    const MapZoomLevel zoom = m_mapConfiguration.GetZoomLevel(m_layer);
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%s", "");
    LogSeparator();
    GetLogger()->Print(
        kMapDrawingHandlerFIMapCode, "Creating map zoom level %d (%d real meters).", m_layer, zoom.m_realMeters);
    GetTimeKeeper().Start(ZtString("Zoom Level %1").Argument(m_layer));
    record.m_layers2D[static_cast<size_t>(m_layer)]
        = DbMapLayer2D(zoom.m_realMeters, zoom.m_completeStreetSet != 0, zoom.m_completePoiSet != 0);

    const bool hasGdf = m_mapConfiguration.HasGdfDatabase();
    bool gdfPoints = hasGdf;
    bool areaSwitch = hasGdf;
    bool annotationPoints = hasGdf;
    bool cityCenters = hasGdf;
    bool mapPOIs = m_config->m_compilationType != 4;
    if (m_layer + 1 >= zoomCount && zoom.m_completePoiSet == 0 && mapPOIs) {
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, "No POIs in map on most detailed zoom level.");
        mapPOIs = false;
    }
    // The points the previous level handed back that this one does not take go before its other
    // shapes are made.
    const int32_t poiHighGrade = m_layer == 0 ? std::numeric_limits<int32_t>::max()
                                              : m_mapConfiguration.GetZoomLevel(m_layer - 1).m_realMeters - 1;
    if (m_poiHandler) {
        if (mapPOIs)
            m_poiHandler->ReleaseOutside(zoom.m_realMeters, poiHighGrade);
        else
            m_poiHandler->ReleaseAll();
    }
    const MapHardCodedPoint* hardCoded = nullptr;
    int32_t hardCodedCount = 0;

    if (hasGdf && m_config->m_importMapElements) {
        DbGDFConfig gdf;
        {
            dbCursor<DbGDFConfig> configs;
            const int count = configs.select();
            if (count != 1)
                WK_ASSERTION_FAILED();
            if (count > 0)
                gdf = *configs.get();
        }
        if (gdf.m_supplier == 3) {
            GetLogger()->Print(
                kMapDrawingHandlerFIMapCode, "Detected supplier Logiball: Ignoring area and point features.");
            gdfPoints = false;
            areaSwitch = false;
        } else if (gdf.m_supplier == 4) {
            const int32_t level = gdf.GetNav2Level();
            GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Detected Nav2 level %d GDF sources", level);
            if ((level == 0 && m_layer > 2) || (level == 2 && m_layer < 3)) {
                gdfPoints = false;
                areaSwitch = false;
            }
            if (level == 0) {
                hardCoded = GetChinaRegionPoints(hardCodedCount);
                annotationPoints = false;
                gdfPoints = false;
                cityCenters = false;
            }
            mapPOIs = false;
        }
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Configuration of Map Elements on layer [%d]:", m_layer);
        GetLogger()->Print(kMapDrawingHandlerFIMapCode,
            " o Lines             : %s THIS FLAG IS IGNORED, AND THE CONFIGURATION TAKEN FROM THE CONFIGURATION "
            "CLASSES",
            YesNo(hasGdf));
        GetLogger()->Print(kMapDrawingHandlerFIMapCode,
            " o Areas             : %s THIS FLAG IS IGNORED, AND THE CONFIGURATION TAKEN FROM THE CONFIGURATION "
            "CLASSES",
            YesNo(areaSwitch));
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, " o GDF Points        : %s", YesNo(gdfPoints));
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, " o Annotation Points : %s", YesNo(annotationPoints));
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, " o City Centers      : %s", YesNo(cityCenters));
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, " o Map POIs          : %s", YesNo(mapPOIs));

        // Lines and areas are built whatever the switches say: the layer configuration decides.
        const MapLayerConfigurationLines& lines = m_mapConfiguration.GetLines().GetLayer(m_layer);
        const MapLayerConfigurationAreas& areas = m_mapConfiguration.GetAreas().GetLayer(m_layer);
        MapSelectedRoadMap consumed(nullptr, 10, 17);
        MapLineElementProviderFD* lineProvider = m_elementProvider->GetLineElementProvider();
        if (lineProvider != nullptr)
            lineProvider->SetSelectedRoads(&consumed);
        if (m_edgeFactory != nullptr)
            m_edgeFactory->SetSelectedRoads(&consumed);
        MapLineFeatureGroups groups;
        m_elementProvider->GetLines(lines, groups);
        MapFeatureIdList areaFeatures;
        m_elementProvider->GetAreaFeatures(areas, areaFeatures);
        CreateEdges(groups, lines, zoom.m_unit);
        CreatePolygons(areaFeatures, areas, labeler, layerCount == m_layer + 1);

        int32_t annotations = 0;
        if (annotationPoints && m_annotationPointHandler != nullptr)
            annotations = m_annotationPointHandler->CreateAnnotationPoints(m_layer, m_elements);
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Created %d annotation points.", annotations);
        int32_t cities = 0;
        if (cityCenters) {
            MapCityCenterHandler cityCenterHandler;
            cities = cityCenterHandler.CreateCityCenters(m_layer, m_elements);
            GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Created %d city centers.", cities);
        }
        const int32_t fixed = CreateHardCodedPoints(m_layer, hardCoded, hardCodedCount, m_elements);
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%d map point elements total.", annotations + cities + fixed);
        LogCoordinateBitStatistics(static_cast<int32_t>(zoom.m_unit * 1.5));
        // The layer's maps end here: nothing may keep them.
        if (lineProvider != nullptr)
            lineProvider->SetSelectedRoads(nullptr);
        if (m_edgeFactory != nullptr)
            m_edgeFactory->SetSelectedRoads(nullptr);
    }

    int32_t firstPOI = 0;
    int32_t pois = 0;
    if (mapPOIs) {
        if (!m_poiHandler)
            m_poiHandler.reset(new MapPOIHandlerFI(zoomCount));
        firstPOI = m_elements.GetSize();
        pois = m_poiHandler->GetPOIs(m_layer, zoom.m_realMeters, poiHighGrade, m_elements, zoom.m_completePoiSet != 0);
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Created %d map POIs", pois);
    }
    if (m_config->m_importPublicTraffic && m_layer >= layerCount - 2) {
        m_publicTrafficEdgeCount = 0;
        PublicTrafficHandler publicTraffic;
        int32_t read = 0;
        publicTraffic.Read(m_config->m_vantelConfigPath, *this, read);
        GetLogger()->Print(
            kMapDrawingHandlerFIMapCode, "%d VANTEL public traffic edges created.", m_publicTrafficEdgeCount);
    }
    if (m_config->m_compilationType == 4)
        AddMountainPolygons(m_layer, m_elements);

    MapClusterer clusterer;
    const uint32_t clusters = clusterer.Cluster(m_elements, m_layer, m_mapConfiguration);
    if (clusterer.HasFailed())
        m_failed = true;
    counter += static_cast<int32_t>(clusters);
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%d map cluster created.", static_cast<int32_t>(clusters));
    // The next level takes the points of the POIs it shares with this one from the handler.
    if (mapPOIs)
        m_poiHandler->TakeBack(m_elements, firstPOI, pois);
    DeleteElements();
    GetTimeKeeper().Stop();
}

void MapDrawingHandlerFI::CreateEdges(
    const MapLineFeatureGroups& groups, const MapLayerConfigurationLines& lines, int32_t unit)
{
    int32_t edges = 0;
    int32_t points = 0;
    for (int32_t g = 0; g < groups.GetSize() && m_edgeFactory != nullptr; g++) {
        const MapFeatureIdList& group = groups[g];
        const uint32_t buckets = static_cast<uint32_t>(1.3 * group.GetSize() + 9);
        MapEdgeAssignmentMap assignment(nullptr, 10, buckets);
        for (int32_t i = 0; i < group.GetSize(); i++)
            assignment[group[i]] = nullptr;
        m_edgeFactory->SetLayerIndex(m_layer);
        m_edgeFactory->SetAssignment(&assignment);
        for (int32_t i = 0; i < group.GetSize(); i++) {
            MapEdge* merged = nullptr;
            if (!assignment.Lookup(group[i], merged))
                WK_ASSERTION_FAILED();
            else if (merged != nullptr)
                continue;
            MapEdge* edge = m_edgeFactory->CreateMapEdge(group[i], lines);
            if (edge == nullptr)
                continue;
            int32_t accuracy = 0;
            bool removable = false;
            m_mapConfiguration.GetEdgeGeneralization(edge->m_type, m_layer, accuracy, removable);
            if (edge->Simplify(static_cast<uint32_t>(accuracy), removable) == 0) {
                delete edge;
                continue;
            }
            edge->LimitSegmentLength(static_cast<uint32_t>(unit) * 21845u);
            m_elements.Add(edge);
            edges++;
            points += edge->GetNumPoints();
        }
        m_edgeFactory->SetAssignment(nullptr);
    }
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%d edges with %d points total.", edges, points);
}

void MapDrawingHandlerFI::CreatePolygons(const MapFeatureIdList& areaFeatures, const MapLayerConfigurationAreas& areas,
    PolygonLabelerFI& labeler, bool allPoints)
{
    if (m_mergingManager == nullptr || m_polygonFactory == nullptr || m_proxyFactory == nullptr)
        return;
    m_mergingManager->SetProxyFactory(m_proxyFactory);
    if (!m_mergingManager->Init(areaFeatures, &areas)) {
        GetLogger()->Print(0x10000080, "Initialization of map merging manager failed.");
        WK_ASSERTION_FAILED();
        return;
    }
    int32_t polygons = 0;
    int32_t points = 0;
    for (int32_t setNumber = 1;; setNumber++) {
        MapFeatureIdList set;
        if (!m_mergingManager->GetNextMergeSet(set)) {
            GetLogger()->Print(0x10000080, "Error on obtaining area feature set %d", setNumber);
            WK_ASSERTION_FAILED();
            // A feature that cannot be read stays first in the manager's list: asking again would give
            // the same failure for ever.
            if (set.GetSize() == 0)
                break;
        }
        if (set.GetSize() == 0)
            break;
        MapPolygonFactoryFD::PolygonList created;
        m_polygonFactory->CreatePolygons(set, 0, set.GetSize() - 1, created);
        for (int32_t i = 0; i < created.GetSize(); i++) {
            MapPolygon* polygon = created[i];
            bool ignoreNames = false;
            {
                std::unique_ptr<AreaFeatureProxyFI> proxy(m_proxyFactory->CreateAreaFeatureProxy());
                if (FeatureProxyFD<DbAreaFeature>* holder = AsFeatureProxy<DbAreaFeature>(proxy.get()))
                    holder->MoveTo(dbReference<DbAreaFeature>(set[0]));
                ignoreNames = m_mergingManager->IgnoreNames(proxy.get());
            }
            AssignPolygonGroupId(*polygon, ignoreNames ? nullptr : &set);
            labeler.LookupReuse(*polygon);
            int32_t accuracy = 0;
            uint64_t minimalArea = 0;
            double limit = 0.0;
            m_mapConfiguration.GetPolygonGeneralization(
                polygon->m_drawingCategory, m_layer, accuracy, minimalArea, limit);
            polygon->Simplify(static_cast<uint32_t>(accuracy), minimalArea, limit);
            if (!ignoreNames)
                labeler.Label(*polygon, set, allPoints);
            if (polygon->GetNumPoints() > 0) {
                m_elements.Add(polygon);
                polygons++;
                points += polygon->GetNumPoints();
            } else {
                delete polygon;
            }
        }
    }
    labeler.FinishLevel();
    m_mergingManager->Reset();
    // A set whose polygons could not be made right (no drawing category) fails the run.
    if (m_polygonFactory->HasFailed())
        m_failed = true;
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%d polygons with %d points total.", polygons, points);
}

int32_t MapDrawingHandlerFI::AddMapEdge(MapEdge* edge)
{
    if (edge == nullptr)
        return -1;
    int32_t accuracy = 0;
    bool removable = false;
    m_mapConfiguration.GetEdgeGeneralization(edge->m_type, m_layer, accuracy, removable);
    if (edge->Simplify(static_cast<uint32_t>(accuracy), removable) == 0) {
        delete edge;
        return -1;
    }
    edge->LimitSegmentLength(static_cast<uint32_t>(m_mapConfiguration.GetZoomLevel(m_layer).m_unit) * 21845u);
    const int32_t index = m_elements.Add(edge);
    m_publicTrafficEdgeCount++;
    return index;
}

void MapDrawingHandlerFI::AssignPolygonGroupId(MapPolygon& polygon, const MapFeatureIdList* sourceFeatures)
{
    if (polygon.GetNumPoints() < 3)
        return;
    MapPolygonKey key;
    if (sourceFeatures != nullptr && sourceFeatures->GetSize() > 0 && m_proxyFactory != nullptr) {
        std::unique_ptr<AreaFeatureProxyFI> proxy(m_proxyFactory->CreateAreaFeatureProxy());
        if (FeatureProxyFD<DbAreaFeature>* holder = AsFeatureProxy<DbAreaFeature>(proxy.get())) {
            holder->MoveTo(dbReference<DbAreaFeature>((*sourceFeatures)[0]));
            for (const WkArrayExtL<GDFName>* names : { holder->GetOfficialNames(), holder->GetAlternateNames() }) {
                for (int32_t i = 0; names != nullptr && i < names->GetSize(); i++)
                    key.m_names.Add((*names)[i].GetText());
            }
        }
    }
    key.m_firstX = polygon.m_geometry[0].m_x;
    key.m_firstY = polygon.m_geometry[0].m_y;
    polygon.GetBoundingRect(key.m_rect);
    key.m_exportZone = polygon.m_exportZone;
    int32_t group = 0;
    if (!m_polygonGroups.Lookup(key, group)) {
        group = ++m_lastPolygonGroupId;
        m_polygonGroups[key] = group;
    }
    polygon.m_id = static_cast<uint32_t>(group);
}

int32_t MapDrawingHandlerFI::CreateHardCodedPoints(
    int32_t layer, const MapHardCodedPoint* table, int32_t count, MapShapeList& elements)
{
    if (table == nullptr && count != 0)
        WK_ASSERTION_FAILED();
    int32_t created = 0;
    for (int32_t i = 0; table != nullptr && i < count; i++) {
        const MapHardCodedPoint& entry = table[i];
        if (layer < entry.firstLayer || layer > entry.lastLayer)
            continue;
        elements.Add(new MapPoint(entry.type, entry.exportZone, entry.x, entry.y, 0, ZtString::FromUtf8(entry.name),
            ZtString(), entry.capital));
        created++;
    }
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Created %d points from hard-coded list.", created);
    return created;
}

void MapDrawingHandlerFI::LogCoordinateBitStatistics(int32_t scale) const
{
    if (scale < 1)
        scale = 1;
    int32_t edgeSteps[32] = {};
    int32_t polygonSteps[32] = {};
    int32_t largest = 5;
    for (int32_t e = 0; e < m_elements.GetSize(); e++) {
        const MapShape* shape = m_elements[e];
        int32_t* histogram = shape->GetShapeType() == MapShape::kPolygon ? polygonSteps
            : shape->GetShapeType() == MapShape::kEdge                   ? edgeSteps
                                                                         : nullptr;
        if (histogram == nullptr)
            continue;
        for (int32_t i = 1; i < shape->GetNumPoints(); i++) {
            const IntPoint p = shape->GetPoint(i - 1);
            const IntPoint q = shape->GetPoint(i);
            const int64_t dx = (static_cast<int64_t>(q.x) - p.x) / scale;
            const int64_t dy = (static_cast<int64_t>(q.y) - p.y) / scale;
            for (int32_t bits = 4; bits <= 31; bits++) {
                const int64_t low = -(int64_t(1) << (bits - 1));
                const int64_t high = (int64_t(1) << (bits - 1)) - 1;
                if (dx < low || dx > high || dy < low || dy > high)
                    continue;
                histogram[bits]++;
                if (bits > largest)
                    largest = bits;
                break;
            }
        }
    }
    GetLogger()->Print(kMapDrawingHandlerFIMapCode, "Bits EdgePoints PolyPoints");
    for (int32_t bits = 4; bits <= largest; bits++)
        GetLogger()->Print(kMapDrawingHandlerFIMapCode, "%d\t%d\t%d", bits, edgeSteps[bits], polygonSteps[bits]);
}
