#pragma once

// JPEG 2000 images written by the tests with OpenJPEG: losslessly (reversible wavelet, one layer),
// so that a region decoded at full resolution equals the pixels given.

#include <openjpeg.h>

#include <cstdint>
#include <string>
#include <vector>

namespace jpeg2000fixtures {

using Bytes = std::vector<unsigned char>;

// width x height pixels of 1 to 4 interleaved channels, top row first; a JP2 file, or a raw
// codestream without jp2. resolutions: the number of resolution levels (a region can be read at
// 1/2^(resolutions - 1) at the coarsest).
inline bool writeJpeg2000(const std::string& path, int width, int height, int channels, const Bytes& pixels,
    bool jp2 = true, int resolutions = 4)
{
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = 0;
    parameters.numresolution = resolutions;
    parameters.tcp_mct = channels >= 3 ? 1 : 0;

    opj_image_cmptparm_t components[4] = {};
    for (int c = 0; c < channels; ++c) {
        components[c].dx = 1;
        components[c].dy = 1;
        components[c].w = static_cast<OPJ_UINT32>(width);
        components[c].h = static_cast<OPJ_UINT32>(height);
        components[c].prec = 8;
        components[c].sgnd = 0;
    }
    opj_image_t* image = opj_image_create(
        static_cast<OPJ_UINT32>(channels), components, channels >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    if (!image)
        return false;
    image->x0 = 0;
    image->y0 = 0;
    image->x1 = static_cast<OPJ_UINT32>(width);
    image->y1 = static_cast<OPJ_UINT32>(height);
    for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
            image->comps[c].data[i] = pixels[i * channels + c];

    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    const bool ok = codec && stream && opj_setup_encoder(codec, &parameters, image)
        && opj_start_compress(codec, image, stream) && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    if (stream)
        opj_stream_destroy(stream);
    if (codec)
        opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// Rewrites the image and tile geometry of a raw codestream's size marker (it follows the start of
// the codestream) as one tile of width x height whose origin on the reference grid is (x0, y0): a
// header for the decoder's range checks, whose coded data no longer fits it.
inline void setCodestreamGeometry(
    Bytes& codestream, std::uint32_t x0, std::uint32_t y0, std::uint32_t width, std::uint32_t height)
{
    auto put = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            codestream[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    put(8, x0 + width); // Xsiz, Ysiz: the far corner
    put(12, y0 + height);
    put(16, x0); // XOsiz, YOsiz: the image origin
    put(20, y0);
    put(24, width); // XTsiz, YTsiz: one tile
    put(28, height);
    put(32, x0); // XTOsiz, YTOsiz: the tile origin
    put(36, y0);
}

// The layout of a codestream made byte by byte (codestreamOf).
struct CodestreamLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    int components = 1;
    int levels = 5; // decomposition levels
    int blockExp = 6; // code blocks of 2^blockExp x 2^blockExp samples
    int precinctExp = -1; // precincts of 2^precinctExp x 2^precinctExp at every resolution; -1: none given
    int tileBlockExp = 0; // when not 0, tile 0 brings a coding style of its own with these code blocks
};

// A codestream of the layout: the main header (8-bit components, one quality layer, no
// quantisation) and one tile part of tile 0 holding one empty packet. The decoder sets up its
// bookkeeping for the layout as it would for a real image; the pixels do not decode.
inline Bytes codestreamOf(const CodestreamLayout& l)
{
    Bytes b;
    auto u8 = [&](unsigned v) { b.push_back(static_cast<unsigned char>(v)); };
    auto u16 = [&](unsigned v) {
        u8(v >> 8);
        u8(v & 0xff);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v >> 16);
        u16(v & 0xffff);
    };
    auto cod = [&](int blockExp) {
        const bool precincts = l.precinctExp >= 0;
        u16(0xFF52);
        u16(12 + (precincts ? l.levels + 1 : 0));
        u8(precincts ? 1 : 0); // Scod
        u8(0); // progression order
        u16(1); // layers
        u8(0); // no component transform
        u8(l.levels);
        u8(blockExp - 2);
        u8(blockExp - 2);
        u8(0); // code-block style
        u8(1); // reversible wavelet
        for (int r = 0; precincts && r <= l.levels; ++r)
            u8(l.precinctExp << 4 | l.precinctExp);
    };
    u16(0xFF4F);
    u16(0xFF51);
    u16(38 + 3 * l.components);
    u16(0);
    u32(l.width);
    u32(l.height);
    u32(0);
    u32(0);
    u32(l.tileWidth);
    u32(l.tileHeight);
    u32(0);
    u32(0);
    u16(l.components);
    for (int c = 0; c < l.components; ++c) {
        u8(7); // 8 bits, unsigned
        u8(1);
        u8(1);
    }
    cod(l.blockExp);
    const int subbands = 3 * l.levels + 1;
    u16(0xFF5C);
    u16(3 + subbands);
    u8(0x40); // no quantisation, two guard bits
    for (int i = 0; i < subbands; ++i)
        u8(8 << 3);
    const std::size_t tilePart = b.size();
    u16(0xFF90);
    u16(10);
    u16(0); // tile 0
    u32(0); // its length, set below
    u8(0);
    u8(1);
    if (l.tileBlockExp)
        cod(l.tileBlockExp);
    u16(0xFF93);
    u8(0); // an empty packet
    const std::uint32_t length = static_cast<std::uint32_t>(b.size() - tilePart);
    for (int i = 0; i < 4; ++i)
        b[tilePart + 6 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
    u16(0xFFD9);
    return b;
}

// A JP2 file around the codestream: signature, file type, header (size and a grey or sRGB colour
// space) and the codestream box, with a 64-bit box length when longBox is set.
inline Bytes jp2Of(
    const Bytes& codestream, std::uint32_t width, std::uint32_t height, int components, bool longBox = false)
{
    Bytes b;
    auto u8 = [&](unsigned v) { b.push_back(static_cast<unsigned char>(v)); };
    auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            u8(v >> shift);
    };
    auto box = [&](std::uint32_t length, const char* type) {
        u32(length);
        for (int i = 0; i < 4; ++i)
            u8(static_cast<unsigned char>(type[i]));
    };
    box(12, "jP  ");
    u32(0x0D0A870A);
    box(20, "ftyp");
    u32(0x6A703220); // "jp2 "
    u32(0);
    u32(0x6A703220);
    box(8 + 22 + 15, "jp2h");
    box(22, "ihdr");
    u32(height);
    u32(width);
    u8(components >> 8);
    u8(components & 0xff);
    u8(7); // 8 bits
    u8(7); // wavelet
    u8(0);
    u8(0);
    box(15, "colr");
    u8(1);
    u8(0);
    u8(0);
    u32(components >= 3 ? 16 : 17);
    if (longBox) {
        box(1, "jp2c");
        u32(0);
        u32(static_cast<std::uint32_t>(16 + codestream.size()));
    } else {
        box(static_cast<std::uint32_t>(8 + codestream.size()), "jp2c");
    }
    b.insert(b.end(), codestream.begin(), codestream.end());
    return b;
}

// The pixels of a region (corners inclusive) of an image of the given width.
inline Bytes crop(const Bytes& pixels, int width, int channels, int x0, int y0, int x1, int y1)
{
    Bytes out;
    for (int y = y0; y <= y1; ++y)
        out.insert(out.end(), pixels.begin() + (static_cast<long>(y) * width + x0) * channels,
            pixels.begin() + (static_cast<long>(y) * width + x1 + 1) * channels);
    return out;
}

} // namespace jpeg2000fixtures
