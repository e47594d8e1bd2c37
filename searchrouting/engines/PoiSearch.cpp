/*
 * Runs the POI search in stages, the rows of one SQL statement supplying the ids of the next: a
 * typed postal code or place name becomes area ids, these narrow the POI statement, and the areas
 * then give each POI its place name and postal code. Two row lists keyed by area id carry the data
 * between the stages, while the result's entries and areaIds grow and shrink together by index.
 * cancelled() is asked after each reading stage, and an aborted result goes back as it stands.
 * Filtering by box, naming and dropping doubles follow in memory, in that order.
 */
#include "searchrouting/engines/PoiSearch.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "mapdata/tiles/TreeId.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/QueryParsers.h"
#include "searchrouting/engines/SearchStatements.h"

#include <QList>

#include <set>
#include <string>
#include <vector>

// Each item is trimmed and read as a decimal number, so " 5, x,7" passes the ids 5 and 7 to
// idList(). An empty item fails the conversion and is skipped too.
std::string integerList(const QByteArray& list)
{
    std::vector<std::int32_t> ids;
    for (const QByteArray& item : list.split(',')) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    return idList(ids);
}

std::unique_ptr<searchv5::PoiSearchResult> doSearchPOI(SQLConnection* connection, const SearchQuery& query,
    const CitySearchContext& context, const std::function<bool()>& cancelled)
{
    debugOutput("doSearchPOI:");
    if (!connection)
        return nullptr;
    auto result = std::make_unique<searchv5::PoiSearchResult>();
    PostalCodeAndName place;
    // This flag picks the direction of the search: true starts from the PLZ table, false from the
    // place name or, without one, from the POIs themselves.
    const bool postal = parsePostalCodeAndName(QString::fromLatin1(query.placeText), context.postalCodeLength, place);
    const QByteArray placeKey = nameIndexKey(place.name);
    std::string tiles;
    BBox2D geoBox;
    if (query.inArea) {
        tiles = tileIdList(query.area, context);
        geoBox = geographicBox(query.area);
    }
    // Both lists put the area id first because areas() below builds its id list from the first
    // member of either.
    std::vector<std::pair<std::int32_t, std::int32_t>> postalRows; // area id, postal code
    std::vector<std::pair<std::int32_t, QByteArray>> placeRows; // area id, name
    auto addPostal = [&](SQLDataSet& row) { postalRows.emplace_back(row.getInt(0), row.getInt(1)); };
    // Reads columns 1 and 2, so every AdminBndy statement here has to select AdminBndyID, AreaID,
    // Name in this order.
    auto addCity = [&](SQLDataSet& row) { placeRows.emplace_back(row.getInt(1), textField(row, 2, 80)); };
    auto areas = [](const auto& rows) {
        std::vector<std::int32_t> ids;
        for (const auto& r : rows)
            ids.push_back(r.first);
        return idList(ids);
    };
    // Holds the one placeholder of the place statements. The key is handed to readRows() only when
    // this text is part of the statement.
    const std::string placeByKey = " a.AdminBndyID IN (SELECT AdminBndyID FROM AdmBndyNameIndex WHERE Name = ?)";
    if (postal) {
        // With a postal code length of 5, a typed "80" reads the codes 80000 to 80999, both ends
        // included.
        readRows(connection,
            "SELECT AREA_ID, PLZ FROM PLZ WHERE PLZ BETWEEN " + std::to_string(place.lowest) + " AND "
                + std::to_string(place.highest),
            nullptr, cancelled, addPostal);
        // A cancelled read may leave the list incomplete, so no further statement is built from
        // it.
        if (cancelled()) {
            result->aborted = true;
            return result;
        }
        std::string sql
            = "SELECT a.AdminBndyID,a.AreaID,a.Name FROM AdminBndy a WHERE a.AreaID IN (" + areas(postalRows) + ")";
        if (!placeKey.isEmpty())
            sql += " AND" + placeByKey;
        readRows(connection, sql, placeKey.isEmpty() ? nullptr : &placeKey, cancelled, addCity);
    } else if (!placeKey.isEmpty()) {
        readRows(connection, "SELECT a.AdminBndyID,a.AreaID,a.Name FROM AdminBndy a WHERE " + placeByKey, &placeKey,
            cancelled, addCity);
    }
    if (cancelled()) {
        result->aborted = true;
        return result;
    }

    const QByteArray poiKey = nameIndexKey(QString::fromLatin1(query.poiText).trimmed());
    std::string sql
        = "SELECT p.FeatureID,p.Name,p.POISubType,p.X,p.Y,p.AREA_ID FROM FeaturePOI p WHERE p.POISubType IN ("
        + integerList(query.categories) + ") ";
    if (!poiKey.isEmpty())
        sql += " AND p.FeatureID IN (SELECT FeatureID FROM FeaturePOINameIndex WHERE Name = ?) ";
    // The condition depends on what was typed, not on what was found: a place without a match
    // still adds it, instead of widening the search to all areas.
    if (postal || !placeKey.isEmpty())
        sql += " AND p.AREA_ID IN (" + areas(placeRows) + ") ";
    if (query.inArea)
        sql += " AND p.TreeID IN (" + tiles + ") ";
    std::vector<std::int32_t> poiAreas;
    FeatureDesignManager* designs = FeatureDesignManager::instance();
    readRows(connection, sql, poiKey.isEmpty() ? nullptr : &poiKey, cancelled, [&](SQLDataSet& row) {
        searchv5::PoiSearchResultEntry entry;
        entry.id = row.getInt(0);
        entry.name = textField(row, 1, 255);
        entry.category = row.getInt(2);
        entry.categoryName = QByteArray::fromStdString(designs->subTypeName(entry.category).value_or("")).left(19);
        entry.longitude = row.getFloat(3);
        entry.latitude = row.getFloat(4);
        const std::int32_t area = row.getInt(5);
        // Only areas above 0 are looked up later, but areaIds below takes every value, since it
        // must stay parallel to entries.
        if (area > 0)
            poiAreas.push_back(area);
        result->entries.push_back(entry);
        result->areaIds.push_back(area);
    });
    if (cancelled()) {
        result->aborted = true;
        return result;
    }
    // For a postal query both lists are already filled. Otherwise the postal codes are still to be
    // read, and without a typed place the places too, from the areas of the POIs found; the places
    // come first because their areas select the codes.
    if (!postal) {
        if (placeKey.isEmpty())
            readRows(connection,
                "SELECT AdminBndyID,AreaID,Name FROM AdminBndy WHERE AreaID IN (" + idList(poiAreas) + ")", nullptr,
                cancelled, addCity);
        if (!cancelled())
            readRows(connection, "SELECT AREA_ID, PLZ FROM PLZ WHERE AREA_ID IN (" + areas(placeRows) + ")", nullptr,
                cancelled, addPostal);
        if (cancelled()) {
            result->aborted = true;
            return result;
        }
    }
    // The tile ids only preselect in the statement; the coordinates decide here. Walking backwards
    // keeps the indices still to be visited valid after an erase.
    if (query.inArea) {
        for (std::size_t i = result->entries.size(); i-- > 0;)
            if (!geoBox.contains(P2D(result->entries[i].longitude, result->entries[i].latitude))) {
                result->entries.erase(result->entries.begin() + static_cast<std::ptrdiff_t>(i));
                result->areaIds.erase(result->areaIds.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    // Each POI takes the name and the first postal code of its place.
    for (std::size_t i = 0; i < result->entries.size(); ++i) {
        searchv5::PoiSearchResultEntry& entry = result->entries[i];
        entry.placeName.clear();
        const std::int32_t area = result->areaIds[i];
        if (area <= 0)
            continue;
        for (const auto& p : placeRows)
            if (p.first == area) {
                entry.placeName = p.second;
                break;
            }
        // After a postal query the list holds only codes of the typed range, so the POI shows a
        // matching code even if its area has others.
        for (const auto& p : postalRows)
            if (p.first == area) {
                entry.postalCode = QByteArray::number(p.second);
                break;
            }
    }
    // Of a POI of sub-type 4 or 5 that also stands as one of sub-type 5 or 4444 with the same name and
    // postal code, only the latter is kept.
    for (std::size_t i = result->entries.size(); i-- > 0;) {
        const searchv5::PoiSearchResultEntry& entry = result->entries[i];
        if (entry.category != 4 && entry.category != 5)
            continue;
        // Needs the postal codes assigned above. Without k != i a POI of sub-type 5 would match
        // itself and vanish. Of two equal ones of sub-type 5 at 0 and 1, the later goes first and
        // the earlier then finds no partner, so one stays.
        for (std::size_t k = 0; k < result->entries.size(); ++k) {
            const searchv5::PoiSearchResultEntry& other = result->entries[k];
            if (k != i && (other.category == 5 || other.category == 4444) && other.postalCode == entry.postalCode
                && other.name == entry.name) {
                result->entries.erase(result->entries.begin() + static_cast<std::ptrdiff_t>(i));
                result->areaIds.erase(result->areaIds.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return result;
}
