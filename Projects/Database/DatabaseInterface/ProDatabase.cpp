/*
 * Owns the two database objects of the program and creates indexes on their tables by name.
 * Objects in one source file are initialized in the order of their definitions, so both databases
 * exist before recordClassesBound runs the binding that takes their addresses; that order must be
 * kept. CreateIndex turns a dotted path into parts, looks up the field and creates the index only
 * if there is none yet.
 */
#include "Projects/Database/DatabaseInterface/ProDatabase.h"

#include "Projects/Database/DatabaseInterface/DbTableRegistry.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>
#include <vector>

namespace {

// Both databases are made with the same settings; access and page pool are chosen at every open.
ProDatabase gdfDatabase(dbDatabase::dbAllAccess, 0, 4194304, 524288, 1);
ProDatabase clusterDatabase(dbDatabase::dbAllAccess, 0, 4194304, 524288, 1);

// Every record class is bound to its database before the program's entry point runs.
const bool recordClassesBound = (DbTableRegistry::BindRecordClasses(), true);

// The length is passed explicitly, so the copy does not depend on a terminating zero.
std::string toUtf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

ProDatabase::ProDatabase(
    dbAccessType accessType, size_t poolSize, size_t extensionQuantum, size_t initIndexSize, int nThreads)
    : dbDatabase(accessType, poolSize, extensionQuantum, initIndexSize, nThreads)
{
}

ProDatabase::~ProDatabase() = default;

ProDatabase& ProDatabase::GetGDFDatabase()
{
    return gdfDatabase;
}

ProDatabase& ProDatabase::GetClusterDatabase()
{
    return clusterDatabase;
}

// False covers both a failed lookup, which is reported, and an index that exists already, which is
// not.
bool ProDatabase::CreateIndex(const ZtString& tableName, const ZtString& fieldPath)
{
    (void)recordClassesBound;
    dbTable* table = findTable(toUtf8(tableName));
    if (!table) {
        WK_ASSERTION_FAILED();
        return false;
    }

    // The path's parts, trimmed, empty ones left out.
    std::vector<std::string> parts;
    // For "a . b" of length 5, the first pass takes "a" and moves to 3, the second takes "b" and
    // moves to 6, which ends the loop. An empty path makes one pass and yields no part.
    for (int32_t start = 0; start <= fieldPath.GetLength();) {
        int32_t dot = fieldPath.IndexOf(ZtChar('.'), start);
        if (dot < 0)
            dot = fieldPath.GetLength();
        const ZtString part = fieldPath.Mid(start, dot - start).Trimmed();
        if (!part.IsEmpty())
            parts.push_back(toUtf8(part));
        start = dot + 1;
    }
    // Reached with no parts by paths such as "" or " . ".
    if (parts.empty()) {
        WK_ASSERTION_FAILED();
        return false;
    }

    dbFieldPath field;
    size_t failedPart = 0;
    switch (table->findField(parts, field, failedPart)) {
    case dbTable::LookupResult::NoSuchField:
        WK_ASSERTION_FAILED();
        return false;
    case dbTable::LookupResult::NoSuchStructureField:
        WK_ASSERTION_FAILED();
        return false;
    case dbTable::LookupResult::IsArray:
        // Arrays are not indexed.
        WK_ASSERTION_FAILED();
        return false;
    case dbTable::LookupResult::Found:
        break;
    }
    if (table->hasIndex(field))
        return false;
    // Comes after the check for an existing index, so a repeated request returns before write
    // access matters.
    checkWritable("index creation");
    table->createIndex(field);
    return true;
}
