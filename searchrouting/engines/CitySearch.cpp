/*
 * Finds places by postal code, by name or by both, and gives each postal code of a place its own
 * entry. A place chosen earlier is answered by one joined statement. Otherwise a typed postal code
 * is first resolved to area ids, which narrow the place statement, and the codes are attached
 * afterwards; without a typed code they are looked up for the areas found. A cancelled search
 * still hands back what it has read, marked as aborted.
 */
#include "searchrouting/engines/CitySearch.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/tiles/TreeId.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/QueryParsers.h"
#include "searchrouting/engines/SearchStatements.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

} // namespace

// Lower-cases while the text is still Unicode, then narrows it to one byte per character: "Köln"
// becomes "köln" with ö as a single byte.
QByteArray nameIndexKey(const QString& typed)
{
    return typed.toLower().toLatin1();
}

// A negative postalCode marks an entry that has none yet. For area 7 with codes 10115 and 10117,
// the first fills the entry and the second appends a copy at the end, so copies stand after the
// name-ordered places. A code whose area has no entry is dropped.
void addPostalCode(CitySearchResult& result, std::int32_t areaId, std::int32_t postalCode)
{
    for (CitySearchEntry& entry : result.entries) {
        if (entry.id != areaId)
            continue;
        if (entry.postalCode < 0) {
            entry.postalCode = postalCode;
        } else {
            // The copy is made before push_back, which may move the entries and leave the
            // reference and the loop's iterators invalid; the return right after keeps them from
            // being used again.
            CitySearchEntry copy = entry;
            copy.postalCode = postalCode;
            result.entries.push_back(copy);
        }
        return;
    }
}

std::unique_ptr<CitySearchResult> doSearchCity(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled)
{
    const auto began = Clock::now();
    debugOutput("doSearchCity:");
    auto returning = [&] { debugOutput("  Returning: %.3lf s", seconds(began)); };
    if (!connection) {
        returning();
        return nullptr;
    }
    auto result = std::make_unique<CitySearchResult>();
    std::string tiles;
    BBox2D geoBox;
    // The visible area is used in two forms: a tile list for the PLZ table's TreeID in the
    // statements, and a geographic box for testing the coordinates of place rows.
    if (query.inArea) {
        tiles = tileIdList(query.area, context);
        geoBox = geographicBox(query.area);
    }
    PostalCodeAndName place;
    const bool postal = parsePostalCodeAndName(QString::fromLatin1(query.placeText), context.postalCodeLength, place);
    const QByteArray name = nameIndexKey(place.name);
    // BETWEEN includes both ends. The text is used only in the branches where a postal code was
    // typed.
    const std::string range = std::to_string(place.lowest) + " AND " + std::to_string(place.highest);
    std::unique_ptr<SQLPreparedCommand> command;

    // The inner join gives one row per postal code, with the place's name and position repeated,
    // so addPostalCode is not needed here. A place without a PLZ row yields no entry.
    if (query.placeAreaId >= 0) {
        std::string sql
            = "SELECT a.AreaID, a.Name, p.PLZ, a.X, a.Y FROM AdminBndy a JOIN PLZ p ON p.AREA_ID = a.AreaID "
              "WHERE a.AreaID = "
            + std::to_string(query.placeAreaId);
        if (postal)
            sql += " AND p.PLZ BETWEEN " + range;
        if (query.inArea)
            sql += " AND p.TreeID IN (" + tiles + ") ";
        std::unique_ptr<SQLDataSet> rows = openRows(connection, command, sql, nullptr);
        if (!rows) {
            returning();
            return nullptr;
        }
        while (!rows->isEof() && !cancelled()) {
            const char* text = rows->getText(1);
            // A null name becomes an empty one.
            result->entries.push_back({ rows->getInt(0), QByteArray(text ? text : ""), rows->getInt(2),
                rows->getDouble(3), rows->getDouble(4) });
            rows->next(0);
        }
        if (cancelled()) {
            returning();
            result->aborted = true;
        }
        return result;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    std::vector<std::int32_t> areas;
    if (postal) {
        std::string sql = "SELECT AREA_ID,PLZ FROM PLZ WHERE PLZ BETWEEN " + range;
        if (query.inArea)
            sql += " AND TreeID IN (" + tiles + ") ";
        auto created = Clock::now();
        std::unique_ptr<SQLDataSet> rows = openRows(connection, command, sql, nullptr);
        debugOutput("  Creating DS: (%s)  %.3lf s", sql.c_str(), seconds(created));
        // An area can have several codes in the range: pairs (7, 10115) and (7, 10117) put 7 into
        // the place statement's list just once, while both pairs are kept for attaching later.
        std::set<std::int32_t> distinct;
        created = Clock::now();
        // A PLZ statement that fails to open does not end the search here; it leaves areas and
        // pairs empty.
        while (rows && !rows->isEof() && !cancelled()) {
            pairs.emplace_back(rows->getInt(0), rows->getInt(1));
            distinct.insert(rows->getInt(0));
            rows->next(0);
        }
        if (rows)
            debugOutput("    Fetching Data: %.3lf s", seconds(created));
        areas.assign(distinct.begin(), distinct.end());
        if (cancelled()) {
            returning();
            result->aborted = true;
            return result;
        }
    }

    // The typed place name is bound, never written into the statement.
    std::string sql = "SELECT a.AdminBndyID, a.Name, a.AreaID, a.X, a.Y FROM AdminBndy a ";
    // Holds the statement's one placeholder, so the name is bound exactly when this condition is
    // added. With neither code nor name typed there is no WHERE, and the statement selects all
    // places.
    const char* nameCondition = "a.AdminBndyID IN (SELECT AdminBndyID FROM AdmBndyNameIndex WHERE Name = ?) ";
    if (postal) {
        sql += "WHERE a.AreaID IN (" + idList(areas) + ") ";
        if (!name.isEmpty())
            sql += std::string(" AND ") + nameCondition;
        sql += " ORDER BY a.Name;";
    } else {
        if (!name.isEmpty())
            sql += std::string(" WHERE ") + nameCondition;
        sql += " ORDER BY a.Name";
    }
    auto created = Clock::now();
    std::unique_ptr<SQLDataSet> rows = openRows(connection, command, sql, name.isEmpty() ? nullptr : &name);
    debugOutput("  Creating DS: (SELECT a.AdminBndyID, a.Name, a.AreaID FROM AdminBndy)  %.3lf s", seconds(created));
    if (!rows) {
        returning();
        return nullptr;
    }
    std::vector<std::int32_t> placeAreas;
    created = Clock::now();
    while (!rows->isEof() && !cancelled()) {
        const char* text = rows->getText(1);
        // -1 tells addPostalCode that the entry is still free to take a code.
        const CitySearchEntry entry { rows->getInt(2), QByteArray(text ? text : ""), -1, rows->getDouble(3),
            rows->getDouble(4) };
        // The area is noted before the box test. Codes later read for a place outside the box find
        // no entry and are dropped.
        placeAreas.push_back(entry.id);
        if (!query.inArea || geoBox.contains(P2D(entry.longitude, entry.latitude)))
            result->entries.push_back(entry);
        if (!rows->next(100000))
            break;
    }
    debugOutput("    Fetching Data: %.3lf s", seconds(created));
    if (cancelled()) {
        returning();
        result->aborted = true;
        return result;
    }

    // With a typed code only the pairs within its range are attached, not the place's other codes.
    // A place that gets no code keeps -1.
    if (postal) {
        for (const auto& [area, code] : pairs)
            addPostalCode(*result, area, code);
    } else {
        created = Clock::now();
        rows = openRows(connection, command,
            "SELECT AREA_ID, PLZ FROM PLZ WHERE AREA_ID IN (" + idList(placeAreas) + ");", nullptr);
        debugOutput("  Creating DS: (SELECT AREA_ID, PLZ FROM PLZ WHERE AREA_ID IN ())  %.3lf s", seconds(created));
        created = Clock::now();
        while (rows && !rows->isEof() && !cancelled()) {
            addPostalCode(*result, rows->getInt(0), rows->getInt(1));
            rows->next(0);
        }
        if (rows)
            debugOutput("    Fetching Data: %.3lf s", seconds(created));
    }
    // Asked once more because the code loop may have stopped early, leaving some entries without
    // their codes.
    result->aborted = cancelled();
    returning();
    return result;
}
