#pragma once

#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNameConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportTMC/SharedConfigGenerator.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Fills set with the geocoding, road-name and shared keys as a written file gives them back: the
// generators' metadata, serialised and parsed.
inline void GeneratedFormatSet(OnBFormatConfigSet& set)
{
    OnBStorageMetaDataController metaData;
    GeocodingConfigGenerator::Generate(metaData);
    RoadNameConfigGenerator::Generate(metaData);
    SharedConfigGenerator::GetInstance().Write(metaData);
    std::vector<uint8_t> block;
    metaData.Serialize(block);
    OnBFormatConfigReceiver receiver(&set);
    OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver);
}

// A stored text: its bytes and the zero byte.
inline std::vector<uint8_t> TextBytes(const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

inline std::vector<uint8_t> JoinBytes(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t>& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
