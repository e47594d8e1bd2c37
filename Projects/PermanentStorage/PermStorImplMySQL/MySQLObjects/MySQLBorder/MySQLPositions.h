#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTPosition.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// Table TPositions: the positions of the border points, x and y as a point, z beside it.
class MySQLPositions : public MySQLTable {
public:
    using MySQLTable::MySQLTable;

    void InsertPosition(uint32_t bpId, int32_t x, int32_t y, int32_t z);
    // Appends the positions of the border point in row order; false when it has none.
    bool ReadPositions(uint32_t bpId, WkArrayExtL<PSTPosition>& positions);
};
