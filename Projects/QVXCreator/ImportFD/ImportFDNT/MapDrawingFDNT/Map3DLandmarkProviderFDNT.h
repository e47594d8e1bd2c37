#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class AreaNameProxyFDNT;
class MapPolygonFactoryFD;

// Provides the 3D landmarks of NAVTEQ-family data: one per grouped structure (complex feature 9062
// with a Wavefront reference, "AT" = "OBJ" and the file name in "MN"), named after its area parts,
// placed on the lowest (then leftmost) point of their footprint, its model file name base the common
// part of its file names before their last '_'; then those of the layer's external XML file.
//
// Error channel: a grouped structure that cannot become a landmark is logged with its object id and
// left out, and CreateLandmarkObjects answers false; database errors raise dbException.
class Map3DLandmarkProviderFDNT : public Map3DLandmarkProviderFD {
public:
    Map3DLandmarkProviderFDNT() = default;

    bool CreateLandmarkObjects(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks) override;

    // The object ids of the grouped structures with a Wavefront reference, in database order.
    bool QueryLandmarkFeatures(std::vector<uint32_t>& oids);
    bool FillLandmarkObject(const MapLayerConfiguration3D& layer, AreaNameProxyFDNT& feature, Map3DLandmark& landmark);
    bool AnalyseFootprint(AreaNameProxyFDNT& feature, Map3DLandmark& landmark);
    bool SetFileNameBase(AreaNameProxyFDNT& feature, Map3DLandmark& landmark);
    // The "MN" texts of the segmented attributes whose "AT" is the value; false when one is empty.
    bool GetMultimediaFileNames(AreaNameProxyFDNT& feature, const ZtString& value, std::vector<ZtString>& names);
    // The common part before the last '_' of every name; false without one.
    static bool ExtractFileNameBase(const std::vector<ZtString>& names, ZtString& base);
};
