/*
 * Packs class, TCD and STCD into one number with the TCD as its hundreds digit: class P with 3 and
 * 14 gives 314, one of the types ExitEntranceHandlerFI tests when it meets a motorway.
 */
#include "Projects/QVXCreator/Import/TmcFI/PointLocationTypeMapper.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

int32_t PointLocationTypeMapper::GetType(char locationClass, uint8_t tcd, uint8_t stcd) const
{
    if (locationClass == 'A')
        return 0;
    if (locationClass != 'P') {
        GetLogger()->Print(0x10000001, "Unknown class-Type %c", locationClass);
        return 0;
    }
    switch (tcd) {
    case 1:
        return stcd >= 1 && stcd <= 15 ? 100 + stcd : 100;
    case 2:
        return stcd == 1 || stcd == 2 ? 200 + stcd : 200;
    case 3:
        return stcd >= 1 && stcd <= 47 ? 300 + stcd : 300;
    default:
        GetLogger()->Print(0x10000001, "Unknown Type %d in class-Type %c ('P')", tcd, 'P');
        return 0;
    }
}
