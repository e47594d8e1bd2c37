/*
 * Reads and writes two lists of 32-bit ids that share one record, the B to A list directly behind
 * the A to B list. Both counts sit in byte 1 and every access is checked against them, so
 * SetCounts has to come before the setters.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSuccessorList.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBGuidanceSuccessorList::GetSuccessorAtoB(const uint8_t* extension, uint32_t i)
{
    if (i >= GetCountAtoB(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(extension + 2 + 4 * i);
}

uint32_t OnBGuidanceSuccessorList::GetSuccessorBtoA(const uint8_t* extension, uint32_t j)
{
    if (j >= GetCountBtoA(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // The second list starts where the first ends: with 2 ids from A to B, j = 1 lies at 2 + 4 x
    // (2 + 1) = 14. Changing the A to B count later would shift this position away from ids
    // already stored.
    return OnBByteOrder::ReadU32(extension + 2 + 4 * (GetCountAtoB(extension) + j));
}

void OnBGuidanceSuccessorList::SetCounts(uint8_t* extension, uint32_t atoB, uint32_t btoA)
{
    BitMaskAccessor::SetBitField(atoB, extension, 0, 4, 1);
    BitMaskAccessor::SetBitField(btoA, extension, 4, 4, 1);
}

void OnBGuidanceSuccessorList::SetSuccessorAtoB(uint8_t* extension, uint32_t i, uint32_t id)
{
    if (i >= GetCountAtoB(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(extension + 2 + 4 * i, id);
}

void OnBGuidanceSuccessorList::SetSuccessorBtoA(uint8_t* extension, uint32_t j, uint32_t id)
{
    if (j >= GetCountBtoA(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(extension + 2 + 4 * (GetCountAtoB(extension) + j), id);
}
