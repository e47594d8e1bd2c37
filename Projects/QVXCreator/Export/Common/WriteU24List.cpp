#include "Projects/QVXCreator/Export/Common/WriteU24List.h"

#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>

void WriteU24List(const std::vector<uint32_t>& values, std::vector<uint8_t>& output)
{
    output.assign(1 + 3 * values.size(), 0);
    if (values.size() > 255)
        AssertionFailed("WriteU24List", 20);
    output[0] = static_cast<uint8_t>(values.size());
    for (size_t i = 0; i < values.size(); i++)
        BitMaskAccessor::Set24Bit(output.data(), static_cast<uint32_t>(1 + 3 * i), values[i]);
}
