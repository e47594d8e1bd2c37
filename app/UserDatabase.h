#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class SQLiteConnection;
class SQLPreparedCommand;

// A named 2D position (target 1) or 3D camera view (target 2).
class BookmarkRecord {
public:
    BookmarkRecord() = default;
    BookmarkRecord(int32_t kind, const P3D& eyePoint, const P3D& pointOfInterest, const QString& text)
        : target(kind)
        , m_eye(eyePoint)
        , m_poi(pointOfInterest)
        , m_name(text)
    {
    }

    int32_t id = 0; // the row, 0 until stored
    int32_t target = 0;
    const P3D& eye() const { return m_eye; }
    const P3D& poi() const { return m_poi; }
    const QString& name() const { return m_name; }
    void setEye(const P3D& p) { m_eye = p; }
    void setPoi(const P3D& p) { m_poi = p; }
    void setName(const QString& n) { m_name = n; }

private:
    P3D m_eye = P3D(0, 0, 0);
    P3D m_poi = P3D(0, 0, 0);
    QString m_name;
};

// One item the search found, as the search history keeps it.
class SearchHistoryEntry {
public:
    int32_t id = -1; // the row, -1 until stored
    QString name;
    int32_t typ = 0;
    int32_t itemId = 0;
    int32_t houseNr = 0;
    const P2D& position() const { return m_position; }
    void setPosition(const P2D& p) { m_position = p; }

private:
    P2D m_position = P2D(0, 0);
};

// A project file the user opened.
class LastOpenedProjectRecord {
public:
    int32_t id = -1; // the row, -1 until stored
    QString fileName;
};

// The user's bookmarks, last search results and last opened projects, in the SQLite file
// "bookmark.dbc" of the maker folder. Every row carries the product code current when it was
// written; lists show the rows of the current product only. Texts are stored as UTF-8; rows of
// earlier versions, written in Windows-1252, read as such.
//
// The file is opened once, when the object is made; when it can't be opened or created the object
// stays closed, lists are empty and adding does nothing (no message). A failed insert leaves the
// record's id as it was, which tells the caller the row was not stored. GUI thread only.
class UserDatabase {
public:
    static UserDatabase* instance();
    // Opens (and creates) the file below makerDataPath(), creating the maker folder when needed.
    UserDatabase();
    ~UserDatabase();
    UserDatabase(const UserDatabase&) = delete;
    UserDatabase& operator=(const UserDatabase&) = delete;

    bool isOpen() const;
    QString fileName() const { return path; }
    // The product code of the following operations ("YQD" until set).
    void setProduct(const QString& productCode);
    QString product() const { return productCode; }

    // Insert the record; on success its id becomes the new row's.
    void addBookmark(BookmarkRecord& record);
    void addSearchHistoryEntry(SearchHistoryEntry& record);
    void addLastOpenedProject(LastOpenedProjectRecord& record);
    // Deletes the row of the record's id; nothing for an id of 0 or less.
    void deleteBookmark(const BookmarkRecord& record);

    // The rows of the current product: bookmarks in the order the file keeps them, search results
    // newest first, the four newest project files.
    std::vector<std::unique_ptr<BookmarkRecord>> bookmarks();
    std::vector<std::unique_ptr<SearchHistoryEntry>> searchHistory();
    std::vector<std::unique_ptr<LastOpenedProjectRecord>> lastOpenedProjects();

private:
    enum Statement {
        InsertBookmark,
        DeleteBookmark,
        RenameBookmark,
        ListBookmarks,
        InsertSearchResult,
        ListSearchResults,
        InsertLastOpenedProject,
        ListLastOpenedProjects,
        StatementCount
    };
    void createTables();
    SQLPreparedCommand* statement(Statement which) const;

    QString path;
    QString productCode = QStringLiteral("YQD");
    std::unique_ptr<SQLiteConnection> connection;
    // Finalised before the connection closes (declared after it).
    std::unique_ptr<SQLPreparedCommand> statements[StatementCount];
};
