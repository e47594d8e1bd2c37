/*
 * Runs the statements of the store over one client connection and keeps the schema it creates.
 * Connect or CreateDatabase must succeed first; then nearly everything goes through MySQLQuery,
 * which either sends plain text or runs a cached prepared statement whose rows FetchRow reads
 * until the next query frees them. LockTables, UnlockTables and AbandonTables share a depth
 * counter, so that only the outermost level talks to the server. Failures end in ThrowError,
 * except in Connect, which returns false and keeps the error text for CreateDatabase.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLExportZones.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCluster/MySQLRoutingCluster.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCountry.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLStatement.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <mysql.h>

#include <set>

namespace {

const uint32_t kQueryErrorCode = 0x30002000;

// The length comes from the byte array, not from a search for a terminator.
std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// The entries of a lock list ("TA WRITE, TB READ"), each "table mode".
std::set<std::string> LockEntries(const std::string& list)
{
    // Splits at ", " and skips empty pieces. For "TA WRITE, TB READ" (17 characters) the separator
    // is at 8, so "TA WRITE" goes in and start becomes 10; no further separator is found, end
    // becomes 17, "TB READ" goes in and start becomes 19, which ends the loop. An empty list gives
    // an empty set.
    std::set<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(", ", start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            entries.insert(list.substr(start, end - start));
        start = end + 2;
    }
    return entries;
}

// Whether every table of inner is locked in outer, with a write lock where inner writes.
bool LockListHolds(const std::string& outer, const std::string& inner)
{
    // A held write lock also covers reading, but not the other way round: with "TA WRITE, TB READ"
    // held, "TA READ" passes and "TB WRITE" fails. An entry without a mode counts as writing. The
    // spacing of both lists must match exactly, since entries are compared as text.
    const std::set<std::string> held = LockEntries(outer);
    for (const std::string& entry : LockEntries(inner)) {
        const size_t blank = entry.find(' ');
        const std::string table = entry.substr(0, blank);
        const bool reads = blank != std::string::npos && entry.compare(blank + 1, std::string::npos, "READ") == 0;
        if (held.count(table + " WRITE") == 0 && !(reads && held.count(table + " READ") != 0))
            return false;
    }
    return true;
}

// Text columns compare exactly: binary order and no padding of trailing blanks.
#define PST_TEXT "TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin"
// InnoDB is needed for its transactions: with an engine that has none, the ROLLBACK in
// AbandonTables would undo nothing. The default collation also applies to TNames.nameString, whose
// column names none itself.
#define PST_TABLE_OPTIONS "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin"

// The tables and indexes of the store, in the order they are created.
const char* const kCreateStatements[] = {
    "CREATE TABLE TCountry(countryCode INTEGER(32) UNSIGNED NOT NULL, nextStreetNameId INTEGER(32) UNSIGNED, "
    "nextAdministrativeClusterId INTEGER(32) UNSIGNED, nextCityNameID INTEGER(32) UNSIGNED, "
    "nextPoiNameID INTEGER(32) UNSIGNED, PRIMARY KEY(countryCode)) " PST_TABLE_OPTIONS,
    "CREATE TABLE TStreetName(countryCode INTEGER(32) UNSIGNED NOT NULL, streetId INTEGER(32) UNSIGNED NOT NULL, "
    "streetName " PST_TEXT ", languageCode INTEGER(32) UNSIGNED NOT NULL, "
    "PRIMARY KEY(countryCode, streetId, languageCode)) " PST_TABLE_OPTIONS,
    "CREATE INDEX IStreetName_streetName ON TStreetName(streetName(32))",
    "CREATE TABLE TCityName(countryCode INTEGER(32) UNSIGNED NOT NULL, cityId INTEGER(32) UNSIGNED NOT NULL, "
    "cityName " PST_TEXT ", languageCode INTEGER(32) UNSIGNED NOT NULL, "
    "PRIMARY KEY(countryCode, cityId, languageCode)) " PST_TABLE_OPTIONS,
    "CREATE INDEX ICityName_cityName ON TCityName(cityName(32))",
    "CREATE TABLE TPoiName(countryCode INTEGER(32) UNSIGNED NOT NULL, poiId INTEGER(32) UNSIGNED NOT NULL, "
    "poiName " PST_TEXT ", languageCode INTEGER(32) UNSIGNED NOT NULL, "
    "PRIMARY KEY(countryCode, poiId, languageCode)) " PST_TABLE_OPTIONS,
    "CREATE INDEX IPoiName_poiName ON TPoiName(poiName(32))",
    "CREATE TABLE TAdministrativeCluster(countryCode INTEGER(32) UNSIGNED NOT NULL, "
    "admId INTEGER(32) UNSIGNED NOT NULL, officialCodeHierarchy " PST_TEXT ", "
    "PRIMARY KEY(countryCode, admId)) " PST_TABLE_OPTIONS,
    "CREATE INDEX IAdministrativeCluster_officialCodeHierarchy ON TAdministrativeCluster(officialCodeHierarchy(32))",
    "CREATE TABLE TRoutingCluster (worldRegion INTEGER(32) NOT NULL, exportZone INTEGER(32) UNSIGNED NOT NULL, "
    "chunkIndex INTEGER(32) NOT NULL, chunkOffset INTEGER(32) NOT NULL) " PST_TABLE_OPTIONS,
    "CREATE INDEX IRoutingCluster_ind on TRoutingCluster(worldRegion, exportZone, chunkIndex)",
    "CREATE TABLE TExportZones (zone INTEGER(32) UNSIGNED NOT NULL, nextClusterNumber INTEGER(32) UNSIGNED, "
    "nextSupraClusterNumber INTEGER(32) UNSIGNED, nextEdgeNumber INTEGER(8) UNSIGNED, "
    "nextSupraEdgeNumber INTEGER(8) UNSIGNED, nextNodeNumber INTEGER(8) UNSIGNED, "
    "nextSupraNodeNumber INTEGER(8) UNSIGNED, PRIMARY KEY(zone)) " PST_TABLE_OPTIONS,
    "CREATE TABLE TBorderPoints( bpId INTEGER(32) UNSIGNED NOT NULL, nodeId1 INTEGER(32) UNSIGNED, "
    "nodeId2 INTEGER(32) UNSIGNED, edgeId INTEGER(32) UNSIGNED, isSupraPoint BIT, "
    "PRIMARY KEY(bpId, isSupraPoint) ) " PST_TABLE_OPTIONS,
    "CREATE TABLE TPositions( bpId INTEGER(32) UNSIGNED NOT NULL, xyCoord POINT NOT NULL, zCoord "
    "INTEGER(8)) " PST_TABLE_OPTIONS,
    "CREATE SPATIAL INDEX IPositions_xyCoord on TPositions(xyCoord)",
    "CREATE INDEX IPositions_bpId on TPositions(bpId)",
    "CREATE TABLE TBorderNodes(nodeId INTEGER(32) UNSIGNED NOT NULL,zone INTEGER(32) UNSIGNED,"
    "nodeNumber INTEGER(8) UNSIGNED, clusterNumber INTEGER(32) UNSIGNED,isSupraNode BIT, PRIMARY "
    "KEY(nodeId)) " PST_TABLE_OPTIONS,
    "CREATE INDEX IBorderNodes_zone ON TBorderNodes(zone)",
    "CREATE TABLE TBorderEdges (edgeId INTEGER(32) UNSIGNED NOT NULL,zone INTEGER(32) UNSIGNED, "
    "edgeNumber INTEGER(8) UNSIGNED, clusterNumber INTEGER(32) UNSIGNED, isSupraEdge BIT, PRIMARY "
    "KEY(edgeId)) " PST_TABLE_OPTIONS,
    "CREATE INDEX IBorderEdges_zone ON TBorderEdges(zone)",
    "CREATE TABLE TNames ( bpId INTEGER(32) UNSIGNED NOT NULL, nameType CHAR(1), nameString TEXT ) " PST_TABLE_OPTIONS,
    "CREATE INDEX INames_bpId ON TNames(bpId)",
};

#undef PST_TEXT
#undef PST_TABLE_OPTIONS

} // namespace

const char* const MySQLDatabase::kNotConnected = "No connection made to server, perhaps try an open!";

// The table objects receive this while the database is still under construction; the lock state is
// declared after them and is not yet initialized at that point.
MySQLDatabase::MySQLDatabase(const ZtString& server, uint16_t port, const ZtString& user, const ZtString& password)
    : m_server(server)
    , m_user(user)
    , m_password(password)
    , m_port(port)
    , m_country(new MySQLCountry(this))
    , m_exportZones(new MySQLExportZones(this))
    , m_routingCluster(new MySQLRoutingCluster(this))
{
}

MySQLDatabase::~MySQLDatabase()
{
    // Runs before the members are destroyed, so the prepared statements are closed while their
    // connection still exists.
    Disconnect();
}

void MySQLDatabase::ThrowError(int32_t type, const ZtString& message, int32_t parameter)
{
    if (type != 0)
        throw PSTException(type, message, parameter);
}

bool MySQLDatabase::Connect(const ZtString& databaseName)
{
    if (m_connection == nullptr)
        m_connection = mysql_init(nullptr);
    if (m_connection == nullptr)
        ThrowError(
            PSTException::OutOfMemoryError, ZtString("PST Error: not enough memory to allocate the MYSQL object"));
    // The handshake already speaks the tables' character set.
    mysql_options(m_connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const std::string server = Utf8(m_server);
    const std::string user = Utf8(m_user);
    const std::string password = Utf8(m_password);
    const std::string database = Utf8(databaseName);
    // Empty settings become null, which the client library takes as its default: the local host,
    // the current login name, no selected database. The password is passed as a string even when
    // empty.
    if (mysql_real_connect(m_connection, server.empty() ? nullptr : server.c_str(),
            user.empty() ? nullptr : user.c_str(), password.c_str(), database.empty() ? nullptr : database.c_str(),
            m_port, nullptr, 0)
        != nullptr) {
        m_connectError.clear();
        return true;
    }
    // The text must be copied before mysql_close frees the handle that holds it. CreateDatabase
    // reports it later, when it finds no connection.
    m_connectError = mysql_error(m_connection);
    mysql_close(m_connection);
    m_connection = nullptr;
    return false;
}

void MySQLDatabase::Disconnect()
{
    // Prepared statements belong to their connection.
    m_result = nullptr;
    // m_result points into this map, so it is cleared first, and the statements go before
    // mysql_close.
    m_statements.clear();
    if (m_connection != nullptr)
        mysql_close(m_connection);
    m_connection = nullptr;
    // The server drops the locks and rolls back with the connection.
    m_lockDepth = 0;
    m_lockedTables.clear();
}

void MySQLDatabase::CreateDatabase(const ZtString& name)
{
    if (m_connection == nullptr)
        ThrowError(PSTException::DatabaseOpenError, ZtString::FromUtf8(m_connectError.c_str()));
    // The configured name is an identifier: quoted, with its own backquotes doubled.
    std::string statement = "CREATE DATABASE `";
    // A name such as a`b becomes `a``b`. Working byte by byte is enough, because in UTF-8 a
    // backquote byte never occurs inside a longer character.
    for (const char c : Utf8(name)) {
        statement += c;
        if (c == '`')
            statement += '`';
    }
    statement += "` CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin";
    // This statement bypasses MySQLQuery, so the previous result has to be freed here. The plain
    // name goes to mysql_select_db, since quoting belongs to SQL text only.
    FreeResult();
    if (mysql_real_query(m_connection, statement.data(), static_cast<unsigned long>(statement.size())) != 0
        || mysql_select_db(m_connection, Utf8(name).c_str()) != 0)
        ThrowError(PSTException::DatabaseOpenError, ZtString::FromUtf8(mysql_error(m_connection)));
}

void MySQLDatabase::CreateTables()
{
    // An index follows its table in the list, so the order matters. The server commits each CREATE
    // by itself: when one is rejected, those before it stay.
    for (const char* statement : kCreateStatements)
        MySQLQuery(statement);
}

void MySQLDatabase::SetCharacterSet()
{
    // SET CHARACTER SET takes the connection's character set from the database, which an older
    // store may have made with another one: SET NAMES comes last and makes all three utf8mb4.
    MySQLQuery("SET CHARACTER SET utf8mb4");
    MySQLQuery("SET NAMES 'utf8mb4'");
}

void MySQLDatabase::MySQLQuery(
    const ZtString& text, const MySQLParameters& parameters, uint32_t& fields, bool storeResult)
{
    if (m_connection == nullptr)
        ThrowError(PSTException::ConnectionError, ZtString(kNotConnected));
    // Done before anything is sent, and also when the new statement keeps no rows, so FetchRow
    // cannot return rows of an older query.
    FreeResult();
    const std::string utf8 = Utf8(text);
    std::string error;
    if (parameters.IsEmpty() && !storeResult) {
        // Statements without values or rows (locks, transactions, tables) take the plain protocol,
        // which accepts all of them.
        if (mysql_real_query(m_connection, utf8.data(), static_cast<unsigned long>(utf8.size())) != 0)
            error = mysql_error(m_connection);
    } else {
        // The key is the text with its "?" markers, so calls that differ only in their values
        // share one entry. Putting a value into the text instead would add an entry for each
        // value, kept until Disconnect. The lookup creates an empty entry, filled just below on
        // first use.
        std::unique_ptr<MySQLStatement>& cached = m_statements[utf8];
        if (cached == nullptr) {
            cached.reset(new MySQLStatement(m_connection));
            if (!cached->Prepare(utf8))
                error = cached->GetError();
        }
        if (error.empty() && !cached->Run(parameters, storeResult, fields))
            error = cached->GetError();
        // A failed statement leaves the cache, whether it failed in Prepare or in Run, so the next
        // call prepares it anew. The error text was copied before, as the erase destroys the
        // statement; cached must not be used after it.
        if (!error.empty())
            m_statements.erase(utf8);
        else if (storeResult)
            m_result = cached.get();
    }
    if (!error.empty()) {
        GetLogger()->PrintW(
            kQueryErrorCode, u"ERROR: In MySQLDatabase::MySQLQuery, the queryText is %s!", text.ToUtf16());
        ThrowError(PSTException::QueryError, ZtString::FromUtf8(error.data(), static_cast<int32_t>(error.size())));
    }
}

void MySQLDatabase::MySQLQuery(const ZtString& text, uint32_t& fields, bool storeResult)
{
    MySQLQuery(text, MySQLParameters(), fields, storeResult);
}

void MySQLDatabase::MySQLQuery(const char* text, const MySQLParameters& parameters)
{
    uint32_t fields = 0;
    MySQLQuery(ZtString::FromUtf8(text), parameters, fields, false);
}

void MySQLDatabase::FreeResult()
{
    if (m_result != nullptr)
        m_result->FreeResult();
    m_result = nullptr;
}

bool MySQLDatabase::FetchRow(ZtStringArray& row, uint32_t fields)
{
    if (m_result == nullptr)
        return false;
    // A negative status is an error, 0 the end of the rows, and a positive one a row.
    const int status = m_result->Fetch(row, fields);
    if (status < 0)
        ThrowError(PSTException::QueryError, ZtString::FromUtf8(m_result->GetError().c_str()));
    return status > 0;
}

void MySQLDatabase::LockTables(const char* tables)
{
    if (m_lockDepth > 0) {
        // The enclosing lock set stays in force; locking again would end it on the server.
        WK_ASSERT(LockListHolds(m_lockedTables, tables));
        m_lockDepth++;
        return;
    }
    // Autocommit is switched off instead of using START TRANSACTION, which would release table
    // locks; the transaction then spans the work done under the locks.
    MySQLQuery("SET AUTOCOMMIT=0");
    try {
        MySQLQuery((std::string("LOCK TABLES ") + tables).c_str());
    } catch (...) {
        // Restores the normal mode when locking failed. A second failure is swallowed so that the
        // caller gets the first one. The depth is still 0, so there is no level to end.
        try {
            MySQLQuery("SET AUTOCOMMIT=1");
        } catch (...) {
        }
        throw;
    }
    m_lockedTables = tables;
    m_lockDepth = 1;
}

void MySQLDatabase::UnlockTables()
{
    WK_ASSERT(m_lockDepth > 0);
    // An inner level sends nothing: going from depth 2 to 1 leaves its changes uncommitted until
    // the outermost level ends.
    if (m_lockDepth > 1) {
        m_lockDepth--;
        return;
    }
    if (m_lockDepth == 0)
        return;
    try {
        // Commits while the tables are still locked, so other clients get at them only once the
        // changes are permanent. If it fails, the depth is still 1, which makes AbandonTables roll
        // back and unlock.
        MySQLQuery("COMMIT");
    } catch (...) {
        AbandonTables();
        throw;
    }
    // Cleared once the commit is through: if a statement below throws, a following AbandonTables
    // finds depth 0 and does nothing.
    m_lockDepth = 0;
    m_lockedTables.clear();
    MySQLQuery("UNLOCK TABLES");
    MySQLQuery("SET AUTOCOMMIT=1");
}

void MySQLDatabase::AbandonTables()
{
    if (m_lockDepth == 0)
        return;
    // Abandoning an inner level only counts down. Its changes remain part of the outer transaction
    // and are undone only when the outermost level is abandoned too, so the error has to travel
    // that far.
    if (--m_lockDepth > 0)
        return;
    m_lockedTables.clear();
    // Best effort: when the connection is gone the server has already rolled back.
    const char* const statements[] = { "ROLLBACK", "UNLOCK TABLES", "SET AUTOCOMMIT=1" };
    // Each statement has its own try, so a failed ROLLBACK does not keep the tables locked or
    // autocommit off.
    for (const char* statement : statements) {
        try {
            MySQLQuery(statement);
        } catch (const PSTException&) {
        }
    }
}

PSTClusterAgent& MySQLDatabase::RequireClusterAgent() const
{
    if (m_clusterAgent == nullptr) {
        WK_ASSERTION_FAILED();
        ThrowError(PSTException::ConnectionError, ZtString(kNotConnected));
    }
    return *m_clusterAgent;
}
