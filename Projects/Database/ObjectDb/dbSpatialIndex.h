#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class dbStatement;
struct sqlite3;

// The spatial index of a rectangle field: a table of the database file that keeps each record's
// rectangle (columns id, minX, maxX, minY, maxY), and a copy of it in memory (a Boost.Geometry
// R-tree), which answers the searches. The copy is made by the first search after the database was
// opened, or when the index is created (a stage creates an index to search by it); from then on
// every change of the file's table goes to the copy too. Rectangles are stored with their corners
// sorted. Errors of SQLite raise dbException.
//
// The table is a plain one, its rows in the order of the ids; files written before hold an R-tree
// table of SQLite (rtree_i32, the same columns) instead, which is read and kept up to date the same
// way. Only a condition that cannot be answered from the copy searches the file, which an R-tree
// table answers by itself (fileRTree) and a plain one by the table's own corner columns.
// 500999 rectangles (the routing edges' at 10^6 road elements) filled an R-tree table in 5.1 s, a plain
// one in 0.2 s; bench/region_compile at 10^6, routing stage: 42.1 -> 36.3 s CPU.
//
// bench/routing_edge_search, 10^6 entries, a 200 m square holding 5.6 of them, on 8 shared cores
// under a load of about 10: a search in SQLite's R-tree took 8.3 us, in the copy 0.9 us. Making the
// copy reads the file's table and packs it: 0.3 to 0.5 s for 10^6 entries, 6 to 10 s for 10^7.
// The copy takes about 26 bytes an entry, about 40 when it grew by single inserts.
class dbSpatialIndex {
public:
    // The index table name of the open connection db, an R-tree table of SQLite when fileRTree.
    // Errors of SQLite raise dbException.
    dbSpatialIndex(sqlite3* db, const std::string& name, bool fileRTree);
    ~dbSpatialIndex();
    dbSpatialIndex(const dbSpatialIndex&) = delete;
    dbSpatialIndex& operator=(const dbSpatialIndex&) = delete;

    const std::string& name() const { return m_name; }
    // Whether the file holds the index as an R-tree table of SQLite, which SQL can search.
    bool fileRTree() const { return m_fileRTree; }

    // Makes the index's table, empty, as a plain one.
    static void createTable(sqlite3* db, const std::string& name);
    // Writes the rectangles of a table's records to the index's empty table and makes the copy in
    // memory from the same rows: records is a SELECT of the id and the corners minX, minY, maxX,
    // maxY as the record holds them, of each record, in the order of the ids.
    void fill(const std::string& records);
    // Whether the schema object name of db is an R-tree table.
    static bool isRTreeTable(sqlite3* db, const std::string& name);

    // Keeps the index with the records of its table.
    void insert(oid_t oid, const dbRectangle& rect);
    // Changes the record's rectangle; nothing is written when it is the one stored.
    void update(oid_t oid, const dbRectangle& rect);
    void remove(oid_t oid);
    void removeAll();

    // Makes the copy in memory now, unless it is there.
    void load();
    bool isLoaded() const;
    // Appends the ids of the records whose rectangle overlaps rect (corners sorted, the edges count)
    // to ids, in ascending order.
    void search(const dbRectangle& rect, std::vector<oid_t>& ids);
    // A record found by a search, with its rectangle (corners sorted).
    struct Hit {
        oid_t oid;
        dbRectangle rect;
    };
    // The same with the rectangles, in no particular order (a caller that orders them otherwise
    // saves the sort).
    void search(const dbRectangle& rect, std::vector<Hit>& hits);

private:
    class Tree;

    // Appends what found takes of the entries that overlap rect.
    template<class Found> void query(const dbRectangle& rect, std::vector<Found>& found);
    // The rectangle that the file's R-tree holds for oid; false when it holds none.
    bool stored(oid_t oid, dbRectangle& rect);
    void writeInsert(oid_t oid, const dbRectangle& rect);
    void writeRemove(oid_t oid);

    sqlite3* m_db;
    std::string m_name;
    bool m_fileRTree;
    std::unique_ptr<dbStatement> m_insert;
    std::unique_ptr<dbStatement> m_remove;
    std::unique_ptr<dbStatement> m_lookup;
    std::unique_ptr<Tree> m_tree; // the copy in memory, null until made
};
