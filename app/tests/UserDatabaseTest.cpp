/*
 * Exercises the SQLite file behind the bookmarks, the search history and the last opened projects:
 * rows added through one UserDatabase must come back through a later one, separated by product.
 * The helpers execute and column open the same file over a connection of their own, so that a test
 * can prepare contents before a UserDatabase sees them, or count stored rows without its product
 * filter and list limit. Further tests cover text in an older encoding, missing tables and a file
 * that cannot be opened.
 */
#include "ProductTestSupport.h"

#include "app/UserDatabase.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SingleFileLayer.h"

#include <gtest/gtest.h>

using namespace producttest;

namespace {

class UserDatabaseTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        registerSingleFileLayer();
    }

    // Must name the same file as UserDatabase::fileName(), which reports it with backslashes after
    // the application data folder; this form is for the file system.
    std::string databaseFile() const { return tmp.file("appdata") + "/Kartello/bookmark.dbc"; }

    // Runs statements on the file directly, as another program (or an older version) would.
    void execute(const std::vector<std::string>& statements)
    {
        std::filesystem::create_directories(std::filesystem::path(databaseFile()).parent_path());
        SQLiteConnection c;
        c.setPath(databaseFile().c_str());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(c.open());
        for (const std::string& s : statements)
            ASSERT_TRUE(c.execute(s.c_str())) << s << ": " << (c.getLastError() ? c.getLastError() : "");
        c.close();
    }

    // The first column of every row of the query, as text.
    std::vector<std::string> column(const std::string& sql)
    {
        SQLiteConnection c;
        c.setPath(databaseFile().c_str());
        EXPECT_TRUE(c.open());
        std::vector<std::string> values;
        // A query that yields no data set gives an empty list here, as does one without rows.
        std::unique_ptr<SQLDataSet> rows(c.query(sql.c_str()));
        while (rows && !rows->isEof()) {
            // A std::string must not be built from a null pointer, so SQL NULL becomes the text
            // "NULL".
            values.push_back(rows->getText(0) ? rows->getText(0) : "NULL");
            if (!rows->next(0))
                break;
        }
        // SQLite does not fully close a connection that still has open statements, so the data set
        // goes first.
        rows.reset();
        c.close();
        return values;
    }

    static std::vector<QString> names(const std::vector<std::unique_ptr<BookmarkRecord>>& list)
    {
        std::vector<QString> out;
        for (const auto& r : list)
            out.push_back(r->name());
        return out;
    }
};

TEST_F(UserDatabaseTest, ListsRoundTripPerProduct)
{
    {
        UserDatabase db;
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(db.fileName(), QString::fromStdString(tmp.file("appdata")) + "\\Kartello\\bookmark.dbc");
        EXPECT_EQ(db.product(), "YQD");
        // The product set here is stored with the rows added next and filters the lists read
        // later, so it has to be set before either.
        db.setProduct("P");

        // Halves and quarters have exact binary forms, so the coordinates can be compared for
        // equality after being stored.
        BookmarkRecord map(1, P3D(3500000.5, 5300000.25, 1200), P3D(0, 0, 0), "Marienplatz, München");
        BookmarkRecord view(2, P3D(1, 2, 3), P3D(4, 5, 6), "Zugspitze 東京 €");
        db.addBookmark(map);
        db.addBookmark(view);
        // Adding writes the new row's id back into the record; deleteBookmark relies on a stored
        // record further down.
        EXPECT_GT(map.id, 0);
        EXPECT_GT(view.id, map.id);

        // The last entry, i = 2, gets typ 2, itemId 102 and x = 10.5 + 2 = 12.5; it is the first
        // one expected back.
        for (int i = 0; i < 3; ++i) {
            SearchHistoryEntry r;
            r.name = QStringLiteral("Straße %1").arg(i);
            r.typ = i;
            r.itemId = 100 + i;
            r.houseNr = 7;
            r.setPosition(P2D(10.5 + i, 20.25));
            db.addSearchHistoryEntry(r);
            EXPECT_GT(r.id, 0);
        }
        for (int i = 0; i < 6; ++i) {
            LastOpenedProjectRecord r;
            r.fileName = QStringLiteral("/home/jörg/Touren/Tour %1.ktp").arg(i);
            db.addLastOpenedProject(r);
            EXPECT_GT(r.id, 0);
        }
        db.setProduct("Q");
        BookmarkRecord other(1, P3D(9, 9, 9), P3D(0, 0, 0), "nur Q");
        db.addBookmark(other);
        EXPECT_EQ(names(db.bookmarks()), std::vector<QString>({ "nur Q" }));
        EXPECT_TRUE(db.searchHistory().empty());
        EXPECT_TRUE(db.lastOpenedProjects().empty());
    }

    // A new object after the first one's scope has ended shows that the rows come from the file
    // and not from memory.
    UserDatabase db;
    db.setProduct("P");
    const auto bookmarks = db.bookmarks();
    ASSERT_EQ(bookmarks.size(), 2u);
    EXPECT_EQ(bookmarks[0]->name(), "Marienplatz, München");
    EXPECT_EQ(bookmarks[0]->target, 1);
    EXPECT_EQ(bookmarks[0]->eye(), P3D(3500000.5, 5300000.25, 1200));
    EXPECT_EQ(bookmarks[1]->name(), "Zugspitze 東京 €");
    EXPECT_EQ(bookmarks[1]->poi(), P3D(4, 5, 6));

    const auto results = db.searchHistory();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0]->name, "Straße 2") << "newest first";
    EXPECT_EQ(results[0]->itemId, 102);
    EXPECT_EQ(results[0]->houseNr, 7);
    EXPECT_EQ(results[0]->position(), P2D(12.5, 20.25));
    EXPECT_EQ(results[2]->typ, 0);

    const auto projects = db.lastOpenedProjects();
    ASSERT_EQ(projects.size(), 4u) << "the four newest";
    EXPECT_EQ(projects[0]->fileName, "/home/jörg/Touren/Tour 5.ktp");
    EXPECT_EQ(projects[3]->fileName, "/home/jörg/Touren/Tour 2.ktp");
    // All six rows are still stored: the limit of four applies to reading, not to adding.
    EXPECT_EQ(column("SELECT count(*) FROM LastOpenedProject"), std::vector<std::string>({ "6" }));

    // Deleting: the stored row goes, a record never stored changes nothing.
    db.deleteBookmark(*bookmarks[0]);
    db.deleteBookmark(BookmarkRecord());
    EXPECT_EQ(names(db.bookmarks()), std::vector<QString>({ "Zugspitze 東京 €" }));
    // Three bookmarks were stored over both products and one was deleted, which leaves "Zugspitze"
    // for P and "nur Q" for Q.
    EXPECT_EQ(column("SELECT count(*) FROM Bookmarks"), std::vector<std::string>({ "2" }));
}

TEST_F(UserDatabaseTest, RowsOfEarlierVersionsReadAsWindows1252)
{
    // CAST of a hex literal to TEXT stores the bytes as they are, without conversion. The lone
    // byte FC is not valid UTF-8, yet the name must read as "ü", while the round trip test expects
    // 東京 from the same column.
    execute({ "CREATE TABLE Bookmarks (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, Name TEXT, Target INTEGER, "
              "EyeX REAL, EyeY REAL, EyeZ REAL, PoiX REAL, PoiY REAL, PoiZ REAL);",
        "INSERT INTO Bookmarks (Produkt,Name,Target) VALUES ('P', CAST(X'4DFC6C6C657220809F' AS TEXT), 1)",
        "CREATE TABLE LastOpenedProject (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, FileName TEXT)",
        "INSERT INTO LastOpenedProject (Produkt,FileName) VALUES ('P', CAST(X'433A5CDC6265727369636874' AS TEXT))" });
    UserDatabase db;
    db.setProduct("P");
    EXPECT_EQ(names(db.bookmarks()), std::vector<QString>({ QStringLiteral("Müller €Ÿ") }));
    ASSERT_EQ(db.lastOpenedProjects().size(), 1u);
    EXPECT_EQ(db.lastOpenedProjects()[0]->fileName, QStringLiteral("C:\\Übersicht"));
}

TEST_F(UserDatabaseTest, MissingTablesAreCreatedAndExistingOnesKeepTheirRows)
{
    const std::string bookmarks
        = "CREATE TABLE Bookmarks (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, Name TEXT, "
          "Target INTEGER, EyeX REAL, EyeY REAL, EyeZ REAL, PoiX REAL, PoiY REAL, PoiZ REAL);";
    const std::string search = "CREATE TABLE SearchResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, "
                               "Name TEXT, Typ INTEGER, ItemID INTEGER, HouseNr INTEGER, CoordX REAL, CoordY REAL)";
    const std::string last
        = "CREATE TABLE LastOpenedProject (ID INTEGER PRIMARY KEY AUTOINCREMENT, Produkt TEXT, FileName TEXT)";
    const std::string configuration
        = "CREATE TABLE Configuration (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, type INTEGER, Value NUMERIC)";
    const struct {
        std::string what;
        std::vector<std::string> statements;
        // The names expected in Configuration afterwards: VERSION where opening had to create the
        // table, only the existing OWN row where the table was already there.
        std::vector<std::string> configurationRows;
    } cases[] = {
        { "a new file", {}, { "VERSION" } },
        { "only Configuration missing",
            { bookmarks, search, last, "INSERT INTO Bookmarks (Produkt,Name) VALUES ('P','alt')" }, { "VERSION" } },
        { "all four present",
            { bookmarks, search, last, configuration, "INSERT INTO Configuration (Name,type,Value) VALUES ('OWN',1,5)",
                "INSERT INTO Bookmarks (Produkt,Name) VALUES ('P','alt')" },
            { "OWN" } },
    };
    for (const auto& c : cases) {
        std::filesystem::remove(databaseFile());
        if (!c.statements.empty())
            execute(c.statements);
        {
            // Constructing the object is enough to create the tables; the scope ends before column
            // opens the file.
            UserDatabase db;
            ASSERT_TRUE(db.isOpen()) << c.what;
        }
        // SQLite adds sqlite_sequence by itself for AUTOINCREMENT, so it is left out; the sorting
        // gives a fixed order to compare.
        std::vector<std::string> tables = column("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                                                 "'sqlite_sequence' ORDER BY name");
        EXPECT_EQ(
            tables, std::vector<std::string>({ "Bookmarks", "Configuration", "LastOpenedProject", "SearchResults" }))
            << c.what;
        EXPECT_EQ(column("SELECT Name FROM Configuration"), c.configurationRows) << c.what;
        // Picks the cases that inserted a bookmark: they have four and six statements, the new
        // file has none.
        if (c.statements.size() > 3) {
            EXPECT_EQ(column("SELECT Name FROM Bookmarks"), std::vector<std::string>({ "alt" })) << c.what;
        }
    }
    // Looks at the file the loop left behind, so the case with the OWN row has to stay last in the
    // table.
    EXPECT_EQ(column("SELECT Value FROM Configuration WHERE Name = 'OWN'"), std::vector<std::string>({ "5" }));
}

TEST_F(UserDatabaseTest, AFileThatCannotBeOpenedLeavesTheListsEmpty)
{
    // The maker folder is taken by a file: neither folder nor database can be made.
    writeText(tmp.file("appdata") + "/Kartello", "not a folder");
    UserDatabase db;
    EXPECT_FALSE(db.isOpen());
    BookmarkRecord bookmark(1, P3D(1, 2, 3), P3D(0, 0, 0), "x");
    db.addBookmark(bookmark);
    // After a failed add the id is 0 for a bookmark but -1 for the other two records, so "stored"
    // can only be tested as greater than 0.
    EXPECT_EQ(bookmark.id, 0);
    SearchHistoryEntry result;
    db.addSearchHistoryEntry(result);
    EXPECT_EQ(result.id, -1);
    LastOpenedProjectRecord project;
    db.addLastOpenedProject(project);
    EXPECT_EQ(project.id, -1);
    db.deleteBookmark(bookmark);
    EXPECT_TRUE(db.bookmarks().empty());
    EXPECT_TRUE(db.searchHistory().empty());
    EXPECT_TRUE(db.lastOpenedProjects().empty());
}

} // namespace
