/*
 * Generates a square grid of roads as test data in two matching outputs: a GDF database filled
 * through GdfFixtureBuilder, and a folder of semicolon-separated location tables.
 * RegionCrossingsFor turns a wanted number of road elements into a grid size, which
 * BuildRegionFixture then builds. The build runs from areas to junctions, names and location
 * codes, and ends with the road elements, because these refer to all the others. Cells, crossings
 * and location codes sit in flat row-by-row vectors, and these indices tie the steps together. The
 * location codes written to the tables also go onto the road elements, so both outputs must come
 * from the same run.
 */
#include "Projects/Database/Fixtures/RegionFixture.h"

#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using Attributes = std::vector<dbReference<DbSegmentedAttribute>>;

// Rows and columns whose index is a multiple of this form the top layer: 0, 10, 20 and so on.
constexpr int kRegionTopEvery = 10;
constexpr int kRegionStreetNames = 40;
constexpr int32_t kRegionFirstSegmentCode = 500;
constexpr int32_t kRegionFirstPointCode = 1000;
// Upper bound for point codes; a row that would pass it gets no codes at all.
constexpr int32_t kRegionLastPointCode = 60000;
// Sphere radius in map units, used to turn grid positions back into degrees.
constexpr double kRegionEarthRadius = 6378137.0;

// Widens byte by byte without decoding, so the text must be ASCII. Names with other letters, such
// as Österreich, are written as u"" literals instead.
std::u16string U16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// A country of the region: its administrative features and the order-8 areas by cell.
struct RegionCountry {
    const char16_t* iso;
    const char* code; // official code of the country
    const char* stateCode; // and of its one state
    const char16_t* name;
    // Set once the country's counties exist; a country without cells keeps it null.
    dbReference<DbComplexFeature> state;
};

// The location table files, written line by line.
class RegionTmcFiles {
public:
    // Writes and closes the three fixed tables at once, and leaves the other five open for Name,
    // Road and Point until Finish. Files left from an earlier run are truncated.
    explicit RegionTmcFiles(const std::string& folder)
        : m_folder(folder)
    {
        std::filesystem::create_directories(folder);
        Open(m_names, "NAMES.DAT", "CID;LID;NID;NAME;NCOMMENT;OFFICIALNAME\n");
        Open(m_offsets, "POFFSETS.DAT", "CID;TABCD;LCD;NEG_OFF_LCD;POS_OFF_LCD\n");
        Open(m_roads, "ROADS.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;ROADNUMBER;RNID;N1ID;N2ID;POL_LCD;PES_LEV\n");
        Open(m_segments, "SEGMENTS.DAT",
            "CID;TABCD;LCD;CLASS;TCD;STCD;ROADNUMBER;RNID;N1ID;N2ID;ROA_LCD;SEG_LCD;POL_LCD\n");
        Open(m_points, "POINTS.DAT",
            "CID;TABCD;LCD;CLASS;TCD;STCD;JUNCTIONNUMBER;RNID;N1ID;N2ID;POL_LCD;OTH_LCD;SEG_LCD;ROA_LCD;INPOS;INNEG;"
            "OUTPOS;OUTNEG;PRESENTPOS;PRESENTNEG;DIVERSIONPOS;DIVERSIONNEG;XCOORD;YCOORD;INTERRUPTSROAD;URBAN\n");
        std::ofstream datasets;
        // The header argument may carry data rows too, as here and for the administrative area,
        // whose location code 1 the roads and points name in POL_LCD.
        Open(datasets, "LOCATIONDATASETS.DAT", "CID;TABCD;DCOMMENT;VERSION;VERSIONDESCRIPTION\n58;1;;9.1;region\n");
        Close(datasets, "LOCATIONDATASETS.DAT");
        std::ofstream areas;
        Open(areas, "ADMINISTRATIVEAREA.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;NID;POL_LCD\n58;1;1;A;1;0;1;0\n");
        Close(areas, "ADMINISTRATIVEAREA.DAT");
        std::ofstream others;
        Open(others, "OTHERAREAS.DAT", "CID;TABCD;LCD;CLASS;TCD;STCD;NID;POL_LCD\n");
        Close(others, "OTHERAREAS.DAT");
        // Name id 1 belongs to the country, which is why m_lastName starts at 1 and the first call
        // of Name returns 2.
        m_names << "58;1;1;Deutschland;;\n";
    }

    // Writes a new row and returns its id on each call, even for a text used before. The text goes
    // out unescaped, so it must not contain a semicolon or a line break.
    int32_t Name(const std::string& text)
    {
        m_names << "58;1;" << ++m_lastName << ";" << text << ";;\n";
        return m_lastName;
    }
    // A road and its one segment.
    void Road(int32_t code, int32_t segment, int32_t number, int32_t from, int32_t to)
    {
        // Both rows carry the same number and end names; the segment points back to its road
        // through ROA_LCD.
        m_roads << "58;1;" << code << ";L;1;1;B" << number << ";0;" << from << ";" << to << ";1;0\n";
        m_segments << "58;1;" << segment << ";L;3;0;B" << number << ";0;" << from << ";" << to << ";" << code
                   << ";0;1\n";
    }
    // A point location at (x, y) map units on the road's segment; a junction (type 1.1) or another
    // point (1.3).
    void Point(int32_t code, int32_t road, int32_t segment, int32_t previous, int32_t next, bool junction, int32_t name,
        int32_t x, int32_t y, bool urban)
    {
        // Inverse spherical Mercator: x is an arc length along the equator, and y is unprojected
        // with atan(sinh(y / R)). For example x = 1113195 gives 10 degrees.
        const double longitude = x / kRegionEarthRadius * 180.0 / M_PI;
        const double latitude = std::atan(std::sinh(y / kRegionEarthRadius)) * 180.0 / M_PI;
        char position[64];
        // Positions are written in units of 1/100000 degree, with a sign and zero padding to eight
        // characters: 10 degrees becomes +1000000.
        std::snprintf(position, sizeof position, "%+08ld;%+08ld", std::lround(longitude * 100000.0),
            std::lround(latitude * 100000.0));
        // A junction uses its own location code as junction number; another point gets 0.
        m_points << "58;1;" << code << ";P;1;" << (junction ? 1 : 3) << ";" << (junction ? code : 0) << ";0;" << name
                 << ";0;1;0;" << segment << ";" << road << ";1;1;1;1;1;1;;;" << position << ";0;" << (urban ? 1 : 0)
                 << "\n";
        // The neighbours along the road, negative direction first; 0 marks the end of the road.
        m_offsets << "58;1;" << code << ";" << previous << ";" << next << "\n";
    }
    // Call it after the last row. Name, Road and Point don't check their writes, but a failed
    // stream keeps its error state, so the failure is thrown here.
    void Finish()
    {
        Close(m_names, "NAMES.DAT");
        Close(m_offsets, "POFFSETS.DAT");
        Close(m_roads, "ROADS.DAT");
        Close(m_segments, "SEGMENTS.DAT");
        Close(m_points, "POINTS.DAT");
    }

private:
    void Open(std::ofstream& file, const char* name, const char* header)
    {
        file.open(m_folder + "/" + name, std::ios::binary | std::ios::trunc);
        file << header;
        // One check covers both steps, since a stream that failed to open also fails the header
        // write.
        if (!file)
            throw std::runtime_error("cannot write " + m_folder + "/" + name);
    }
    void Close(std::ofstream& file, const char* name)
    {
        file.close();
        if (!file)
            throw std::runtime_error("cannot write " + m_folder + "/" + name);
    }

    std::string m_folder;
    std::ofstream m_names;
    std::ofstream m_offsets;
    std::ofstream m_roads;
    std::ofstream m_segments;
    std::ofstream m_points;
    int32_t m_lastName = 1;
};

// "+D01+01234": the code of a location of table 1 of country 13 for a direction.
std::u16string RegionTmcCode(bool positive, int32_t location)
{
    char text[16];
    std::snprintf(text, sizeof text, "%cD01+%05d", positive ? '+' : '-', static_cast<int>(location));
    return U16(text);
}

} // namespace

// An n by n grid has 2n(n - 1) segments of two road elements each, so 4n(n - 1) elements. The
// result is the smallest n from 2 up that reaches the wanted number: for 100 elements, 5 gives 80
// and 6 gives 120, so 6 is returned.
int32_t RegionCrossingsFor(int64_t roadElements)
{
    int32_t crossings = 2;
    // The 4LL makes the whole product 64 bits wide, so large grids don't overflow int32_t.
    while (4LL * crossings * (crossings - 1) < roadElements)
        crossings++;
    return crossings;
}

RegionFixture BuildRegionFixture(const std::string& gdfPath, const std::string& tmcFolder, int32_t crossings)
{
    // A smaller request is raised to 2, the least that has a road; result.crossings reports the
    // size really used.
    const int32_t n = crossings < 2 ? 2 : crossings;
    RegionFixture result;
    result.crossings = n;
    GdfFixtureBuilder b(gdfPath, GdfSupplierFamily::Navteq);
    b.SetConfigTexts({ u"region.gdf" }, { u"DEU", u"AUT" }, { { 1, u"GermanySouth" } });
    b.Config().m_worldRegion = 0;
    b.Config().m_majorSupplierVersion = 2010;
    b.Config().m_minorSupplierVersion = 3;
    RegionTmcFiles tmc(tmcFolder);

    // Puts all the fields into one segmented attribute and returns it as a list of one, the form
    // the definitions take.
    auto attributes
        = [&](const std::vector<GdfAttributeField>& fields) { return Attributes { b.AddAttributes(fields) }; };
    auto code = [](const std::string& text) { return GdfAttributeField { u"OC", 0, U16(text), {} }; };
    auto name = [&](const std::u16string& text) { return GdfAttributeField { u"ON", 0, u"", b.AddName(text) }; };
    auto text = [](const char16_t* type, const char16_t* value) { return GdfAttributeField { type, 0, value, {} }; };
    auto value = [](const char16_t* type, int32_t number) { return GdfAttributeField { type, number, u"", {} }; };

    // The cells of order-8 areas; the last quarter of the cell columns (at least one, when there are
    // two) is Austria.
    const int32_t cells = (n + kRegionCellCrossings - 1) / kRegionCellCrossings;
    // With 9 cell columns, 9 / 4 gives 2, so columns 7 and 8 are Austrian. With a single column
    // there are none, and firstAustrianCell equals cells, an index that no column reaches.
    const int32_t austrianCells = cells >= 2 ? std::max(1, cells / 4) : 0;
    const int32_t firstAustrianCell = cells - austrianCells;
    RegionCountry countries[2]
        = { { u"DEU", "276", "9", u"Deutschland", {} }, { u"AUT", "40", "3", u"Österreich", {} } };
    auto countryOfCell = [&](int32_t cellColumn) { return cellColumn >= firstAustrianCell ? 1 : 0; };

    // The VP field holds a 32-bit integer, so it gets the low half of the combined id, where the
    // running id stands. AddTimeDomain returns a reference, hence the cursor to read the id from
    // the record.
    const int32_t summer = [&] {
        const dbReference<DbTimeDomain> domain = b.AddTimeDomain(u"[[(M3l17h2){M8}]*[(M10l17h3){-M8}]]");
        dbCursor<DbTimeDomain> domains;
        return static_cast<int32_t>(domains.at(domain)->m_combinedTimeDomainId & 0xffffffffu);
    }();
    // Both vectors are indexed by row * cells + column. An entry of builtUps stays null where the
    // cell has no built-up area, and the road step tests for that.
    std::vector<dbReference<DbAreaFeature>> order8s(static_cast<size_t>(cells) * cells);
    std::vector<dbReference<DbAreaFeature>> builtUps(order8s.size());
    std::vector<GdfPart> states[2];
    // Features are made from the bottom up, since a complex feature needs its parts to exist:
    // areas, then one county per cell row, then the state, then the country.
    for (int32_t country = 0; country < 2; country++) {
        const RegionCountry& c = countries[country];
        for (int32_t row = 0; row < cells; row++) {
            std::vector<GdfPart> order8Parts;
            char countyCode[16];
            // State code and row: row 3 of Germany gives 903. The area in column 5 extends this to
            // 903003005.
            std::snprintf(countyCode, sizeof countyCode, "%s%02d", c.stateCode, static_cast<int>(row));
            for (int32_t column = 0; column < cells; column++) {
                if (countryOfCell(column) != country)
                    continue;
                const size_t cell = static_cast<size_t>(row) * cells + column;
                const int32_t x = kRegionOriginX + column * kRegionCellCrossings * kRegionSpacing;
                const int32_t y = kRegionOriginY + row * kRegionCellCrossings * kRegionSpacing;
                const int32_t size = kRegionCellCrossings * kRegionSpacing;
                char order8Code[48];
                std::snprintf(order8Code, sizeof order8Code, "%s%03d%03d", countyCode, static_cast<int>(row),
                    static_cast<int>(column));
                GdfAreaDef area;
                area.featureClassCode = 1119;
                // The ring is closed by repeating its first corner.
                area.boundary
                    = { { x, y, 0 }, { x + size, y, 0 }, { x + size, y + size, 0 }, { x, y + size, 0 }, { x, y, 0 } };
                area.attributes = attributes(
                    { code(order8Code), name(U16("Gemeinde " + std::to_string(row) + "-" + std::to_string(column))) });
                order8s[cell] = b.AddArea(area);
                order8Parts.push_back(GdfPart::Of(order8s[cell]));
                result.order8Areas++;
                if (cell % 2 == 0) {
                    GdfPointDef centre;
                    centre.featureClassCode = 7379;
                    // The extra quarter of the spacing keeps the centre off the grid lines, where
                    // the roads run.
                    centre.position
                        = DbCoordXYZ { x + size / 2 + kRegionSpacing / 4, y + size / 2 + kRegionSpacing / 4, 0 };
                    centre.attributes
                        = attributes({ name(U16("Ort " + std::to_string(row) + "-" + std::to_string(column))),
                            value(u"$P", 1000 + static_cast<int32_t>(cell)) });
                    b.AddRelationship(1006, { GdfPart::Of(order8s[cell]), GdfPart::Of(b.AddPoint(centre)) });
                }
                // The built-up area is a strip one spacing high along the y side of the cell where
                // its first row of crossings lies.
                if (cell % 4 == 0) {
                    GdfAreaDef builtUp;
                    builtUp.featureClassCode = 3110;
                    builtUp.boundary = { { x, y, 0 }, { x + size, y, 0 }, { x + size, y + kRegionSpacing, 0 },
                        { x, y + kRegionSpacing, 0 }, { x, y, 0 } };
                    builtUp.attributes = attributes({ code(std::to_string(1000 + cell)),
                        name(U16("Ortsteil " + std::to_string(row) + "-" + std::to_string(column))) });
                    builtUps[cell] = b.AddArea(builtUp);
                    b.AddRelationship(1007, { GdfPart::Of(builtUps[cell]), GdfPart::Of(order8s[cell]) });
                }
            }
            // With a single cell column Austria has no areas, so no county is made, and the check
            // on states below then leaves out the state and the country as well.
            if (order8Parts.empty())
                continue;
            const dbReference<DbComplexFeature> county = b.AddComplexFeature(
                1113, order8Parts, attributes({ code(countyCode), name(U16("Kreis " + std::to_string(row))) }), c.iso);
            states[country].push_back(GdfPart::Of(county));
        }
        if (states[country].empty())
            continue;
        countries[country].state = b.AddComplexFeature(1112, states[country],
            attributes({ code(c.stateCode), name(U16("Land " + std::string(c.stateCode))) }), c.iso);
        b.AddComplexFeature(1111, { GdfPart::Of(countries[country].state) },
            attributes({ code(c.code), name(c.name), text(u"+U", u"KPH"), text(u"18", u"1.00"), text(u"19", u"1"),
                value(u"VP", summer) }),
            c.iso);
    }

    // Crossing (row, column) is at row * n + column, the same index as in locationOf.
    std::vector<dbReference<DbPointFeature>> grid;
    grid.reserve(static_cast<size_t>(n) * n);
    for (int32_t row = 0; row < n; row++) {
        for (int32_t column = 0; column < n; column++)
            grid.push_back(
                b.AddJunction(kRegionOriginX + column * kRegionSpacing, kRegionOriginY + row * kRegionSpacing));
    }
    // The street names of each country, made once: rows, columns and the top-layer roads.
    std::vector<dbReference<DbName>> names[2][3];
    // The order is that of the kind index in the segment step: 0 for rows, 1 for columns, 2 for
    // the top layer.
    const char* const streets[3] = { "Ahornstrasse ", "Birkenweg ", "Bundesstrasse " };
    for (int country = 0; country < 2; country++) {
        for (int kind = 0; kind < 3; kind++) {
            for (int k = 0; k < kRegionStreetNames; k++)
                names[country][kind].push_back(b.AddName(U16(streets[kind] + std::to_string(k + 1))));
        }
    }

    // The TMC codes of the crossings of the German top-layer rows, 0 where a crossing has none.
    std::vector<int32_t> locationOf(grid.size(), 0);
    int32_t nextCode = kRegionFirstPointCode;
    // Code 1 is already the administrative area, so roads start at 2 and their segments at 502.
    int32_t road = 2;
    for (int32_t row = 0; row < n; row += kRegionTopEvery) {
        int32_t columns = 0;
        // Germany takes the leading columns, so counting up to the first Austrian one gives the
        // length of the road.
        while (columns < n && countryOfCell(columns / kRegionCellCrossings) == 0)
            columns++;
        // A road needs two points, and is coded as a whole or not at all. Since columns is the
        // same for each row and nextCode just grows, later rows couldn't fit either, so the loop
        // ends.
        if (columns < 2 || nextCode + columns > kRegionLastPointCode)
            break;
        const int32_t first = nextCode;
        const int32_t last = nextCode + columns - 1;
        const int32_t segment = kRegionFirstSegmentCode + road;
        // The two Name calls may run in either order, so either end can get the lower id; each id
        // still belongs to its own text.
        tmc.Road(road, segment, row / kRegionTopEvery + 1, tmc.Name("Anfang " + std::to_string(row)),
            tmc.Name("Ende " + std::to_string(row)));
        for (int32_t column = 0; column < columns; column++) {
            const int32_t location = nextCode++;
            locationOf[static_cast<size_t>(row) * n + column] = location;
            // The first and last points have no neighbour on one side and pass 0. Crossings with
            // top-layer columns are the junctions, and odd columns count as urban.
            tmc.Point(location, road, segment, location == first ? 0 : location - 1,
                location == last ? 0 : location + 1, column % kRegionTopEvery == 0,
                tmc.Name("Kreuzung " + std::to_string(row) + "/" + std::to_string(column)),
                kRegionOriginX + column * kRegionSpacing, kRegionOriginY + row * kRegionSpacing, column % 2 == 1);
            result.tmcLocations++;
        }
        road++;
    }
    // The road step needs just locationOf, so the tables can be closed, and write errors thrown,
    // before the roads are added.
    tmc.Finish();

    // The two road elements of the segment from crossing a to crossing b along a row (horizontal) or
    // a column, named as the street of that line, in the order-8 area of the segment's cell.
    auto segment = [&](int32_t row, int32_t column, bool horizontal) {
        // The caller must make sure that the next crossing exists; the next row lies n entries
        // further on.
        const size_t from = static_cast<size_t>(row) * n + column;
        const size_t to = horizontal ? from + 1 : from + n;
        const int32_t line = horizontal ? row : column;
        const int32_t along = horizontal ? column : row;
        const bool top = line % kRegionTopEvery == 0;
        // The cell of the starting crossing decides area and country, so a road on the border of
        // two cells belongs to the one that begins there.
        const int32_t cellRow = row / kRegionCellCrossings;
        const int32_t cellColumn = column / kRegionCellCrossings;
        const size_t cell = static_cast<size_t>(cellRow) * cells + cellColumn;
        const int country = countryOfCell(cellColumn);
        const int kind = top ? 2 : (horizontal ? 0 : 1);
        // Names repeat after 40 lines: row 43 uses index 3, Ahornstrasse 4. Top-layer lines are
        // multiples of 10, so they use just Bundesstrasse 1, 11, 21 and 31.
        const dbReference<DbName> street = names[country][kind][static_cast<size_t>(line) % kRegionStreetNames];
        const int32_t x = kRegionOriginX + column * kRegionSpacing + (horizontal ? kRegionSpacing / 2 : 0);
        const int32_t y = kRegionOriginY + row * kRegionSpacing + (horizontal ? 0 : kRegionSpacing / 2);
        const dbReference<DbPointFeature> middle = b.AddJunction(x, y);
        // Both ends need a code, so the segment that crosses from Germany into Austria stays
        // uncoded.
        const bool coded = horizontal && top && locationOf[from] != 0 && locationOf[to] != 0;
        for (int half = 0; half < 2; half++) {
            GdfLineDef def = GdfFixtureBuilder::RoadDef(top ? 0 : 2);
            def.isoCountryCode = countries[country].iso;
            // Each half takes its own block of 20, so ranges don't overlap along a line: segment 3
            // gets 121 to 129 and 141 to 149.
            const std::u16string first = U16(std::to_string(20 * (2 * along + half) + 1));
            const std::u16string last = U16(std::to_string(20 * (2 * along + half) + 9));
            def.attributes = attributes({ GdfAttributeField { u"ON", 0, u"", street }, text(u"@A", u"B"),
                GdfAttributeField { u"ON", 0, u"", street }, GdfAttributeField { u"LS", 0, first, {} },
                GdfAttributeField { u"LE", 0, last, {} }, text(u"@8", u"N") });
            std::u16string codes[2];
            if (coded) {
                // Each direction names the crossing it leads to. Between locations 1000 and 1001
                // the codes are +D01+01001 and -D01+01000, and both halves carry the same pair.
                codes[0] = RegionTmcCode(true, locationOf[to]);
                codes[1] = RegionTmcCode(false, locationOf[from]);
                for (const std::u16string& tmcCode : codes) {
                    // Each code is stored twice, in the general attributes and as an RD attribute
                    // whose name is the code.
                    def.generalAttributes.m_rdsTmc.append(tmcCode.c_str());
                    def.attributes.push_back(
                        b.AddAttributes({ GdfAttributeField { u"RD", 0, u"", b.AddName(tmcCode, u"UND") } }));
                }
            }
            // Both halves run from the lower to the higher crossing, which the positive code
            // relies on.
            const dbReference<DbLineFeature> element
                = half == 0 ? b.AddRoad(grid[from], middle, def) : b.AddRoad(middle, grid[to], def);
            result.roadElements++;
            b.AddRelationship(1001, { GdfPart::Of(element), GdfPart::Of(order8s[cell]) });
            // Just the horizontal roads on the cell's first row are tied to the strip; the columns
            // that cross it are not.
            if (!builtUps[cell].isNull() && row == cellRow * kRegionCellCrossings && horizontal)
                b.AddRelationship(1011, { GdfPart::Of(element), GdfPart::Of(builtUps[cell]) });
        }
    };
    // Each crossing adds the segments to its right and to the next row, so no segment is made
    // twice. For n = 2 that is 4 segments and 8 road elements, as RegionCrossingsFor counts them.
    for (int32_t row = 0; row < n; row++) {
        for (int32_t column = 0; column < n; column++) {
            if (column + 1 < n)
                segment(row, column, true);
            if (row + 1 < n)
                segment(row, column, false);
        }
    }
    b.Finish();
    return result;
}
