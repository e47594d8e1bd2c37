#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBQVXSectionWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBQVXSectionWriter::SetOffset(uint8_t* record, uint32_t offset)
{
    OnBByteOrder::WriteU32(record, offset);
}

bool OnBQVXSectionWriter::SetSize(uint8_t* record, uint32_t size)
{
    BitMaskAccessor::Set16Bit(record, 4, size);
    if (OnBByteOrder::ReadU16(record + 4) != size) {
        AssertionFailed("OnBQVXSectionWriter", 80);
        return false;
    }
    return true;
}
