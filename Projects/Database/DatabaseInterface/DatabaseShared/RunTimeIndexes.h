#pragma once

#include "Projects/Database/ObjectDb/dbTableDescriptor.h"

#include <initializer_list>

class ProDatabase;

// The database of a cluster or GDF record class as the program's database class. Throws dbException
// (dbDatabaseOpenError) when the class is bound to no database of that class.
ProDatabase& DatabaseOfTable(const dbTableDescriptor& table);

// Creates the run-time indexes of a table on the given fields (dotted paths), one
// ProDatabase::CreateIndex call per field in the given order, each call made whatever the ones
// before returned. True only when every call created its index; false when at least one index was
// not created now (most often because it exists already). The database must be open for writing.
bool CreateRunTimeIndexes(const dbTableDescriptor& table, std::initializer_list<const char16_t*> fields);
