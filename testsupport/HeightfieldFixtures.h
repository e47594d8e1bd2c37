#pragma once

// A small heightfield tile set written by code: an analytic surface sampled into square tiles of a
// terrain quadtree over a few levels, stored in a blob container with its list file and a qthf
// configuration. The including test executable links ventora_mapdata_storage.
//
// Tiles: the node reached from the root by the child indices i1, i2, ..., in (0 north-west,
// 1 north-east, 2 south-west, 3 south-east) has the quad key in ... i2 i1 3 (the identifier's base-4
// digits, least significant first; the root is "3"). A tile of n x n samples covers its node's box
// edge to edge: sample (c, r) lies at (min x + c * width / (n - 1), min y + r * height / (n - 1)),
// row 0 in the south. Heights are the surface's values (rounded for 16-bit samples), normals its unit
// normals (16-bit components stored as round(component * 32767) + 32768). The error of a tile is the
// largest distance between the surface and the tile's bilinear interpolation at twice its sampling
// density. Tiles of the deepest level are leaves.

#include "mapdata/blob/blobContainer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace heightfieldfixtures {

// A smooth terrain between about 600 and 1500 height units over the default box (plus the offset).
// The writer takes any surface with these two members.
struct Surface {
    double offset = 0.0;

    double height(double x, double y) const
    {
        return offset + 1000.0 + 300.0 * std::sin(x / 900.0) * std::cos(y / 700.0) + 0.02 * x + 0.01 * y;
    }
    // The unit normal (-dh/dx, -dh/dy, 1) normalised.
    void normal(double x, double y, double n[3]) const
    {
        const double dx = 300.0 / 900.0 * std::cos(x / 900.0) * std::cos(y / 700.0) + 0.02;
        const double dy = -300.0 / 700.0 * std::sin(x / 900.0) * std::sin(y / 700.0) + 0.01;
        const double length = std::sqrt(dx * dx + dy * dy + 1.0);
        n[0] = -dx / length;
        n[1] = -dy / length;
        n[2] = 1.0 / length;
    }
};

struct TileSetOptions {
    std::string name = "terrain";  // the configuration is name + ".qthf"
    int levels = 3;                // stored levels: 0 (the root) to levels - 1
    int samples = 65;              // per tile side
    double minX = 0.0, minY = 0.0, maxX = 6400.0, maxY = 6400.0;
    bool floatHeights = false;
    bool floatNormals = false;
    // "MaxQTDepth" is levels - 1 + extraDepth; "RealQTDepth" is levels - 1.
    int extraDepth = 2;
    double noHeightValue = -9999.0;
    std::string prefix = "hf_";
    std::string configPostfix = ".cfg";
    std::string heightPostfix = ".hgt";
    std::string normalPostfix = ".nrm";
    bool compress = false;        // store the entries compressed
    std::set<std::string> omit;  // quad keys written without any entry
    std::string coordSystem = "csUTM";
    int zone = 32;
};

struct NodeBox {
    double minX, minY, maxX, maxY;
};

// The quad key of the node reached by the child indices from the root.
inline std::string quadKey(const std::vector<int>& path)
{
    std::string key = "3";
    for (int child : path)
        key.insert(key.begin(), static_cast<char>('0' + child));
    return key;
}

// The box of that node.
inline NodeBox nodeBox(const TileSetOptions& o, const std::vector<int>& path)
{
    NodeBox b{o.minX, o.minY, o.maxX, o.maxY};
    for (int child : path) {
        const double cx = (b.minX + b.maxX) / 2;
        const double cy = (b.minY + b.maxY) / 2;
        if (child == 0 || child == 2)
            b.maxX = cx;
        else
            b.minX = cx;
        if (child == 0 || child == 1)
            b.minY = cy;
        else
            b.maxY = cy;
    }
    return b;
}

inline std::string number(double v)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// The stored height of a sample (what a reader gives back).
inline double storedHeight(const TileSetOptions& o, double h)
{
    return o.floatHeights ? static_cast<double>(static_cast<float>(h)) : std::round(std::clamp(h, 0.0, 65535.0));
}

struct Tile {
    std::string key;
    NodeBox box;
    std::vector<double> heights;  // as stored, row by row
    double minZ, maxZ, error;
    bool leaf;
};

template <class S>
inline Tile makeTile(const TileSetOptions& o, const S& s, const std::vector<int>& path)
{
    Tile t;
    t.key = quadKey(path);
    t.box = nodeBox(o, path);
    t.leaf = static_cast<int>(path.size()) == o.levels - 1;
    const int n = o.samples;
    const double dx = (t.box.maxX - t.box.minX) / (n - 1);
    const double dy = (t.box.maxY - t.box.minY) / (n - 1);
    t.minZ = 1e300;
    t.maxZ = -1e300;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const double h = storedHeight(o, s.height(t.box.minX + c * dx, t.box.minY + r * dy));
            t.heights.push_back(h);
            t.minZ = std::min(t.minZ, h);
            t.maxZ = std::max(t.maxZ, h);
        }
    t.error = 0.0;
    for (int r = 0; r <= 2 * (n - 1); ++r)
        for (int c = 0; c <= 2 * (n - 1); ++c) {
            const int i = std::min(c / 2, n - 2);
            const int j = std::min(r / 2, n - 2);
            const double fx = c / 2.0 - i;
            const double fy = r / 2.0 - j;
            auto at = [&](int cc, int rr) { return t.heights[static_cast<size_t>(rr) * n + cc]; };
            const double bilinear = (1 - fy) * ((1 - fx) * at(i, j) + fx * at(i + 1, j)) +
                                    fy * ((1 - fx) * at(i, j + 1) + fx * at(i + 1, j + 1));
            const double truth = s.height(t.box.minX + c * dx / 2, t.box.minY + r * dy / 2);
            t.error = std::max(t.error, std::fabs(truth - bilinear));
        }
    return t;
}

inline void put16(std::vector<unsigned char>& out, std::uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void putFloat(std::vector<unsigned char>& out, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// The three entries of a tile: configuration text, heights, normals.
template <class S>
inline void tileEntries(const TileSetOptions& o, const S& s, const Tile& t, std::string& config,
                        std::vector<unsigned char>& heights, std::vector<unsigned char>& normals)
{
    const int n = o.samples;
    config = std::to_string(n) + " " + std::to_string(n) + " " + number(t.error) + " " + number(t.box.minX) + " " +
             number(t.box.minY) + " " + number(t.minZ) + " " + number(t.box.maxX) + " " + number(t.box.maxY) + " " +
             number(t.maxZ) + " " + (t.leaf ? "1" : "0") + "\n";
    heights.clear();
    for (double h : t.heights) {
        if (o.floatHeights)
            putFloat(heights, static_cast<float>(h));
        else
            put16(heights, static_cast<std::uint16_t>(h));
    }
    normals.clear();
    const double dx = (t.box.maxX - t.box.minX) / (n - 1);
    const double dy = (t.box.maxY - t.box.minY) / (n - 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            double v[3];
            s.normal(t.box.minX + c * dx, t.box.minY + r * dy, v);
            for (double component : v) {
                if (o.floatNormals)
                    putFloat(normals, static_cast<float>(component));
                else
                    put16(normals, static_cast<std::uint16_t>(std::lround(component * 32767.0) + 32768));
            }
        }
}

inline bool writeText(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

struct TileSet {
    TileSetOptions options;
    std::string configPath;    // the .qthf file
    std::string containerPath; // the blob container holding every tile
    std::vector<Tile> tiles;   // every tile written, root first, level by level
    double minZ = 1e300, maxZ = -1e300;

    const Tile* tile(const std::string& key) const
    {
        for (const Tile& t : tiles)
            if (t.key == key)
                return &t;
        return nullptr;
    }
};

// Writes the tile set into the folder (which must exist): name + ".qthf", name + ".lst" and
// name + ".blob". An empty configPath in the answer means a file could not be written.
template <class S = Surface>
inline TileSet writeHeightfieldTileSet(const std::string& folder, const TileSetOptions& o = TileSetOptions(),
                                       const S& surface = S())
{
    TileSet set;
    set.options = o;
    std::vector<std::vector<int>> level{{}};
    for (int depth = 0; depth < o.levels; ++depth) {
        std::vector<std::vector<int>> next;
        for (const std::vector<int>& path : level) {
            set.tiles.push_back(makeTile(o, surface, path));
            set.minZ = std::min(set.minZ, set.tiles.back().minZ);
            set.maxZ = std::max(set.maxZ, set.tiles.back().maxZ);
            for (int child = 0; child < 4; ++child) {
                std::vector<int> p = path;
                p.push_back(child);
                next.push_back(p);
            }
        }
        level = std::move(next);
    }

    set.containerPath = folder + "/" + o.name + ".blob";
    blobContainer container;
    if (!container.open(set.containerPath.c_str(), 1, o.compress ? 1 : 0) || !container.reserveBuckets(4096))
        return set;
    bool ok = true;
    for (const Tile& t : set.tiles) {
        if (o.omit.count(t.key))
            continue;
        std::string config;
        std::vector<unsigned char> heights, normals;
        tileEntries(o, surface, t, config, heights, normals);
        const std::string base = o.prefix + t.key;
        ok = ok && container.addEntry((base + "_ascii" + o.configPostfix).c_str(), config.data(),
                                      static_cast<int>(config.size()), false, o.compress);
        ok = ok && container.addEntry((base + o.heightPostfix).c_str(), heights.data(),
                                      static_cast<int>(heights.size()), false, o.compress);
        ok = ok && container.addEntry((base + o.normalPostfix).c_str(), normals.data(),
                                      static_cast<int>(normals.size()), false, o.compress);
    }
    ok = container.close() && ok;
    ok = ok && writeText(folder + "/" + o.name + ".lst", o.name + ".blob\n");

    auto point = [](const char* element, double x, double y, double z) {
        return std::string("  <") + element + " X=\"" + number(x) + "\" Y=\"" + number(y) + "\" Z=\"" + number(z) +
               "\"/>\n";
    };
    auto value = [](const char* element, const std::string& text) {
        return std::string("  <") + element + ">" + text + "</" + element + ">\n";
    };
    const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QTHF-File>\n") +
                            value("Blobname", o.name + ".lst") + value("TileConfigPostfix", o.configPostfix) +
                            value("TileHeightfieldPostfix", o.heightPostfix) +
                            value("TileNormalmapPostfix", o.normalPostfix) + value("TileFilePrefix", o.prefix) +
                            point("ModelBBoxMin", o.minX, o.minY, set.minZ) +
                            point("ModelBBoxMax", o.maxX, o.maxY, set.maxZ) +
                            point("QTBBoxMin", o.minX, o.minY, set.minZ) + point("QTBBoxMax", o.maxX, o.maxY, set.maxZ) +
                            value("NoHeightValue", number(o.noHeightValue)) +
                            value("MaxQTDepth", std::to_string(o.levels - 1 + o.extraDepth)) +
                            value("RealQTDepth", std::to_string(o.levels - 1)) + value("CoordSystem", o.coordSystem) +
                            value("Zone", std::to_string(o.zone)) + value("HeightFormat", o.floatHeights ? "float" : "short") +
                            value("NormalFormat", o.floatNormals ? "float" : "short") + "</QTHF-File>\n";
    const std::string configPath = folder + "/" + o.name + ".qthf";
    if (ok && writeText(configPath, xml))
        set.configPath = configPath;
    return set;
}

}  // namespace heightfieldfixtures
