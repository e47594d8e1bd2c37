#pragma once

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class dbTable;
class dbTableFollower;

// File attributes of an open.
enum dbFileOpenFlags {
    dbFileTruncate = 1, // start with a new, empty file
    dbFileNoBuffering = 2 // unbuffered file access; SQLite manages its own cache, so this changes nothing here
};

// An object database in one SQLite file. The tables are the record classes registered for this
// database (dbTableDescriptor::setDatabase). One transaction is open all the time while the database
// is open: commit() makes the changes so far durable and starts the next one, close() commits and
// closes. A change is never rolled back by the layer.
//
// A file that an open for writing creates is built without a rollback journal (it is built again
// after a crash), so a process that ends during a commit can leave it half written. Such a file is
// marked unfinished inside it (the header field user_version) before its first write, and close()
// clears the mark after everything is committed and on the disk. Opening a marked file fails,
// unless the open starts a new file (dbFileTruncate).
class dbDatabase {
public:
    enum dbAccessType { dbReadOnly = 0, dbAllAccess = 1 };

    // The page cache is counted in pool pages of 8 KiB, whatever the page size of the file.
    static constexpr size_t kPoolPageBytes = 8192;

    struct OpenParameters {
        std::string databaseName; // path of the database file
        dbAccessType accessType = dbAllAccess;
        size_t poolSize = 0; // page cache in pool pages (kPoolPageBytes each); 0: SQLite's default
        int fileOpenFlags = 0; // dbFileOpenFlags
        // The page size of a file that a writable open starts (512 to 65536, a power of two); a file
        // that holds tables keeps its own.
        size_t filePageBytes = kPoolPageBytes;
        int nThreads = 1;
        bool keepUndeclaredIndexes = true; // false: a writable open drops indexes that no field declares
    };

    // Switches off SQLite's memory statistics for the whole process, which SQLite otherwise keeps
    // under a lock at every allocation of every statement step; nothing of a program that calls it
    // may read them (sqlite3_memory_used, a soft heap limit). Takes effect only before SQLite is
    // first used in the process: a program calls it first thing. False when it came too late.
    // bench/region_compile, 10^6 road elements: 98.6 -> 96.0 s CPU.
    static bool leaveOutMemoryStatistics();

    // Lets SQLite sort kSortPages pages of the main file's page size in memory (a new index, an
    // ORDER BY that no index gives) before it writes sorted runs to a temporary file and merges
    // them: its bound is otherwise the page cache (80 MiB for the road network's database), which
    // the indexes of the routing edges outgrow between 10^6 and 10^7 road elements. The memory is
    // taken only while a sort runs. For the whole process and before SQLite is first used, as
    // leaveOutMemoryStatistics; false when it came too late. bench/region_compile at 10^7 road
    // elements: the routing stage's five indexes 6.60 -> 5.61 s (0.59 s at 10^6, which sorted in
    // memory already), the peak 2,089 -> 2,084 MiB.
    static constexpr unsigned kSortPages = 4096; // 256 MiB at 64 KiB pages
    static bool sortLargerRunsInMemory();

    explicit dbDatabase(dbAccessType accessType = dbAllAccess, size_t poolSize = 0,
        size_t extensionQuantum = 4 * 1024 * 1024, size_t initIndexSize = 512 * 1024, int nThreads = 1);
    virtual ~dbDatabase();
    dbDatabase(const dbDatabase&) = delete;
    dbDatabase& operator=(const dbDatabase&) = delete;

    // What a file holds, as far as it tells without being opened for writing (nothing in it changes):
    // Missing when it does not exist or cannot be read, Empty for no bytes, Other for what is no
    // SQLite database, Foreign for an SQLite database that is no file of this layer holding the
    // table (another program's database, or one cut short or damaged), Unfinished for a file of this
    // layer whose build ended before it was closed (marked inside it), Finished for one that holds
    // the table. The file must not be written meanwhile (it is read without SQLite's locks).
    enum class FileContent { Missing, Empty, Other, Foreign, Unfinished, Finished };
    static FileContent inspectFile(const std::string& path, const std::string& tableName);

    // Opens the file and checks its tables against the registered record classes: a read-only open
    // fails when a table is missing or stored differently; a writable open adds missing tables and
    // converts changed ones. A file still marked unfinished fails with "Database file <name> was not
    // closed cleanly while it was built; build it again.". A failed open reports through handleError
    // (dbDatabaseOpenError) and returns false.
    bool open(const OpenParameters& parameters);
    bool open(const std::string& databaseName, dbAccessType accessType = dbAllAccess);
    // Commits and closes; nothing happens when the database is not open. Errors raise dbException;
    // the database is closed all the same.
    virtual void close();
    void commit();

    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    const std::string& getDatabaseName() const { return m_name; }

    // Reports an error of class error. The default writes the message of a failed open
    // (dbDatabaseOpenError) to the standard error stream and returns; any other error raises
    // dbException.
    virtual void handleError(dbErrorClass error, const char* msg = nullptr, int arg = 0);

    // Tables of the open database, by registered name or by record class; null when not held.
    dbTable* findTable(const std::string& name) const;
    dbTable* findTable(const dbClassDescriptor& recordClass) const;
    // The table of a record class, raising dbException when the database is not open or does not hold it.
    dbTable& getTable(const dbTableDescriptor& descriptor);

    template<class T> dbReference<T> insert(const T& record)
    {
        return dbReference<T>(insertRecord(T::dbTable(), &record));
    }
    oid_t insertRecord(const dbTableDescriptor& table, const void* record);

    // An object id handed out now, from the counter that insert takes its ids from, for a record
    // inserted later with that id: a record that refers to records made after it and that they
    // refer to is built whole and written once, with the id that an insert at this point would
    // have given it. An id handed out and never inserted stays unused.
    oid_t reserveOid();
    template<class T> dbReference<T> insert(const T& record, dbReference<T> reserved)
    {
        insertReservedRecord(T::dbTable(), &record, reserved.getOid());
        return reserved;
    }
    // Raises dbException (dbInvalidReference) for an id that reserveOid did not hand out, and
    // like any insert when the table holds a record of that id.
    void insertReservedRecord(const dbTableDescriptor& table, const void* record, oid_t oid);

    // Inserts count records with the ids that reserveOid handed out, as count calls of
    // insertReservedRecord in that order would, through the inserts of many rows of dbTable: the
    // i-th record at records + i * stride with id oids[i].
    void insertReservedRecords(
        const dbTableDescriptor& table, size_t count, const oid_t* oids, const char* records, size_t stride);
    // Rows that one insert statement of the table takes at most.
    size_t insertBatchRows(const dbTableDescriptor& table);

    // Frees the row caches of every table (dbTable::dropRowCache), for a stage that follows one
    // whose tables it reads little: up to 64 MiB a table that the stage before read again and again.
    void dropRowCaches();

    // Raises dbException (dbDatabaseReadOnly) when the database is open for reading only.
    void checkWritable(const char* operation);
    // The follower kept under key, null when none is.
    dbTableFollower* findFollower(const void* key) const;
    // Keeps the follower under key until the database closes or the follower is dropped, and
    // returns it; a follower kept under key before is dropped. The follower is added to the tables
    // it follows by its maker.
    dbTableFollower& keepFollower(const void* key, std::unique_ptr<dbTableFollower> follower);
    // Removes the follower kept under key from every table and destroys it.
    void dropFollower(const void* key);

    // Changes with every open, so that cursors notice that their table objects are gone.
    uint64_t getGeneration() const { return m_generation; }
    sqlite3* getConnection() const { return m_db; }

private:
    bool failOpen(const std::string& message);
    void configure(bool newFile, size_t filePageBytes);
    void openTables(bool& ok);
    void writeNextOid();
    int readUserVersion();
    void markUnfinished();
    // Writes what the file holds so far to the disk.
    void syncFile();
    void closeConnection();

    dbAccessType m_defaultAccess;
    size_t m_defaultPoolSize;
    int m_threads;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    bool m_markedUnfinished = false; // this open created the file and marked it
    std::string m_name;
    oid_t m_nextOid = 1;
    uint64_t m_generation = 0;
    std::vector<std::unique_ptr<dbTable>> m_tables;
    std::map<std::string, dbTable*> m_tablesByName;
    std::map<const dbClassDescriptor*, dbTable*> m_tablesByClass;
    // By the position of a descriptor made before the open: the table of its name, or null; a
    // cursor finds its table by its descriptor without comparing names.
    std::vector<dbTable*> m_tablesByDescriptor;
    std::map<const void*, std::unique_ptr<dbTableFollower>> m_followers; // destroyed before the tables
};

// Inserts a record into the table of its class and returns its reference.
template<class T> dbReference<T> insert(const T& record)
{
    dbDatabase* database = T::dbTable().getDatabase();
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + T::dbTable().getName() + " belongs to no database");
    return database->insert(record);
}

// A reference whose id is handed out now for a record of class T that insert(record, reference)
// writes later.
template<class T> dbReference<T> reserveReference()
{
    dbDatabase* database = T::dbTable().getDatabase();
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + T::dbTable().getName() + " belongs to no database");
    return dbReference<T>(database->reserveOid());
}

// The table of class T in the database that holds the class.
template<class T> dbTable& tableOf()
{
    dbDatabase* database = T::dbTable().getDatabase();
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + T::dbTable().getName() + " belongs to no database");
    return database->getTable(T::dbTable());
}

// Inserts a record into the table of its class with the id that reserveReference handed out.
template<class T> dbReference<T> insert(const T& record, dbReference<T> reserved)
{
    dbDatabase* database = T::dbTable().getDatabase();
    if (!database)
        throw dbException(dbDatabaseOpenError, "table " + T::dbTable().getName() + " belongs to no database");
    return database->insert(record, reserved);
}

// Records of class T inserted many to a statement: insert() gives a record the id that
// insert(record) would give it then and keeps a copy; the copies are written in the order they came
// when a statement's rows are gathered and by flush(). Until then the table does not hold them: for
// a stage that does not read back what it writes (it keeps what it needs in memory). A record's
// texts and arrays must stay where they are until it is written; records not flushed are not
// written.
template<class T> class dbInsertBatch {
public:
    dbReference<T> insert(const T& record)
    {
        dbDatabase* database = databaseOfTable();
        const oid_t oid = database->reserveOid();
        m_oids.push_back(oid);
        m_records.push_back(record);
        if (m_records.size() >= m_rows)
            flush();
        return dbReference<T>(oid);
    }
    // A record moved in under an id that reserveReference handed out. It is written by flush() or
    // flushStatements(), never at once, so that the caller decides which table's rows go first;
    // true when a statement's rows are gathered.
    bool insert(T&& record, dbReference<T> reserved)
    {
        databaseOfTable();
        m_records.push_back(std::move(record));
        m_oids.push_back(reserved.getOid());
        return m_records.size() >= m_rows;
    }
    void flush() { write(m_records.size()); }
    // Writes the rows of the whole statements gathered and keeps the others: a statement prepared
    // for each other count of rows would cost more than it saves.
    void flushStatements() { write(m_records.size() / m_rows * m_rows); }

private:
    dbDatabase* databaseOfTable()
    {
        dbDatabase* database = T::dbTable().getDatabase();
        if (!database)
            throw dbException(dbDatabaseOpenError, "table " + T::dbTable().getName() + " belongs to no database");
        if (database != m_database) {
            flush();
            m_database = database;
            m_rows = database->insertBatchRows(T::dbTable());
        }
        return database;
    }
    void write(size_t count)
    {
        if (count == 0)
            return;
        // The records leave the batch before they are written: a failed write is not tried again.
        m_written.swap(m_records);
        m_writtenOids.swap(m_oids);
        m_records.clear();
        m_oids.clear();
        for (size_t i = count; i < m_written.size(); ++i) {
            m_records.push_back(std::move(m_written[i]));
            m_oids.push_back(m_writtenOids[i]);
        }
        m_database->insertReservedRecords(
            T::dbTable(), count, m_writtenOids.data(), reinterpret_cast<const char*>(m_written.data()), sizeof(T));
    }

    dbDatabase* m_database = nullptr;
    size_t m_rows = 1;
    std::vector<oid_t> m_oids;
    std::vector<T> m_records;
    std::vector<oid_t> m_writtenOids;
    std::vector<T> m_written;
};
