// The 3D landmark layers of the map drawing stage.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapConfiguration.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderHolder.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DClusterer.h"
#include "Projects/QVXCreator/QVXHelper/XmlTools/XmlExporter.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kMapCode = 0x10000200;

// A value element: its opening tag with the value, then its closing tag.
void AddValue(XmlExporter& items, const char* tag, XmlExportValue* value)
{
    items.AddItem(1, ZtString(tag), value);
    items.AddItem(3, ZtString(tag));
}

} // namespace

void MapDrawingHandlerFI::BuildDb3DMap(DbMapConfiguration& record, int32_t& counter)
{
    if (!m_mapConfiguration.CheckConfiguration())
        WK_ASSERTION_FAILED();
    LogIndentedLine(kMapCode, u'-', 0, 50);
    GetLogger()->Print(kMapCode, "Creating 3D Landmarks");
    GetTimeKeeper().Start(ZtString("3D Landmarks"));
    MapConfiguration::Landmarks3D& layers = m_mapConfiguration.Get3D();
    for (int32_t i = 0; i < layers.GetNumberOfLayers(); i++) {
        const MapLayerConfiguration3D& layer = layers.GetLayer(i);
        LogIndentedLine(kMapCode, u'-', 0, 50);
        GetTimeKeeper().Start(ZtString("layer [%1]").Argument(i));
        const int32_t lowerLimit = layer.m_cluster.GetInt32Value(1);
        record.m_layers3D.append(DbMapLayer3D(static_cast<int32_t>(SecureCast<uint32_t>(lowerLimit))));
        Map3DLandmarkList landmarks;
        if (m_landmarkHolder != nullptr && m_landmarkHolder->GetProvider() != nullptr)
            m_landmarkHolder->GetProvider()->CreateLandmarks(layer, landmarks);
        if (DirectoryExists(g_mapDumpFolder)) {
            XmlExporter document;
            WriteLandmarkDocument(document, landmarks);
            document.Export(ZtString("Map3DLandmark.xml"), g_mapDumpFolder);
        }
        GetLogger()->Print(kMapCode, "%s", "");
        LogIndentedLine(kMapCode, u'-', 0, 50);
        GetLogger()->Print(kMapCode, "Created %d valid 3D landmarks:", landmarks.GetSize());
        for (int32_t j = 0; j < landmarks.GetSize(); j++) {
            LogCenteredText(
                kMapCode, ZtString("landmark %1/%2").Argument(j + 1).Argument(landmarks.GetSize()), u'-', 0, 50);
            landmarks[j]->Print(kMapCode);
        }
        Map3DClusterer clusterer(static_cast<uint32_t>(counter));
        clusterer.Cluster(layer, landmarks);
        for (int32_t j = 0; j < landmarks.GetSize(); j++)
            delete landmarks[j];
        LogIndentedLine(kMapCode, u'-', 0, 50);
        GetLogger()->Print(kMapCode, "MapDrawingHandlerFI::BuildDb3DMap:");
        GetLogger()->Print(kMapCode, "  finished 3D Landmarks on layer %d", i);
        GetTimeKeeper().Stop();
    }
    GetTimeKeeper().Stop();
}

void MapDrawingHandlerFI::WriteLandmarkDocument(XmlExporter& items, const Map3DLandmarkList& landmarks)
{
    items.AddItem(0, ZtString("?xml version=\"1.0\" encoding=\"utf-8\" ?"));
    items.AddItem(5, ZtString("Models3DDocument"));
    items.AddItem(5, ZtString("Documentheader"));
    AddValue(items, "Version", new XmlDoubleValue(1.0));
    items.AddItem(6, ZtString("Documentheader"));
    for (int32_t i = 0; i < landmarks.GetSize(); i++) {
        const Map3DLandmark& landmark = *landmarks[i];
        items.AddItem(5, ZtString("BuildingElement"));
        AddValue(items, "ModelName", new XmlTextValue(landmark.m_fileNameBase));
        AddValue(items, "Type", nullptr);
        items.AddItem(5, ZtString("Names"));
        items.AddItem(4, ZtString("Name/"), new XmlTextValue(landmark.m_name));
        items.AddItem(6, ZtString("Names"));
        items.AddItem(5, ZtString("Config"));
        AddValue(items, "ResolutionMin", nullptr);
        AddValue(items, "ResolutionMax", nullptr);
        items.AddItem(6, ZtString("Config"));
        items.AddItem(5, ZtString("Position"));
        AddValue(items, "X", new XmlIntegerValue(landmark.m_position.GetX()));
        AddValue(items, "Y", new XmlIntegerValue(landmark.m_position.GetY()));
        AddValue(items, "Angle", new XmlIntegerValue(landmark.m_angle));
        AddValue(items, "ExportZone", new XmlIntegerValue(landmark.m_exportZone));
        items.AddItem(6, ZtString("Position"));
        items.AddItem(5, ZtString("Rect"));
        AddValue(items, "Top", new XmlIntegerValue(landmark.m_absoluteRect.top));
        AddValue(items, "Bottom", new XmlIntegerValue(landmark.m_absoluteRect.bottom));
        AddValue(items, "Left", new XmlIntegerValue(landmark.m_absoluteRect.left));
        AddValue(items, "Right", new XmlIntegerValue(landmark.m_absoluteRect.right));
        items.AddItem(6, ZtString("Rect"));
        items.AddItem(6, ZtString("BuildingElement"));
    }
    items.AddItem(6, ZtString("Models3DDocument"));
}

bool MapDrawingHandlerFI::ConvertLandmark(const Map3DLandmark& landmark, DbMap3DLandmark& entry)
{
    const WkRect& rect = landmark.m_absoluteRect;
    entry.SetBoundingRect(dbRectangle(rect.left, rect.top, rect.right, rect.bottom));
    entry.SetPosition(landmark.m_position.GetX(), landmark.m_position.GetY());
    entry.m_orientation = SecureCast<int16_t>(landmark.m_angle);
    entry.m_name = landmark.m_name.ToUtf16();
    entry.m_fileNameBase = landmark.m_fileNameBase.ToUtf16();
    entry.m_models.clear();
    for (int32_t i = 0; i < landmark.m_modelReferences.GetSize(); i++) {
        DbMap3DModel model;
        model.m_numTriangles = landmark.m_modelReferences[i].m_numTriangles;
        model.m_fileNameExtension = landmark.m_modelReferences[i].m_fileNameExtension.ToUtf16();
        entry.m_models.append(model);
    }
    return true;
}
