#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"

#include "ZtString/ZtString.h"

class MapLayerConfiguration3D;

// Provides the 3D landmarks of one supplier family to the map drawing stage: reads the layer's
// switches, lets the family create the landmark objects (this base and the TeleAtlas family from
// the layer's external XML file), finds each landmark's model files below the layer's model folder
// (the file name base followed by anything and ".obj", the folder and its subfolders) and counts
// their triangles. The model references stay with the landmarks (the 3D clusters store them); a
// landmark without a model is only warned about.
//
// Error channel: the result of CreateLandmarks is a report only (false when the objects or a model
// could not be read, with log lines); the landmarks in the list stay in every case.
class Map3DLandmarkProviderFD {
public:
    Map3DLandmarkProviderFD() = default;
    Map3DLandmarkProviderFD(const Map3DLandmarkProviderFD&) = delete;
    Map3DLandmarkProviderFD& operator=(const Map3DLandmarkProviderFD&) = delete;
    virtual ~Map3DLandmarkProviderFD() { }

    // Empties the list and fills it with the layer's landmarks (owned by the caller); nothing for a
    // disabled layer or one without landmarks.
    virtual bool CreateLandmarks(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);
    virtual bool CreateLandmarkObjects(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);
    virtual bool CreateModelReferences(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);
    // The triangle count of the model file into the reference; false when it cannot be read.
    virtual bool AnalyseModel(Map3DModelReference& reference, const ZtString& path);

    // Appends the landmarks of the layer's XML file.
    bool CreateLandmarkObjectsFromXML(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);

protected:
    // The XML file's landmarks when the layer supports it, else the error message with the caller's
    // name and false.
    bool CreateFromXmlOnly(const char* caller, const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);
};
