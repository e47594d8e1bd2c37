/*
 * Works on the tree of administrative areas, where a record refers to its parent and lists its
 * children. Upward walks follow m_parent to find the country, an order-8 ancestor or an inherited
 * language; downward walks recurse through m_childs to gather areas, smallest units or streets.
 * Many cursors are narrowed with setFields to what the walk reads, so code that needs a further
 * field must add it there. A loaded record does not know its own reference, which is why some
 * methods take it as self.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

DB_DESCRIBE(DbAdministrativeName, DB_FIELD(m_name), DB_FIELD(m_nameId))
DB_DESCRIBE(DbAdministrative, DB_FIELD(m_order8), DB_FIELD(m_alternativeAdministrative),
    DB_FIELD(m_administrativeCluster), DB_FIELD(m_country), DB_FIELD(m_names), DB_FIELD(m_parent), DB_FIELD(m_childs),
    DB_FIELD(m_smallestUnits), DB_FIELD(m_rect), DB_FIELD(m_adornment), DB_FIELD(m_population), DB_FIELD(m_cityCenter),
    DB_FIELD(m_cityCenterValid), DB_FIELD(m_cityCenterNameIsMatching), DB_FIELD(m_originOfAdministrative),
    DB_FIELD(m_isAnonymouse), DB_FIELD(m_isCapitalOfCountry), DB_FIELD(m_mergedAdministratives), DB_FIELD(m_timeZone),
    DB_FIELD(m_preferredLanguage), DB_KEY(m_officialCodeHierarchy, dbIndexed))
DB_REGISTER_TABLE(DbAdministrative)

namespace {

const char* const kDbAdministrativeSourceFile = "DbAdministrative";

using AreaList = dbArray<dbReference<DbAdministrative>>;

// Which children a descendant walk takes, and whether it goes on below those it takes.
enum class Descent { Order8, Alternative, Plain, All };

// Goes depth first and appends to out without clearing it; the starting area is not added. Take a
// plain child B, an order-8 area C below B and a plain area D below C: Order8 gives C, Plain gives
// B, and All gives B, C, D.
void CollectDescendants(const DbAdministrative& area, Descent descent, AreaList& out)
{
    // The walk reads the kind and the children of each area, not its other lists.
    dbCursor<DbAdministrative> children;
    children.setFields("m_order8,m_alternativeAdministrative,m_childs");
    for (const dbReference<DbAdministrative>& childRef : area.m_childs) {
        // A copy: the walk below reads further areas through cursors of its own levels.
        const DbAdministrative child = *children.at(childRef);
        switch (descent) {
        case Descent::Order8:
            // A match ends the branch, so an order-8 area below another one is not collected.
            if (child.IsOrder8())
                out.append(childRef);
            else
                CollectDescendants(child, descent, out);
            break;
        case Descent::Alternative:
            if (child.IsAlternativeAdministrative())
                out.append(childRef);
            else
                CollectDescendants(child, descent, out);
            break;
        case Descent::Plain:
            // A child of another kind is cut off with everything below it, plain areas included.
            if (!child.IsOrder8() && !child.IsAlternativeAdministrative()) {
                out.append(childRef);
                CollectDescendants(child, descent, out);
            }
            break;
        case Descent::All:
            out.append(childRef);
            CollectDescendants(child, descent, out);
            break;
        }
    }
}

// The parent of a loaded area; a missing one is reported and gives null.
dbReference<DbAdministrative> ParentOf(const DbAdministrative& area)
{
    // Only reports; callers still have to handle the null reference returned below.
    WK_ASSERT(!area.m_parent.isNull());
    return area.m_parent;
}

} // namespace

// Reads the number after the last semicolon, or from the start when there is none: "7;31;-12"
// gives -12. Reading stops at the first character that is no digit, and a part without leading
// digits gives 0.
int32_t DbAdministrative::GetOfficialCode() const
{
    const std::u16string hierarchy = DbTextOf(m_officialCodeHierarchy);
    const size_t separator = hierarchy.rfind(u';');
    size_t i = separator == std::u16string::npos ? 0 : separator + 1;
    // As the C library reads a wide text as an integer.
    while (i < hierarchy.size() && (hierarchy[i] == u' ' || (hierarchy[i] >= u'\t' && hierarchy[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < hierarchy.size() && (hierarchy[i] == u'+' || hierarchy[i] == u'-'))
        negative = hierarchy[i++] == u'-';
    int64_t value = 0;
    for (; i < hierarchy.size() && hierarchy[i] >= u'0' && hierarchy[i] <= u'9'; ++i) {
        value = value * 10 + (hierarchy[i] - u'0');
        // The cap keeps a long row of digits from overflowing 64 bits. It lies one above the
        // largest int32_t so that a negated value can still reach -2147483648; a positive one is
        // lowered to 2147483647 at the end.
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    if (negative)
        value = -value;
    return static_cast<int32_t>(value > 2147483647LL ? 2147483647LL : value);
}

bool DbAdministrative::HasNegativeOfficialCode() const
{
    return GetOfficialCode() < 0 && !IsAlternativeAdministrative();
}

// Looks at the direct parent only, not at higher ancestors. Countries leave before ParentOf, so a
// country without a parent is not reported.
bool DbAdministrative::HasOrder8Parent() const
{
    if (IsCountry() || IsOrder8())
        return false;
    const dbReference<DbAdministrative> parent = ParentOf(*this);
    if (parent.isNull())
        return false;
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_order8");
    return areas.at(parent)->IsOrder8();
}

// Compares the name with the parent's only if the parent has a city name of its own by the same
// rule, which recurses upwards. In a chain of three areas with valid centres and the same name,
// the top one gives true, the middle one false and the lowest true again.
bool DbAdministrative::HasOwnCityName() const
{
    if (!m_cityCenterValid || m_isAnonymouse)
        return false;
    if (m_parent.isNull())
        return true;
    dbCursor<DbAdministrative> areas;
    // Read without setFields because the recursive call and FirstNameText need the parent's flags,
    // names and own parent.
    const DbAdministrative parent = *areas.at(m_parent);
    if (!parent.HasOwnCityName())
        return true;
    std::u16string mine;
    std::u16string theirs;
    // An area without names on either side counts as different.
    if (!FirstNameText(*this, mine) || !FirstNameText(parent, theirs))
        return true;
    return mine != theirs;
}

// A child already in the list is reported but still appended. The child's own m_parent is not set
// here.
void DbAdministrative::AddChild(dbReference<DbAdministrative> child)
{
    if (dbArrayIndexOf(m_childs, child) >= 0)
        AssertionFailed(kDbAdministrativeSourceFile, 67);
    m_childs.append(child);
}

// The search starts with the area itself, so a country returns itself. A chain that ends before a
// country is reported by ParentOf and gives null. The given reference is read without a null
// check.
dbReference<DbAdministrative> DbAdministrative::GetCountryLevel(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_country,m_parent");
    for (;;) {
        const DbAdministrative* record = areas.at(area);
        if (record->IsCountry())
            return area;
        area = ParentOf(*record);
        if (area.isNull())
            return area;
    }
}

// Climbs until the parent is a country and returns the area just below it: for a town in a
// district in a state in a country, that is the state. Null means the chain ended without a
// country.
dbReference<DbAdministrative> DbAdministrative::GetAreaBelowCountry(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_country,m_parent");
    if (areas.at(area)->IsCountry())
        AssertionFailed(kDbAdministrativeSourceFile, 431);
    for (;;) {
        const dbReference<DbAdministrative> parent = ParentOf(*areas.at(area));
        if (parent.isNull())
            return parent;
        if (areas.at(parent)->IsCountry())
            return area;
        area = parent;
    }
}

// The search begins at the parent, so the area itself is never tested as a result. The three
// checks on the start only report; the walk goes on after them.
dbReference<DbAdministrative> DbAdministrative::GetOrder8Ancestor(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_order8,m_alternativeAdministrative,m_parent");
    const DbAdministrative* start = areas.at(area);
    if (start->IsAlternativeAdministrative())
        AssertionFailed(kDbAdministrativeSourceFile, 448);
    if (start->IsOrder8())
        AssertionFailed(kDbAdministrativeSourceFile, 449);
    if (start->m_parent.isNull())
        AssertionFailed(kDbAdministrativeSourceFile, 450);
    dbReference<DbAdministrative> parent = start->m_parent;
    for (;;) {
        // With no order-8 ancestor the starting area comes back, not null, so a caller cannot
        // detect the failure by a null test.
        if (parent.isNull()) {
            AssertionFailed(kDbAdministrativeSourceFile, 457);
            return area;
        }
        const DbAdministrative* record = areas.at(parent);
        if (record->IsOrder8())
            return parent;
        parent = record->m_parent;
    }
}

// Climbs to the country first, so it accepts an area of any level below one; 0 means that no
// country was found.
uint8_t DbAdministrative::GetCountryCodeId(dbReference<DbAdministrative> area)
{
    const dbReference<DbAdministrative> country = GetCountryLevel(area);
    if (country.isNull())
        return 0;
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_country");
    dbCursor<DbCountry> countries;
    return countries.at(areas.at(country)->m_country)->m_countryCode;
}

// Unlike GetCountryCodeId this does not climb: the area must itself be a country, otherwise the
// call is reported and gives null.
dbReference<DbCountryCode> DbAdministrative::GetCountryCodeRecord(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_country");
    const DbAdministrative* record = areas.at(area);
    if (!record->IsCountry()) {
        AssertionFailed(kDbAdministrativeSourceFile, 468);
        return dbReference<DbCountryCode>();
    }
    dbCursor<DbCountry> countries;
    const uint8_t countryCode = countries.at(record->m_country)->m_countryCode;
    dbCursor<DbCountryCode> codes;
    const int selected = codes.selectByKey("m_id", countryCode);
    // No match and several matches are both reported; no match gives null, several give the record
    // the cursor stands on.
    if (selected != 1)
        AssertionFailed(kDbAdministrativeSourceFile, 473);
    return selected == 0 ? dbReference<DbCountryCode>() : codes.currentId();
}

// The nearest language on the way up wins, the area's own first. The parent is read directly, not
// through ParentOf, because reaching the top without a language is a normal end here and gives 0.
uint8_t DbAdministrative::GetPreferredLanguage(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_preferredLanguage,m_parent");
    while (!area.isNull()) {
        const DbAdministrative* record = areas.at(area);
        if (record->m_preferredLanguage != 0)
            return record->m_preferredLanguage;
        area = record->m_parent;
    }
    return 0;
}

DbCoord DbAdministrative::GetCenter(dbReference<DbAdministrative> area)
{
    DbCoord centre;
    if (area.isNull()) {
        AssertionFailed(kDbAdministrativeSourceFile, 485);
        return centre;
    }
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_rect");
    const dbRectangle& rect = areas.at(area)->m_rect;
    // Added in 64 bits because two large coordinates overflow 32: 1800000000 + 1700000000 is above
    // 2147483647. The division rounds towards zero, so limits of -3 and 0 give -1.
    centre.m_x = static_cast<int32_t>(
        (static_cast<int64_t>(rect.boundary[dbRectangle::minX]) + rect.boundary[dbRectangle::maxX]) / 2);
    centre.m_y = static_cast<int32_t>(
        (static_cast<int64_t>(rect.boundary[dbRectangle::minY]) + rect.boundary[dbRectangle::maxY]) / 2);
    return centre;
}

// The position is the area's index in its cluster's list; a negative one means the cluster does
// not list it.
void DbAdministrative::GetClusterPosition(dbReference<DbAdministrative> area, uint32_t& clusterId, int32_t& position)
{
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_administrativeCluster");
    dbCursor<DbAdministrativeCluster> clusters;
    const DbAdministrativeCluster* cluster = clusters.at(areas.at(area)->m_administrativeCluster);
    clusterId = cluster->m_clusterId;
    position = dbArrayIndexOf(cluster->m_administratives, area);
}

// Gives the topmost order-8 area of each branch. Like the other collecting methods it appends, so
// entries already in the list stay.
void DbAdministrative::CollectOrder8Descendants(dbArray<dbReference<DbAdministrative>>& areas) const
{
    CollectDescendants(*this, Descent::Order8, areas);
}

void DbAdministrative::CollectAlternativeDescendants(dbArray<dbReference<DbAdministrative>>& areas) const
{
    CollectDescendants(*this, Descent::Alternative, areas);
}

void DbAdministrative::CollectPlainDescendants(dbArray<dbReference<DbAdministrative>>& areas) const
{
    CollectDescendants(*this, Descent::Plain, areas);
}

void DbAdministrative::CollectAllDescendants(dbArray<dbReference<DbAdministrative>>& areas) const
{
    CollectDescendants(*this, Descent::All, areas);
}

// Appends the units of this area and of everything below it. The self reference must be that of
// this record, since it decides which units count.
void DbAdministrative::CollectSmallestUnits(
    dbReference<DbAdministrative> self, dbArray<dbReference<DbSmallestUnit>>& units) const
{
    dbCursor<DbSmallestUnit> unitRecords;
    unitRecords.setFields("m_administrative");
    for (const dbReference<DbSmallestUnit>& unit : m_smallestUnits) {
        // A unit listed here that names another area is skipped, so a unit listed by both parent
        // and child is taken only at the one it names.
        if (unitRecords.at(unit)->m_administrative == self)
            units.append(unit);
    }
    dbCursor<DbAdministrative> children;
    children.setFields("m_childs,m_smallestUnits");
    for (const dbReference<DbAdministrative>& childRef : m_childs) {
        const DbAdministrative child = *children.at(childRef);
        child.CollectSmallestUnits(childRef, units);
    }
}

// Unlike CollectSmallestUnits this takes every listed unit whichever area it names, and removes no
// duplicates: a street held by two units appears twice.
void DbAdministrative::CollectStreets(dbArray<dbReference<DbStreet>>& streets) const
{
    dbCursor<DbSmallestUnit> units;
    units.setFields("m_streets");
    for (const dbReference<DbSmallestUnit>& unit : m_smallestUnits) {
        for (const dbReference<DbStreet>& street : units.at(unit)->m_streets)
            streets.append(street);
    }
    dbCursor<DbAdministrative> children;
    children.setFields("m_childs,m_smallestUnits");
    for (const dbReference<DbAdministrative>& childRef : m_childs) {
        const DbAdministrative child = *children.at(childRef);
        child.CollectStreets(streets);
    }
}

// An area that is not order-8 has equal sizes: 5 plus its names, so names of 10 and 12 give 27. An
// order-8 area adds its units: with two units of 3 and 1 streets, ownSize is 27 + 3 x 2 + 4 = 37
// and totalSize 37 + 17 + 7 = 61, before the descendants' own sizes. With ownOnly set, units and
// descendants are left out of both.
void DbAdministrative::GetStorageSize(
    dbReference<DbAdministrative> area, uint32_t& ownSize, uint32_t& totalSize, bool ownOnly)
{
    dbCursor<DbAdministrative> areas;
    const DbAdministrative record = *areas.at(area);
    ownSize = 5;
    for (const DbAdministrativeName& name : record.m_names)
        ownSize += DbString::GetStorageSize(name.m_name);
    totalSize = ownSize;
    if (ownOnly || !record.IsOrder8())
        return;
    dbArray<dbReference<DbSmallestUnit>> units;
    record.CollectSmallestUnits(area, units);
    ownSize += 3 * static_cast<uint32_t>(units.length()) + 4;
    totalSize = ownSize;
    dbCursor<DbSmallestUnit> unitRecords;
    for (const dbReference<DbSmallestUnit>& unit : units)
        totalSize += 5 * static_cast<uint32_t>(unitRecords.at(unit)->m_streets.length()) + 2;
    AreaList descendants;
    record.CollectAllDescendants(descendants);
    for (const dbReference<DbAdministrative>& descendant : descendants) {
        uint32_t own = 0;
        uint32_t total = 0;
        GetStorageSize(descendant, own, total, false);
        // Holds for descendants that are not order-8, whose call returns before units are counted.
        // An order-8 descendant with units is reported, and only its own size is added.
        if (own != total)
            AssertionFailed(kDbAdministrativeSourceFile, 306);
        totalSize += own;
    }
}

// Orders by text, not by number: "1;10" comes before "1;9" because '1' is below '9'. The result is
// -1, 0 or 1.
int DbAdministrative::CompareByOfficialCode(
    const dbReference<DbAdministrative>* first, const dbReference<DbAdministrative>* second)
{
    dbCursor<DbAdministrative> areas;
    const std::u16string one = DbTextOf(areas.at(*first)->m_officialCodeHierarchy);
    const std::u16string two = DbTextOf(areas.at(*second)->m_officialCodeHierarchy);
    // char16_t compares as an unsigned 16-bit number, and a prefix sorts first.
    const int order = one.compare(two);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Scans the list in order and takes the first unit whose key has the same text; when none matches,
// unit keeps its old value.
bool DbAdministrative::FindSmallestUnit(const char16_t* key, dbReference<DbSmallestUnit>& unit) const
{
    const std::u16string wanted = DbTextOf(key);
    dbCursor<DbSmallestUnit> units;
    for (const dbReference<DbSmallestUnit>& candidate : m_smallestUnits) {
        if (DbTextOf(units.at(candidate)->m_key) == wanted) {
            unit = candidate;
            return true;
        }
    }
    return false;
}

// True means the unit already existed and false that it was created, so false is no failure. For
// an existing unit the zip is ignored and its record stays unchanged.
bool DbAdministrative::GetOrCreateSmallestUnit(
    dbReference<DbAdministrative> self, const char16_t* zip, const char16_t* key, dbReference<DbSmallestUnit>& unit)
{
    if (FindSmallestUnit(key, unit))
        return true;
    DbSmallestUnit created;
    created.m_zip = zip;
    created.m_key = key;
    created.m_administrative = self;
    unit = insert(created);
    // The new unit joins the list of this object in memory; the method does not write the area's
    // record back.
    m_smallestUnits.append(unit);
    return false;
}

// Uses one text as both zip and key, so units are told apart by their zip alone.
bool DbAdministrative::GetOrCreateSmallestUnit(
    dbReference<DbAdministrative> self, const char16_t* zipAndKey, dbReference<DbSmallestUnit>& unit)
{
    return GetOrCreateSmallestUnit(self, zipAndKey, zipAndKey, unit);
}
