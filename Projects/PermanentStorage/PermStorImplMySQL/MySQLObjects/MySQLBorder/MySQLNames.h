#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// Table TNames: the road names on both sides of a border point (name types '1' and '2') and its
// source ('S').
class MySQLNames : public MySQLTable {
public:
    using MySQLTable::MySQLTable;

    void InsertName(uint32_t bpId, char nameType, const ZtString& text);
    // Each appends the names of its side in row order; false when there are none.
    bool ReadSide1Names(uint32_t bpId, ZtStringArray& names);
    bool ReadSide2Names(uint32_t bpId, ZtStringArray& names);
    // The source, stored as 'S' or 's'; false when there is none.
    bool ReadSource(uint32_t bpId, ZtString& source);

private:
    bool ReadNames(const char* statement, uint32_t bpId, ZtStringArray& names);
};
