#pragma once

#include "Projects/Database/ObjectDb/dbQueryCompiler.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class dbDatabase;

// Tests the conditions of a query that SQLite cannot answer (those over array elements) on a record
// read into memory. References inside such a condition are followed by reading the referenced
// record; the last record read of each table is kept for the next test.
//
// A path that cannot be followed (an index past the end of its array, a null reference, a reference
// to a record that is gone) makes the comparison that uses it false.
class dbQueryEvaluator {
public:
    // values are the bound values of the query's use; they must outlive the evaluator.
    dbQueryEvaluator(dbDatabase& database, int variables, const dbQueryValues& values);
    ~dbQueryEvaluator();
    dbQueryEvaluator(const dbQueryEvaluator&) = delete;
    dbQueryEvaluator& operator=(const dbQueryEvaluator&) = delete;

    bool test(const dbQueryNode& condition, void* record);

private:
    struct Operand {
        dbQueryNode::ValueType type = dbQueryNode::None;
        int64_t integer = 0;
        const char16_t* text = nullptr;
        size_t length = 0;
        dbRectangle rectangle;
        const dbFieldDescriptor* field = nullptr; // array
        void* address = nullptr; // array
    };
    struct Loaded {
        oid_t oid = 0;
        void* object = nullptr;
        const dbClassDescriptor* recordClass = nullptr;
        dbStringPool pool;
    };

    Operand value(const dbQueryNode& n, void* record);
    bool follow(const dbQueryNode& path, void* record, const dbFieldDescriptor*& field, void*& address);
    void* load(const dbClassDescriptor& recordClass, oid_t oid);
    static int compare(const Operand& a, const Operand& b);

    dbDatabase& m_database;
    const dbQueryValues& m_values;
    std::vector<size_t> m_variables;
    std::map<const dbClassDescriptor*, std::unique_ptr<Loaded>> m_loaded;
};
