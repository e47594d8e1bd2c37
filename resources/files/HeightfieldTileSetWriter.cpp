/*
 * Turns sampled tiles into container entries and then writes the list file and the configuration
 * that lead a reader to them. The calls must run in the order open, addTile for the tiles, finish.
 * One success flag links them: after a failure no further tile is added and finish writes neither
 * text file. The key, box and stored-height functions hold no state, and the sampling loop uses
 * them to fill a tile before it arrives here.
 */
#include "resources/files/HeightfieldTileSetWriter.h"

#include "mapdata/blob/blobContainer.h"
#include "platform/files/FileReplacement.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// Gives the shortest text that reads back as the same double, whatever the locale: 6400.0 becomes
// "6400". That text always fits in 64 characters.
std::string number(double v)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

void put16(std::vector<unsigned char>& out, std::uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// Shifting the bits out fixes the byte order as least significant first, independent of the host.
void putFloat(std::vector<unsigned char>& out, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

bool writeText(const std::string& path, const std::string& text, std::string& error)
{
    if (platform::replaceFileWith(path, text.data(), text.size()) == platform::FileReplacement::Status::Committed)
        return true;
    error = "cannot write " + path;
    return false;
}

} // namespace

// The pointer refers into the tiles vector, so adding a tile may invalidate it.
const HeightfieldTile* HeightfieldTileSet::tile(const std::string& key) const
{
    for (const HeightfieldTile& t : tiles)
        if (t.key == key)
            return &t;
    return nullptr;
}

std::string heightfieldQuadKey(const std::vector<int>& path)
{
    std::string key = "3";
    // Each step goes in front of the earlier ones: the path 1, 2 grows "3" to "13" and then "213".
    for (int child : path)
        key.insert(key.begin(), static_cast<char>('0' + child));
    return key;
}

HeightfieldNodeBox heightfieldNodeBox(const HeightfieldTileSetOptions& o, const std::vector<int>& path)
{
    HeightfieldNodeBox b { o.minX, o.minY, o.maxX, o.maxY };
    // With the default box of 0 to 6400, the path 1, 2 first gives 3200 to 6400 on both axes, then
    // 3200 to 4800. An empty path returns the root box.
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

// Sampling applies this before it computes a tile's range and error, so both describe the values a
// reader gets. For 16-bit samples -3.2 becomes 0, 12.5 becomes 13 and 70000 becomes 65535.
double heightfieldStoredHeight(const HeightfieldTileSetOptions& o, double h)
{
    return o.floatHeights ? static_cast<double>(static_cast<float>(h)) : std::round(std::clamp(h, 0.0, 65535.0));
}

// Keeps only a reference, so the set must outlive the writer.
HeightfieldTileSetWriter::HeightfieldTileSetWriter(HeightfieldTileSet& set)
    : m_set(set)
{
}

// Defined here because destroying the unique_ptr needs the complete container type, which the
// header only declares.
HeightfieldTileSetWriter::~HeightfieldTileSetWriter() = default;

bool HeightfieldTileSetWriter::open(const std::string& folder)
{
    m_folder = folder;
    m_set.containerPath = folder + "/" + m_set.options.name + ".blob";
    m_container = std::make_unique<blobContainer>();
    m_ok = m_container->open(m_set.containerPath.c_str(), 1, m_set.options.compress ? 1 : 0)
        && m_container->reserveBuckets(4096);
    if (!m_ok)
        m_set.error = "cannot make the tile container " + m_set.containerPath;
    return m_ok;
}

void HeightfieldTileSetWriter::addTile(const HeightfieldTile& t, const std::vector<double>& normalComponents)
{
    const HeightfieldTileSetOptions& o = m_set.options;
    // An omitted tile is no failure: it just gets no entries, while the caller still keeps it in
    // the set and counts its heights in the range.
    if (!m_ok || o.omit.count(t.key))
        return;
    const int n = o.samples;
    // One line of text: both sample counts, the error, the minimum corner x y z, the maximum
    // corner x y z, and 1 for a leaf.
    const std::string config = std::to_string(n) + " " + std::to_string(n) + " " + number(t.error) + " "
        + number(t.box.minX) + " " + number(t.box.minY) + " " + number(t.minZ) + " " + number(t.box.maxX) + " "
        + number(t.box.maxY) + " " + number(t.maxZ) + " " + (t.leaf ? "1" : "0") + "\n";
    std::vector<unsigned char> heights, normals;
    // Heights must already have passed through heightfieldStoredHeight, so the 16-bit cast drops
    // no fraction and stays in range.
    for (double h : t.heights) {
        if (o.floatHeights)
            putFloat(heights, static_cast<float>(h));
        else
            put16(heights, static_cast<std::uint16_t>(h));
    }
    // In the 16-bit form -1 is stored as 1, 0 as 32768 and 1 as 65535.
    for (double component : normalComponents) {
        if (o.floatNormals)
            putFloat(normals, static_cast<float>(component));
        else
            put16(normals, static_cast<std::uint16_t>(std::lround(component * 32767.0) + 32768));
    }
    const std::string base = o.prefix + t.key;
    // The chain stops at the first entry that fails, so a tile may be left with only some of its
    // three entries.
    m_ok = m_container->addEntry((base + "_ascii" + o.configPostfix).c_str(), config.data(),
               static_cast<int>(config.size()), false, o.compress)
        && m_container->addEntry(
            (base + o.heightPostfix).c_str(), heights.data(), static_cast<int>(heights.size()), false, o.compress)
        && m_container->addEntry(
            (base + o.normalPostfix).c_str(), normals.data(), static_cast<int>(normals.size()), false, o.compress);
    if (!m_ok)
        m_set.error = "cannot add the tile " + t.key + " to " + m_set.containerPath;
}

bool HeightfieldTileSetWriter::finish()
{
    const HeightfieldTileSetOptions& o = m_set.options;
    if (!m_container)
        return false;
    // Closing comes first in the condition so that it also happens after an earlier failure, whose
    // message is then kept.
    if (!m_container->close() && m_ok) {
        m_ok = false;
        m_set.error = "cannot finish the tile container " + m_set.containerPath;
    }
    if (!m_ok || !writeText(m_folder + "/" + o.name + ".lst", o.name + ".blob\n", m_set.error))
        return false;

    auto point = [](const char* element, double x, double y, double z) {
        return std::string("  <") + element + " X=\"" + number(x) + "\" Y=\"" + number(y) + "\" Z=\"" + number(z)
            + "\"/>\n";
    };
    auto value = [](const char* element, const std::string& text) {
        return std::string("  <") + element + ">" + text + "</" + element + ">\n";
    };
    // The height range goes into both boxes, so it must be final by now. With 3 levels and an
    // extra depth of 2, MaxQTDepth is 4 and RealQTDepth is 2.
    const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QTHF-File>\n")
        + value("Blobname", o.name + ".lst") + value("TileConfigPostfix", o.configPostfix)
        + value("TileHeightfieldPostfix", o.heightPostfix) + value("TileNormalmapPostfix", o.normalPostfix)
        + value("TileFilePrefix", o.prefix) + point("ModelBBoxMin", o.minX, o.minY, m_set.minZ)
        + point("ModelBBoxMax", o.maxX, o.maxY, m_set.maxZ) + point("QTBBoxMin", o.minX, o.minY, m_set.minZ)
        + point("QTBBoxMax", o.maxX, o.maxY, m_set.maxZ) + value("NoHeightValue", number(o.noHeightValue))
        + value("MaxQTDepth", std::to_string(o.levels - 1 + o.extraDepth))
        + value("RealQTDepth", std::to_string(o.levels - 1)) + value("CoordSystem", o.coordSystem)
        + value("Zone", std::to_string(o.zone)) + value("HeightFormat", o.floatHeights ? "float" : "short")
        + value("NormalFormat", o.floatNormals ? "float" : "short") + "</QTHF-File>\n";
    const std::string configPath = m_folder + "/" + o.name + ".qthf";
    if (!writeText(configPath, xml, m_set.error))
        return false;
    // Set last, so a path that is not empty means the container, the list and the configuration
    // were all written.
    m_set.configPath = configPath;
    return true;
}
