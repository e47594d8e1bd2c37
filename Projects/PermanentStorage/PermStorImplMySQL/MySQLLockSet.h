#pragma once

class MySQLDatabase;

// One level of the database's nested table locks for the life of the object: Commit ends it with
// the work done; leaving without Commit (an exception) rolls the whole transaction back at the
// outermost level. Inner levels inside an enclosing lock set neither lock nor unlock.
class MySQLLockSet {
public:
    // tables: the lock list, "TName WRITE, TOther WRITE". Throws what LockTables throws.
    MySQLLockSet(MySQLDatabase& database, const char* tables);
    ~MySQLLockSet();
    MySQLLockSet(const MySQLLockSet&) = delete;
    MySQLLockSet& operator=(const MySQLLockSet&) = delete;

    // Throws QueryError when the commit fails (the work is then rolled back).
    void Commit();

private:
    MySQLDatabase& m_database;
    bool m_ended = false;
};
