#pragma once

// The reference of bench/region_compile: mkgmap (Debian's package) compiling the road grid of the
// synthetic region (Projects/Database/Fixtures/RegionFixture.h) with its routing graph and address
// index ("--route --index --max-jobs=1"), from OSM XML written here: a node at every crossing and
// at the junction in the middle of every segment, one way per road element (two nodes; primary on
// the top-layer lines, residential on the others, named as the fixture names its streets) and a
// village node at every city centre. The region's areas, house numbers and TMC codes have no part
// in it: mkgmap's figure is a floor for what the same grid costs a compiler of another design.
// One map tile holds the routing graph of at most about 10^6 road elements (mkgmap stops with "The
// NOD section of the map or tile ... is too big" at 10^7): larger grids go through mkgmap-splitter
// (Debian's package) first, into tiles that mkgmap then compiles in one run, as maps of a country are
// made with it; the figures are those of both programs.

#include "Projects/Database/Fixtures/RegionFixture.h"
#include "bench/ProcessRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace mkgmapreference {

// Writes the OSM XML file of a grid of the given crossings per side; false when it cannot be written.
inline bool WriteRegionOsm(const std::string& path, int32_t crossings)
{
    const int32_t n = crossings < 2 ? 2 : crossings;
    constexpr int kTopEvery = 10;
    constexpr int kStreetNames = 40;
    constexpr int kCellCrossings = 10;
    const double radius = 6378137.0;
    const double degrees = 180.0 / M_PI;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    auto node = [&](int64_t id, double x, double y, const char* tags) {
        char line[192];
        std::snprintf(line, sizeof line, " <node id=\"%lld\" version=\"1\" lat=\"%.7f\" lon=\"%.7f\"%s\n",
            static_cast<long long>(id), (2.0 * std::atan(std::exp(y / radius)) - M_PI / 2.0) * degrees,
            x / radius * degrees, tags);
        out << line;
    };
    const double x0 = kRegionOriginX, y0 = kRegionOriginY, step = kRegionSpacing;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"region_compile\">\n";
    char bounds[160];
    std::snprintf(bounds, sizeof bounds, " <bounds minlat=\"%.7f\" minlon=\"%.7f\" maxlat=\"%.7f\" maxlon=\"%.7f\"/>\n",
        (2.0 * std::atan(std::exp((y0 - step) / radius)) - M_PI / 2.0) * degrees, (x0 - step) / radius * degrees,
        (2.0 * std::atan(std::exp((y0 + n * step) / radius)) - M_PI / 2.0) * degrees,
        (x0 + n * step) / radius * degrees);
    out << bounds;
    // Crossings 1..n*n, then the middle of each segment in the order the ways are written.
    for (int32_t row = 0; row < n; row++)
        for (int32_t column = 0; column < n; column++)
            node(int64_t(row) * n + column + 1, x0 + column * step, y0 + row * step, "/>");
    int64_t middle = int64_t(n) * n;
    for (int32_t row = 0; row < n; row++) {
        for (int32_t column = 0; column < n; column++) {
            if (column + 1 < n)
                node(++middle, x0 + column * step + step / 2, y0 + row * step, "/>");
            if (row + 1 < n)
                node(++middle, x0 + column * step, y0 + row * step + step / 2, "/>");
        }
    }
    const int32_t cells = (n + kCellCrossings - 1) / kCellCrossings;
    int64_t place = middle;
    for (int32_t row = 0; row < cells; row++) {
        for (int32_t column = 0; column < cells; column++) {
            if ((int64_t(row) * cells + column) % 2 != 0)
                continue;
            const double size = kCellCrossings * step;
            node(++place, x0 + column * size + size / 2 + step / 4, y0 + row * size + size / 2 + step / 4, ">");
            out << "  <tag k=\"place\" v=\"village\"/>\n  <tag k=\"name\" v=\"Ort " << row << "-" << column
                << "\"/>\n </node>\n";
        }
    }
    const char* const streets[3] = { "Ahornstrasse ", "Birkenweg ", "Bundesstrasse " };
    int64_t way = 0;
    middle = int64_t(n) * n;
    auto segment = [&](int32_t row, int32_t column, bool horizontal) {
        const int64_t from = int64_t(row) * n + column + 1;
        const int64_t to = horizontal ? from + 1 : from + n;
        const int32_t line = horizontal ? row : column;
        const bool top = line % kTopEvery == 0;
        const int kind = top ? 2 : (horizontal ? 0 : 1);
        const int64_t centre = ++middle;
        for (int half = 0; half < 2; half++) {
            out << " <way id=\"" << ++way << "\" version=\"1\">\n  <nd ref=\"" << (half == 0 ? from : centre)
                << "\"/>\n  <nd ref=\"" << (half == 0 ? centre : to) << "\"/>\n  <tag k=\"highway\" v=\""
                << (top ? "primary" : "residential") << "\"/>\n  <tag k=\"name\" v=\"" << streets[kind]
                << (line % kStreetNames + 1) << "\"/>\n </way>\n";
        }
    };
    for (int32_t row = 0; row < n; row++) {
        for (int32_t column = 0; column < n; column++) {
            if (column + 1 < n)
                segment(row, column, true);
            if (row + 1 < n)
                segment(row, column, false);
        }
    }
    out << "</osm>\n";
    out.close();
    return bool(out);
}

// Runs "mkgmap --route --index --max-jobs=1 --output-dir=<folder> <osm>" to its end; its progress
// lines go nowhere.
inline processrun::Figures RunMkgmap(const std::string& osm, const std::string& folder)
{
    return processrun::Run(
        { "mkgmap", "--route", "--index", "--max-jobs=1", "--output-dir=" + folder, osm }, "/dev/null", false);
}

// Grids of more road elements than this are split into tiles first.
constexpr int64_t kSingleTileRoadElements = 2000000;

// Runs "mkgmap-splitter --max-threads=1 --output-dir=<folder>/tiles <osm>", then mkgmap as above on
// the tiles it wrote (their template.args); CPU time the sum of both, peak the larger, the status
// the splitter's when it failed, else mkgmap's.
inline processrun::Figures RunSplitMkgmap(const std::string& osm, const std::string& folder)
{
    const std::string tiles = folder + "/tiles";
    const processrun::Figures split
        = processrun::Run({ "mkgmap-splitter", "--max-threads=1", "--output-dir=" + tiles, osm }, "/dev/null", true);
    if (split.status != 0)
        return split;
    processrun::Figures figures = processrun::Run(
        { "mkgmap", "--route", "--index", "--max-jobs=1", "--output-dir=" + folder, "-c", tiles + "/template.args" },
        "/dev/null", false);
    figures.cpuSeconds += split.cpuSeconds;
    figures.peakMiB = figures.peakMiB > split.peakMiB ? figures.peakMiB : split.peakMiB;
    return figures;
}

// The subfiles of a Garmin IMG file and their sizes in bytes ("63240001NOD"): the entries of its
// directory, 512 bytes each from offset 0x400 after the directory's own, each a flag byte 1, an
// 8-character name, a 3-character type and the size (32 bits, little-endian) in the first of a
// subfile's entries (part 0).
inline std::map<std::string, uint32_t> ImgSubfiles(const std::string& path)
{
    std::map<std::string, uint32_t> subfiles;
    std::ifstream in(path, std::ios::binary);
    char entry[512];
    for (std::streamoff at = 0x600; in.seekg(at) && in.read(entry, sizeof entry); at += sizeof entry) {
        if (entry[0] != 1)
            break;
        const auto byte = [&entry](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(entry[i])); };
        const uint32_t part = byte(0x10) | byte(0x11) << 8;
        if (part == 0)
            subfiles[std::string(entry + 1, 11)] = byte(0x0c) | byte(0x0d) << 8 | byte(0x0e) << 16 | byte(0x0f) << 24;
    }
    return subfiles;
}

// What mkgmap's output folder lacks of the map of "--route --index": every map tile's image
// (<8 digits>.img) holds a road network (NET) and a routing graph (NOD), and the address index
// (osmmap_mdr.img) its MDR subfile; empty when all are there.
inline std::string MissingFromOutput(const std::string& folder)
{
    int tiles = 0;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = file.path().filename().string();
        if (name.size() != 12 || name.compare(8, 4, ".img") != 0 || name.find_first_not_of("0123456789") != 8)
            continue;
        tiles++;
        const std::map<std::string, uint32_t> subfiles = ImgSubfiles(file.path().string());
        for (const char* type : { "NET", "NOD" }) {
            const auto found = subfiles.find(name.substr(0, 8) + type);
            if (found == subfiles.end() || found->second == 0)
                return name + " holds no "
                    + (std::string(type) == "NOD" ? "routing graph (NOD)" : "road network (NET)");
        }
    }
    if (tiles == 0)
        return "no map tile";
    const std::map<std::string, uint32_t> index = ImgSubfiles(folder + "/osmmap_mdr.img");
    const auto mdr = std::find_if(index.begin(), index.end(),
        [](const auto& subfile) { return subfile.first.compare(8, 3, "MDR") == 0 && subfile.second > 0; });
    return mdr == index.end() ? "no address index (MDR in osmmap_mdr.img)" : "";
}

} // namespace mkgmapreference
