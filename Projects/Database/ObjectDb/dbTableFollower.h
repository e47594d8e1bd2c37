#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <string>

class dbTable;

// Something kept in memory beside tables of an open database that must follow every change of
// their records: each table it follows (dbTable::addFollower) tells it of each record written or
// removed, once the change is in the file (and in the table's spatial indexes). The database owns
// it (dbDatabase::keepFollower) and destroys it when it closes, before its tables.
//
// The calls must not change the database. A follower that cannot take a change (no memory left)
// marks itself broken instead of raising: its owner then stops trusting it.
class dbTableFollower {
public:
    virtual ~dbTableFollower();

    // The fields of the table's records that the follower keeps, named as dbTable::projection
    // names them; an empty text (the default) for all. An update of some fields (a dbProjection)
    // that writes none of them leaves what the follower keeps as it is: the follower is not told
    // of it, and the record is not read whole for it. Asked once, when the follower is added.
    virtual std::string keptFields(const dbTable& table) const;
    // The record was inserted or updated with these values (a record of the table's class).
    virtual void written(const dbTable& table, oid_t oid, const void* record) = 0;
    // The record was removed.
    virtual void removed(const dbTable& table, oid_t oid) = 0;
    // Every record of the table was removed.
    virtual void removedAll(const dbTable& table) = 0;
};
