#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLParameters.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct st_mysql;
class MySQLCountry;
class MySQLExportZones;
class MySQLRoutingCluster;
class MySQLStatement;
class PSTClusterAgent;

// The connection of the permanent store to its database server, the one way every statement
// takes, the store's nested table locks and the compound border-point operations.
//
// Errors: every operation that talks to the server throws PSTException. ConnectionError when it is
// not connected, QueryError when the server rejects a statement, DatabaseOpenError when the
// database can be neither selected nor created, DatabaseInconsistence when stored rows contradict
// each other or do not parse.
class MySQLDatabase {
public:
    MySQLDatabase(const ZtString& server, uint16_t port, const ZtString& user, const ZtString& password);
    // Frees a pending result, deletes the table objects and closes a connection still open.
    ~MySQLDatabase();
    MySQLDatabase(const MySQLDatabase&) = delete;
    MySQLDatabase& operator=(const MySQLDatabase&) = delete;

    void SetDatabaseName(const ZtString& name) { m_databaseName = name; }
    const ZtString& GetDatabaseName() const { return m_databaseName; }
    // Not owned; set by the store's first Open. The border operations take the chunk size from it.
    void SetClusterAgent(PSTClusterAgent* agent) { m_clusterAgent = agent; }
    PSTClusterAgent* GetClusterAgent() const { return m_clusterAgent; }

    // Connects to the configured server with the given database (none when empty). False when no
    // connection is made; the handle is then released. Throws OutOfMemoryError when the client
    // library cannot allocate a handle.
    bool Connect(const ZtString& databaseName);
    // Closes the connection (when there is one) and forgets any table locks it held.
    void Disconnect();
    bool IsConnected() const { return m_connection != nullptr; }
    // Creates the database (utf8mb4, exact comparison) and selects it. Throws DatabaseOpenError
    // with the client library's text when either fails, also when not connected.
    void CreateDatabase(const ZtString& name);
    // Creates the twelve tables and their indexes. Throws QueryError at the first rejected one.
    void CreateTables();
    // Makes the connection speak utf8mb4, the character set of the tables.
    void SetCharacterSet();

    // Sends a statement whose "?" markers take the given values, in order. The previous result is
    // freed first; with storeResult the rows are kept for FetchRow and fields receives the number
    // of columns. A rejected statement is logged (its text, without values) and throws QueryError.
    // Statements with values or rows are prepared once per connection and run again from then on
    // (a known street name on a local server: 85 us when prepared per call, 39 us so).
    void MySQLQuery(const ZtString& text, const MySQLParameters& parameters, uint32_t& fields, bool storeResult);
    void MySQLQuery(const ZtString& text, uint32_t& fields, bool storeResult);
    // A statement without result.
    void MySQLQuery(const char* text, const MySQLParameters& parameters = MySQLParameters());
    // The next row of the kept result: fields columns converted from UTF-8 (SQL NULL gives the
    // null string, from which no number parses). False without a result or after the last row.
    bool FetchRow(ZtStringArray& row, uint32_t fields);

    // Throws a PSTException of type when type is not 0.
    static void ThrowError(int32_t type, const ZtString& message, int32_t parameter = 0);

    // Nested table locks. The outermost LockTables starts a transaction ("SET AUTOCOMMIT=0") and
    // locks the list ("TName WRITE, TOther READ"); an inner one only counts, and reports a table
    // that the outer list does not hold. The outermost UnlockTables commits and unlocks; when the
    // commit fails, everything is rolled back and the failure thrown. AbandonTables ends a level
    // on an error path: the outermost one rolls back and unlocks, and never throws. Use them
    // through MySQLLockSet.
    void LockTables(const char* tables);
    void UnlockTables();
    void AbandonTables();
    uint32_t GetLockDepth() const { return m_lockDepth; }

    MySQLCountry* GetCountryTables() const { return m_country.get(); }
    MySQLExportZones* GetBorderTables() const { return m_exportZones.get(); }
    MySQLRoutingCluster* GetClusterTable() const { return m_routingCluster.get(); }

    // The compound border operations of the border agent (PSTBorderAgent describes them). Each runs
    // in one transaction under the locks of the border and chunk tables; an error rolls it back.
    PSTBorderPoint* MySQLCreateBorderPoint(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z, int32_t worldRegion,
        uint32_t exportZone1, uint32_t exportZone2, const ZtStringArray& names1, const ZtStringArray& names2,
        const ZtString& source, bool* created);
    PSTBorderPoint* MySQLCreateSupraBorder(int32_t worldRegion, uint32_t clusterNumber, uint32_t node,
        uint32_t exportZone, uint32_t otherClusterNumber, uint32_t otherNode);
    // Reads under read locks of the border tables, so it never sees a border point half written.
    void MySQLGetBorderPoints(const WkArrayExtL<uint32_t>& exportZones, WkArrayExtL<PSTBorderPoint*>& points);

    // The message of ConnectionError.
    static const char* const kNotConnected;

private:
    // Frees the rows of the last statement.
    void FreeResult();
    // The cluster agent; reported and ConnectionError when the store never opened.
    PSTClusterAgent& RequireClusterAgent() const;

    PSTClusterAgent* m_clusterAgent = nullptr;
    st_mysql* m_connection = nullptr;
    // The prepared statements of the connection by their text, and the one whose rows FetchRow
    // reads (null: none).
    std::map<std::string, std::unique_ptr<MySQLStatement>> m_statements;
    MySQLStatement* m_result = nullptr;
    ZtString m_server;
    ZtString m_user;
    ZtString m_password;
    ZtString m_databaseName;
    uint16_t m_port;
    std::string m_connectError;
    std::unique_ptr<MySQLCountry> m_country;
    std::unique_ptr<MySQLExportZones> m_exportZones;
    std::unique_ptr<MySQLRoutingCluster> m_routingCluster;
    // The lock nesting depth and the list the outermost level locked.
    uint32_t m_lockDepth = 0;
    std::string m_lockedTables;
};
