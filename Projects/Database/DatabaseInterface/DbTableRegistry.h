#pragma once

#include "Projects/Database/ObjectDb/dbTableDescriptor.h"

#include <vector>

// The registry of the record classes of both databases: every table, in registration order, with
// the database that stores it.
class DbTableRegistry {
public:
    enum Database { GDF, Cluster };

    struct Entry {
        dbTableDescriptor& (*table)();
        Database database;
    };

    static const std::vector<Entry>& GetEntries();

    // Points every GDF record class at the GDF database and every cluster record class at the
    // cluster database. Runs before the program's entry point; running it again changes nothing.
    static void BindRecordClasses();
};
