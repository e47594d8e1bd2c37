#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dbStatement;
class dbTable;
struct dbProjection;
struct sqlite3_stmt;

// The values bound to one use of a compiled query: the values of the query's parts that are not
// text, in order (slot 0 is the first of them).
using dbQueryValues = std::vector<dbQuery::Part>;

// A node of a parsed query condition.
struct dbQueryNode {
    enum Kind { And, Or, Not, Compare, In, Overlaps, Exists, Length, Path, Integer, String, Rectangle, Null };
    enum CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
    enum ValueType { None, IntValue, StringValue, RectangleValue, ArrayValue, StructureValue, Predicate };

    struct Step {
        std::string name;
        int variable = -1; // index variable of "name[i]", or -1
        bool dereference = false; // the step before is a reference: read the referenced record first
        const dbFieldDescriptor* field = nullptr;
    };

    Kind kind = Integer;
    CompareOp op = Eq;
    ValueType type = None;
    std::vector<std::unique_ptr<dbQueryNode>> children;
    // Integer, String, Rectangle: the value, taken from the query's bound value number slot when
    // slot >= 0 (negated when negate is set) and from the text otherwise.
    int64_t integer = 0;
    std::u16string string;
    dbRectangle rectangle;
    int slot = -1;
    bool negate = false;
    std::vector<Step> steps; // Path
    const dbFieldDescriptor* field = nullptr; // Path: the field (or element) reached
    std::string column; // Path: the stored column, when the path is one
    int variable = -1; // Exists: its variable
    std::unique_ptr<dbQueryNode> range; // Exists: the array that the variable runs over

    // The value of an Integer, String or Rectangle node in one use of the query.
    int64_t integerIn(const dbQueryValues& values) const;
    const std::u16string& stringIn(const dbQueryValues& values) const;
    const dbRectangle& rectangleIn(const dbQueryValues& values) const;
};

// A parameter of the SQL text: a constant of the query text, or taken from a bound value (negated,
// or one corner of a rectangle sorted as the spatial index sorts it).
struct dbSqlValue {
    bool isBlob = false;
    int64_t integer = 0;
    std::string blob;
    int slot = -1;
    bool negate = false;
    int corner = -1; // dbRectangle::minX ... maxY of the normalized rectangle

    // Binds the value to parameter number param of stmt; a constant text stays with this object,
    // which must outlive the binding.
    void bind(sqlite3_stmt* stmt, int param, const dbQueryValues& values) const;
};

// SQL parameters in the order of their numbers ?1, ?2, ...
using dbSqlValues = std::vector<dbSqlValue>;
// Binds all of them to the parameters 1, 2, ...
void dbBindSqlValues(sqlite3_stmt* stmt, const dbSqlValues& binds, const dbQueryValues& values);

// A query compiled for one table: the part that SQLite answers (condition, order, limit) and the
// conditions that are tested on each record read (those over array elements). It depends only on
// the text of the query and the kinds of its bound values, never on the values themselves, so a
// table keeps it for every later query of the same form (dbTable::compiledQuery) and each use binds
// its own values to a statement that the query keeps. Once compiled, only its statements change.
struct dbCompiledQuery {
    dbCompiledQuery() = default;
    ~dbCompiledQuery();
    dbCompiledQuery(const dbCompiledQuery&) = delete;
    dbCompiledQuery& operator=(const dbCompiledQuery&) = delete;

    std::unique_ptr<dbQueryNode> root;
    std::string where;
    dbSqlValues binds;
    std::vector<const dbQueryNode*> filters;
    std::string orderBy;
    int64_t limit = -1;
    int limitSlot = -1; // the limit is that bound value
    int variables = 0;

    // The spatial plan, when a condition "rectangle field overlaps rectangle" joins the others with
    // "and", the field has a spatial index and nothing orders the records: the index gives the ids
    // of the candidates and the rest of the SQL condition (restWhere, with restBinds) is tested on
    // each of them by its id.
    std::string spatialField; // the dotted path of the field; empty without the plan
    const dbQueryNode* spatialRectangle = nullptr;
    std::string restWhere;
    dbSqlValues restBinds;

    // The clauses of the statement after "SELECT <fields> FROM <table>": without the spatial plan
    // condition, order (ties by object id) and limit, the limit being the parameter after the binds
    // (limitInSql); with it, the rest of the condition and the object id of one candidate, the
    // parameter after the rest's binds. Empty when the spatial plan needs no statement.
    std::string clauses;
    bool limitInSql = false;

    // A statement of the clauses that reads the fields of projection (null: whole records), for the
    // caller alone until it gives it back; prepared on the table's connection the first time.
    std::unique_ptr<dbStatement> takeStatement(const dbTable& table, const dbProjection* projection) const;
    void giveBack(const dbProjection* projection, std::unique_ptr<dbStatement> statement) const;

    // The limit of one use; a negative bound limit raises dbException (dbQueryError).
    int64_t limitFor(const dbQueryValues& values) const;
    // The rectangle that the spatial plan searches for one use, with its corners sorted.
    dbRectangle spatialRectangleFor(const dbQueryValues& values) const;

private:
    // Per select list its SQL text and the statements given back. The database is used from one
    // thread, so the streams that use the query change them without a lock.
    struct Statements {
        const dbProjection* projection = nullptr;
        std::string sql;
        std::vector<std::unique_ptr<dbStatement>> idle;
    };
    mutable std::vector<Statements> m_statements;
};

class dbQueryCompiler {
public:
    // Parses and compiles the query for the table; errors raise dbException (dbQueryError).
    static void compile(const dbQuery& query, const dbTable& table, dbCompiledQuery& out);
    // The text that tells queries of one form apart: the text parts with a mark for the kind of
    // each bound value. Queries with the same key compile alike.
    static void formKey(const dbQuery& query, std::string& key);
    // The bound values of the query, by slot.
    static void values(const dbQuery& query, dbQueryValues& out);

private:
    static void writeClauses(dbCompiledQuery& out, const dbTable& table);
    static void whereClauses(dbCompiledQuery& out, const std::string& oid);
};
