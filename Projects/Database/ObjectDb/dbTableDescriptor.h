#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"

#include <string>
#include <vector>

class dbDatabase;

// The registration of a record class as a table: its name, its class and the database that stores
// it. The database of a table is set once at start-up; cursors and inserts on the class go there,
// and opening a database checks and creates the tables registered for it.
class dbTableDescriptor {
public:
    dbTableDescriptor(const char* name, const dbClassDescriptor* (*describe)());
    dbTableDescriptor(const dbTableDescriptor&) = delete;
    dbTableDescriptor& operator=(const dbTableDescriptor&) = delete;

    const std::string& getName() const { return m_name; }
    const dbClassDescriptor& getClass() const;
    dbDatabase* getDatabase() const { return m_database; }
    void setDatabase(dbDatabase* database) { m_database = database; }

    // Every table descriptor made so far, in the order they were made.
    static const std::vector<dbTableDescriptor*>& all();
    // The descriptor's place in all().
    size_t position() const { return m_position; }

private:
    std::string m_name;
    const dbClassDescriptor* (*m_describe)();
    dbDatabase* m_database = nullptr;
    size_t m_position = 0;
};

// Defines Class::dbTable(), the table registration of a record class.
#define DB_REGISTER_TABLE(Class)                                                                                       \
    dbTableDescriptor& Class::dbTable()                                                                                \
    {                                                                                                                  \
        static dbTableDescriptor table(#Class, &dbClassOf<Class>);                                                     \
        return table;                                                                                                  \
    }
