#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSpeedLimit.h"

#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

bool IsTimed(const uint8_t* extension)
{
    if (OnBGuidanceExtendedSpeedLimit::GetKind(extension) == OnBGuidanceExtendedSpeedLimit::kTimedKind)
        return true;
    WK_ASSERTION_FAILED();
    return false;
}

} // namespace

void OnBGuidanceSimpleSpeedLimit::SetLimit(uint8_t* extension, uint32_t limit)
{
    BitMaskAccessor::Set8Bit(extension, 1, limit);
}

uint32_t OnBGuidanceExtendedSpeedLimit::GetDayMask(const uint8_t* extension)
{
    return IsTimed(extension) ? extension[4] : 0;
}

uint32_t OnBGuidanceExtendedSpeedLimit::GetPeriodCount(const uint8_t* extension)
{
    return IsTimed(extension) ? extension[1] >> 5 : 0;
}

uint32_t OnBGuidanceExtendedSpeedLimit::GetPeriodStart(const uint8_t* extension, uint32_t p)
{
    if (p >= GetPeriodCount(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return extension[5 + 2 * p];
}

uint32_t OnBGuidanceExtendedSpeedLimit::GetPeriodEnd(const uint8_t* extension, uint32_t p)
{
    if (p >= GetPeriodCount(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return extension[6 + 2 * p];
}

void OnBGuidanceExtendedSpeedLimitWriter::SetKind(uint8_t* extension, uint32_t kind)
{
    BitMaskAccessor::SetBitField(kind, extension, 2, 6, 2);
}

void OnBGuidanceExtendedSpeedLimitWriter::SetDirections(uint8_t* extension, bool atoB, bool btoA)
{
    BitMaskAccessor::SetBitField(atoB ? 1 : 0, extension, 0, 1, 2);
    BitMaskAccessor::SetBitField(btoA ? 1 : 0, extension, 1, 1, 2);
}

void OnBGuidanceExtendedSpeedLimitWriter::SetLimit(uint8_t* extension, uint32_t limit)
{
    BitMaskAccessor::Set8Bit(extension, 3, limit);
}

void OnBGuidanceExtendedSpeedLimitWriter::SetDayMask(uint8_t* extension, uint32_t mask)
{
    if (IsTimed(extension))
        BitMaskAccessor::Set8Bit(extension, 4, mask);
}

void OnBGuidanceExtendedSpeedLimitWriter::SetPeriodCount(uint8_t* extension, uint32_t count)
{
    if (!IsTimed(extension))
        return;
    BitMaskAccessor::SetBitField(count, extension, 5, 3, 1);
    BitMaskAccessor::SetBitField(5 + 2 * (extension[1] >> 5), extension, 0, 5, 1);
}

void OnBGuidanceExtendedSpeedLimitWriter::SetPeriod(uint8_t* extension, uint32_t p, uint32_t start, uint32_t end)
{
    if (p >= OnBGuidanceExtendedSpeedLimit::GetPeriodCount(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    BitMaskAccessor::Set8Bit(extension, 5 + 2 * p, start);
    BitMaskAccessor::Set8Bit(extension, 6 + 2 * p, end);
}
