#include "Projects/Database/ObjectDb/dbSpatialIndex.h"

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbStatement.h"

#include <sqlite3.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <iterator>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// An entry keeps the rectangle as stored. The tree sees each coordinate shifted by 2^31 into an
// unsigned one, which keeps the order: an extent (maximum minus minimum) then never overflows, even
// for a rectangle across most of the 32-bit plane, and the one sum the tree forms, the centre by
// which packing sorts, wraps without harm (it orders the entries; the boxes of the nodes are minima
// and maxima). Boxes of 64 bits would double the size of every node: Boost.Geometry allocates
// leaves as large as inner nodes.
struct Entry {
    int32_t minX, minY, maxX, maxY;
    oid_t oid;
};

using Point = bg::model::point<uint32_t, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;

uint32_t Shifted(int32_t value)
{
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

Box MakeBox(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
{
    return Box(Point(Shifted(minX), Shifted(minY)), Point(Shifted(maxX), Shifted(maxY)));
}

struct EntryBox {
    using result_type = Box;
    Box operator()(const Entry& e) const { return MakeBox(e.minX, e.minY, e.maxX, e.maxY); }
};

struct SameEntry {
    bool operator()(const Entry& a, const Entry& b) const
    {
        return a.oid == b.oid && a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
    }
};

Entry makeEntry(oid_t oid, const dbRectangle& rect)
{
    return Entry { rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::minY], rect.boundary[dbRectangle::maxX],
        rect.boundary[dbRectangle::maxY], oid };
}

// Appends what it takes of the entries it is given: their ids, or their ids and rectangles.
template<class Found> class Sink {
public:
    explicit Sink(std::vector<Found>& found)
        : m_found(&found)
    {
    }
    Sink& operator=(const Entry& entry)
    {
        push(entry);
        return *this;
    }
    Sink& operator*() { return *this; }
    Sink& operator++() { return *this; }
    Sink& operator++(int) { return *this; }

    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = void;
    using pointer = void;
    using reference = void;

private:
    void push(const Entry& entry);

    std::vector<Found>* m_found;
};

template<> void Sink<oid_t>::push(const Entry& entry)
{
    m_found->push_back(entry.oid);
}

template<> void Sink<dbSpatialIndex::Hit>::push(const Entry& entry)
{
    m_found->push_back(dbSpatialIndex::Hit { entry.oid, dbRectangle(entry.minX, entry.minY, entry.maxX, entry.maxY) });
}

} // namespace

// bench/routing_edge_search, 10^6 entries packed at once: quadratic nodes of 32 entries take 26 bytes
// an entry and 0.9 us a search of a 200 m square; of 16 entries, 29 bytes and the same time but
// twice as long to pack (0.5 s); linear nodes search a tree built by inserts eight times slower.
class dbSpatialIndex::Tree : public bgi::rtree<Entry, bgi::quadratic<32>, EntryBox, SameEntry> {
public:
    using rtree::rtree;
};

dbSpatialIndex::dbSpatialIndex(sqlite3* db, const std::string& name, bool fileRTree)
    : m_db(db)
    , m_name(name)
    , m_fileRTree(fileRTree)
    , m_insert(new dbStatement(db, "INSERT INTO " + dbQuoteIdentifier(name) + " VALUES(?1,?2,?3,?4,?5)"))
    , m_remove(new dbStatement(db, "DELETE FROM " + dbQuoteIdentifier(name) + " WHERE id=?1"))
    , m_lookup(new dbStatement(db, "SELECT minX, maxX, minY, maxY FROM " + dbQuoteIdentifier(name) + " WHERE id=?1"))
{
}

dbSpatialIndex::~dbSpatialIndex() = default;

void dbSpatialIndex::createTable(sqlite3* db, const std::string& name)
{
    // SQLite's R-tree inserts each entry by its own descent and split (10 us an entry): the file's
    // copy is a plain table, filled in the order of the ids, and the tree is packed in memory.
    dbExecute(db,
        "CREATE TABLE " + dbQuoteIdentifier(name)
            + "(id INTEGER PRIMARY KEY, minX INTEGER, maxX INTEGER, minY INTEGER, maxY INTEGER)");
}

void dbSpatialIndex::fill(const std::string& records)
{
    // One pass over the records feeds both copies. An INSERT ... SELECT with SQL's min() and max()
    // and then a read of the table it filled: the index of 50243 routing edges (10^5 road elements,
    // callgrind) took 50 M instructions more (dbTable::createIndex of the routing stage 896 -> 846 M).
    // Every record holds its four corners: the table writes them with every row.
    constexpr size_t rowsPerInsert = 256;
    std::string values;
    for (size_t i = 0; i < rowsPerInsert; ++i)
        values += i ? ",(?,?,?,?,?)" : "(?,?,?,?,?)";
    dbStatement many(m_db, "INSERT INTO " + dbQuoteIdentifier(m_name) + " VALUES" + values);
    std::vector<Entry> entries;
    size_t written = 0;
    dbStatement all(m_db, records);
    while (all.step()) {
        sqlite3_stmt* s = all.get();
        const sqlite3_int64 id = sqlite3_column_int64(s, 0);
        if (id <= 0 || id > 0xFFFFFFFFLL)
            throw dbException(dbDatabaseCorrupted, "object id out of range in table of index " + m_name, 0);
        const int32_t x0 = sqlite3_column_int(s, 1);
        const int32_t y0 = sqlite3_column_int(s, 2);
        const int32_t x1 = sqlite3_column_int(s, 3);
        const int32_t y1 = sqlite3_column_int(s, 4);
        entries.push_back(
            Entry { std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), static_cast<oid_t>(id) });
        if (entries.size() - written < rowsPerInsert)
            continue;
        sqlite3_stmt* insert = many.reused();
        dbResetOnExit reset(insert);
        int param = 1;
        for (; written < entries.size(); ++written) {
            const Entry& e = entries[written];
            sqlite3_bind_int64(insert, param++, e.oid);
            sqlite3_bind_int(insert, param++, e.minX);
            sqlite3_bind_int(insert, param++, e.maxX);
            sqlite3_bind_int(insert, param++, e.minY);
            sqlite3_bind_int(insert, param++, e.maxY);
        }
        many.step();
    }
    for (; written < entries.size(); ++written) {
        const Entry& e = entries[written];
        writeInsert(e.oid, dbRectangle(e.minX, e.minY, e.maxX, e.maxY));
    }
    m_tree.reset(new Tree(entries.begin(), entries.end()));
}

bool dbSpatialIndex::isRTreeTable(sqlite3* db, const std::string& name)
{
    dbStatement stmt(
        db, "SELECT 1 FROM sqlite_master WHERE name=?1 AND type='table' AND sql LIKE 'CREATE VIRTUAL TABLE%'");
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return stmt.step();
}

bool dbSpatialIndex::isLoaded() const
{
    return m_tree != nullptr;
}

void dbSpatialIndex::load()
{
    if (m_tree)
        return;
    std::vector<Entry> entries;
    dbStatement all(m_db, "SELECT id, minX, maxX, minY, maxY FROM " + dbQuoteIdentifier(m_name));
    while (all.step()) {
        sqlite3_stmt* s = all.get();
        const sqlite3_int64 id = sqlite3_column_int64(s, 0);
        if (id <= 0 || id > 0xFFFFFFFFLL)
            throw dbException(dbDatabaseCorrupted, "object id out of range in index " + m_name, 0);
        entries.push_back(Entry { sqlite3_column_int(s, 1), sqlite3_column_int(s, 3), sqlite3_column_int(s, 2),
            sqlite3_column_int(s, 4), static_cast<oid_t>(id) });
    }
    // Packing the entries at once builds a better tree than inserting them one by one, and faster.
    m_tree.reset(new Tree(entries.begin(), entries.end()));
}

template<class Found> void dbSpatialIndex::query(const dbRectangle& rect, std::vector<Found>& found)
{
    load();
    const Box box = MakeBox(rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::minY],
        rect.boundary[dbRectangle::maxX], rect.boundary[dbRectangle::maxY]);
    m_tree->query(bgi::intersects(box), Sink<Found>(found));
}

void dbSpatialIndex::search(const dbRectangle& rect, std::vector<oid_t>& ids)
{
    const size_t first = ids.size();
    query(rect, ids);
    std::sort(ids.begin() + static_cast<std::ptrdiff_t>(first), ids.end());
}

void dbSpatialIndex::search(const dbRectangle& rect, std::vector<Hit>& hits)
{
    query(rect, hits);
}

bool dbSpatialIndex::stored(oid_t oid, dbRectangle& rect)
{
    sqlite3_stmt* s = m_lookup->reused();
    dbResetOnExit reset(s);
    sqlite3_bind_int64(s, 1, oid);
    if (!m_lookup->step())
        return false;
    rect = dbRectangle(
        sqlite3_column_int(s, 0), sqlite3_column_int(s, 2), sqlite3_column_int(s, 1), sqlite3_column_int(s, 3));
    return true;
}

void dbSpatialIndex::writeInsert(oid_t oid, const dbRectangle& rect)
{
    sqlite3_stmt* s = m_insert->reused();
    dbResetOnExit reset(s);
    sqlite3_bind_int64(s, 1, oid);
    sqlite3_bind_int(s, 2, rect.boundary[dbRectangle::minX]);
    sqlite3_bind_int(s, 3, rect.boundary[dbRectangle::maxX]);
    sqlite3_bind_int(s, 4, rect.boundary[dbRectangle::minY]);
    sqlite3_bind_int(s, 5, rect.boundary[dbRectangle::maxY]);
    m_insert->step();
}

void dbSpatialIndex::writeRemove(oid_t oid)
{
    sqlite3_stmt* s = m_remove->reused();
    dbResetOnExit reset(s);
    sqlite3_bind_int64(s, 1, oid);
    m_remove->step();
}

void dbSpatialIndex::insert(oid_t oid, const dbRectangle& rect)
{
    writeInsert(oid, rect);
    if (m_tree)
        m_tree->insert(makeEntry(oid, rect));
}

void dbSpatialIndex::update(oid_t oid, const dbRectangle& rect)
{
    dbRectangle old;
    const bool had = stored(oid, old);
    if (had && old == rect)
        return;
    if (had) {
        writeRemove(oid);
        if (m_tree)
            m_tree->remove(makeEntry(oid, old));
    }
    insert(oid, rect);
}

void dbSpatialIndex::remove(oid_t oid)
{
    dbRectangle old;
    if (m_tree && stored(oid, old))
        m_tree->remove(makeEntry(oid, old));
    writeRemove(oid);
}

void dbSpatialIndex::removeAll()
{
    dbExecute(m_db, "DELETE FROM " + dbQuoteIdentifier(m_name));
    if (m_tree)
        m_tree->clear();
}
