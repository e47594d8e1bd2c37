#pragma once

// Writes a heightfield tile set: a surface sampled into square tiles of a terrain quadtree over a few
// levels, stored in a blob container with its list file and a qthf configuration, as the heightfield
// tile readers (CHeightfieldTileFileResource and the elevation model) read it. The demo installation
// writes its valley with it; the tests write their terrains with it.
//
// Tiles: the node reached from the root by the child indices i1, i2, ..., in (0 north-west,
// 1 north-east, 2 south-west, 3 south-east) has the quad key in ... i2 i1 3 (the identifier's base-4
// digits, least significant first; the root is "3"). A tile of n x n samples covers its node's box
// edge to edge: sample (c, r) lies at (min x + c * width / (n - 1), min y + r * height / (n - 1)),
// row 0 in the south. Heights are the surface's values (rounded for 16-bit samples), normals its unit
// normals (16-bit components stored as round(component * 32767) + 32768). The error of a tile is the
// largest distance between the surface and the tile's bilinear interpolation at twice its sampling
// density. Tiles of the deepest level are leaves.
//
// A surface is any type with `double height(double x, double y) const` and
// `void normal(double x, double y, double n[3]) const` (a unit normal).

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

class blobContainer;

struct HeightfieldTileSetOptions {
    std::string name = "terrain"; // the configuration is name + ".qthf"
    int levels = 3; // stored levels: 0 (the root) to levels - 1
    int samples = 65; // per tile side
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
    bool compress = false; // store the entries compressed
    std::set<std::string> omit; // quad keys written without any entry
    std::string coordSystem = "csUTM";
    int zone = 32;
};

struct HeightfieldNodeBox {
    double minX, minY, maxX, maxY;
};

struct HeightfieldTile {
    std::string key;
    HeightfieldNodeBox box;
    std::vector<double> heights; // as stored, row by row
    double minZ, maxZ, error;
    bool leaf;
};

struct HeightfieldTileSet {
    HeightfieldTileSetOptions options;
    std::string configPath; // the .qthf file; empty when the set could not be written
    std::string containerPath; // the blob container holding every tile
    std::string error; // what could not be written, when configPath is empty
    std::vector<HeightfieldTile> tiles; // every tile, root first, level by level
    double minZ = 1e300, maxZ = -1e300;

    const HeightfieldTile* tile(const std::string& key) const;
};

// The quad key of the node reached by the child indices from the root.
std::string heightfieldQuadKey(const std::vector<int>& path);
// The box of that node.
HeightfieldNodeBox heightfieldNodeBox(const HeightfieldTileSetOptions& options, const std::vector<int>& path);
// The stored height of a sample (what a reader gives back).
double heightfieldStoredHeight(const HeightfieldTileSetOptions& options, double height);

// The writing half that needs no surface: the container, the tiles' three entries, the list file and
// the configuration (both written through the file replacement layer).
class HeightfieldTileSetWriter {
public:
    explicit HeightfieldTileSetWriter(HeightfieldTileSet& set);
    ~HeightfieldTileSetWriter();

    // Opens the blob container in the folder (which must exist). False: set.error says why.
    bool open(const std::string& folder);
    // Adds a tile with its samples' unit normals (three components a sample, row by row).
    void addTile(const HeightfieldTile& tile, const std::vector<double>& normals);
    // Closes the container and writes the list file and the configuration. False: set.error says why,
    // and set.configPath stays empty.
    bool finish();

private:
    HeightfieldTileSet& m_set;
    std::string m_folder;
    std::unique_ptr<blobContainer> m_container;
    bool m_ok = true;
};

// Samples the surface into every tile of the set's levels and writes the set into the folder (which
// must exist): name + ".qthf", name + ".lst" and name + ".blob". An empty configPath in the answer means
// a file could not be written (error says which).
template<class S>
HeightfieldTileSet writeHeightfieldTileSet(
    const std::string& folder, const HeightfieldTileSetOptions& o, const S& surface)
{
    HeightfieldTileSet set;
    set.options = o;
    HeightfieldTileSetWriter writer(set);
    if (!writer.open(folder))
        return set;
    const int n = o.samples;
    std::vector<double> normals;
    std::vector<std::vector<int>> level { {} };
    for (int depth = 0; depth < o.levels; ++depth) {
        std::vector<std::vector<int>> next;
        for (const std::vector<int>& path : level) {
            HeightfieldTile t;
            t.key = heightfieldQuadKey(path);
            t.box = heightfieldNodeBox(o, path);
            t.leaf = depth == o.levels - 1;
            const double dx = (t.box.maxX - t.box.minX) / (n - 1);
            const double dy = (t.box.maxY - t.box.minY) / (n - 1);
            t.minZ = 1e300;
            t.maxZ = -1e300;
            normals.clear();
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    const double x = t.box.minX + c * dx, y = t.box.minY + r * dy;
                    const double h = heightfieldStoredHeight(o, surface.height(x, y));
                    t.heights.push_back(h);
                    t.minZ = std::min(t.minZ, h);
                    t.maxZ = std::max(t.maxZ, h);
                    double v[3];
                    surface.normal(x, y, v);
                    normals.insert(normals.end(), v, v + 3);
                }
            // The interpolation error at twice the sampling density.
            t.error = 0.0;
            auto at = [&](int cc, int rr) { return t.heights[static_cast<size_t>(rr) * n + cc]; };
            for (int r = 0; r <= 2 * (n - 1); ++r)
                for (int c = 0; c <= 2 * (n - 1); ++c) {
                    const int i = std::min(c / 2, n - 2);
                    const int j = std::min(r / 2, n - 2);
                    const double fx = c / 2.0 - i;
                    const double fy = r / 2.0 - j;
                    const double bilinear = (1 - fy) * ((1 - fx) * at(i, j) + fx * at(i + 1, j))
                        + fy * ((1 - fx) * at(i, j + 1) + fx * at(i + 1, j + 1));
                    const double truth = surface.height(t.box.minX + c * dx / 2, t.box.minY + r * dy / 2);
                    t.error = std::max(t.error, std::fabs(truth - bilinear));
                }
            writer.addTile(t, normals);
            set.minZ = std::min(set.minZ, t.minZ);
            set.maxZ = std::max(set.maxZ, t.maxZ);
            set.tiles.push_back(std::move(t));
            for (int child = 0; child < 4; ++child) {
                std::vector<int> p = path;
                p.push_back(child);
                next.push_back(std::move(p));
            }
        }
        level = std::move(next);
    }
    writer.finish();
    return set;
}
