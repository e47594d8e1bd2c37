/*
 * Gives export zone ids their names, compares zones, writes zone lists as query conditions and
 * finds the zone at a map point. The constructor names an id either from the fixed ranges 1600 to
 * 2000 or by a binary search in kZones. The other operations work on the id: the name takes part
 * only in a consistency check when two zones are compared. The point search stands apart from the
 * names; it queries the routing clusters and hands back a bare id, from which a caller can
 * construct a DbExportZone.
 */
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the zone table. The names are string literals, which live as long as the program, so
// a DbExportZone can keep the bare pointer. A name does not identify a zone: ids 1 and 101 are
// both "GermanySouth".
struct ZoneName {
    // Search key of the table. A new row must go in at its place in ascending order, or the binary
    // search can miss it and other rows. Gaps are allowed, for example between 48 and 50.
    uint32_t id;
    const char16_t* name;
};

// Sorted by id.
const ZoneName kZones[] = {
    { 1, u"GermanySouth" },
    { 2, u"GermanyNorth" },
    { 3, u"GermanyEast" },
    { 4, u"GermanyWest" },
    { 5, u"Austria" },
    { 6, u"SwitzerlandLiechtenstein" },
    { 7, u"Finland" },
    { 8, u"Sweden" },
    { 9, u"Norway" },
    { 10, u"Denmark" },
    { 11, u"Netherlands" },
    { 12, u"BelgiumLuxembourg" },
    { 13, u"FranceNorthEast" },
    { 14, u"FranceNorthWest" },
    { 15, u"FranceCenter" },
    { 16, u"FranceSouthWest" },
    { 17, u"FranceSouthEast" },
    { 18, u"ItalyNorth" },
    { 19, u"ItalyCenter" },
    { 20, u"ItalySouth" },
    { 21, u"SpainNorth" },
    { 22, u"SpainSouth" },
    { 23, u"Portugal" },
    { 24, u"GreatBritainSouth" },
    { 25, u"IrelandGreatBritainNorth" },
    { 26, u"Greece" },
    { 27, u"BalticStatesKaliningrad" },
    { 28, u"Poland" },
    { 29, u"CzechRepublic" },
    { 30, u"Slovakia" },
    { 31, u"Hungary" },
    { 32, u"Romania" },
    { 33, u"Bulgaria" },
    { 34, u"Slovenia" },
    { 35, u"Croatia" },
    { 36, u"Albania" },
    { 37, u"BosniaHerzegovina" },
    { 38, u"Macedonia" },
    { 39, u"SerbiaMontenegro" },
    { 40, u"RussiaWest" },
    { 41, u"Moldova" },
    { 42, u"Ukraine" },
    { 43, u"Belarus" },
    { 44, u"Turkey" },
    { 45, u"Iceland" },
    { 46, u"Kosovo" },
    { 47, u"Cyprus" },
    { 48, u"RussiaEast" },
    { 50, u"SouthWest" },
    { 51, u"MidWest" },
    { 52, u"NorthWest" },
    { 53, u"NorthDakotaSouthDakotaMinnesota" },
    { 54, u"NebraskaIowa" },
    { 55, u"KansasMissouri" },
    { 56, u"South" },
    { 57, u"Texas" },
    { 58, u"LakeMichigan" },
    { 59, u"Tennessee" },
    { 60, u"KentuckyOhio" },
    { 61, u"PennsylvaniaNewYork" },
    { 62, u"NorthEastNewYorkCity" },
    { 63, u"East" },
    { 64, u"SouthEast" },
    { 65, u"Florida" },
    { 66, u"PuertoRicoVirginIslands" },
    { 67, u"Hawaii" },
    { 68, u"Alaska" },
    { 69, u"Canada" },
    { 70, u"MexicoNorth" },
    { 71, u"MexicoSouth" },
    { 72, u"Bahamas" },
    { 73, u"CaymanIslands" },
    { 90, u"Australia" },
    { 91, u"NewZealand" },
    { 101, u"GermanySouth" },
    { 102, u"GermanyNorth" },
    { 103, u"GermanyEast" },
    { 104, u"GermanyWest" },
    { 105, u"Austria" },
    { 106, u"SwitzerlandLiechtenstein" },
    { 107, u"Finland" },
    { 108, u"Sweden" },
    { 109, u"Norway" },
    { 110, u"Denmark" },
    { 111, u"Netherlands" },
    { 112, u"BelgiumLuxembourg" },
    { 113, u"FranceNorthEast" },
    { 114, u"FranceNorthWest" },
    { 115, u"FranceCenter" },
    { 116, u"FranceSouthWest" },
    { 117, u"FranceSouthEast" },
    { 118, u"ItalyNorth" },
    { 119, u"ItalyCenter" },
    { 120, u"ItalySouth" },
    { 121, u"SpainNorth" },
    { 122, u"SpainSouth" },
    { 123, u"Portugal" },
    { 124, u"GreatBritainSouth" },
    { 125, u"IrelandGreatBritainNorth" },
    { 126, u"Greece" },
    { 127, u"BalticStatesKaliningrad" },
    { 128, u"Poland" },
    { 129, u"CzechRepublic" },
    { 130, u"Slovakia" },
    { 131, u"Hungary" },
    { 132, u"Romania" },
    { 133, u"Bulgaria" },
    { 134, u"Slovenia" },
    { 135, u"Croatia" },
    { 136, u"Albania" },
    { 137, u"BosniaHerzegovina" },
    { 138, u"Macedonia" },
    { 139, u"SerbiaMontenegro" },
    { 140, u"RussiaWest" },
    { 141, u"Turkey" },
    { 142, u"Moldova" },
    { 143, u"Ukraine" },
    { 144, u"GreatBritainOW" },
    { 145, u"GermanyOW" },
    { 146, u"SpainOW" },
    { 147, u"FranceOW" },
    { 148, u"ItalyOW" },
    { 149, u"Belarus" },
    { 150, u"RussiaEast" },
    { 151, u"RussiaOW" },
    { 152, u"Malta" },
    { 200, u"Turkey" },
    { 201, u"BeNeLux" },
    { 202, u"Germany" },
    { 301, u"LB_GermanySouth" },
    { 302, u"LB_GermanyEast" },
    { 303, u"LB_GermanyWest" },
    { 304, u"LB_GermanyNorth" },
    { 305, u"LB_Austria" },
    { 306, u"LB_ItalyNorth" },
    { 307, u"LB_Switzerland" },
    { 400, u"BrazilNorthWest" },
    { 401, u"BrazilNorthEast" },
    { 402, u"BrazilSouthEast" },
    { 403, u"BrazilSouth" },
    { 404, u"Argentina" },
    { 405, u"Chile" },
    { 406, u"Venezuela" },
    { 500, u"Singapore" },
    { 501, u"Thailand" },
    { 502, u"Malaysia" },
    { 503, u"Japan" },
    { 504, u"IndiaNorth" },
    { 505, u"Indonesia" },
    { 506, u"IndiaSouth" },
    { 507, u"IndiaEast" },
    { 508, u"IndiaWest" },
    { 600, u"Taiwan" },
    { 601, u"HongKong" },
    { 602, u"China" },
    { 603, u"Macau" },
    { 700, u"Kuwait" },
    { 701, u"Bahrain" },
    { 702, u"Saudi_Arabia" },
    { 703, u"Qatar" },
    { 704, u"UAE" },
    { 705, u"Oman" },
    { 800, u"USA_Alabama" },
    { 801, u"USA_Alaska" },
    { 802, u"USA_Arizona" },
    { 803, u"USA_Arkansas" },
    { 804, u"USA_California" },
    { 805, u"USA_Colorado" },
    { 806, u"USA_Conneticut" },
    { 807, u"USA_Delaware" },
    { 808, u"USA_DistrictOfColumbia" },
    { 809, u"USA_Florida" },
    { 810, u"USA_Georgia" },
    { 811, u"USA_Hawaii" },
    { 812, u"USA_Idaho" },
    { 813, u"USA_Illinois" },
    { 814, u"USA_Indiana" },
    { 815, u"USA_Iowa" },
    { 816, u"USA_Kansas" },
    { 817, u"USA_Kentucky" },
    { 818, u"USA_Louisiana" },
    { 819, u"USA_Maine" },
    { 820, u"USA_Maryland" },
    { 821, u"USA_Massachusetts" },
    { 822, u"USA_Michigan" },
    { 823, u"USA_Minnesota" },
    { 824, u"USA_Mississippi" },
    { 825, u"USA_Missouri" },
    { 826, u"USA_Montana" },
    { 827, u"USA_Nebraska" },
    { 828, u"USA_Nevada" },
    { 829, u"USA_NewHampshire" },
    { 830, u"USA_NewJersey" },
    { 831, u"USA_NewMexico" },
    { 832, u"USA_NewYork" },
    { 833, u"USA_NorthCarolina" },
    { 834, u"USA_NorthDakota" },
    { 835, u"USA_Ohio" },
    { 836, u"USA_Oklahoma" },
    { 837, u"USA_Oregon" },
    { 838, u"USA_Pennsylvania" },
    { 839, u"USA_PuertoRico" },
    { 840, u"USA_RhodeIsland" },
    { 841, u"USA_SouthCarolina" },
    { 842, u"USA_SouthDakota" },
    { 843, u"USA_Tennessee" },
    { 844, u"USA_Texas" },
    { 845, u"USA_Utah" },
    { 846, u"USA_Vermont" },
    { 847, u"USA_Virginia" },
    { 848, u"USA_Washington" },
    { 849, u"USA_WestVirginia" },
    { 850, u"USA_Wisconsin" },
    { 851, u"USA_Wyoming" },
    { 852, u"Canada" },
    { 853, u"USA_OuterWorld" },
    { 854, u"Canada_OuterWorld" },
    { 855, u"Mexico_OuterWorld" },
    { 856, u"USA_VirginIslands" },
    { 857, u"MexicoNorth" },
    { 858, u"MexicoSouth" },
    { 900, u"BeijingTianjingHebeiShanxiNeimenggu" },
    { 901, u"LiaoningJilinHeilongjiang" },
    { 902, u"JiangsuAnhuiShandong" },
    { 903, u"ShanghaiZhejiangFujianJiangxi" },
    { 904, u"HenanHubeiHunan" },
    { 905, u"GuangdongGuangxiHainanHongkongMacau" },
    { 906, u"ChongqingSichcuan" },
    { 907, u"GuizhouYunnanXizang" },
    { 908, u"Shan3XiGansuQinghaiNingxiaXinjiang" },
    { 909, u"Level0" },
    { 910, u"HongKong" },
    { 911, u"Macau" },
    { 1000, u"Singapore" },
    { 1001, u"Thailand" },
    { 1002, u"Malaysia" },
    { 1101, u"SouthAfrica" },
    { 1102, u"Namibia" },
    { 1103, u"Botswana" },
    { 1104, u"Egypt" },
    { 1105, u"Kenya" },
    { 1106, u"Morrocco" },
    { 1107, u"Nigeria" },
    { 1108, u"Mozambic" },
    { 1300, u"WorldCartographicLayer" },
    { 1400, u"WorldBoundaryMap" },
    { 1500, u"MountainPolygons" },
    { 2100, u"China" },
    { 2101, u"India" },
};

} // namespace

// The name starts as the empty text from the member's initializer and is replaced only when a
// range or a table row matches. Construction therefore succeeds for every id, and m_id holds the
// given number even when no name is found.
DbExportZone::DbExportZone(uint32_t id)
    : m_id(id)
{
    // The export zones 1600 to 2000 of one customer are named by range.
    if (id >= 1600 && id <= 2000) {
        // The order of the tests matters, as each relies on the ids that the ones before took out.
        // Detailed maps take 1600 to 1649 and 1950 to 2000, non-detailed maps 1650 to 1695 and
        // 1700 to 1949, basemap plus 1696 and 1697, and basemap the remaining 1698 and 1699. For
        // example, 1698 fails the first three tests and ends in the last branch.
        if (id <= 1649 || id >= 1950)
            m_name = u"Halvane export zone for detailed maps";
        else if (id <= 1695 || id >= 1700)
            m_name = u"Halvane export zone for non-detailed maps";
        else if (id <= 1697)
            m_name = u"Halvane export zone for basemap plus";
        else
            m_name = u"Halvane export zone for basemap";
        // The table has no rows from 1600 to 2000, so going on to the search would report these
        // ids as unknown.
        return;
    }
    // Finds the first row whose id is not below the wanted one, which need not be an exact match:
    // 48 gives its own row, while 49 gives the row of 50.
    const ZoneName* found = std::lower_bound(
        std::begin(kZones), std::end(kZones), id, [](const ZoneName& zone, uint32_t value) { return zone.id < value; });
    // The end test must come first, because the end position has no row to read; an id above 2101
    // lands there. The second test turns away ids that fall into a gap, such as 49.
    if (found == std::end(kZones) || found->id != id) {
        AssertionFailed("DbExportZone", 936);
        return;
    }
    m_name = found->name;
}

// The ids alone decide the result. Zones 1 and 101 differ although they share a name.
bool DbExportZone::operator==(const DbExportZone& other) const
{
    if (m_id != other.m_id)
        return false;
    // Compares the characters and not the pointers, since equal texts may lie at different
    // addresses. DbTextOf also lets a null name count as empty. A mismatch can arise because both
    // members are public: a default zone whose m_id is set to 3 by hand still has the empty name,
    // not "GermanyEast".
    if (DbTextOf(m_name) != DbTextOf(other.m_name))
        AssertionFailed("DbExportZone", 950);
    return true;
}

// Only the ids are used, in array order and without removing duplicates: zones 5, 5 and 7 on field
// f give "f in (5,5,7)".
void DbExportZone::MakeInCondition(
    const WkArrayExtL<DbExportZone>& zones, const ZtString& fieldName, ZtString& condition)
{
    if (zones.GetSize() == 0)
        AssertionFailed("DbExportZone", 2573);
    // Assignment drops whatever the caller's string held before; the later steps append to it.
    condition = fieldName;
    condition += " in (";
    for (int32_t i = 0; i < zones.GetSize(); ++i) {
        // The separator goes before every id but the first, so none trails before the closing
        // bracket.
        if (i > 0)
            condition += ",";
        condition += ZtString::FromNumber(zones[i].m_id);
    }
    condition += ")";
}

// Walks all clusters that the query returns and keeps the best one so far. The return value, not
// the zone, tells whether a cluster was found, since zone 0 is also what a failed search leaves.
bool DbExportZone::FindExportZoneAt(int32_t x, int32_t y, uint8_t countryCode, uint32_t& zone)
{
    // Set before the search so that the caller's old value does not survive when no cluster
    // matches.
    zone = 0;
    dbCursor<DbRoutingCluster> clusters;
    // These are the three fields that the loop below reads; a further field used there must be
    // added to this list. The rectangle is needed only by the query.
    clusters.setFields("m_countryCode, m_layer, m_exportZone");
    dbQuery query;
    // Assignment binds tighter than the comma: the text is assigned first, then the query's comma
    // operator appends the rectangle as the operand of "overlaps". The point is passed as a
    // rectangle whose low and high corners coincide.
    query = "m_rect overlaps", dbRectangle(x, y, x, y);
    clusters.select(query);
    // Starts below layer 0, so that a cluster on layer 0 already counts as a find.
    int highestLayer = -1;
    for (const DbRoutingCluster* cluster = clusters.get(); cluster; cluster = clusters.next()) {
        if (countryCode != 0 && cluster->m_countryCode != countryCode)
            continue;
        // The strict comparison keeps the earlier cluster on a tie. Clusters with layer and zone
        // (0, 5), (2, 7), (2, 9) in this order give zone 7: the second beats the first, and the
        // third does not exceed layer 2.
        if (cluster->m_layer > highestLayer) {
            highestLayer = cluster->m_layer;
            zone = cluster->m_exportZone;
        }
    }
    return highestLayer >= 0;
}
