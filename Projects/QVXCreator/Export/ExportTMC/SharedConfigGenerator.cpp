/*
 * Keeps one process-wide set of layout values, stores them under their metadata keys with Write,
 * and compares them with a format configuration set through Check, so writing and checking both
 * work from the same members.
 */
#include "Projects/QVXCreator/Export/ExportTMC/SharedConfigGenerator.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

SharedConfigGenerator& SharedConfigGenerator::GetInstance()
{
    static SharedConfigGenerator instance;
    return instance;
}

void SharedConfigGenerator::Write(OnBStorageMetaDataController& controller) const
{
    controller.SetUInt16(152, static_cast<uint16_t>(m_leafNodeHeaderSize));
    controller.SetUInt8(153, static_cast<uint8_t>(m_leafNodeEntrySize));
    controller.SetUInt8(161, static_cast<uint8_t>(m_key161));
    controller.SetUInt8(162, static_cast<uint8_t>(m_key162));
    controller.SetUInt8(180, static_cast<uint8_t>(m_key180));
}

// Every field is compared before returning, so one call reports all differences rather than just
// the first. The reported code is 60 plus the position in equal: a differing m_key161 sits at
// position 2 and gives 62.
bool SharedConfigGenerator::Check(OnBFormatConfigSet& set) const
{
    const OnBFormatConfigShared& shared = *set.GetSharedConfig();
    const bool equal[]
        = { shared.m_leafNodeHeaderSize == m_leafNodeHeaderSize, shared.m_leafNodeEntrySize == m_leafNodeEntrySize,
              shared.m_key161 == m_key161, shared.m_key162 == m_key162, shared.m_key180 == m_key180 };
    bool ok = true;
    for (size_t i = 0; i < sizeof equal; i++) {
        if (!equal[i]) {
            AssertionFailed("SharedConfigGenerator", static_cast<int32_t>(60 + i));
            ok = false;
        }
    }
    return ok;
}
