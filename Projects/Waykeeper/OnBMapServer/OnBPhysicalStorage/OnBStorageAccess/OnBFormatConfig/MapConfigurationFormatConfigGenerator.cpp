/*
 * Stores the version, the five values and the list in the metadata controller under consecutive
 * keys.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/MapConfigurationFormatConfigGenerator.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"

bool MapConfigurationFormatConfigGenerator::Generate(OnBStorageMetaDataController& controller) const
{
    // The major number is widened before the shift to keep it unsigned: 2 and 5 give 0x00020005.
    controller.SetUInt32(42, (static_cast<uint32_t>(m_majorVersion) << 16) | m_minorVersion);
    for (uint32_t i = 0; i < 5; i++)
        controller.SetUInt8(43 + i, m_values[i]);
    controller.SetUInt8List(48, m_list);
    return true;
}
