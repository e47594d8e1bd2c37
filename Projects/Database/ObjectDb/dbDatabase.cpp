#include "Projects/Database/ObjectDb/dbDatabase.h"

#include "Projects/Database/ObjectDb/dbSchemaConversion.h"
#include "Projects/Database/ObjectDb/dbStatement.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Book-keeping tables of the layer; their names cannot clash with a record class.
const char* const tablesTable = "#tables"; // name and stored description of every table
const char* const settingsTable = "#settings"; // key and integer value: the next object id
const char* const readOnlyTableMessage = "New table definition can not be added to read only database";
// The header field user_version of a file that this layer creates (without a rollback journal)
// holds this mark from before the first write until the file is closed cleanly.
const int unfinishedMark = 0x42554C44;

void arrayLengthFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const void* bytes = sqlite3_value_blob(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    try {
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(dbValueCodec::storedArrayLength(bytes, size)));
    } catch (const dbException&) {
        sqlite3_result_error(context, "malformed array data", -1);
    }
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool schemaObjectExists(sqlite3* db, const std::string& name)
{
    dbStatement stmt(db, "SELECT 1 FROM sqlite_master WHERE name=?1");
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return stmt.step();
}

} // namespace

dbDatabase::FileContent dbDatabase::inspectFile(const std::string& path, const std::string& tableName)
{
    // The 100-byte header tells an SQLite file and the mark of an unfinished build (user_version,
    // big-endian at offset 60).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FileContent::Missing;
    struct stat info = {};
    unsigned char header[100] = {};
    ssize_t got = 0;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular)
        got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (!regular || got < 0)
        return FileContent::Missing;
    if (got == 0)
        return FileContent::Empty;
    if (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return FileContent::Other;
    const uint32_t userVersion = (uint32_t(header[60]) << 24) | (uint32_t(header[61]) << 16)
        | (uint32_t(header[62]) << 8) | uint32_t(header[63]);
    if (userVersion == static_cast<uint32_t>(unfinishedMark))
        return FileContent::Unfinished;
    // Read as a file nobody writes: no lock is taken and no journal beside it is looked at or rolled
    // back. The path goes into a URI, every byte but the plain ones escaped.
    std::string uri = "file:";
    static const char kHex[] = "0123456789ABCDEF";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    FileContent content = FileContent::Foreign;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(
                db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN (?1, ?2)", -1, &stmt, nullptr)
            == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, tablesTable, -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, tableName.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 2)
                content = FileContent::Finished;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return content;
}

bool dbDatabase::leaveOutMemoryStatistics()
{
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}

bool dbDatabase::sortLargerRunsInMemory()
{
    return sqlite3_config(SQLITE_CONFIG_PMASZ, kSortPages) == SQLITE_OK;
}

dbDatabase::dbDatabase(
    dbAccessType accessType, size_t poolSize, size_t extensionQuantum, size_t initIndexSize, int nThreads)
    : m_defaultAccess(accessType)
    , m_defaultPoolSize(poolSize)
    , m_threads(nThreads)
{
    // The extension quantum and the initial size of the object index have no counterpart in an
    // SQLite file; they are accepted so that both databases are made with their designed settings.
}

dbDatabase::~dbDatabase()
{
    try {
        close();
    } catch (const dbException&) {
        // A destructor cannot report; the connection is closed all the same.
    }
}

void dbDatabase::handleError(dbErrorClass error, const char* msg, int arg)
{
    if (error == dbDatabaseOpenError) {
        std::fprintf(stderr, "%s\n", msg ? msg : "Database open error");
        return;
    }
    throw dbException(error, msg ? msg : "", arg);
}

bool dbDatabase::open(const std::string& databaseName, dbAccessType accessType)
{
    OpenParameters parameters;
    parameters.databaseName = databaseName;
    parameters.accessType = accessType;
    parameters.poolSize = m_defaultPoolSize;
    parameters.nThreads = m_threads;
    return open(parameters);
}

bool dbDatabase::failOpen(const std::string& message)
{
    closeConnection();
    handleError(dbDatabaseOpenError, message.c_str());
    return false;
}

bool dbDatabase::open(const OpenParameters& parameters)
{
    if (m_db) {
        handleError(dbDatabaseOpenError, "Database is already open");
        return false;
    }
    m_readOnly = parameters.accessType == dbReadOnly;
    m_name = parameters.databaseName;
    // The sequence of object ids is the file's (openTables reads where it stands), never the one of
    // a file opened before.
    m_nextOid = 1;
    bool newFile = false;
    if (!m_readOnly) {
        if (parameters.fileOpenFlags & dbFileTruncate) {
            for (const char* suffix : { "", "-journal", "-wal", "-shm" })
                std::remove((m_name + suffix).c_str());
        }
        newFile = !fileExists(m_name);
    }
    const int flags
        = (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(m_name.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message
            = "Failed to open database file " + m_name + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        return failOpen(message);
    }
    if (!m_readOnly && sqlite3_db_readonly(m_db, "main") == 1)
        return failOpen("Failed to open database file " + m_name + " for writing: the file is read only");
    try {
        configure(newFile, parameters.filePageBytes);
        if (newFile) {
            markUnfinished();
        } else if (readUserVersion() == unfinishedMark) {
            return failOpen("Database file " + m_name + " was not closed cleanly while it was built; build it again.");
        }
        // In KiB, so that the pool holds the same bytes whatever the page size of the file.
        if (parameters.poolSize)
            dbExecute(m_db, "PRAGMA cache_size=-" + std::to_string(parameters.poolSize * (kPoolPageBytes / 1024)));
        dbExecute(m_db, "BEGIN");
        bool ok = true;
        openTables(ok);
        if (!ok)
            return failOpen(readOnlyTableMessage);
        if (!m_readOnly) {
            for (auto& table : m_tables) {
                table->createDeclaredIndexes();
                if (!parameters.keepUndeclaredIndexes)
                    table->dropUndeclaredIndexes();
            }
            writeNextOid();
            dbExecute(m_db, "COMMIT");
            dbExecute(m_db, "BEGIN");
        }
    } catch (const dbException& e) {
        return failOpen("Failed to open database file " + m_name + ": " + e.getMsg());
    }
    ++m_generation;
    return true;
}

void dbDatabase::configure(bool newFile, size_t filePageBytes)
{
    sqlite3_extended_result_codes(m_db, 1);
    dbTable::addFunctions(m_db);
    // The file may come from outside: functions inside its schema are not trusted.
    dbExecute(m_db, "PRAGMA trusted_schema=OFF");
    if (!m_readOnly) {
        // Takes effect only on a file that holds no table yet.
        dbExecute(m_db, "PRAGMA page_size=" + std::to_string(filePageBytes));
        dbExecute(m_db, "PRAGMA locking_mode=EXCLUSIVE");
        if (newFile) {
            // A database built anew is built again after a crash; its old file is kept aside.
            dbExecute(m_db, "PRAGMA journal_mode=OFF");
            dbExecute(m_db, "PRAGMA synchronous=OFF");
        }
    }
    const int rc
        = sqlite3_create_function_v2(m_db, "dbarray_length", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
            nullptr, &arrayLengthFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        dbRaiseSqliteError(m_db, rc, "cannot register array functions");
    // Reading the schema tells a database file from any other file.
    dbExecute(m_db, "SELECT count(*) FROM sqlite_master");
}

int dbDatabase::readUserVersion()
{
    dbStatement stmt(m_db, "PRAGMA user_version");
    return stmt.step() ? sqlite3_column_int(stmt.get(), 0) : 0;
}

void dbDatabase::markUnfinished()
{
    // Without a journal, a write cut off by the end of the process leaves a file that may open
    // without an error yet hold half of a commit. The mark is the only content of the first
    // commit, and it is on the disk before any record is written.
    dbExecute(m_db, "PRAGMA user_version=" + std::to_string(unfinishedMark));
    syncFile();
    m_markedUnfinished = true;
}

void dbDatabase::syncFile()
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        throw dbException(dbFileError, "no file handle of database " + m_name);
    const int rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK)
        throw dbException(dbFileError, "cannot write database file " + m_name + " to the disk", rc);
}

void dbDatabase::openTables(bool& ok)
{
    std::map<std::string, std::string> stored;
    if (schemaObjectExists(m_db, tablesTable)) {
        dbStatement stmt(m_db, "SELECT name, signature FROM " + dbQuoteIdentifier(tablesTable));
        while (stmt.step()) {
            const unsigned char* name = sqlite3_column_text(stmt.get(), 0);
            const unsigned char* signature = sqlite3_column_text(stmt.get(), 1);
            if (name)
                stored[reinterpret_cast<const char*>(name)] = signature ? reinterpret_cast<const char*>(signature) : "";
        }
    } else if (!m_readOnly) {
        dbExecute(m_db, "CREATE TABLE " + dbQuoteIdentifier(tablesTable) + "(name TEXT PRIMARY KEY, signature TEXT)");
        dbExecute(m_db, "CREATE TABLE " + dbQuoteIdentifier(settingsTable) + "(key TEXT PRIMARY KEY, value INTEGER)");
    }
    for (dbTableDescriptor* descriptor : dbTableDescriptor::all()) {
        if (descriptor->getDatabase() != this)
            continue;
        std::unique_ptr<dbTable> table(new dbTable(m_db, *descriptor));
        const std::string signature = table->signature();
        auto found = stored.find(table->name());
        // A description without its table counts as a missing table.
        if (found != stored.end() && !schemaObjectExists(m_db, table->name()))
            found = stored.end();
        if (found == stored.end() || found->second != signature) {
            if (m_readOnly) {
                ok = false;
                return;
            }
            if (found == stored.end()) {
                if (schemaObjectExists(m_db, table->name()))
                    throw dbException(
                        dbDatabaseOpenError, "table " + table->name() + " is held without its stored description");
                table->create();
            } else {
                dbSchemaConversion::convert(m_db, *table, found->second);
            }
            dbStatement stmt(m_db, "INSERT OR REPLACE INTO " + dbQuoteIdentifier(tablesTable) + " VALUES(?1, ?2)");
            sqlite3_bind_text(stmt.get(), 1, table->name().c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt.get(), 2, signature.c_str(), -1, SQLITE_TRANSIENT);
            stmt.step();
        }
        table->prepareStatements();
        m_nextOid = std::max<oid_t>(m_nextOid, table->maximumOid() + 1);
        m_tablesByName[table->name()] = table.get();
        m_tablesByClass[&table->recordClass()] = table.get();
        m_tables.push_back(std::move(table));
    }
    for (dbTableDescriptor* descriptor : dbTableDescriptor::all())
        m_tablesByDescriptor.push_back(findTable(descriptor->getName()));
    if (schemaObjectExists(m_db, settingsTable)) {
        dbStatement stmt(m_db, "SELECT value FROM " + dbQuoteIdentifier(settingsTable) + " WHERE key='nextOid'");
        if (stmt.step()) {
            const sqlite3_int64 next = sqlite3_column_int64(stmt.get(), 0);
            if (next > 0 && next <= 0xFFFFFFFFLL)
                m_nextOid = std::max<oid_t>(m_nextOid, static_cast<oid_t>(next));
        }
    }
}

void dbDatabase::writeNextOid()
{
    dbStatement stmt(m_db, "INSERT OR REPLACE INTO " + dbQuoteIdentifier(settingsTable) + " VALUES('nextOid', ?1)");
    sqlite3_bind_int64(stmt.get(), 1, m_nextOid);
    stmt.step();
}

void dbDatabase::dropRowCaches()
{
    for (auto& table : m_tables)
        table->dropRowCache();
}

void dbDatabase::commit()
{
    if (!m_db || m_readOnly)
        return;
    writeNextOid();
    dbExecute(m_db, "COMMIT");
    dbExecute(m_db, "BEGIN");
}

void dbDatabase::close()
{
    if (!m_db)
        return;
    try {
        // Cursors still walking a selection take the ids of its remaining records first.
        for (auto& table : m_tables)
            table->settleReaders();
        if (!m_readOnly) {
            writeNextOid();
            dbExecute(m_db, "COMMIT");
            if (m_markedUnfinished) {
                // Everything on the disk before the mark goes, and the cleared mark on the disk too.
                syncFile();
                dbExecute(m_db, "PRAGMA user_version=0");
                syncFile();
            }
        }
    } catch (const dbException&) {
        closeConnection();
        throw;
    }
    closeConnection();
}

void dbDatabase::closeConnection()
{
    for (auto& table : m_tables)
        table->abandonReaders();
    m_markedUnfinished = false;
    m_followers.clear();
    m_tablesByName.clear();
    m_tablesByClass.clear();
    m_tablesByDescriptor.clear();
    m_tables.clear();
    if (m_db) {
        // Closing with an open transaction rolls it back.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    ++m_generation;
}

dbTable* dbDatabase::findTable(const std::string& name) const
{
    const auto found = m_tablesByName.find(name);
    return found == m_tablesByName.end() ? nullptr : found->second;
}

dbTable* dbDatabase::findTable(const dbClassDescriptor& recordClass) const
{
    const auto found = m_tablesByClass.find(&recordClass);
    return found == m_tablesByClass.end() ? nullptr : found->second;
}

dbTable& dbDatabase::getTable(const dbTableDescriptor& descriptor)
{
    if (!m_db)
        throw dbException(dbDatabaseOpenError, "database is not open (table " + descriptor.getName() + ")");
    const size_t position = descriptor.position();
    dbTable* table
        = position < m_tablesByDescriptor.size() ? m_tablesByDescriptor[position] : findTable(descriptor.getName());
    if (!table)
        throw dbException(dbDatabaseOpenError, "database " + m_name + " holds no table " + descriptor.getName());
    return *table;
}

dbTableFollower* dbDatabase::findFollower(const void* key) const
{
    const auto found = m_followers.find(key);
    return found == m_followers.end() ? nullptr : found->second.get();
}

dbTableFollower& dbDatabase::keepFollower(const void* key, std::unique_ptr<dbTableFollower> follower)
{
    dropFollower(key);
    dbTableFollower& kept = *follower;
    m_followers[key] = std::move(follower);
    return kept;
}

void dbDatabase::dropFollower(const void* key)
{
    const auto found = m_followers.find(key);
    if (found == m_followers.end())
        return;
    for (auto& table : m_tables)
        table->removeFollower(found->second.get());
    m_followers.erase(found);
}

void dbDatabase::checkWritable(const char* operation)
{
    if (!m_db)
        throw dbException(dbDatabaseOpenError, std::string(operation) + ": database is not open");
    if (m_readOnly)
        throw dbException(dbDatabaseReadOnly, std::string(operation) + ": database " + m_name + " is read only");
}

oid_t dbDatabase::insertRecord(const dbTableDescriptor& descriptor, const void* record)
{
    checkWritable("insert");
    dbTable& table = getTable(descriptor);
    if (m_nextOid == 0)
        throw dbException(dbOidSpaceExhausted, "no object id left in database " + m_name);
    const oid_t oid = m_nextOid;
    table.insert(oid, record);
    ++m_nextOid;
    return oid;
}

oid_t dbDatabase::reserveOid()
{
    checkWritable("insert");
    if (m_nextOid == 0)
        throw dbException(dbOidSpaceExhausted, "no object id left in database " + m_name);
    return m_nextOid++;
}

void dbDatabase::insertReservedRecord(const dbTableDescriptor& descriptor, const void* record, oid_t oid)
{
    checkWritable("insert");
    dbTable& table = getTable(descriptor);
    // The counter wraps to 0 after the last id: every id is then handed out.
    if (oid == 0 || (m_nextOid != 0 && oid >= m_nextOid))
        throw dbException(
            dbInvalidReference, "insert with an object id not handed out in database " + m_name, static_cast<int>(oid));
    table.insert(oid, record);
}

void dbDatabase::insertReservedRecords(
    const dbTableDescriptor& descriptor, size_t count, const oid_t* oids, const char* records, size_t stride)
{
    checkWritable("insert");
    dbTable& table = getTable(descriptor);
    // The records before an id not handed out are inserted, as single inserts would have been.
    size_t valid = 0;
    while (valid < count && oids[valid] != 0 && (m_nextOid == 0 || oids[valid] < m_nextOid))
        ++valid;
    table.insert(valid, oids, records, stride);
    if (valid < count)
        throw dbException(dbInvalidReference, "insert with an object id not handed out in database " + m_name,
            static_cast<int>(oids[valid]));
}

size_t dbDatabase::insertBatchRows(const dbTableDescriptor& descriptor)
{
    return getTable(descriptor).insertBatchRows();
}
