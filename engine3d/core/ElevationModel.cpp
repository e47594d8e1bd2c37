/*
 * Answers terrain heights from a regular grid of samples, which is either handed over in memory or
 * cut into tile files that a text header describes. A successful load or setSamples has to come
 * first; until then each height is 0. A height query maps its point to a grid cell and blends the
 * cell's four corner samples, which come from the tile used last, else from a cache of recent
 * tiles, else from disk. One mutex guards the grid data, the cache and the last tile, so the
 * internal lookup steps expect their caller to hold it.
 */
#include "engine3d/core/ElevationModel.h"

#include "engine3d/imagefiles/PictureLoader.h"
#include "engine3d/imagefiles/PictureOps.h"
#include "geoobjects/coords/CoordManager.h"
#include "platform/paths/FilePath.h"
#include "resources/files/RegionDecoder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// A longer base path is cut to this length by setBasePath.
constexpr std::size_t maxBasePath = 249;
constexpr std::size_t maxLine = 254;

// The header text with a read position: lines as fgets would give them (at most 254 characters, a
// longer line comes in pieces) and whitespace-separated values read from wherever the last read
// stopped, as the values of a key may follow on the same or on later lines.
class HeaderReader {
public:
    explicit HeaderReader(std::string content)
        : text(std::move(content))
    {
    }

    bool atEnd() const { return pos >= text.size(); }
    std::string line()
    {
        // The newline stays in the result, and each call before the end of the text advances by at
        // least one character, so a loop until atEnd finishes.
        const std::size_t start = pos;
        while (pos < text.size() && pos - start < maxLine) {
            if (text[pos++] == '\n')
                break;
        }
        return text.substr(start, pos - start);
    }
    void skipSpace()
    {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
    }
    bool word(std::string& out)
    {
        skipSpace();
        const std::size_t start = pos;
        while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        out = text.substr(start, pos - start);
        return !out.empty();
    }
    // Whitespace and a leading plus are skipped by hand because from_chars accepts neither. On
    // failure, overflow included, out keeps its value and the position stays at the unread text,
    // which the next line() then returns.
    bool integer(int& out)
    {
        skipSpace();
        if (pos < text.size() && text[pos] == '+')
            ++pos;
        const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), out);
        if (result.ec != std::errc())
            return false;
        pos = static_cast<std::size_t>(result.ptr - text.data());
        return true;
    }
    // Works like integer. from_chars expects a decimal point whatever the locale, and it also
    // accepts "inf" and "nan", so a caller has to test for finite values itself.
    bool number(double& out)
    {
        skipSpace();
        if (pos < text.size() && text[pos] == '+')
            ++pos;
        const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), out);
        if (result.ec != std::errc())
            return false;
        pos = static_cast<std::size_t>(result.ptr - text.data());
        return true;
    }
    // Consumes one character without checking which it is, so "(1,2)" and "[1;2]" read alike as a
    // pair.
    bool character()
    {
        skipSpace();
        if (pos >= text.size())
            return false;
        ++pos;
        return true;
    }
    // "(x,y)": a character, a number, a character, a number and a character.
    bool pair(P2D& out) { return character() && number(out.x) && character() && number(out.y) && character(); }

private:
    std::string text;
    std::size_t pos = 0;
};

// The line without its line end.
std::string withoutLineEnd(std::string line)
{
    // Dropping the carriage return as well lets the keys match in files with Windows line ends.
    // Trailing blanks stay, and a key followed by one is not recognised.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The whole file, or false when it cannot be opened or read (a folder opens but cannot be read).
// The file buffer throws on a read error; istream::read turns that into the bad bit, where an
// istreambuf_iterator would have let it through.
bool readFile(const std::string& name, std::string& content)
{
    std::ifstream in(platform::resolveFilePath(name), std::ios::binary);
    if (!in)
        return false;
    content.clear();
    char buffer[1 << 16];
    // The last block is usually short: read then fails, but gcount still reports its bytes. A file
    // of 70000 bytes arrives as 65536 and 4464; the next read on the failed stream counts 0 and
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

} // namespace

// The kind selects the storage and its decoding: 0 is the in-memory grid, while tiles from disk
// carry the header's version here. An index past the stored data gives 0 instead of reading
// outside it.
double ElevationModel::Tile::sample(std::size_t index) const
{
    switch (kind) {
    case 0:
        return index < values.size() ? values[index] : 0.0;
    case 1:
    case 2: {
        if (index >= rgb.size() / 3)
            return 0.0;
        const unsigned char* p = &rgb[index * 3];
        // The first channel is the high byte and the second the low byte: (3, 232) gives 3 * 256 +
        // 232 = 1000.
        if (kind == 2)
            return p[0] * 256.0 + p[1];
        // The upper four bits of the three channels form a 12-bit height from 0 to 4095: (0x12,
        // 0x34, 0x56) gives 0x135 = 309.
        return static_cast<double>(((p[0] >> 4) << 8) | ((p[1] >> 4) << 4) | (p[2] >> 4));
    }
    case 3: {
        if (index >= floats.size())
            return 0.0;
        const float v = floats[index];
        // Values below -5000 are treated as missing and read as height 0; -5000 itself is passed
        // on.
        return v < -5000.0f ? 0.0 : static_cast<double>(v);
    }
    default:
        return 0.0;
    }
}

// Created on first use, which the language makes thread-safe, and never deleted, so that other
// static objects can still use it while the program ends.
ElevationModel* ElevationModel::instance()
{
    static ElevationModel* model = new ElevationModel();
    return model;
}

// The path is put in front of names as it stands, so a folder needs its closing separator: "maps"
// and "a.mpf" would give "mapsa.mpf". Tile names already built by an earlier load do not change.
void ElevationModel::setBasePath(const char* path)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!path || !*path) {
        basePath.clear();
        hasBasePath = false;
        return;
    }
    basePath.assign(path, std::min(std::strlen(path), maxBasePath));
    hasBasePath = true;
}

bool ElevationModel::load(const char* headerName)
{
    std::lock_guard<std::mutex> guard(lock);
    const std::string given = headerName ? headerName : "";
    const std::string fileName = hasBasePath ? basePath + given : given;
    std::string content;
    // An unreadable header returns before anything is touched, so a model loaded earlier stays in
    // use. Every later failure leaves the model empty.
    if (given.empty() || !readFile(fileName, content)) {
        std::cerr << "Couldn't open mpf file: " << given << std::endl;
        return false;
    }

    // From here on the header is being replaced: no lookup uses it until it passed every check.
    loaded = false;
    memoryGrid.reset();
    clearCacheLocked();
    // Without "[BASENAME]" the tiles are named after the header file, without its extension.
    baseName = fileName;
    const std::size_t slash = baseName.find_last_of("/\\");
    const std::size_t dot = baseName.rfind('.');
    // Only a dot behind the last separator starts an extension: "maps/a.mpf" becomes "maps/a",
    // while "maps.v2/a" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        baseName.erase(dot);
    // The value -1 marks a number as not read; the checks after the loop rely on it, since a
    // failed read leaves its variable unchanged.
    width = height = tilesX = tilesY = -1;
    version = 1;
    // box may still hold the area of an earlier model, so the flag records whether this header
    // supplied one.
    bool areaRead = false;

    HeaderReader reader(std::move(content));
    while (!reader.atEnd()) {
        // After a key's values the reader stands right behind the last of them, so the rest of
        // that line, normally just its line end, arrives here as a line of its own and is skipped
        // as empty.
        const std::string raw = reader.line();
        const std::string line = withoutLineEnd(raw);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '[') {
            std::cout << "WARNING: Cannot parse >>" << raw << "<< !!" << std::endl;
            continue;
        }
        if (line == "[BASENAME]") {
            std::string word;
            // The name ends at the first whitespace, so a base name cannot contain blanks.
            if (reader.word(word))
                baseName = hasBasePath ? basePath + word : word;
        } else if (line == "[RESOLUTION]") {
            // The second number is read only after the first succeeded; if either is missing it
            // stays -1 and the header is rejected below.
            reader.integer(width) && reader.integer(height);
        } else if (line == "[PARTS]") {
            reader.integer(tilesX) && reader.integer(tilesY);
        } else if (line == "[GK_KOORDINATEN]") {
            P2D a, b, unused;
            if (reader.pair(a) && reader.pair(b)) {
                box = BBox2D(a, b);
                areaRead = true;
                // The third pair is consumed and dropped so that its text is not taken for header
                // lines. Its result is ignored because two pairs already define the area.
                reader.pair(unused);
            }
        } else if (line == "[FILEFORMAT]") {
            reader.integer(fileFormat);
        } else if (line == "[VERSION]") {
            reader.integer(version);
        } else if (line == "[COORDSYSTEM]") {
            std::string word;
            if (reader.word(word))
                coordSystem = coordSystemFromName(QString::fromLatin1(word.c_str()));
        } else if (line == "[ZONE]") {
            reader.integer(zone);
        }
    }

    // Zero tiles, or tiles of no sample, would divide by zero in every lookup.
    if (tilesX <= 0 || tilesY <= 0) {
        std::cerr << "Error: Couldn't read # of Parts." << std::endl;
        return false;
    }
    // A zero passes here but is rejected further down, because there is at least one tile and each
    // needs a sample in both directions.
    if (width < 0 || height < 0) {
        std::cerr << "Error: Couldn't read Resolution." << std::endl;
        return false;
    }
    // An area of infinite or undefined extent maps no point into the grid, and one without extent
    // where the grid has several samples maps all to the first.
    const bool areaUsable = areaRead && std::isfinite(box.getWidth()) && std::isfinite(box.getHeight())
        && (width <= 1 || box.getWidth() > 0) && (height <= 1 || box.getHeight() > 0);
    if (!areaUsable) {
        std::cerr << "Error: Couldn't read GK_KOORDINATEN." << std::endl;
        return false;
    }
    if (width < tilesX || height < tilesY) {
        std::cerr << "Error: Couldn't read # of Parts." << std::endl;
        return false;
    }
    // Set last, so that lookups never work with a header that failed a check.
    loaded = true;
    return true;
}

void ElevationModel::clearCache()
{
    std::lock_guard<std::mutex> guard(lock);
    clearCacheLocked();
}

// The caller holds the lock. The last tile must go together with the cache, or lookups would go on
// reading the former model through it. Forgetting the reported failures lets a tile that is still
// missing be reported once more.
void ElevationModel::clearCacheLocked() const
{
    cache.clear();
    lastTile.reset();
    lastColumn = -1;
    lastRow = -1;
    reportedFailures.clear();
}

// The heights run row by row from the area's minimum y upwards, columns fastest: with 3 columns,
// heights[4] is column 1 of row 1. The former model is dropped before the arguments are checked,
// so a rejected call leaves the model empty.
bool ElevationModel::setSamples(const BBox2D& newArea, int columns, int rows, const std::vector<double>& heights)
{
    std::lock_guard<std::mutex> guard(lock);
    loaded = false;
    memoryGrid.reset();
    clearCacheLocked();
    if (columns < 1 || rows < 1)
        return false;
    // The factors are widened before multiplying, as 50000 by 50000 samples would overflow an int.
    if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return false;
    // Written as negated comparisons so that a NaN extent is rejected too. Zero extent passes
    // here, but the next check allows it only in a direction with a single sample.
    if (!(newArea.getWidth() >= 0) || !(newArea.getHeight() >= 0))
        return false;
    if ((columns > 1 && !(newArea.getWidth() > 0)) || (rows > 1 && !(newArea.getHeight() > 0)))
        return false;
    auto grid = std::make_shared<Tile>();
    grid->width = columns;
    grid->height = rows;
    grid->kind = 0;
    grid->values = heights;
    memoryGrid = std::move(grid);
    box = newArea;
    width = columns;
    height = rows;
    // The whole grid counts as a single tile, so the tile arithmetic of the lookups works for it
    // unchanged.
    tilesX = tilesY = 1;
    loaded = true;
    return true;
}

// The base path is kept, so a later load still resolves its names against it.
void ElevationModel::clear()
{
    std::lock_guard<std::mutex> guard(lock);
    loaded = false;
    memoryGrid.reset();
    clearCacheLocked();
    box = BBox2D();
    width = height = tilesX = tilesY = -1;
    baseName.clear();
    fileFormat = 0;
    version = 1;
}

bool ElevationModel::isEmpty() const
{
    std::lock_guard<std::mutex> guard(lock);
    return !loaded;
}

// Returned by value, since a reference could change under the caller once the lock is released.
BBox2D ElevationModel::area() const
{
    std::lock_guard<std::mutex> guard(lock);
    return box;
}

std::string ElevationModel::tileBaseName() const
{
    std::lock_guard<std::mutex> guard(lock);
    return baseName;
}

// Takes no lock: loadTile calls it with the mutex already held, and a std::mutex must not be
// locked twice by one thread. An empty result means that the version has no tile files.
std::string ElevationModel::tileFileName(int column, int row) const
{
    std::string extension;
    if (version == 1 || version == 2)
        extension = fileFormat == 1 ? ".jpc" : ".tiff";
    else if (version == 3)
        extension = ".dat";
    else
        return std::string();
    return baseName + "." + tileLevelSuffix(column, row, 0) + extension;
}

// Lists the tiles from most to least recently used. An in-memory grid never appears, because it
// bypasses the cache.
std::vector<std::pair<int, int>> ElevationModel::cachedTiles() const
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::pair<int, int>> tiles;
    for (const CachedTile& entry : cache)
        tiles.emplace_back(entry.column, entry.row);
    return tiles;
}

// Reads one tile from disk with the lock held, and gives null for a file that is missing,
// unreadable or not exactly of the expected size. Rows are stored lowest first, matching the
// grid's upward rows.
std::shared_ptr<const ElevationModel::Tile> ElevationModel::loadTile(int column, int row) const
{
    const std::string name = tileFileName(column, row);
    if (name.empty())
        return nullptr;
    const int tw = tileWidth();
    const int th = tileHeight();
    auto tile = std::make_shared<Tile>();
    tile->width = tw;
    tile->height = th;
    tile->kind = version;
    const std::size_t count = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);

    if (version == 3) {
        std::string bytes;
        // The file is bare samples of four bytes each without a header, so its length is the only
        // check on its dimensions: 200 by 200 samples need exactly 160000 bytes.
        if (!readFile(name, bytes) || bytes.size() != count * 4)
            return nullptr;
        tile->floats.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
            // Assembling the little-endian bytes by shifts gives the same number on every
            // processor: 00 00 80 3F becomes 0x3F800000, which is 1.0f.
            const std::uint32_t bits = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8
                | static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
            // memcpy reinterprets the bits without breaking the aliasing rules, as a pointer cast
            // would.
            float value;
            std::memcpy(&value, &bits, sizeof value);
            tile->floats[i] = value;
        }
        return tile;
    }

    PicturePtr picture;
    bool bottomUp = true;
    if (fileFormat == 1) {
        // The general loaders give no picture for ".jpc": the tile is decoded whole, top row first.
        RegionDecoder probe;
        // The dimensions are compared before decoding, so a tile of another size costs no
        // decoding; picture then stays null and the check below rejects it.
        if (probe.open(name.c_str(), false) && probe.width() == tw && probe.height() == th) {
            probe.close();
            picture = readEcwRegion(name.c_str(), 0, 0, tw - 1, th - 1, tw, th, false);
            bottomUp = false;
        }
    } else {
        picture = loadPicture(name.c_str());
    }
    // At least three channels are needed because the copy below takes the first three of each
    // pixel; further ones are dropped.
    if (!picture || !picture->pixels || picture->width != tw || picture->height != th || picture->channels < 3)
        return nullptr;
    tile->rgb.resize(count * 3);
    for (int y = 0; y < th; ++y) {
        // A picture with its top row first is flipped: of 4 rows, tile row 0 comes from source row
        // 3.
        const int sourceRow = bottomUp ? y : th - 1 - y;
        const unsigned char* in = picture->pixels + static_cast<std::size_t>(sourceRow) * picture->rowBytes();
        unsigned char* out = &tile->rgb[static_cast<std::size_t>(y) * tw * 3];
        for (int x = 0; x < tw; ++x)
            std::memcpy(out + x * 3, in + static_cast<std::size_t>(x) * picture->channels, 3);
    }
    return tile;
}

// An in-memory grid answers for any column and row. Otherwise the list serves as a
// least-recently-used cache with the newest entry in front.
std::shared_ptr<const ElevationModel::Tile> ElevationModel::tileAt(int column, int row) const
{
    if (memoryGrid)
        return memoryGrid;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->column == column && it->row == row) {
            // splice relinks the entry at the front without copying the tile.
            cache.splice(cache.begin(), cache, it);
            return cache.front().tile;
        }
    }
    std::shared_ptr<const Tile> tile = loadTile(column, row);
    if (!tile) {
        // insert reports true only the first time, so a missing tile is logged once until the
        // cache is cleared, although loading it is tried again at each request.
        if (reportedFailures.insert({ column, row }).second)
            std::cerr << "Couldn't load elevation tile " << tileFileName(column, row) << std::endl;
        return nullptr;
    }
    // Evicts the entry unused for longest. Its tile lives on while another shared pointer, such as
    // lastTile, still holds it.
    if (cache.size() >= static_cast<std::size_t>(cacheCapacity))
        cache.pop_back();
    cache.push_front(CachedTile { column, row, tile });
    return tile;
}

// Repeated lookups in one tile skip the cache search. The raw pointer is owned by lastTile, so it
// is valid only until another tile is asked for or the cache is cleared, and only under the lock.
const ElevationModel::Tile* ElevationModel::lastTileFor(int tileColumn, int tileRow) const
{
    if (tileColumn != lastColumn || tileRow != lastRow || !lastTile) {
        lastTile = tileAt(tileColumn, tileRow);
        // A tile that did not load is asked for again next time.
        lastColumn = lastTile ? tileColumn : -1;
        lastRow = lastTile ? tileRow : -1;
    }
    return lastTile.get();
}

// Positions outside the grid take the nearest border sample. The caller holds the lock.
double ElevationModel::sampleLocked(int column, int row) const
{
    if (!loaded)
        return 0.0;
    const int c = std::clamp(column, 0, width - 1);
    const int r = std::clamp(row, 0, height - 1);
    const int tw = tileWidth();
    const int th = tileHeight();
    // Grid rows count upwards but tile rows count downwards from the top: with 3 tile rows of 100
    // samples, grid row 250 lies in tile row 3 - 1 - 2 = 0, at row 50 inside it.
    const Tile* tile = lastTileFor(c / tw, tilesY - 1 - r / th);
    if (!tile)
        return 0.0;
    return tile->sample(static_cast<std::size_t>(c % tw) + static_cast<std::size_t>(tw) * (r % th));
}

// Fills out around the cell: (column, row), the sample above it, the one diagonally across, then
// the one to the right. heightAt depends on this order.
void ElevationModel::fourSamplesLocked(int column, int row, double out[4]) const
{
    if (!loaded) {
        out[0] = out[1] = out[2] = out[3] = 0.0;
        return;
    }
    const int c = std::clamp(column, 0, width - 1);
    const int r = std::clamp(row, 0, height - 1);
    const int tw = tileWidth();
    const int th = tileHeight();
    // The short way needs all four samples in one tile. With tiles 100 wide, column 99 already has
    // its right neighbour in the next tile and takes the separate lookups below.
    if (c % tw != tw - 1 && r % th != th - 1 && c < width - 1 && r < height - 1) {
        const Tile* tile = lastTileFor(c / tw, tilesY - 1 - r / th);
        if (!tile) {
            out[0] = out[1] = out[2] = out[3] = 0.0;
            return;
        }
        const std::size_t k = static_cast<std::size_t>(c % tw) + static_cast<std::size_t>(tw) * (r % th);
        out[0] = tile->sample(k);
        out[1] = tile->sample(k + tw);
        out[2] = tile->sample(k + tw + 1);
        out[3] = tile->sample(k + 1);
        return;
    }
    // Each sample finds its own tile here. At the grid's last column or row the neighbour is
    // clamped back, so the border sample is repeated.
    out[0] = sampleLocked(c, r);
    out[1] = sampleLocked(c, r + 1);
    out[2] = sampleLocked(c + 1, r + 1);
    out[3] = sampleLocked(c + 1, r);
}

double ElevationModel::sampleAt(int column, int row) const
{
    std::lock_guard<std::mutex> guard(lock);
    return sampleLocked(column, row);
}

void ElevationModel::fourSamples(int column, int row, double out[4]) const
{
    std::lock_guard<std::mutex> guard(lock);
    fourSamplesLocked(column, row, out);
}

// Interpolates bilinearly between the four samples around the point; outside the area, or without
// a model, the height is 0.
double ElevationModel::heightAt(const P2D& p) const
{
    std::lock_guard<std::mutex> guard(lock);
    if (!loaded || !box.contains(p))
        return 0.0;
    // A grid of one sample across, or an area of no extent, maps everything to its first sample; a
    // point in the tolerance band around the area takes the border's height.
    const double gx = width > 1 && box.getWidth() > 0
        ? std::clamp((p.x - box.min.x) / box.getWidth() * (width - 1), 0.0, width - 1.0)
        : 0.0;
    const double gy = height > 1 && box.getHeight() > 0
        ? std::clamp((p.y - box.min.y) / box.getHeight() * (height - 1), 0.0, height - 1.0)
        : 0.0;
    // The clamped values are never negative, so the cast rounds down and the fractions stay from 0
    // to below 1.
    const int c = static_cast<int>(gx);
    const int r = static_cast<int>(gy);
    const double fx = gx - c;
    const double fy = gy - r;
    double s[4];
    fourSamplesLocked(c, r, s);
    const double s00 = s[0], s01 = s[1], s11 = s[2], s10 = s[3];
    // Blends along y on both sides, then along x: for s00 = 10, s01 = 30, s10 = 20, s11 = 40, fx =
    // 0.5 and fy = 0.25 the sides give 15 and 25, and the height is 20.
    return (1 - fx) * ((1 - fy) * s00 + fy * s01) + fx * ((1 - fy) * s10 + fy * s11);
}
