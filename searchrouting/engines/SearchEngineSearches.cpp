// The place and POI search and the street search of the older search engine, with the steps they
// share: the tiles of the filter's region, the postal code in front of a typed name, and the name
// comparison. Typed names are bound to the statements' one parameter, never written into them.

#include "searchrouting/engines/SearchEngine.h"

#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/POICategoryTree.h"
#include "mapdata/search/PoiSearchResult.h"
#include "mapdata/search/StreetSearchResult.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/QueryParsers.h"
#include "searchrouting/engines/SearchStatements.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// A name typed for the older searches, split off a postal code in front of it.
struct OlderSearchText {
    // The typed name in Latin-1 without the postal code, or the whole typed text when no postal
    // code was split off.
    QByteArray name;
    bool hasPostalCode = false;
    // Both ends belong to the range, as they go into a BETWEEN; they mean something only while
    // hasPostalCode is true.
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};

// Text that does not parse as a postal code with a name is taken whole as the name and
// hasPostalCode stays false. Callers test the two parts separately, since one can be there without
// the other.
OlderSearchText splitOlderSearchText(const char* text, int postalCodeLength)
{
    OlderSearchText split;
    const QString typed = QString::fromLatin1(text);
    PostalCodeAndName parsed;
    if (!parsePostalCodeAndName(typed, postalCodeLength, parsed)) {
        split.name = typed.toLatin1();
        return split;
    }
    // A postal code with a leading zero is complete at five characters.
    if (parsed.digits.startsWith(QLatin1Char('0')) && postalCodeLength != 5)
        parsePostalCodeAndName(typed, 5, parsed);
    split.name = parsed.name.toLatin1();
    split.hasPostalCode = true;
    split.lowest = parsed.lowest;
    split.highest = parsed.highest;
    return split;
}

// The condition on a name column with its bound value: "=" where the database's name collation
// matches, else a prefix LIKE with the typed wildcards escaped.
std::string olderNameCondition(const char* column, bool collation, const QByteArray& name, QByteArray& bound)
{
    // With the collation the value is bound unchanged, because "=" knows no wildcards and an added
    // backslash would become part of the name.
    if (collation) {
        bound = name;
        return std::string(" ") + column + " = ? ";
    }
    // The buffer is emptied first because callers use the same one for several statements. A typed
    // "50%_a" is bound as "50\%\_a%": only the last percent sign acts as a wildcard, so the name
    // has to begin with the literal text "50%_a".
    bound.clear();
    for (char c : name) {
        if (c == '%' || c == '_' || c == '\\')
            bound += '\\';
        bound += c;
    }
    bound += '%';
    return std::string(" ") + column + " like ? ESCAPE '\\' ";
}

// The feature tiles of the filter's region ("%i" joined by ","); only regions 2 and 3 need them.
std::string olderRegionTiles(const SearchFilter* filter)
{
    // Written as a negated "<=" so that a box whose x values are not numbers is turned away as
    // well as one with min.x above max.x; both give an empty list.
    if (!filter || (filter->regionMode() != 2 && filter->regionMode() != 3)
        || !(filter->box.min.x <= filter->box.max.x))
        return std::string();
    FeatureManager* features = FeatureManager::instance();
    CoordManager* coords = CoordManager::instance();
    P2D low, high;
    coords->geoToMap(filter->box.min, low);
    coords->geoToMap(filter->box.max, high);
    // The box grows around both converted corners instead of taking them as its min and max, so it
    // does not depend on the conversion keeping their order.
    BBox2D mapBox;
    mapBox.extend(low);
    mapBox.extend(high);
    const CitySearchContext context { features->getDataBox(), features->getDefLevel(),
        features->getPostalCodeLength() };
    return tileIdList(mapBox, context);
}

// Looks at the mode alone, not at the box. A filter of mode 2 or 3 with an unusable box therefore
// still counts as restricted, and its tile condition gets an empty list instead of being left out.
bool olderRegionRestricted(const SearchFilter* filter)
{
    return filter && (filter->regionMode() == 2 || filter->regionMode() == 3);
}

// Appends a condition to an AND-joined list.
void andJoin(std::string& conditions, const std::string& condition)
{
    // "AND" is added without spaces, so each condition has to bring its own at both ends: " a.Name
    // = ? " and " p.PLZ BETWEEN 1 AND 2 " join to " a.Name = ? AND p.PLZ BETWEEN 1 AND 2 ".
    conditions += (conditions.empty() ? "" : "AND") + condition;
}

// Types 1 to 5 map to entries 0 to 4, so type 3 gives "Kreis"; any other type gives an empty text,
// never null. The labels are source texts for the translation, so changing one here breaks the
// match with its translation.
const char* placeTypeLabel(int type)
{
    static const char* const labels[] = { "Land", "Bundesland", "Kreis", "Gemeinde", "Ortsteil" };
    return type >= 1 && type <= 5 ? labels[type - 1] : "";
}

} // namespace

// The node holds the result as an untyped pointer, and its type field tells which class to destroy
// it as. The same object is passed again as places or streets, with the other one null.
void SearchEngine::registerRunning(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node, void* result,
    PoiSearchResult* places, StreetSearchResult* streets)
{
    node = std::make_unique<ResultNode>();
    node->requestId = request.id;
    node->type = request.type;
    node->result = result;
    // The id and both pointers change under one lock, so that a thread holding it never sees the
    // id of one search together with the result of another.
    std::lock_guard<std::mutex> guard(runningLock);
    runningId = request.id;
    runningPlaces = places;
    runningStreets = streets;
}

// Answers true only for a search that ran to its end. False with post untouched means there was no
// connection and no node was made; false with post set means the search stopped early, and the
// node still carries the partly filled result.
bool SearchEngine::runPlaceSearch(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node, bool& post)
{
    FeatureManager* features = FeatureManager::instance();
    SQLConnection* connection = features->getConnection();
    if (!connection)
        return false;
    const SearchFilter* filter = request.filter.get();
    const std::string tiles = olderRegionTiles(filter);
    const bool restricted = olderRegionRestricted(filter);
    const int kind = filter ? filter->resultKind : 0;

    auto* result = new PoiSearchResult();
    registerRunning(request, node, result, result, nullptr);
    post = true;
    QElapsedTimer clock;
    clock.start();
    // readRows gets this test to stop between rows, while the row handlers below call rowRead and
    // ignore its answer: there it serves to tell the row observer.
    const auto cancelled = [result] { return result->cancelled.load(); };
    const auto addPostalCode = [this, result](SQLDataSet& row) {
        result->addPostalCode(row.getInt(0), row.getInt(1));
        rowRead(result->cancelled);
    };
    // Shared by two statements below, which both have to select AdminBndyID, AreaID and Name in
    // this order, as the columns are read by position.
    const auto addArea = [this, result](SQLDataSet& row) {
        result->addArea(row.getInt(0), row.getInt(1), row.getText(2));
        rowRead(result->cancelled);
    };
    const bool collation = features->hasCollationSupport();
    const OlderSearchText text = splitOlderSearchText(request.placeText, features->getPostalCodeLength());
    // Filled by olderNameCondition for each statement that compares a name. With an empty name the
    // statement has no "?", and readRows is given null in its place.
    QByteArray bound;

    // Kind 0, also used without a filter, searches places and POIs; kind 1 searches places only
    // and kind 2 POIs only.
    if (kind == 0 || kind == 1) {
        std::string conditions;
        if (!text.name.isEmpty())
            andJoin(conditions, olderNameCondition("a.Name", collation, text.name, bound));
        if (text.hasPostalCode)
            andJoin(conditions,
                " p.PLZ BETWEEN " + std::to_string(text.lowest) + " AND " + std::to_string(text.highest) + " ");
        if (restricted)
            andJoin(conditions, " (p.TreeID IN (" + tiles + ")) ");
        // The join yields one row for each postal code of an area, so a place with three codes
        // becomes three entries. Without any condition the WHERE is left out and only rowLimit
        // bounds the rows.
        const std::string sql = "SELECT a.AdminBndyID,a.Name,a.Typ,p.PLZ,p.X,p.Y FROM AdminBndy a JOIN PLZ p ON "
                                "a.AreaID = p.AREA_ID AND a.AreaID > 0 "
            + (conditions.empty() ? "" : "WHERE " + conditions);
        const bool ran = readRows(
            connection, sql, text.name.isEmpty() ? nullptr : &bound, cancelled,
            [this, result](SQLDataSet& row) {
                auto* entry = new PoiSearchEntry();
                entry->id = row.getInt(0);
                entry->kind = 1;
                copySearchText(entry->name, row.getText(1));
                const char* label = placeTypeLabel(row.getInt(2));
                copySearchText(entry->typeLabel,
                    *label ? QCoreApplication::translate("DatabaseMediator", label).toLatin1().constData() : "");
                formatSearchText(entry->postalCodeText, sizeof entry->postalCodeText, "%i", row.getInt(3));
                // The postal code text is already set from the joined row, so a place carries -1
                // here where a POI carries its area id.
                entry->areaId = -1;
                entry->x = row.getFloat(4);
                entry->y = row.getFloat(5);
                entry->type = row.getInt(2);
                result->addEntry(entry);
                rowRead(result->cancelled);
            },
            rowLimit);
        // A failed or cancelled statement leaves before build, and finished stays false; the same
        // check follows each later statement, so none runs on a half-filled list.
        if (!ran || result->cancelled)
            return false;
    }

    const std::string categories = filter ? filter->categoryText().toStdString() : std::string();
    // Kind 2 without categories looks up no POIs, since its category condition would have an empty
    // list. Kind 0 takes POIs of every subtype and ignores the categories.
    const bool withPois = kind == 0 || (kind == 2 && !categories.empty());
    if (withPois) {
        // With a postal code the areas must be known before the POIs can be limited to them. The
        // steps build on each other: the code range gives area ids, these give the AdminBndy rows,
        // and areaIdList then goes into the POI condition.
        if (text.hasPostalCode) {
            bool ran = readRows(connection,
                "SELECT AREA_ID, PLZ FROM PLZ WHERE PLZ BETWEEN " + std::to_string(text.lowest) + " AND "
                    + std::to_string(text.highest),
                nullptr, cancelled, addPostalCode, rowLimit);
            if (!ran || result->cancelled)
                return false;
            ran = readRows(connection,
                "SELECT AdminBndyID,AreaID,Name FROM AdminBndy WHERE AreaID IN (" + result->postalCodeAreaIdList()
                    + ")",
                nullptr, cancelled, addArea, rowLimit);
            if (!ran || result->cancelled)
                return false;
        }
        std::string conditions;
        if (!text.name.isEmpty())
            andJoin(conditions, olderNameCondition("Name", collation, text.name, bound));
        if (kind == 2)
            andJoin(conditions, " p.POISubType IN (" + categories + ") ");
        if (restricted)
            andJoin(conditions, " (p.TreeID IN (" + tiles + ")) ");
        if (text.hasPostalCode)
            andJoin(conditions, " p.AREA_ID IN (" + result->areaIdList() + ") ");
        const std::string sql = "SELECT p.FeatureID,p.Name,p.POISubType,p.X,p.Y,p.AREA_ID FROM FeaturePOI p "
            + (conditions.empty() ? "" : "WHERE " + conditions);
        // The tree may be null; the entries then keep their category name as constructed.
        const POICategoryTree* categoryTree = FeatureManager::instance()->getPOICategories();
        const bool ran = readRows(
            connection, sql, text.name.isEmpty() ? nullptr : &bound, cancelled,
            [this, result, categoryTree](SQLDataSet& row) {
                auto* entry = new PoiSearchEntry();
                entry->id = row.getInt(0);
                entry->kind = 2;
                copySearchText(entry->name, row.getText(1));
                copySearchText(entry->typeLabel, "POI");
                entry->type = row.getInt(2);
                if (categoryTree)
                    copySearchText(entry->categoryName, categoryTree->nameOfSubType(entry->type).c_str());
                entry->x = row.getFloat(3);
                entry->y = row.getFloat(4);
                entry->areaId = row.getInt(5);
                result->addEntry(entry);
                rowRead(result->cancelled);
            },
            rowLimit);
        if (!ran || result->cancelled)
            return false;
        // Without a postal code the order is reversed: the POIs found tell which areas to read,
        // and those areas tell which postal codes. With one, both were already loaded above.
        if (!text.hasPostalCode) {
            bool found = readRows(connection,
                "SELECT AdminBndyID,AreaID,Name FROM AdminBndy WHERE AreaID IN (" + result->entryAreaIdList() + ")",
                nullptr, cancelled, addArea, rowLimit);
            if (!found || result->cancelled)
                return false;
            found = readRows(connection, "SELECT AREA_ID, PLZ FROM PLZ WHERE AREA_ID IN (" + result->areaIdList() + ")",
                nullptr, cancelled, addPostalCode, rowLimit);
            if (!found || result->cancelled)
                return false;
        }
    }
    // build comes after all lookups because it works on the collected entries, areas and postal
    // codes; finished is set last, once the result is complete.
    result->build(filter);
    result->durationMs = static_cast<std::int32_t>(clock.elapsed());
    result->finished = true;
    return true;
}

// Works in a chain in which each statement takes its id list from what the result has collected so
// far: street names, place areas, streets, then the areas and names of those streets, and at last
// their shapes. The order cannot be changed freely. The return value and post work as in
// runPlaceSearch.
bool SearchEngine::runStreetSearch(const SearchEngineRequest& request, std::unique_ptr<ResultNode>& node, bool& post)
{
    FeatureManager* features = FeatureManager::instance();
    SQLConnection* connection = features->getConnection();
    if (!connection)
        return false;
    const SearchFilter* filter = request.filter.get();
    const std::string tiles = olderRegionTiles(filter);
    const bool restricted = olderRegionRestricted(filter);

    auto* result = new StreetSearchResult();
    registerRunning(request, node, result, nullptr, result);
    post = true;
    QElapsedTimer clock;
    clock.start();
    const auto cancelled = [result] { return result->cancelled.load(); };
    const auto addName = [this, result](SQLDataSet& row) {
        result->addName(row.getInt(0), row.getText(1));
        rowRead(result->cancelled);
    };
    const auto addArea = [this, result](SQLDataSet& row) {
        result->addArea(row.getInt(0), row.getInt(1), row.getText(2));
        rowRead(result->cancelled);
    };
    const bool collation = features->hasCollationSupport();
    QByteArray bound;

    const QByteArray streetText(request.streetText);
    if (!streetText.isEmpty()) {
        // Upper case comes first so that "Str." and "str." are both found. Only the dot of the
        // first match is removed: "Hauptstr." becomes "HAUPTSTR", which as a prefix also covers
        // longer spellings.
        QByteArray street = QString::fromLatin1(streetText).toUpper().toLatin1();
        const int abbreviation = street.indexOf("STR.");
        if (abbreviation >= 0)
            street.remove(abbreviation + 3, 1);
        const std::string sql = "SELECT NameID,Name FROM StreetNames WHERE NameID > 1 AND"
            + olderNameCondition("Name", collation, street, bound);
        if (!readRows(connection, sql, &bound, cancelled, addName, rowLimit) || result->cancelled)
            return false;
        // A typed street that matches no name ends the search with an empty result; going on would
        // put an empty list into the NameID condition.
        if (result->nameIdList().empty())
            return false;
    }

    const OlderSearchText place = splitOlderSearchText(request.placeText, features->getPostalCodeLength());
    // A postal code typed alone reads no areas here; its range goes straight into the street
    // conditions below.
    if (!place.name.isEmpty()) {
        const std::string sql = "SELECT AdminBndyID, AreaID, Name FROM AdminBndy WHERE"
            + olderNameCondition("Name", collation, place.name, bound);
        if (!readRows(connection, sql, &bound, cancelled, addArea, rowLimit) || result->cancelled)
            return false;
    }

    // The row handler reads these columns by position, so the order here and the indexes there
    // have to change together. Both halves of a UNION use the same list, as they need equal
    // columns.
    const std::string columns = "SELECT ID, NameID, LeftStartNumber, LeftEndNumber, RightStartNumber, "
                                "RightEndNumber, LeftArea, RightArea, X, Y, LeftPostalCode, RightPostalCode, Flags ";
    const std::string t = restricted ? " AND (TreeID IN (" + tiles + ")) " : std::string();
    const std::string range = place.hasPostalCode
        ? " BETWEEN " + std::to_string(place.lowest) + " AND " + std::to_string(place.highest) + " "
        : std::string();
    // Each side of a street is tested against its own code. With lowest 80000 and highest 80999
    // the left half gets " AND LeftPostalCode BETWEEN 80000 AND 80999 ".
    const std::string pl = place.hasPostalCode ? " AND LeftPostalCode" + range : std::string();
    const std::string pr = place.hasPostalCode ? " AND RightPostalCode" + range : std::string();
    const bool names = !streetText.isEmpty();
    const std::string nameCondition = names ? "NameID IN (" + result->nameIdList() + ") " : "NameID > 1 ";
    // Copied now, while the result holds only the areas of the typed place; the areas of the
    // streets found are added later.
    const std::string areas = result->areaIdList();
    std::string sql;
    if (!areas.empty()) {
        // One half finds streets by their left side, the other by their right, so area and postal
        // code must both fit on the same side. UNION drops equal rows, so a street matching on
        // both sides comes once.
        sql = columns + "FROM FeatureStreet WHERE " + nameCondition + "AND LeftArea IN (" + areas + ") " + t + pl
            + "UNION " + columns + "FROM FeatureStreet WHERE " + nameCondition + "AND RightArea IN (" + areas + ") " + t
            + pr;
    } else {
        // Without areas only a postal code needs the two halves; with neither, one plain SELECT
        // does.
        const std::string single = columns + "FROM FeatureStreet WHERE " + nameCondition;
        sql = place.hasPostalCode ? single + t + pl + "UNION " + single + t + pr : single + t;
    }
    const bool ran = readRows(
        connection, sql, nullptr, cancelled,
        [this, result](SQLDataSet& row) {
            result->addStreet(row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), row.getInt(4), row.getInt(5),
                row.getInt(6), row.getInt(7), row.getInt(10), row.getInt(11), row.getInt(12), row.getDouble(8),
                row.getDouble(9));
            rowRead(result->cancelled);
        },
        rowLimit);
    if (!ran || result->cancelled)
        return false;

    // Adds the areas on the sides of the streets found, which the place lookup covers at best in
    // part.
    if (!readRows(connection,
            "SELECT AdminBndyID, AreaID, Name FROM AdminBndy WHERE AreaID IN (" + result->streetAreaIdList() + ");",
            nullptr, cancelled, addArea, rowLimit)
        || result->cancelled)
        return false;
    if (!readRows(connection,
            "SELECT NameID, Name FROM StreetNames WHERE NameID IN (" + result->streetNameIdList() + ")", nullptr,
            cancelled, addName, rowLimit)
        || result->cancelled)
        return false;

    const QByteArray houseText(request.houseNumberText);
    if (!houseText.isEmpty()) {
        // The shapes are read only when a house number was typed, and only for the streets already
        // found.
        const bool read = readRows(
            connection, "SELECT ID, VecData FROM FeatureStreet WHERE ID IN (" + result->streetIdList() + ")", nullptr,
            cancelled,
            [this, result](SQLDataSet& row) {
                auto* shape = new StreetShape();
                // A street without a blob still gets a shape, left as constructed.
                if (const void* blob = row.getBlob(1))
                    shape->readBlob(blob, row.getBytes(1));
                result->setStreetShape(row.getInt(0), shape);
                rowRead(result->cancelled);
            },
            rowLimit);
        if (!read || result->cancelled)
            return false;
    }
    // -1 tells build that no house number was typed.
    result->build(houseText.isEmpty() ? -1 : houseText.toInt(), filter);
    result->durationMs = static_cast<std::int32_t>(clock.elapsed());
    result->finished = true;
    debugOutput("Suche nach Straßen dauerte: %i ms für %i gefundene Datensätze", result->durationMs, result->count());
    return true;
}
