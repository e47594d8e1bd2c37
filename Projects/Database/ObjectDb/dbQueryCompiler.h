#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dbTable;

// A node of a parsed query condition.
struct dbQueryNode {
    enum Kind { And, Or, Not, Compare, In, Overlaps, Exists, Length, Path, Integer, String, Rectangle, Null };
    enum CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
    enum ValueType { None, IntValue, StringValue, RectangleValue, ArrayValue, StructureValue, Predicate };

    struct Step {
        std::string name;
        int variable = -1;         // index variable of "name[i]", or -1
        bool dereference = false;  // the step before is a reference: read the referenced record first
        const dbFieldDescriptor* field = nullptr;
    };

    Kind kind = Integer;
    CompareOp op = Eq;
    ValueType type = None;
    std::vector<std::unique_ptr<dbQueryNode>> children;
    int64_t integer = 0;
    std::u16string string;
    dbRectangle rectangle;
    std::vector<Step> steps;            // Path
    const dbFieldDescriptor* field = nullptr; // Path: the field (or element) reached
    std::string column;                 // Path: the stored column, when the path is one
    int variable = -1;                  // Exists: its variable
    std::unique_ptr<dbQueryNode> range; // Exists: the array that the variable runs over
};

// A bound value of the SQL text.
struct dbSqlValue {
    bool isBlob = false;
    int64_t integer = 0;
    std::string blob;
};

// A query compiled for one table: the part that SQLite answers (condition, order, limit) and the
// conditions that are tested on each record read (those over array elements).
struct dbCompiledQuery {
    std::unique_ptr<dbQueryNode> root;
    std::string where;
    std::vector<dbSqlValue> binds;
    std::vector<const dbQueryNode*> filters;
    std::string orderBy;
    int64_t limit = -1;
    int variables = 0;
};

class dbQueryCompiler {
public:
    // Parses and compiles the query for the table; errors raise dbException (dbQueryError).
    static void compile(const dbQuery& query, const dbTable& table, dbCompiledQuery& out);
};
