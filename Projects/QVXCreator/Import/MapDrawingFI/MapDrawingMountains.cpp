// The mountain contour polygons of a mountain polygon compilation.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonHandler.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

// Pulls the contour polygons height by height from a MountainPolygonHandler, gives them their
// group id, simplifies them for the layer and appends the survivors to elements, which takes them
// over. Layers from 5 upwards get nothing. Returns the number appended, not the number read;
// failures on the way are reported and the run goes on with what there is.
int32_t MapDrawingHandlerFI::AddMountainPolygons(int32_t layer, MapShapeList& elements)
{
    const uint32_t kMapCode = 0x10000200;
    if (layer >= 5)
        return 0;
    GetLogger()->Print(kMapCode, "Adding Mountain Polygons");
    MountainPolygonConfiguration configuration;
    configuration.SetSupplier(1);
    // The corners run west, north, east, south, in degrees.
    configuration.m_cropRect[0] = -180.0;
    configuration.m_cropRect[1] = 85.0;
    configuration.m_cropRect[2] = 180.0;
    configuration.m_cropRect[3] = -85.0;
    configuration.m_releaseYear = 2008;
    configuration.m_releaseMonth = 11;
    configuration.m_patchWidth = 2.0;
    configuration.m_patchHeight = 2.0;
    configuration.m_logFlags = 5;
    configuration.m_coordinateSnapRadius = 50;
    configuration.m_patchCacheSize = 20;
    configuration.m_maxWorkPatchSize = 70;
    const int32_t heights[] = { 50, 100, 200, 500, 1000, 1500, 2000, 3000, 4000 };
    // The count is derived from the array, so a height added to the list needs no second edit.
    configuration.SetPermittedHeights(heights, static_cast<int32_t>(sizeof heights / sizeof heights[0]));
    configuration.SetSourceSelection(MountainPolygonConfiguration::kPolygonSets);
    configuration.SetExportPolygonSets(false);
    configuration.SetPatchMerging(true);
    // The folders are settings of the job (their defaults the source share and the program folder).
    if (m_config != nullptr) {
        configuration.m_sourceRootPath = m_config->m_mountainPolygonSourceRoot;
        configuration.m_logDirectory = m_config->m_mountainPolygonLogDirectory;
        configuration.m_temporaryDirectory = m_config->m_mountainPolygonSetDirectory;
    }
    if (!configuration.Accomplish())
        WK_ASSERTION_FAILED();

    // The supplier and the content version belong to the whole database and not to a layer, so
    // they are stored on one layer's pass alone.
    if (layer == 0) {
        dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
        const int count = configs.select();
        if (count != 1)
            WK_ASSERTION_FAILED();
        // A count other than 1 is reported, but with several records the current one is still
        // updated; with none there is nothing to write to.
        if (count > 0) {
            configs->m_supplier = static_cast<int32_t>(configuration.m_supplier);
            configs->m_majorContentVersion = configuration.m_releaseYear;
            configs->m_minorContentVersion = configuration.m_releaseMonth;
            configs.update();
        }
    }

    MountainPolygonHandler handler;
    EpsExporter drawing;
    configuration.Print(kMapCode);
    if (!handler.Initialize(configuration))
        WK_ASSERTION_FAILED();
    LogIndentedLine(kMapCode, u'-', 0, 50);
    // Bit 0 of the log flags turns the drawing on; the 5 set above is binary 101, so it is on.
    const bool draw = (configuration.m_logFlags & 1u) != 0;
    int32_t added = 0;
    // One pass handles the polygons of one height. An empty set is the normal end of the data,
    // while a failed read is reported and ends the loop with the polygons added so far kept.
    for (;;) {
        int32_t height = 0;
        MountainPolygonHandler::PolygonList polygons;
        if (!handler.GetNextPolygonSet(height, polygons)) {
            WK_ASSERTION_FAILED();
            break;
        }
        if (polygons.GetSize() == 0)
            break;
        GetLogger()->Print(kMapCode, "POLYGON SET: %4d meters, %5d polygons", height, polygons.GetSize());
        for (int32_t i = 0; i < polygons.GetSize(); i++) {
            MapPolygon* polygon = polygons[i];
            // The id must be assigned before Simplify: its key holds the first point and the
            // bounding rectangle, which simplification changes differently from layer to layer.
            AssignPolygonGroupId(*polygon, nullptr);
            int32_t accuracy = 0;
            uint64_t minimalArea = 0;
            double limit = 0.0;
            m_mapConfiguration.GetPolygonGeneralization(
                polygon->m_drawingCategory, layer, accuracy, minimalArea, limit);
            // No points left means that no boundary was large enough for this layer. The polygon
            // is not in the list yet, so it has to be deleted here.
            if (polygon->Simplify(static_cast<uint32_t>(accuracy), minimalArea, limit) == 0) {
                delete polygon;
                continue;
            }
            elements.Add(polygon);
            added++;
            if (draw)
                EpsExporter::SetCategoryColor(*drawing.AddPolygon(polygon->m_geometry), polygon->m_drawingCategory);
        }
    }
    if (draw) {
        // The drawing goes to the log folder: the debug output directory points there for this export.
        const ZtString dumpFolder = g_mapDumpFolder;
        g_mapDumpFolder = configuration.m_logDirectory;
        drawing.Export(ZtString("polygons-L%1-").Argument(layer), true);
        // The folder is a global, so the earlier value is put back for whoever exports next.
        g_mapDumpFolder = dumpFolder;
    }
    return added;
}
