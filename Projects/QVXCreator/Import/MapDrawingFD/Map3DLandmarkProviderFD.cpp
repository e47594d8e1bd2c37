/*
 * Fills a list with a layer's 3D landmarks and attaches to each the model files found for it.
 * CreateLandmarks drives the work: it checks the layer's switches, has the landmark objects
 * created from the XML file, then searches models for whatever is in the list. All settings come
 * from the layer's content pool. A failure in one step is logged and turns the result false, but
 * the remaining steps still run.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DLandmarkXMLParserFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DModelLoader.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DProviderHelper.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// Keys of the 3D content pool.
enum { kLandmarks = 0, kXmlSupport = 1, kModelDirectory = 4, kXmlFile = 6 };

// A boolean of the pool, false (reported) when the key is not one or has no value.
bool BooleanOf(const ConfigurationPool& pool, int32_t key)
{
    if (!pool.IsBooleanKey(key) || !pool.HasBooleanValue(key)) {
        pool.GetBooleanValue(key); // reports the key
        return false;
    }
    return pool.GetBooleanValue(key) != 0;
}

std::string Latin1(const ZtString& text)
{
    return text.ToLatin1().GetConstData();
}

} // namespace

bool Map3DLandmarkProviderFD::CreateLandmarks(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    // Emptied before any check, so an early return leaves no landmarks of a previous layer behind.
    landmarks.RemoveAll();
    const ConfigurationPool& pool = layer.GetContentPool();
    const bool hasLandmarks = pool.IsBooleanKey(kLandmarks) && pool.HasBooleanValue(kLandmarks);
    // Tested before the enabled switch, so a missing landmark key is asserted for a disabled layer
    // too.
    if (!hasLandmarks)
        WK_ASSERTION_FAILED();
    // Having nothing to do counts as success: the list is empty and the result true.
    if (!layer.m_enabled || !hasLandmarks || pool.GetBooleanValue(kLandmarks) == 0)
        return true;
    bool result = CreateLandmarkObjects(layer, landmarks);
    // Runs even after the objects failed, so landmarks that did reach the list still get their
    // models. It must follow the creation, because it searches by each landmark's file name base.
    if (!CreateModelReferences(layer, landmarks))
        result = false;
    // Only logs: a landmark without models stays in the list and does not change the result.
    for (int32_t i = landmarks.GetSize() - 1; i >= 0; i--) {
        if (landmarks[i]->m_modelReferences.GetSize() > 0)
            continue;
        LogCenteredText(0x10000200, ZtString("WARNING"), u'-', 0, 50);
        GetLogger()->Print(0x10000100, "Models missing for landmark:");
        landmarks[i]->Print(0x10000100);
    }
    return result;
}

bool Map3DLandmarkProviderFD::CreateLandmarkObjects(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    return CreateFromXmlOnly("Map3DLandmarkProviderFD::CreateLandmarkObjects", layer, landmarks);
}

bool Map3DLandmarkProviderFD::CreateFromXmlOnly(
    const char* caller, const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    // An unset or missing XML switch ends in the error below; there is no other source of
    // landmarks here.
    if (BooleanOf(layer.GetContentPool(), kXmlSupport))
        return CreateLandmarkObjectsFromXML(layer, landmarks);
    GetLogger()->Print(
        0x10000080, "ERROR: %s :no xml-file is supported in layer config, could not create landmarks.", caller);
    return false;
}

bool Map3DLandmarkProviderFD::CreateLandmarkObjectsFromXML(
    const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    const ConfigurationPool& pool = layer.GetContentPool();
    bool found = false;
    const ZtString file = pool.GetStringValue(kXmlFile, found);
    // The value is used only if the key is a string key and a value was found; otherwise the
    // parser is not started.
    if (!pool.IsStringKey(kXmlFile) || !found) {
        GetLogger()->Print(0x10000080, "ERROR: %s, there is no valid xml-file entry in layerconfig. ",
            "Map3DLandmarkProviderFD::CreateLandmarkObjectsFromXML");
        return false;
    }
    Map3DLandmarkXMLParserFD parser;
    // The parser reports success as 0; any other code is logged and becomes false. Nothing is
    // removed from the list here after an error.
    const int32_t result = parser.ReadFile(file, landmarks);
    if (result == 0) {
        GetLogger()->Print(0x10000200, "%s :finished import of XML-file: without errors", Latin1(file).c_str());
        return true;
    }
    GetLogger()->Print(0x10000080, "ERROR: %s abborted xml-Import wiht error code: %d",
        "Map3DLandmarkProviderFD::CreateLandmarkObjectsFromXML", result);
    return false;
}

bool Map3DLandmarkProviderFD::CreateModelReferences(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    const ConfigurationPool& pool = layer.GetContentPool();
    bool found = false;
    const ZtString root = pool.GetStringValue(kModelDirectory, found);
    if (!pool.IsStringKey(kModelDirectory) || !found)
        WK_ASSERTION_FAILED();
    GetLogger()->Print(0x10000200, "Searching 3D models in root directory:");
    GetLogger()->Print(0x10000200, "  %s", Latin1(root).c_str());
    bool result = true;
    for (int32_t i = 0; i < landmarks.GetSize(); i++) {
        Map3DLandmark& landmark = *landmarks[i];
        std::vector<Map3DProviderHelper::FileEntry> files;
        // A failed search costs only this landmark its models; the loop goes on with the next one,
        // and the overall result stays false.
        if (!Map3DProviderHelper::FindFiles(root, landmark.m_fileNameBase + "*.obj", 1, files)) {
            result = false;
            continue;
        }
        for (const Map3DProviderHelper::FileEntry& entry : files) {
            // The folder is relative to the root and empty for files directly in it, so the
            // separator is added only when there is a folder. Root "D:\models", folder "city" and
            // file "dom_a.obj" give "D:\models\city\dom_a.obj"; without the folder it is
            // "D:\models\dom_a.obj".
            ZtString relative = entry.m_relativeFolder;
            if (!relative.IsEmpty())
                relative += "\\";
            const ZtString path = root + "\\" + relative + entry.m_fileName;
            Map3DModelReference reference;
            if (AnalyseModel(reference, path)) {
                // What remains of the file name without the base and ".obj" tells the models of
                // one landmark apart. With the base "dom", "Dom_a.OBJ" leaves "_a" and "dom.obj"
                // leaves an empty text. Case is ignored because the file's spelling may differ
                // from the base.
                ZtString extension = entry.m_fileName;
                extension.Remove(landmark.m_fileNameBase, ZtString::CaseInsensitive);
                extension.Remove(ZtString(".obj"), ZtString::CaseInsensitive);
                reference.m_fileNameExtension = extension;
                landmark.m_modelReferences.Add(reference);
            } else {
                // An unreadable model is left out of the references, while the landmark's other
                // files are still analysed.
                GetLogger()->Print(0x10000080, "ERROR: %s", "Map3DLandmarkProviderFD::CreateModelReferences:");
                GetLogger()->Print(0x10000080, "  could not analyze '%s'", Latin1(path).c_str());
                result = false;
            }
        }
        // Sorted once, after the last file of this landmark was added.
        landmark.SortModelReferences();
    }
    return result;
}

bool Map3DLandmarkProviderFD::AnalyseModel(Map3DModelReference& reference, const ZtString& path)
{
    // The loader lives only for this call, so the model is read just for its triangle count. On
    // failure the reference is left as it was.
    Map3DModelLoader loader;
    if (!loader.Load(path))
        return false;
    reference.m_numTriangles = loader.GetTriangleCount();
    return true;
}
