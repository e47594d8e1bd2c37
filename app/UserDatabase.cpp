#include "app/UserDatabase.h"

#include "app/EightBitText.h"
#include "app/SpecialFolders.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SingleFileLayer.h"

#include <QDir>

#include <set>
#include <string>

namespace {

const char* const kStatements[] = {
    "INSERT INTO Bookmarks (Produkt,Name,Target,EyeX,EyeY,EyeZ,PoiX,PoiY,PoiZ) VALUES (?,?,?,?,?,?,?,?,?)",
    "DELETE FROM Bookmarks WHERE ID = ?",
    "UPDATE Bookmarks SET Name = ? WHERE ID = ?",
    "SELECT ID,Name,Target,EyeX,EyeY,EyeZ,PoiX,PoiY,PoiZ FROM Bookmarks WHERE Produkt = ?",
    "INSERT INTO SearchResults (Produkt,Name,Typ,ItemID,HouseNr,CoordX,CoordY) VALUES (?,?,?,?,?,?,?)",
    "SELECT ID,Produkt,Name,Typ,ItemID,HouseNr,CoordX,CoordY FROM SearchResults WHERE Produkt = ? ORDER BY ID DESC",
    "INSERT INTO LastOpenedProject (Produkt,FileName) VALUES (?,?)",
    "SELECT distinct ID,FileName FROM LastOpenedProject WHERE Produkt = ? ORDER BY ID DESC LIMIT 4",
};

QString textColumn(SQLDataSet& rows, int column)
{
    const char* text = rows.getText(column);
    return text ? fromEightBit(QByteArray(text)) : QString();
}

// Runs a list statement for the product and hands every row to the reader.
template<typename Reader> void forEachRow(SQLPreparedCommand* statement, const QString& product, Reader read)
{
    if (!statement)
        return;
    statement->reset();
    statement->bindText(0, product.toUtf8().constData());
    std::unique_ptr<SQLDataSet> rows(statement->query());
    if (!rows)
        return;
    while (!rows->isEof()) {
        read(*rows);
        if (!rows->next(0))
            break;
    }
}

} // namespace

UserDatabase* UserDatabase::instance()
{
    static UserDatabase* database = new UserDatabase;
    return database;
}

UserDatabase::UserDatabase()
    : path(makerDataPath() + QStringLiteral("bookmark.dbc"))
{
    auto candidate = std::make_unique<SQLiteConnection>();
    const QString folder = localFilePath(makerDataPath());
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    // An existing file opens through the single-file layer; registering it again changes nothing.
    registerSingleFileLayer();
    candidate->setPath(localFilePath(path).toUtf8().constData());
    candidate->setUseCustomVfs(false);
    candidate->setReadOnly(false);
    if (!candidate->open())
        return;
    connection = std::move(candidate);
    createTables();
    for (int i = 0; i < StatementCount; ++i)
        statements[i].reset(connection->prepare(kStatements[i]));
}

UserDatabase::~UserDatabase()
{
    for (auto& s : statements)
        s.reset();
    if (connection)
        connection->close();
}

bool UserDatabase::isOpen() const
{
    return connection != nullptr;
}

SQLPreparedCommand* UserDatabase::statement(Statement which) const
{
    return isOpen() ? statements[which].get() : nullptr;
}

void UserDatabase::setProduct(const QString& code)
{
    productCode = code;
}

void UserDatabase::createTables()
{
    std::set<std::string> found;
    std::unique_ptr<SQLDataSet> rows(connection->query("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (rows) {
        while (!rows->isEof()) {
            if (const char* name = rows->getText(0))
                found.insert(name);
            if (!rows->next(0))
                break;
        }
        rows.reset();
    }
    if (!found.count("Bookmarks"))
        connection->execute("CREATE TABLE Bookmarks (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, Name TEXT, "
                            "Target INTEGER, EyeX REAL, EyeY REAL, EyeZ REAL, PoiX REAL, PoiY REAL, PoiZ REAL);");
    if (!found.count("Configuration")) {
        connection->execute("CREATE TABLE Configuration (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, type "
                            "INTEGER, Value NUMERIC)");
        connection->execute("INSERT INTO Configuration (Name,type,Value) VALUES ('VERSION',2,0.1)");
    }
    if (!found.count("SearchResults"))
        connection->execute(
            "CREATE TABLE SearchResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, Name TEXT, "
            "Typ INTEGER, ItemID INTEGER, HouseNr INTEGER, CoordX REAL, CoordY REAL)");
    if (!found.count("LastOpenedProject"))
        connection->execute(
            "CREATE TABLE LastOpenedProject (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, FileName TEXT)");
}

void UserDatabase::addBookmark(BookmarkRecord& record)
{
    SQLPreparedCommand* s = statement(InsertBookmark);
    if (!s)
        return;
    s->reset();
    s->bindText(0, productCode.toUtf8().constData());
    s->bindText(1, record.name().toUtf8().constData());
    s->bindInt(2, record.target);
    s->bindDouble(3, record.eye().x);
    s->bindDouble(4, record.eye().y);
    s->bindDouble(5, record.eye().z);
    s->bindDouble(6, record.poi().x);
    s->bindDouble(7, record.poi().y);
    s->bindDouble(8, record.poi().z);
    if (s->execute())
        record.id = static_cast<int32_t>(s->getLastInsertId());
}

void UserDatabase::addSearchHistoryEntry(SearchHistoryEntry& record)
{
    SQLPreparedCommand* s = statement(InsertSearchResult);
    if (!s)
        return;
    s->reset();
    s->bindText(0, productCode.toUtf8().constData());
    s->bindText(1, record.name.toUtf8().constData());
    s->bindInt(2, record.typ);
    s->bindInt(3, record.itemId);
    s->bindInt(4, record.houseNr);
    s->bindDouble(5, record.position().x);
    s->bindDouble(6, record.position().y);
    if (s->execute())
        record.id = static_cast<int32_t>(s->getLastInsertId());
}

void UserDatabase::addLastOpenedProject(LastOpenedProjectRecord& record)
{
    SQLPreparedCommand* s = statement(InsertLastOpenedProject);
    if (!s)
        return;
    s->reset();
    s->bindText(0, productCode.toUtf8().constData());
    s->bindText(1, record.fileName.toUtf8().constData());
    if (s->execute())
        record.id = static_cast<int32_t>(s->getLastInsertId());
}

void UserDatabase::deleteBookmark(const BookmarkRecord& record)
{
    SQLPreparedCommand* s = statement(DeleteBookmark);
    if (!s || record.id <= 0)
        return;
    s->reset();
    s->bindInt(0, record.id);
    s->execute();
}

std::vector<std::unique_ptr<BookmarkRecord>> UserDatabase::bookmarks()
{
    std::vector<std::unique_ptr<BookmarkRecord>> list;
    forEachRow(statement(ListBookmarks), productCode, [&](SQLDataSet& row) {
        auto r
            = std::make_unique<BookmarkRecord>(row.getInt(2), P3D(row.getDouble(3), row.getDouble(4), row.getDouble(5)),
                P3D(row.getDouble(6), row.getDouble(7), row.getDouble(8)), textColumn(row, 1));
        r->id = row.getInt(0);
        list.push_back(std::move(r));
    });
    return list;
}

std::vector<std::unique_ptr<SearchHistoryEntry>> UserDatabase::searchHistory()
{
    std::vector<std::unique_ptr<SearchHistoryEntry>> list;
    forEachRow(statement(ListSearchResults), productCode, [&](SQLDataSet& row) {
        auto r = std::make_unique<SearchHistoryEntry>();
        r->id = row.getInt(0);
        r->name = textColumn(row, 2);
        r->typ = row.getInt(3);
        r->itemId = row.getInt(4);
        r->houseNr = row.getInt(5);
        r->setPosition(P2D(row.getDouble(6), row.getDouble(7)));
        list.push_back(std::move(r));
    });
    return list;
}

std::vector<std::unique_ptr<LastOpenedProjectRecord>> UserDatabase::lastOpenedProjects()
{
    std::vector<std::unique_ptr<LastOpenedProjectRecord>> list;
    forEachRow(statement(ListLastOpenedProjects), productCode, [&](SQLDataSet& row) {
        auto r = std::make_unique<LastOpenedProjectRecord>();
        r->id = row.getInt(0);
        r->fileName = textColumn(row, 1);
        list.push_back(std::move(r));
    });
    return list;
}
