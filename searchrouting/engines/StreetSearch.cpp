/*
 * Answers the two street searches from the search tables. Both parse the typed street into a name
 * key and a house number, let one StreetCollector gather names, places and segments through
 * readRows(), and have finish() turn the segments into rows. The order of the reads matters,
 * because the id lists in one statement come from the rows of those before it. After each read the
 * cancel function is asked again; an aborted answer carries the flag and no rows.
 */
#include "searchrouting/engines/StreetSearch.h"

#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "mapdata/tiles/TreeId.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/QueryParsers.h"
#include "searchrouting/engines/SearchStatements.h"
#include "searchrouting/engines/graph/PolylineOps.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// addSegment() reads these columns by position and doSearchStreet() takes the NameID from column
// 1, so a change of order must be made there too.
const char* const segmentColumns
    = "SELECT ID, NameID, LeftStartNumber, LeftEndNumber, RightStartNumber, RightEndNumber, "
      "LeftArea, RightArea, X, Y, LeftPostalCode, RightPostalCode, Flags, VecData ";
// The parameter takes the key from nameIndexKey(). One key can lead to several names, and the
// segments of all of them are searched.
const char* const nameByKey = "SELECT n.NameID, n.Name FROM StreetNames n WHERE "
                              "n.NameID IN (SELECT NameID FROM StreetNamesNameIndex WHERE Name = ?) ";

// One row of FeatureStreet. A start number of 0 keeps finish() from matching a house number on
// that side; x and y go into the answer as longitude and latitude, unlike the polyline.
struct Segment {
    std::int32_t id = 0, nameId = 0, leftStart = 0, leftEnd = 0, rightStart = 0, rightEnd = 0, leftArea = 0,
                 rightArea = 0;
    double x = 0, y = 0;
    std::int32_t leftPostalCode = 0, rightPostalCode = 0, flags = 0;
    std::vector<P2D> polyline; // map coordinates
};

// The names, places and segments a street search collects before it builds its rows.
class StreetCollector {
public:
    explicit StreetCollector(const std::function<bool()>& cancelled)
        : cancelled(cancelled)
    {
    }

    bool read(SQLConnection* connection, const std::string& sql, const QByteArray* name,
        const std::function<void(SQLDataSet&)>& row)
    {
        return readRows(connection, sql, name, cancelled, row);
    }
    // The names of the name key, or the one name chosen before (nameId >= 0).
    void readNames(SQLConnection* connection, std::int32_t nameId, const QByteArray& key)
    {
        auto name = [this](SQLDataSet& row) { addName(row); };
        if (nameId < 0)
            read(connection, nameByKey, &key, name);
        else
            read(connection, "SELECT NameID, Name FROM StreetNames WHERE NameID = " + std::to_string(nameId), nullptr,
                name);
    }
    void addName(SQLDataSet& row)
    {
        const std::int32_t id = row.getInt(0);
        // Names without a positive id or without a text are left out, so hasName() refuses
        // segments that carry such an id.
        if (id > 0 && row.getText(1))
            names.emplace_back(id, textField(row, 1, 256));
    }
    bool hasName(std::int32_t id) const
    {
        return std::any_of(names.begin(), names.end(), [id](const auto& n) { return n.first == id; });
    }
    // Column 0, the boundary's own id, is not kept, as segments refer to places by area id. An
    // area may come several times; finish() takes the first match.
    void addCity(SQLDataSet& row) { places.emplace_back(row.getInt(1), textField(row, 2, 80)); }
    void addSegment(SQLDataSet& row)
    {
        Segment s;
        s.id = row.getInt(0);
        // The join with the tile table gives a segment once for each matching tile: segment 41 in
        // tiles 5 and 6 comes twice, and the second row is dropped here before its shape is
        // decoded.
        if (!segmentIds.insert(s.id).second)
            return;
        s.nameId = row.getInt(1);
        s.leftStart = row.getInt(2);
        s.leftEnd = row.getInt(3);
        s.rightStart = row.getInt(4);
        s.rightEnd = row.getInt(5);
        s.leftArea = row.getInt(6);
        s.rightArea = row.getInt(7);
        s.x = row.getDouble(8);
        s.y = row.getDouble(9);
        s.leftPostalCode = row.getInt(10);
        s.rightPostalCode = row.getInt(11);
        s.flags = row.getInt(12);
        SimpleStreetShape shape;
        if (const void* blob = row.getBlob(13))
            shape.readBlob(blob, row.getBytes(13));
        s.polyline = shape.getPoints();
        segments.push_back(std::move(s));
    }
    std::string nameIdList() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& n : names)
            ids.push_back(n.first);
        return idList(ids);
    }
    std::string cityAreaIdList() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& p : places)
            ids.push_back(p.first);
        return idList(ids);
    }
    std::string segmentAreaIdList() const
    {
        // Both sides are asked for, since a street on a border can have a different area on each;
        // the set keeps a shared area from being listed twice.
        std::set<std::int32_t> ids;
        for (const Segment& s : segments) {
            ids.insert(s.leftArea);
            ids.insert(s.rightArea);
        }
        return idList(std::vector<std::int32_t>(ids.begin(), ids.end()));
    }
    // One row per segment; with a house number only the segments whose side holds it.
    void finish(std::int32_t n, searchv5::StreetSearchResult& result) const;

    std::function<bool()> cancelled;
    std::vector<std::pair<std::int32_t, QByteArray>> names; // name id, name
    std::vector<std::pair<std::int32_t, QByteArray>> places; // area id, name
    std::vector<Segment> segments;
    std::set<std::int32_t> segmentIds;
};

// The point at the length along the polyline (pieces shorter than 0.0001 passed over), moved 10 map
// units to the left or right of the piece's direction.
bool pointBeside(const std::vector<P2D>& line, double target, bool left, P2D& out)
{
    double walked = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double dx = line[i + 1].x - line[i].x, dy = line[i + 1].y - line[i].y;
        const double piece = std::hypot(dx, dy);
        if (piece < 0.0001)
            continue;
        // The last piece takes whatever is left, so a target rounded past the end still gives a
        // point; t is clamped to stay on the piece.
        if (walked + piece >= target || i + 2 == line.size()) {
            const double t = std::min(std::max((target - walked) / piece, 0.0), 1.0);
            const double side = left ? 10.0 : -10.0;
            // (-dy, dx) divided by the piece's length is the unit vector to its left. On a piece
            // from (0, 0) to (100, 0) with target 40, the left point is (40, 10) and the right one
            // (40, -10).
            out = P2D(line[i].x + dx * t - dy / piece * side, line[i].y + dy * t + dx / piece * side);
            return true;
        }
        walked += piece;
    }
    return false;
}

void StreetCollector::finish(std::int32_t n, searchv5::StreetSearchResult& result) const
{
    CoordManager* coords = CoordManager::instance();
    for (const Segment& s : segments) {
        bool left = true;
        std::int32_t low = 0, high = 0;
        if (n >= 0) {
            // The parity of the start number picks the side. With 1-19 on the left and 2-20 on the
            // right, 12 fails the left test and is looked up on the right. Without a house number
            // this is skipped and each segment gives a row.
            if (s.leftStart != 0 && std::abs(s.leftStart % 2) == n % 2)
                left = true;
            else if (s.rightStart != 0 && std::abs(s.rightStart % 2) == n % 2)
                left = false;
            else
                continue;
            const std::int32_t a = left ? s.leftStart : s.rightStart, b = left ? s.leftEnd : s.rightEnd;
            // Numbers can fall from start to end, so the range is sorted before the test.
            low = std::min(a, b);
            high = std::max(a, b);
            if (n < low || n > high)
                continue;
        }
        searchv5::StreetSearchEntry row;
        row.id = s.id;
        row.houseNumber = n;
        row.longitude = s.x;
        row.latitude = s.y;
        bool placed = false;
        if (n >= 0 && polylineLength(s.polyline) > 1) {
            // The added 1 and 2 keep the outermost numbers off the segment's ends. On a length of
            // 200 with the range 2-20, number 2 lands at 10, 12 at 110 and 20 at 190.
            const double target = polylineLength(s.polyline) * (n - low + 1) / (high - low + 2);
            P2D beside;
            if (pointBeside(s.polyline, target, left, beside)) {
                const P2D geo = coords->mapToGeo(beside);
                // A position with a 0 in either coordinate is not used; the row then keeps the
                // segment's own position and shows the number ranges.
                if (geo.x != 0 && geo.y != 0) {
                    row.longitude = geo.x;
                    row.latitude = geo.y;
                    row.houseNumbers = QByteArray::number(n);
                    placed = true;
                }
            }
        }
        for (const auto& p : places)
            if (p.first == s.leftArea) {
                row.placeName = p.second;
                break;
            }
        for (const auto& name : names)
            if (name.first == s.nameId) {
                row.streetName = name.second;
                break;
            }
        // Two numbered sides give "1-19/2-20", a right side alone "2-20". The cut at 19 bytes just
        // fits "1001-1999/1002-2000".
        if (!placed) {
            if (s.leftStart > 0 && s.leftEnd > 0)
                row.houseNumbers = QByteArray::number(s.leftStart) + '-' + QByteArray::number(s.leftEnd);
            if (s.rightStart > 0 && s.rightEnd > 0)
                row.houseNumbers += (row.houseNumbers.isEmpty() ? QByteArray() : QByteArray("/"))
                    + QByteArray::number(s.rightStart) + '-' + QByteArray::number(s.rightEnd);
            row.houseNumbers = row.houseNumbers.left(19);
        }
        // Equal codes are shown once, as 10115, different ones as 10115/10117.
        row.postalCode = s.leftPostalCode == s.rightPostalCode
            ? QByteArray::number(s.leftPostalCode)
            : QByteArray::number(s.leftPostalCode) + '/' + QByteArray::number(s.rightPostalCode);
        for (const P2D& p : s.polyline)
            row.shape.addPoint(p);
        result.entries.push_back(std::move(row));
    }
}

} // namespace

std::unique_ptr<searchv5::StreetSearchResult> doSearchStreet(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled)
{
    debugOutput("doSearchStreet:");
    if (!connection)
        return nullptr;
    auto result = std::make_unique<searchv5::StreetSearchResult>();
    const std::string tiles = query.inArea ? tileIdList(query.area, context) : std::string();
    StreetAndHouseNumber street;
    parseStreetAndHouseNumber(QString::fromLatin1(query.streetText), street);
    const QByteArray key = nameIndexKey(street.street);
    StreetCollector collect(cancelled);
    collect.readNames(connection, query.streetNameId, key);
    // A cancelled read simply stops, so the names may be incomplete; going on would give an answer
    // that looks whole.
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    std::string sql = std::string(segmentColumns) + "FROM FeatureStreet ";
    if (query.inArea)
        sql += "JOIN FeatureStreet_TreeID tid ON tid.to_id = ID ";
    sql += " WHERE ";
    // Inside an area the tiles alone choose the rows and hasName() below filters the names;
    // otherwise the statement asks for the names itself. If no name was found, IN () is empty and
    // matches nothing.
    sql += query.inArea ? "tid.TreeID IN (" + tiles + ") " : "NameID IN (" + collect.nameIdList() + ") ";
    collect.read(connection, sql, nullptr, [&](SQLDataSet& row) {
        if (collect.hasName(row.getInt(1)))
            collect.addSegment(row);
    });
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    // Read last, because only the areas of the segments found are wanted.
    collect.read(connection,
        "SELECT AdminBndyID, AreaID, Name FROM AdminBndy WHERE AreaID IN (" + collect.segmentAreaIdList() + ")",
        nullptr, [&](SQLDataSet& row) { collect.addCity(row); });
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    collect.finish(street.houseNumber, *result);
    return result;
}

std::unique_ptr<searchv5::StreetSearchResult> doSearchStreetInCity(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled)
{
    debugOutput("doSearchStreetInCity:");
    if (!connection)
        return nullptr;
    auto result = std::make_unique<searchv5::StreetSearchResult>();
    const std::string tiles = query.inArea ? tileIdList(query.area, context) : std::string();
    PostalCodeAndName place;
    const bool postal = parsePostalCodeAndName(QString::fromLatin1(query.placeText), context.postalCodeLength, place);
    StreetAndHouseNumber street;
    parseStreetAndHouseNumber(QString::fromLatin1(query.streetText), street);
    const QByteArray streetKey = nameIndexKey(street.street);
    const QByteArray placeKey = nameIndexKey(place.name);
    StreetCollector collect(cancelled);
    collect.readNames(connection, query.streetNameId, streetKey);
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    auto city = [&](SQLDataSet& row) { collect.addCity(row); };
    const std::string placeByKey = "a.AdminBndyID IN (SELECT AdminBndyID FROM AdmBndyNameIndex WHERE Name = ?) ";
    const std::string range = std::to_string(place.lowest) + " AND " + std::to_string(place.highest);
    // A chosen area wins over the typed place name, but a postal code in the text still limits the
    // segments in half() below.
    if (query.placeAreaId >= 0) {
        collect.read(connection,
            "SELECT AdminBndyID, AreaID, Name FROM AdminBndy WHERE AreaID = " + std::to_string(query.placeAreaId),
            nullptr, city);
    } else if (postal) {
        std::string sql
            = "SELECT a.AdminBndyID, a.AreaID, a.Name FROM AdminBndy a JOIN PLZ p ON a.AreaID = p.AREA_ID WHERE ";
        // The name condition brings the statement's only parameter, so the key is handed to read()
        // only when this was added.
        if (!placeKey.isEmpty())
            sql += " " + placeByKey + "AND ";
        sql += "p.PLZ BETWEEN " + range;
        collect.read(connection, sql, placeKey.isEmpty() ? nullptr : &placeKey, city);
    } else {
        collect.read(
            connection, "SELECT a.AdminBndyID, a.AreaID, a.Name FROM AdminBndy a WHERE " + placeByKey, &placeKey, city);
    }
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    // Each half looks at one side of the street, so that area and postal code are tested on the
    // same side: a segment whose left area matches while only its right code lies in the range is
    // not found.
    auto half = [&](const char* side) {
        std::string sql = std::string(segmentColumns) + "FROM FeatureStreet ";
        if (query.inArea)
            sql += "JOIN FeatureStreet_TreeID tid ON tid.to_id = ID ";
        sql += " WHERE NameID IN (" + collect.nameIdList() + ") AND " + side + "Area IN (" + collect.cityAreaIdList()
            + ") ";
        if (postal)
            sql += std::string(" AND ") + side + "PostalCode BETWEEN " + range + " ";
        if (query.inArea)
            sql += " AND tid.TreeID IN (" + tiles + ") ";
        return sql;
    };
    // A segment with the place on both sides is in both halves; UNION drops the equal row and
    // addSegment() any repeated id.
    collect.read(connection, half("Left") + "UNION " + half("Right"), nullptr,
        [&](SQLDataSet& row) { collect.addSegment(row); });
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    collect.finish(street.houseNumber, *result);
    return result;
}
