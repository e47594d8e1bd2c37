#pragma once

#include <cstdint>
#include <string>

// A synthetic region for runs of the whole compiler pipeline, of any size: a NAVTEQ-family GDF
// database and the files of the TMC location table that its roads name.
//
// The road network is a grid of crossings (a junction each), every segment between two crossings
// two road elements joined at a junction of its own, so that each segment is one chain. Every tenth
// row and column is a top-layer road (class 0), the others are class 2. The region holds two
// countries: Germany ("276", DEU) west of the last quarter of the columns, Austria ("40", AUT)
// east of it. Each country is one state and county per band of order-8 areas; an order-8 area
// (class 1119) covers a square of kRegionCellCrossings crossings and holds the road elements whose
// middle lies in it (relationship 1001). Every second order-8 area has a city centre (7379,
// relationship 1006), every fourth a built-up area (3110) in it (1007) that holds its first row of
// roads (1011).
//
// Rows and columns are named streets whose names repeat across the areas; every road element has
// house numbers on its left side. The top-layer rows of Germany are TMC roads of table 1 of country
// 13 (CID 58): a point location at each crossing with its neighbours along the row, and each road
// element of the row carries the codes of both directions.
//
// Positions are map units (Mercator metres): the grid starts at (kRegionOriginX, kRegionOriginY),
// crossings kRegionSpacing apart.
constexpr int32_t kRegionOriginX = 1000000;
constexpr int32_t kRegionOriginY = 5000000;
constexpr int32_t kRegionSpacing = 400;
constexpr int32_t kRegionCellCrossings = 10;

struct RegionFixture {
    int32_t crossings = 0; // per side of the grid
    int64_t roadElements = 0; // lines of class 4110
    int32_t order8Areas = 0;
    int32_t tmcLocations = 0; // point locations in the location table
};

// The number of crossings per side that gives at least roadElements road elements (at least 2).
int32_t RegionCrossingsFor(int64_t roadElements);

// Writes the GDF database at gdfPath (through GdfFixtureBuilder; closed afterwards) and the
// location table files into tmcFolder (created when missing), for a grid of the given number of
// crossings per side (at least 2). Throws dbException when the database cannot be written, and
// std::runtime_error when a file cannot.
RegionFixture BuildRegionFixture(const std::string& gdfPath, const std::string& tmcFolder, int32_t crossings);
