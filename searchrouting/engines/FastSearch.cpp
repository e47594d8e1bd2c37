/*
 * Runs three short searches, for places, for street names, and for a place with an optional street
 * and house number. Each main statement is read through openRows up to the row limit, while helper
 * lookups go through readRows into local containers and are joined to the main rows in memory. A
 * typed postal code is resolved to area ids before the place statement; otherwise codes are read
 * afterwards for the places found. The first two searches return null when cancelled, and the
 * third takes no cancel callback.
 */
#include "searchrouting/engines/FastSearch.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/QueryParsers.h"
#include "searchrouting/engines/SearchStatements.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The main statements are read up to this limit (51 rows).
constexpr int rowLimit = 50;

// Contains one placeholder, so a statement that includes it must be opened with a key.
const char* const placeByKey = "a.AdminBndyID IN (SELECT AdminBndyID FROM AdmBndyNameIndex WHERE Name = ?) ";

// The postal code goes to the first entry of its area; the last area found is remembered (never the
// first entry's, which is always searched from the start).
void addPostalCode(FastCityResult& result, int& cacheAreaId, int& cacheIndex, std::int32_t areaId, std::int32_t code)
{
    // Index 0 doubles as "nothing remembered". If area 7 sits at index 3, its first code scans up
    // to there and stores (7, 3), and the codes that follow for area 7 go straight to the entry.
    // The index stays valid because no entries are added while codes are handed out.
    if (cacheIndex != 0 && cacheAreaId == areaId) {
        result.entries[cacheIndex].postalCodes.push_back(code);
        return;
    }
    // A code whose area is not among the entries is dropped, for example when the typed name or
    // the row limit kept its place out.
    for (std::size_t i = 0; i < result.entries.size(); ++i)
        if (result.entries[i].areaId == areaId) {
            result.entries[i].postalCodes.push_back(code);
            cacheAreaId = areaId;
            cacheIndex = static_cast<int>(i);
            return;
        }
}

// A postal code with its own position, which serves as the position of results that have no
// street.
struct PostalRow {
    std::int32_t areaId, code;
    double x, y;
};

} // namespace

std::unique_ptr<FastCityResult> doFastSearchCity(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled)
{
    debugOutput("doFastSearchCity:");
    if (!connection)
        return nullptr;
    PostalCodeAndName place;
    const bool postal = parsePostalCodeAndName(QString::fromLatin1(query.placeText), context.postalCodeLength, place);
    const QByteArray key = nameIndexKey(place.name);
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    std::set<std::int32_t> areas;
    // This lookup ignores cancelling; the callback is first asked in the place loop below. Pairs
    // keep each code, while the set reduces their areas to distinct ids for the place statement.
    if (postal)
        readRows(
            connection,
            "SELECT AREA_ID,PLZ FROM PLZ WHERE PLZ BETWEEN " + std::to_string(place.lowest) + " AND "
                + std::to_string(place.highest),
            nullptr, [] { return false; },
            [&](SQLDataSet& row) {
                pairs.emplace_back(row.getInt(0), row.getInt(1));
                areas.insert(row.getInt(0));
            });
    std::string sql = "SELECT a.AdminBndyID, a.Name, a.AreaID FROM AdminBndy a WHERE ";
    // Mirrors whether the statement below contains the placeholder. A postal code alone leaves it
    // out, so no key is passed; without a postal code it is there even when the key is empty, so
    // the empty key has to be bound.
    const bool byName = !postal || !key.isEmpty();
    if (postal) {
        sql += "a.AreaID IN (" + idList(std::vector<std::int32_t>(areas.begin(), areas.end())) + ") ";
        if (!key.isEmpty())
            sql += std::string(" AND ") + placeByKey;
        sql += " ORDER BY a.Name;";
    } else {
        sql += std::string(" ") + placeByKey + "ORDER BY a.Name";
    }
    std::unique_ptr<SQLPreparedCommand> command;
    std::unique_ptr<SQLDataSet> rows = openRows(connection, command, sql, byName ? &key : nullptr);
    if (!rows)
        return nullptr;
    auto result = std::make_unique<FastCityResult>();
    std::vector<std::int32_t> placeAreas;
    while (!rows->isEof() && !cancelled()) {
        FastCityEntry entry;
        entry.boundaryId = rows->getInt(0);
        // Unlike doSearchCity, names are read through textField with a limit of 256.
        entry.name = textField(*rows, 1, 256);
        entry.areaId = rows->getInt(2);
        placeAreas.push_back(entry.areaId);
        result->entries.push_back(std::move(entry));
        if (!rows->next(rowLimit))
            break;
    }
    // Gives up before the postal codes are attached, so no further statement runs for a cancelled
    // request.
    if (cancelled())
        return nullptr;
    // Index 0 makes the first call search from the start, whatever the area id.
    int cacheAreaId = -1, cacheIndex = 0;
    if (postal) {
        for (const auto& [area, code] : pairs)
            addPostalCode(*result, cacheAreaId, cacheIndex, area, code);
    } else {
        readRows(connection, "SELECT AREA_ID, PLZ FROM PLZ WHERE AREA_ID IN (" + idList(placeAreas) + ");", nullptr,
            cancelled,
            [&](SQLDataSet& row) { addPostalCode(*result, cacheAreaId, cacheIndex, row.getInt(0), row.getInt(1)); });
    }
    // The conditional builds a new unique_ptr from its operand, which cannot be copied, hence the
    // explicit move. A cancel during the code lookup discards the finished places too.
    return cancelled() ? nullptr : std::move(result);
}

std::unique_ptr<FastStreetResult> doFastSearchStreet(
    SQLConnection* connection, const SearchQuery& query, const std::function<bool()>& cancelled)
{
    if (!connection)
        return nullptr;
    std::vector<std::int32_t> nameIds;
    // A street segment has an area on each side, so both columns are searched. UNION removes
    // duplicates: a name found on many segments, or on both sides of one, comes back as a single
    // id.
    if (query.placeAreaId >= 0) {
        const std::string area = std::to_string(query.placeAreaId);
        readRows(
            connection,
            "SELECT NameID FROM FeatureStreet WHERE LeftArea = " + area
                + " UNION SELECT NameID FROM FeatureStreet "
                  "WHERE RightArea = "
                + area,
            nullptr, [] { return false; }, [&](SQLDataSet& row) { nameIds.push_back(row.getInt(0)); });
    }
    // The typed text as it stands, lower-cased: neither trimmed nor split into street and number.
    const QByteArray key = nameIndexKey(QString::fromLatin1(query.streetText));
    std::string sql = "SELECT n.NameID, n.Name FROM StreetNames n WHERE ";
    // Without a place chosen before, the list is empty and the name alone decides.
    if (!nameIds.empty())
        sql += "n.NameID IN (" + idList(nameIds) + ") AND ";
    sql += "n.NameID IN (SELECT NameID FROM StreetNamesNameIndex WHERE Name = ?) ORDER BY n.Name";
    std::unique_ptr<SQLPreparedCommand> command;
    // The placeholder is present in both forms of the statement, so the key is bound even when it
    // is empty.
    std::unique_ptr<SQLDataSet> rows = openRows(connection, command, sql, &key);
    if (!rows)
        return nullptr;
    auto result = std::make_unique<FastStreetResult>();
    while (!rows->isEof() && !cancelled()) {
        result->entries.push_back({ rows->getInt(0), textField(*rows, 1, 256) });
        if (!rows->next(rowLimit))
            break;
    }
    return cancelled() ? nullptr : std::move(result);
}

// Works in two stages: the statements fill places, postalRows and streets, then these lists are
// combined in memory by area id. Null is returned only for a missing connection; if the place
// statement does not open, the result is simply empty.
std::unique_ptr<FastCityAndStreetResult> doFastSearchCityAndStreet(
    SQLConnection* connection, const SearchQuery& query, const CitySearchContext& context)
{
    debugOutput("doFastSearchCityAndStreet:");
    if (!connection)
        return nullptr;
    PostalCodeAndName place;
    StreetAndHouseNumber street;
    const QString text = QString::fromLatin1(query.placeText);
    const bool hasStreet = parseAddressQuery(text, context.postalCodeLength, place, street);
    const bool postal = place.isPostal;
    const QByteArray placeKey = nameIndexKey(place.name);
    const auto never = [] { return false; };

    std::vector<PostalRow> postalRows;
    std::set<std::int32_t> areas;
    // Shared by both PLZ lookups, so each must select area, code, X and Y in this order.
    auto keepPostal = [&](SQLDataSet& row) {
        postalRows.push_back({ row.getInt(0), row.getInt(1), row.getDouble(2), row.getDouble(3) });
    };
    if (postal)
        readRows(connection,
            "SELECT AREA_ID,PLZ,X,Y FROM PLZ WHERE PLZ BETWEEN " + std::to_string(place.lowest) + " AND "
                + std::to_string(place.highest),
            nullptr, never, [&](SQLDataSet& row) {
                keepPostal(row);
                areas.insert(row.getInt(0));
            });
    // With neither a postal code nor a place name there is no WHERE, and the first places in name
    // order are taken up to the row limit.
    std::string sql = "SELECT a.AdminBndyID, a.Name, a.AreaID, a.X, a.Y FROM AdminBndy a ";
    if (postal) {
        sql += "WHERE a.AreaID IN (" + idList(std::vector<std::int32_t>(areas.begin(), areas.end())) + ") ";
        if (!placeKey.isEmpty())
            sql += std::string(" AND ") + placeByKey;
        sql += " ORDER BY a.Name;";
    } else {
        if (!placeKey.isEmpty())
            sql += std::string(" WHERE ") + placeByKey;
        sql += " ORDER BY a.Name";
    }
    std::vector<std::pair<std::int32_t, QByteArray>> places; // area id, name
    std::vector<std::int32_t> placeAreas;
    struct StreetRow {
        QByteArray name;
        std::int32_t leftArea, rightArea, leftStart, leftEnd, rightStart, rightEnd;
        double x, y;
    };
    std::vector<StreetRow> streets;
    std::unique_ptr<SQLPreparedCommand> command;
    if (std::unique_ptr<SQLDataSet> rows
        = openRows(connection, command, sql, placeKey.isEmpty() ? nullptr : &placeKey)) {
        while (!rows->isEof()) {
            // The row limit on places also bounds the streets, which are looked up only in the
            // areas collected here.
            places.emplace_back(rows->getInt(2), textField(*rows, 1, 256));
            placeAreas.push_back(rows->getInt(2));
            if (!rows->next(rowLimit))
                break;
        }
        // The place rows are released before command is passed to openRows again for the street
        // statement.
        rows.reset();
        // With a typed postal code postalRows is already filled; reading again would add the
        // places' other codes and repeat those already there.
        if (!postal)
            readRows(connection, "SELECT AREA_ID, PLZ,X,Y FROM PLZ WHERE AREA_ID IN (" + idList(placeAreas) + ");",
                nullptr, never, keepPostal);
        if (hasStreet) {
            const std::string list = idList(placeAreas);
            // First collects the segments that touch one of the areas on either side, then reads
            // the names and number ranges of just those segments.
            std::vector<std::int32_t> segments;
            readRows(connection,
                "SELECT ID FROM FeatureStreet WHERE LeftArea IN (" + list
                    + ")  UNION SELECT ID FROM FeatureStreet "
                      "WHERE RightArea IN ("
                    + list + ") ",
                nullptr, never, [&](SQLDataSet& row) { segments.push_back(row.getInt(0)); });
            const QByteArray streetKey = nameIndexKey(street.street);
            std::unique_ptr<SQLDataSet> found = openRows(connection, command,
                "SELECT n.Name, s.LeftArea, s.RightArea,s.LeftStartNumber,s.LeftEndNumber,s.RightStartNumber,"
                "s.RightEndNumber,s.Flags,s.X,s.Y FROM StreetNames n JOIN FeatureStreet s ON n.NameID = s.NameID "
                "WHERE s.ID IN ("
                    + idList(segments)
                    + ") AND n.NameID IN (SELECT NameID FROM StreetNamesNameIndex WHERE Name = ?) "
                      "ORDER BY n.Name;",
                &streetKey);
            while (found && !found->isEof()) {
                // Column 7, Flags, is selected but not stored, so X and Y are columns 8 and 9.
                streets.push_back({ textField(*found, 0, 256), found->getInt(1), found->getInt(2), found->getInt(3),
                    found->getInt(4), found->getInt(5), found->getInt(6), found->getDouble(8), found->getDouble(9) });
                if (!found->next(rowLimit))
                    break;
            }
        }
    }

    auto result = std::make_unique<FastCityAndStreetResult>();
    // Numbers count up from 1 in the order in which entries are appended.
    std::int32_t running = 1;
    auto append = [&](const PostalRow& code, const QByteArray& placeName, const StreetRow* s, std::int32_t number) {
        FastCityAndStreetEntry entry;
        entry.number = running++;
        entry.postalCode = code.code;
        entry.name = placeName;
        entry.hasSecondLine = s != nullptr;
        entry.secondLine = s ? s->name : QByteArray();
        entry.houseNumber = s ? number : -1;
        // A street result takes the position stored with its segment, whichever house number was
        // asked for; a place result takes that of its postal code.
        entry.longitude = s ? s->x : code.x;
        entry.latitude = s ? s->y : code.y;
        result->entries.push_back(std::move(entry));
    };
    // -1 means no house number, and the tests below use n >= 0 to tell the cases apart.
    const std::int32_t n = street.hasHouseNumber ? street.houseNumber : -1;
    if (hasStreet) {
        for (const StreetRow& s : streets) {
            std::int32_t sideArea = -1;
            if (n >= 0) {
                // The parity of a side's start number decides which side the house is on, and a
                // start of 0 counts as no numbers there. For number 12 with left 1-19 and right
                // 2-20, left is odd and does not fit, right does, and 12 lies within 2-20, so the
                // right side's area is used. The left side is tried first.
                const bool even = n % 2 == 0;
                auto fits = [even](std::int32_t start) { return start != 0 && (start % 2 == 0) == even; };
                std::int32_t a = 0, b = 0;
                if (fits(s.leftStart)) {
                    a = s.leftStart, b = s.leftEnd, sideArea = s.leftArea;
                } else if (fits(s.rightStart)) {
                    a = s.rightStart, b = s.rightEnd, sideArea = s.rightArea;
                } else {
                    continue;
                }
                // min and max are needed because a range may run downwards, such as 20 to 2. Both
                // ends belong to it.
                if (n < std::min(a, b) || n > std::max(a, b))
                    continue;
            }
            for (const auto& [area, name] : places) {
                // With a house number only the area on its side counts. Without one, a segment
                // between areas 7 and 8 matches the places of both.
                if (n >= 0 ? area != sideArea : (area != s.leftArea && area != s.rightArea))
                    continue;
                // Appends one entry per postal code of the area, so a segment in an area with
                // codes 10115 and 10117 appears twice.
                for (const PostalRow& code : postalRows)
                    if (code.areaId == area)
                        append(code, name, &s, n);
            }
        }
    } else {
        // Without a street, each place is paired with the codes of its area; a place that has none
        // gives no entry.
        for (const auto& [area, name] : places)
            for (const PostalRow& code : postalRows)
                if (code.areaId == area)
                    append(code, name, nullptr, -1);
    }
    return result;
}
