#pragma once

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "ZtString/ZtString.h"

#include <cstddef>

// The database class of the map compiler's two object databases: the GDF database (the supplier's
// source map, read only) and the cluster database (everything the import stages build). Both exist,
// closed, for the whole run; the driver opens and closes them around its steps.
class ProDatabase : public dbDatabase {
public:
    ProDatabase(dbAccessType accessType, size_t poolSize, size_t extensionQuantum, size_t initIndexSize, int nThreads);
    ~ProDatabase() override;

    // Creates an ordered index (a spatial index for a rectangle) on the field of the table that the
    // dotted path names, over the records the table holds; the index stays in the file. Returns true
    // when this call created it. A table or field that does not exist, or an array field, is reported
    // to the assertion handler and gives false; a field that has an index already gives false without
    // a report. The database must be open for writing.
    bool CreateIndex(const ZtString& tableName, const ZtString& fieldPath);

    // The two program-wide databases.
    static ProDatabase& GetGDFDatabase();
    static ProDatabase& GetClusterDatabase();
};
