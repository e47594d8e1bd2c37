/*
 * Walks the marker segments of a JPEG 2000 codestream and estimates, from the declared geometry,
 * how many tiles, code blocks and precincts a decoder would have to set up. checkJpeg2000Limits
 * finds the byte range of the codestream, then a Jpeg2000Scan goes over it: first the image and
 * tile sizes, then the coding styles of the main header, then the styles that tiles bring in their
 * tile-part headers. The scan's methods share one byte buffer that each read overwrites, so a
 * segment's body has to be used before the next segment is read. The sizes must be read before any
 * style, since they fill the component list that the styles refer to.
 */
#include "resources/files/Jpeg2000Limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Markers are two bytes, high byte first. SOC, SOD and EOC stand alone; the others are followed by
// a length field, which segmentAt relies on.
constexpr std::uint16_t kJpeg2000Soc = 0xFF4F;
constexpr std::uint16_t kJpeg2000Siz = 0xFF51;
constexpr std::uint16_t kJpeg2000Cod = 0xFF52;
constexpr std::uint16_t kJpeg2000Coc = 0xFF53;
constexpr std::uint16_t kJpeg2000Sot = 0xFF90;
constexpr std::uint16_t kJpeg2000Sod = 0xFF93;
constexpr std::uint16_t kJpeg2000Eoc = 0xFFD9;
constexpr std::uint32_t kJpeg2000CodestreamBox = 0x6A703263; // "jp2c"
const char* const kJpeg2000InvalidHeader = "invalid JPEG 2000 header";

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of p
// matters: FF 4F gives 0xFF4F.
std::uint32_t jpeg2000U16(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 8 | p[1];
}

std::uint32_t jpeg2000U32(const std::uint8_t* p)
{
    return jpeg2000U16(p) << 16 | jpeg2000U16(p + 2);
}

// A coding style (COD or COC): decomposition levels, code-block size and precinct sizes.
struct Jpeg2000Style {
    // 0 to 32, so a component has up to 33 resolutions, the size of the precinct array.
    int levels = 0;
    // Exponents of two. After parsing each is 2 to 10 and their sum at most 12, so a code block
    // holds at most 4096 samples.
    int blockWidthExp = 6;
    int blockHeightExp = 6;
    std::array<std::uint8_t, 33> precincts {}; // per resolution: width exponent low, height high
};

// Reads the coding style parameters (SPcod, SPcoc) at p, n bytes; false when they are not valid.
bool readJpeg2000Style(const std::uint8_t* p, std::size_t n, bool definedPrecincts, Jpeg2000Style& style)
{
    // Five fixed bytes come first. Only the first three affect the counts, yet a body without the
    // other two is refused.
    if (n < 5)
        return false;
    const int levels = p[0];
    const int xcb = p[1];
    const int ycb = p[2];
    // The file stores the block exponents less 2, so 4 stands for 64 samples. More than 32 levels
    // would run past the precinct array.
    if (levels > 32 || xcb > 8 || ycb > 8 || xcb + ycb > 8)
        return false;
    style.levels = levels;
    style.blockWidthExp = xcb + 2;
    style.blockHeightExp = ycb + 2;
    // Without defined precincts both exponents are 15, a precinct of 32,768 samples a side.
    style.precincts.fill(0xFF);
    if (definedPrecincts) {
        // One precinct byte per resolution, which is one more than the levels: 5 levels need 11
        // bytes in all.
        if (n < 5 + std::size_t(levels) + 1)
            return false;
        std::copy(p + 5, p + 5 + levels + 1, style.precincts.begin());
    }
    return true;
}

// Code blocks and precincts of the bands of one component of width x height samples in this style,
// at the most alignment adds at each edge.
double jpeg2000Blocks(const Jpeg2000Style& style, double width, double height)
{
    double total = 0;
    // Resolution 0 is the coarsest and the last one has full size. With 5 levels a width of 1000
    // gives ceil(1000 / 32) = 32 samples at r = 0.
    for (int r = 0; r <= style.levels; ++r) {
        const double scale = std::ldexp(1.0, style.levels - r);
        const double resolutionWidth = std::ceil(width / scale);
        const double resolutionHeight = std::ceil(height / scale);
        const int precinctX = style.precincts[r] & 0x0F;
        const int precinctY = style.precincts[r] >> 4;
        // The extra precinct on each axis covers a tile that does not start on the precinct grid.
        // 1000 samples at exponent 8 give ceil(3.9) + 1 = 5. Doubles keep large products from
        // wrapping.
        const double precincts = (std::ceil(std::ldexp(resolutionWidth, -precinctX)) + 1)
            * (std::ceil(std::ldexp(resolutionHeight, -precinctY)) + 1);
        // The coarsest resolution is a single band. Each later one adds three bands of half its
        // size, so the precinct exponents drop by one there, and a code block cannot be larger
        // than its precinct's share of the band.
        const int bands = r == 0 ? 1 : 3;
        const int groupX = r == 0 ? precinctX : std::max(precinctX - 1, 0);
        const int groupY = r == 0 ? precinctY : std::max(precinctY - 1, 0);
        const int blockX = std::min(style.blockWidthExp, groupX);
        const int blockY = std::min(style.blockHeightExp, groupY);
        const double bandWidth = r == 0 ? resolutionWidth : std::ceil(resolutionWidth / 2);
        const double bandHeight = r == 0 ? resolutionHeight : std::ceil(resolutionHeight / 2);
        // Takes the smaller of two upper bounds: the blocks that full precincts hold, and the
        // blocks that the band can touch. For a 1024 x 1024 resolution with r > 0, precinct
        // exponents 15 and block exponents 6, these are 4 x 65,536 and 9 x 9 = 81; the three bands
        // then add 3 x (4 + 81) = 255.
        const double blocks = std::min(precincts * std::ldexp(1.0, groupX - blockX + groupY - blockY),
            (std::ceil(std::ldexp(bandWidth, -blockX)) + 1) * (std::ceil(std::ldexp(bandHeight, -blockY)) + 1));
        total += bands * (precincts + blocks);
    }
    return total;
}

// Serves one codestream: components and tile figures are added to and not cleared. It refers to
// the caller's reader, layout and error text, which must outlive it.
class Jpeg2000Scan {
public:
    Jpeg2000Scan(const Jpeg2000ByteReader& read, std::uint64_t end, Jpeg2000Layout& layout, std::string& error)
        : read(read)
        , end(end)
        , layout(layout)
        , error(error)
    {
    }

    bool codestream(std::uint64_t at);

private:
    struct Component {
        double width = 0; // of a tile, in samples
        double height = 0;
    };
    // A marker segment: its marker, where its body starts and its body's length.
    struct Segment {
        std::uint32_t marker = 0;
        std::uint64_t body = 0;
        std::size_t length = 0;
    };

    bool readAt(std::uint64_t at, std::size_t count)
    {
        // Compares with the difference because at + count could wrap. The end is exclusive.
        if (at > end || count > end - at)
            return false;
        bytes.resize(count);
        return count == 0 || read(at, bytes.data(), count);
    }
    bool segmentAt(std::uint64_t at, Segment& segment);
    bool size(const Segment& segment);
    // Applies a COD or COC segment: the blocks of each component it sets go into blocks (the most of
    // any style given for the component, whichever holds by precedence).
    bool style(const Segment& segment, std::vector<double>& blocks);
    bool tileParts(std::uint64_t at);
    bool within(const std::vector<double>& blocks);
    bool fail(const std::string& text)
    {
        error = text;
        return false;
    }

    const Jpeg2000ByteReader& read;
    const std::uint64_t end;
    Jpeg2000Layout& layout;
    std::string& error;
    std::vector<std::uint8_t> bytes;
    std::vector<Component> components;
    std::vector<double> mainBlocks;
    // Holds the tiles whose tile-part headers carry a style of their own; several parts of one
    // tile share an entry.
    std::map<std::uint32_t, std::vector<double>> tileBlocks;
};

// On success the segment's body is in bytes, except for SOD and EOC, which have none. The marker
// is set even when reading the length or body then fails.
bool Jpeg2000Scan::segmentAt(std::uint64_t at, Segment& segment)
{
    if (!readAt(at, 2))
        return false;
    segment.marker = jpeg2000U16(bytes.data());
    segment.body = at + 2;
    segment.length = 0;
    if (segment.marker == kJpeg2000Sod || segment.marker == kJpeg2000Eoc)
        return true;
    // The length counts its own two bytes, so less than 2 is invalid and 2 means an empty body.
    if (!readAt(at + 2, 2) || jpeg2000U16(bytes.data()) < 2)
        return false;
    segment.length = jpeg2000U16(bytes.data()) - 2;
    segment.body = at + 4;
    return readAt(segment.body, segment.length);
}

bool Jpeg2000Scan::size(const Segment& segment)
{
    if (segment.marker != kJpeg2000Siz || segment.length < 36)
        return fail(kJpeg2000InvalidHeader);
    const std::uint8_t* p = bytes.data();
    const std::uint64_t width = jpeg2000U32(p + 2), height = jpeg2000U32(p + 6);
    const std::uint64_t x0 = jpeg2000U32(p + 10), y0 = jpeg2000U32(p + 14);
    const std::uint64_t tileWidth = jpeg2000U32(p + 18), tileHeight = jpeg2000U32(p + 22);
    const std::uint64_t tileX0 = jpeg2000U32(p + 26), tileY0 = jpeg2000U32(p + 30);
    const std::uint32_t count = jpeg2000U16(p + 34);
    // The first tile must start at or before the image's origin and reach beyond it on both axes.
    // The body is 36 bytes plus 3 per component, 45 for three. The values are 64-bit so that the
    // sums cannot wrap.
    if (width <= x0 || height <= y0 || tileWidth == 0 || tileHeight == 0 || tileX0 > x0 || tileY0 > y0
        || tileX0 + tileWidth <= x0 || tileY0 + tileHeight <= y0 || count == 0 || segment.length != 36 + 3 * count)
        return fail(kJpeg2000InvalidHeader);
    layout.components = count;
    // Rounds up on each axis: 5000 columns with tiles of 2048 make 3. Both factors are below 2^32,
    // so their product fits.
    layout.tiles = ((width - tileX0 + tileWidth - 1) / tileWidth) * ((height - tileY0 + tileHeight - 1) / tileHeight);
    // The tile count is tested first, which keeps the product with the components small.
    if (layout.tiles > maxJpeg2000Tiles || layout.tiles * count > maxJpeg2000TileComponents)
        return fail("image beyond the decoder's limits: " + std::to_string(layout.tiles) + " tiles of "
            + std::to_string(count) + " components (at most " + std::to_string(maxJpeg2000Tiles) + " tiles, "
            + std::to_string(maxJpeg2000TileComponents) + " tile components)");
    // A tile larger than the image counts with the image's extent.
    const double spanX = double(std::min(tileWidth, width - x0));
    const double spanY = double(std::min(tileHeight, height - y0));
    for (std::uint32_t c = 0; c < count; ++c) {
        // The component's sampling steps. A step of 2 turns a span of 1025 into 513 samples; 0
        // would divide by zero.
        const int dx = p[36 + 3 * c + 1];
        const int dy = p[36 + 3 * c + 2];
        if (dx == 0 || dy == 0)
            return fail(kJpeg2000InvalidHeader);
        components.push_back({ std::ceil(spanX / dx), std::ceil(spanY / dy) });
    }
    return true;
}

bool Jpeg2000Scan::style(const Segment& segment, std::vector<double>& blocks)
{
    const std::uint8_t* p = bytes.data();
    Jpeg2000Style parsed;
    if (segment.marker == kJpeg2000Cod) {
        // The flags byte and four bytes of progression, layers and component transform come before
        // the style parameters. Bit 0 of the flags says that precinct sizes follow.
        if (segment.length < 5 || !readJpeg2000Style(p + 5, segment.length - 5, p[0] & 1, parsed))
            return false;
        for (std::size_t c = 0; c < components.size(); ++c)
            blocks[c] = std::max(blocks[c], jpeg2000Blocks(parsed, components[c].width, components[c].height));
        return true;
    }
    // The component index takes one byte below 257 components and two from there on; a flags byte
    // follows it.
    const std::size_t indexBytes = components.size() < 257 ? 1 : 2;
    if (segment.length < indexBytes + 1)
        return false;
    const std::size_t c = indexBytes == 1 ? p[0] : jpeg2000U16(p);
    if (c >= components.size()
        || !readJpeg2000Style(p + indexBytes + 1, segment.length - indexBytes - 1, p[indexBytes] & 1, parsed))
        return false;
    blocks[c] = std::max(blocks[c], jpeg2000Blocks(parsed, components[c].width, components[c].height));
    return true;
}

bool Jpeg2000Scan::within(const std::vector<double>& blocks)
{
    double sum = 0;
    for (double b : blocks)
        sum += b;
    layout.largestTileBlocks = std::max(layout.largestTileBlocks, sum);
    if (sum <= double(maxJpeg2000TileBlocks))
        return true;
    // The cap keeps the conversion to an integer within range.
    return fail("image beyond the decoder's limits: a tile of " + std::to_string(std::uint64_t(std::min(sum, 1e18)))
        + " code blocks and precincts (at most " + std::to_string(maxJpeg2000TileBlocks) + ")");
}

bool Jpeg2000Scan::codestream(std::uint64_t at)
{
    Segment segment;
    // The size segment must follow SOC directly. A failure in size has already set its text, so
    // the general one is used when error is still empty.
    if (!readAt(at, 2) || jpeg2000U16(bytes.data()) != kJpeg2000Soc || !segmentAt(at + 2, segment) || !size(segment))
        return error.empty() ? fail(kJpeg2000InvalidHeader) : false;
    mainBlocks.assign(components.size(), 0);
    bool coded = false;
    at = segment.body + segment.length;
    // The main header, up to the first tile part.
    while (segmentAt(at, segment) && segment.marker != kJpeg2000Sot && segment.marker != kJpeg2000Eoc
        && segment.marker != kJpeg2000Sod) {
        if (segment.marker == kJpeg2000Cod || segment.marker == kJpeg2000Coc) {
            if (!style(segment, mainBlocks))
                return fail(kJpeg2000InvalidHeader);
            coded = coded || segment.marker == kJpeg2000Cod;
        }
        at = segment.body + segment.length;
    }
    // A COC alone is not enough: a COD is what gives every component a style.
    if (!coded)
        return fail(kJpeg2000InvalidHeader);
    if (!within(mainBlocks))
        return false;
    // The loop also ends when nothing more can be read; the main header's figures then stand.
    return segment.marker != kJpeg2000Sot || tileParts(at);
}

bool Jpeg2000Scan::tileParts(std::uint64_t at)
{
    Segment segment;
    while (segmentAt(at, segment) && segment.marker == kJpeg2000Sot && segment.length == 8) {
        const std::uint32_t tile = jpeg2000U16(bytes.data());
        const std::uint64_t partLength = jpeg2000U32(bytes.data() + 2);
        // The part length counts from the SOT marker: 12 bytes of SOT segment and 2 of SOD are the
        // least. This also makes each round move forward.
        if (tile >= layout.tiles || (partLength != 0 && partLength < 14))
            return true;
        // The tile-part header, up to its data.
        std::uint64_t marker = segment.body + segment.length;
        std::vector<double>* blocks = nullptr;
        while (segmentAt(marker, segment) && segment.marker != kJpeg2000Sod) {
            if (segment.marker == kJpeg2000Cod || segment.marker == kJpeg2000Coc) {
                // A tile starts from the main header's figures, so components it does not mention
                // keep them. emplace leaves the entry of an earlier part in place.
                if (!blocks)
                    blocks = &tileBlocks.emplace(tile, mainBlocks).first->second;
                if (!style(segment, *blocks))
                    return true;
            }
            marker = segment.body + segment.length;
        }
        if (blocks && !within(*blocks))
            return false;
        if (partLength == 0)
            return true; // the last tile part reaches the end of the codestream
        at += partLength;
    }
    return true;
}

} // namespace

bool checkJpeg2000Limits(
    const Jpeg2000ByteReader& read, std::uint64_t size, bool jp2, Jpeg2000Layout& layout, std::string& error)
{
    layout = Jpeg2000Layout();
    error.clear();
    std::uint64_t start = 0;
    std::uint64_t end = size;
    if (jp2) {
        // The boxes of the file, up to the first contiguous codestream box.
        bool found = false;
        for (std::uint64_t at = 0; !found && at + 8 <= size;) {
            std::uint8_t head[16];
            if (!read(at, head, 8))
                break;
            std::uint64_t length = jpeg2000U32(head);
            const std::uint32_t type = jpeg2000U32(head + 4);
            std::uint64_t headLength = 8;
            // Length 1 announces a 64-bit length after the type, and 0 means the box reaches the
            // end of the file.
            if (length == 1) {
                if (at + 16 > size || !read(at + 8, head + 8, 8))
                    break;
                length = std::uint64_t(jpeg2000U32(head + 8)) << 32 | jpeg2000U32(head + 12);
                headLength = 16;
            } else if (length == 0) {
                length = size - at;
            }
            // A box at least as long as its header keeps the loop advancing, and the comparison
            // with size - at cannot wrap.
            if (length < headLength || length > size - at)
                break;
            if (type == kJpeg2000CodestreamBox) {
                found = true;
                start = at + headLength;
                end = at + length;
            }
            at += length;
        }
        if (!found) {
            error = kJpeg2000InvalidHeader;
            return false;
        }
    }
    // For a JP2 file the scan is confined to the codestream box, for a raw codestream it covers
    // the whole input.
    Jpeg2000Scan scan(read, end, layout, error);
    return scan.codestream(start);
}
