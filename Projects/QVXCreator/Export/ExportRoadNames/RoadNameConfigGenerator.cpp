/*
 * Stores a fixed table of 8-bit key/value pairs in the storage metadata, and checks a loaded
 * format configuration against the same table. Generate uses keys and values; Check uses the
 * values alone and pairs them with the configuration's fields by position. The table and the field
 * list in Check therefore have to change together.
 */
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNameConfigGenerator.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

struct KeyValue {
    uint8_t key;
    uint8_t value;
};

// Order matters to Check: the sixth pair, { 31, 6 }, is held against the sixth field,
// m_areaTableCountOffset, and a difference there is reported as 105.
const KeyValue kValues[] = { { 9, 3 }, { 10, 1 }, { 11, 2 }, { 12, 0 }, { 13, 1 }, { 31, 6 }, { 32, 2 }, { 33, 1 },
    { 34, 1 }, { 132, 2 }, { 133, 4 }, { 134, 3 }, { 140, 5 }, { 163, 1 }, { 164, 1 }, { 165, 1 }, { 166, 1 },
    { 167, 0 }, { 168, 0 }, { 169, 0 }, { 170, 0 }, { 171, 0 }, { 172, 0 }, { 173, 41 }, { 174, 1 } };

} // namespace

void RoadNameConfigGenerator::Generate(OnBStorageMetaDataController& controller)
{
    for (const KeyValue& entry : kValues)
        controller.SetUInt8(entry.key, entry.value);
}

bool RoadNameConfigGenerator::Check(OnBFormatConfigSet& set)
{
    // Without a road-name configuration there is nothing to dereference below, so the check ends
    // here.
    if (!set.HasRoadNameConfig()) {
        AssertionFailed("RoadNameConfigGenerator", 60);
        return false;
    }
    const OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    // The fields in key order, as kValues lists them.
    const uint8_t fields[] = { r.m_houseNumberKindWidth, r.m_houseNumberSizeOffset, r.m_houseNumberKindShift,
        r.m_houseNumberKindOffset, r.m_houseNumberSizeWidth, r.m_areaTableCountOffset, r.m_offsetTableOffset,
        r.m_routeNumberEntrySize, r.m_signpostTextDescriptorSize, r.m_signpostInfoHeadSize, r.m_signpostTypeWidth,
        r.m_signpostSubtypeWidth, r.m_signpostValueCountWidth, r.m_phonemeLanguageFlag, r.m_textsPerName,
        r.m_textsPerNameAlternative, r.m_phonemeTextsPerName, r.m_textCountPosition, r.m_textCountWidth,
        r.m_alternativeTextCountPosition, r.m_alternativeTextCountWidth, r.m_phonemeTextCountPosition,
        r.m_phonemeTextCountWidth, r.m_routeNumberLanguageFlagPosition, r.m_routeNumberLanguageFlagPresent };
    bool ok = true;
    // sizeof counts elements because each field is one byte. The list must not outgrow kValues,
    // which is read with the same index.
    for (size_t i = 0; i < sizeof fields; i++) {
        if (fields[i] != kValues[i].value) {
            // One line per compared field: 100 + its position.
            AssertionFailed("RoadNameConfigGenerator", static_cast<int32_t>(100 + i));
            // The loop goes on after a mismatch, so one call reports each differing field.
            ok = false;
        }
    }
    return ok;
}
