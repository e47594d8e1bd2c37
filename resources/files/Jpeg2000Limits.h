#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What OpenJPEG sets up for a JPEG 2000 image before and while it decodes, read from the image's
// headers before the decoder sees them, and the limits the region decoder holds images to.
//
// OpenJPEG's bookkeeping follows the geometry the headers declare, not the bytes the file holds:
// - from reading the main header on, a coding-parameter record per tile (about 8.5 KB in OpenJPEG
//   2.5) and per tile and component (about 1 KB): opj_read_header alone took 3.7 GB and 26 s for a
//   codestream of 234 bytes declaring 65,025 tiles of 47 components. Setting them up takes time as
//   well, about 0.25 ms a tile (16,384 tiles 3.8 s, 4096 tiles 1.2 s, 1024 tiles 0.4 s, measured on
//   the development machine), and every region a texture asks for reads the header again;
// - for every tile it decodes, a record per precinct of each band and per code block, over every
//   component and resolution of the tile, whatever part of the tile a region asks for (about 300
//   bytes and a few microseconds each; 1.6 GB for one 8192 x 8192 tile of 4 x 4 code blocks).
// So the tile count and the work of one tile are checked first, from the main header and the
// tile-part headers (a tile may bring its own coding style).
//
// The limits are sized for the largest maps the program reads, a product's 2D map at its ground
// resolution, and keep a region request within about a second: a federal state at 6.25 m a pixel
// (51,200 x 52,800 pixels) is 650 tiles of 2048 pixels, a country the size of Germany (102,400 x
// 140,800 pixels) 875 tiles of 4096 pixels; the largest picture the program holds, 16,384 x 16,384
// pixels of 3 bands, is one tile of about 201,000 code blocks and precincts (64 x 64 code blocks).
// Maps larger than 32,768 x 32,768 pixels thus need tiles larger than 1024 pixels.
constexpr std::uint64_t maxJpeg2000Tiles = 1024;
// Tiles times components.
constexpr std::uint64_t maxJpeg2000TileComponents = 4096;
// Code blocks and precincts of the bands of one tile, over its components and resolutions.
constexpr std::uint64_t maxJpeg2000TileBlocks = std::uint64_t(1) << 18;

struct Jpeg2000Layout {
    std::uint64_t tiles = 0;
    std::uint32_t components = 0;
    // Code blocks and precincts of the bands of the tile with the most of them (by its coding style
    // and the tile size, at the most its edges can add), 0 when no coding style was found.
    double largestTileBlocks = 0;
};

// Reads count bytes at the offset; false when they are not all there.
using Jpeg2000ByteReader = std::function<bool(std::uint64_t offset, void* buffer, std::size_t count)>;

// Reads the layout of the codestream of a JP2 file (its first contiguous codestream box) or of a raw
// codestream, of size bytes in all. False with the reason in error when the headers cannot be read as
// far as the main header's coding style, or the layout passes a limit above; true otherwise (a
// tile-part header that cannot be read ends the reading: the decoder cannot reach what follows it
// either).
bool checkJpeg2000Limits(
    const Jpeg2000ByteReader& read, std::uint64_t size, bool jp2, Jpeg2000Layout& layout, std::string& error);
