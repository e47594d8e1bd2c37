/*
 * Opens the feature database and prepares the manager's statements from a table of SQL texts, one
 * per enumerator. Opening closes a previous connection first, prepares everything under the
 * statement lock and then lets the search engines attach. insertRow runs a single write through
 * one of these statements, with the caller supplying the bindings.
 */
#include "mapdata/manager/FeatureManager.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/manager/FeatureDatabaseUser.h"
#include "platform/paths/FilePath.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The statements in the order they are prepared (the enumeration's), without and with Z.
struct StatementText {
    // A null `withZ` means that the plain text serves both kinds of database.
    const char* plain;
    const char* withZ;
};

// The index is the Statement enumerator, so a new text must stand at the same position as its
// enumerator. Z always comes last, which keeps the other positions equal in both forms: in the POI
// query XGK and YGK are columns 3 and 4 counted from 0 either way, and Z is column 5.
const StatementText statementTexts[FeatureManager::statementCount] = {
    { "SELECT FeatureID, POIType, POISubType, XGK, YGK FROM FeaturePOI WHERE (TreeID BETWEEN ? AND ?)",
        "SELECT FeatureID, POIType, POISubType, XGK, YGK, Z FROM FeaturePOI WHERE (TreeID BETWEEN ? AND ?)" },
    { "SELECT FeatureID, AdminLevel, Name, XGK, YGK FROM FeatureCity WHERE (AdminLevel <= ?) AND (TreeID BETWEEN ? "
      "AND ?)",
        "SELECT FeatureID, AdminLevel, Name, XGK, YGK, Z FROM FeatureCity WHERE (AdminLevel <= ?) AND (TreeID BETWEEN "
        "? AND ?)" },
    { "INSERT INTO FeaturePOI (FeatureID,TreeID,POIType,POISubType,XGK,YGK) VALUES (?,?,?,?,?,?)",
        "INSERT INTO FeaturePOI (FeatureID,TreeID,POIType,POISubType,XGK,YGK,Z) VALUES (?,?,?,?,?,?,?)" },
    { "INSERT INTO FeatureCity (FeatureID,TreeID,AdminLevel,Name,XGK,YGK) VALUES (?,?,?,?,?,?)",
        "INSERT INTO FeatureCity (FeatureID,TreeID,AdminLevel,Name,XGK,YGK,Z) VALUES (?,?,?,?,?,?,?)" },
    { "SELECT Type, Data FROM FeatureShapes WHERE (TreeID = ?)", nullptr },
    { "SELECT StreetNames.Name, StreetNamePositions.Data FROM StreetNamePositions INNER JOIN StreetNames ON "
      "StreetNamePositions.NameID = StreetNames.NameID WHERE (StreetNamePositions.TreeID BETWEEN ? AND ?)",
        nullptr },
    { "INSERT INTO FeatureShapes (TreeID,Type,Data) VALUES (?,?,?)", nullptr },
    { "DELETE FROM FeatureShapes WHERE TreeID = ?", nullptr },
    { "SELECT COUNT(TreeID) FROM FeatureShapes WHERE TreeID BETWEEN ? AND ?", nullptr },
    { "INSERT INTO StreetNamePositions (TreeID,NameID,Data) VALUES (?,?,?)", nullptr },
    { "DELETE FROM FeaturePOI WHERE FeatureID = ?", nullptr },
};

} // namespace

bool FeatureManager::openDatabase()
{
    if (connection) {
        // The engines let go first, because closeDatabase destroys the connection they share.
        for (FeatureDatabaseUser* engine : searchEngines)
            engine->releaseFeatureDatabase();
        closeDatabase();
    }
    auto sqlite = std::make_unique<SQLiteConnection>();
    const std::string path = platform::resolveFilePath(databaseFileName);
    sqlite->setPath(path.c_str());
    sqlite->setReadOnly(true);
    sqlite->setMultiPart(true);
    if (!sqlite->open()) {
        // A product without vector map has no file; one that is there and does not open is damaged.
        std::error_code error;
        // The overload with an error code does not throw; if the check itself fails, the file
        // counts as absent and nothing is printed.
        if (std::filesystem::exists(path, error))
            std::fprintf(stderr, "Feature-Datenbank %s kann nicht geöffnet werden: %s\n", path.c_str(),
                sqlite->getLastError() ? sqlite->getLastError() : "");
        return false;
    }
    {
        // Held until all statements are prepared, so a thread that takes statementMutex() never
        // meets a half-filled array.
        std::lock_guard<std::recursive_mutex> guard(statementLock);
        // Ownership moves to `connection`, which has the base type. This pointer keeps the SQLite
        // type for the result and error calls below, and stays valid as long as `connection` holds
        // the object.
        SQLiteConnection* opened = sqlite.get();
        connection = std::move(sqlite);
        // SQLite counts a positive cache_size in pages, not bytes, and the setting applies to this
        // connection only.
        if (connection->getDatabaseType() == 2)
            connection->execute("PRAGMA cache_size = 200000;");
        bool damaged = false;
        for (int i = 0; i < statementCount; ++i) {
            const StatementText& text = statementTexts[i];
            // databaseWithZ must already be set by readConfig; changing it later does not affect
            // statements that are prepared.
            const char* sql = databaseWithZ && text.withZ ? text.withZ : text.plain;
            // The result code is read right after each prepare, before the next one can replace
            // it.
            statements[i].reset(connection->prepare(sql));
            // A missing table or column leaves its statement out silently; a damaged file is named.
            const int result = opened->getLastResult();
            damaged = damaged || (!statements[i] && (result == SQLITE_CORRUPT || result == SQLITE_NOTADB));
        }
        if (damaged)
            std::fprintf(stderr, "Feature-Datenbank %s ist beschädigt: %s\n", path.c_str(),
                opened->getLastError() ? opened->getLastError() : "");
    }
    // The statement lock was released with the block above, so the engines are not called with it
    // held.
    for (FeatureDatabaseUser* engine : searchEngines)
        engine->attachFeatureDatabase();
    return true;
}

bool FeatureManager::insertRow(Statement which, const std::function<bool(SQLPreparedCommand&)>& bind)
{
    std::lock_guard<std::recursive_mutex> guard(statementLock);
    SQLPreparedCommand* insert = statements[which].get();
    if (!insert || !connection || connection->isReadOnly())
        return false;
    insert->reset();
    // If a binding fails, execute is skipped. The reset after it runs in either case, so the
    // statement is not left in mid-step for the next caller. `bind` runs with the statement lock
    // held.
    const bool ok = bind(*insert) && insert->execute();
    insert->reset();
    return ok;
}
