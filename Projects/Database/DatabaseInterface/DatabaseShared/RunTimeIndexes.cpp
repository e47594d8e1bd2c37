/*
 * Creates indexes on a record class through the database it is bound to, so the classes must have
 * been bound by DbTableRegistry::BindRecordClasses first.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"

ProDatabase& DatabaseOfTable(const dbTableDescriptor& table)
{
    // The pointer form of the cast gives null both for an unbound table and for a database of
    // another class, so one test covers both.
    ProDatabase* database = dynamic_cast<ProDatabase*>(table.getDatabase());
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + table.getName() + " belongs to no database");
    return *database;
}

bool CreateRunTimeIndexes(const dbTableDescriptor& table, std::initializer_list<const char16_t*> fields)
{
    ProDatabase& database = DatabaseOfTable(table);
    const ZtString tableName = ZtString::FromUtf8(table.getName().c_str());
    bool allCreated = true;
    for (const char16_t* field : fields) {
        // A false result is only remembered; the remaining fields still get their turn.
        if (!database.CreateIndex(tableName, ZtString(field)))
            allCreated = false;
    }
    return allCreated;
}
