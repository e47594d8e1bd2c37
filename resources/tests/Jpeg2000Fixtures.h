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
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(channels), components,
                                          channels >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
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
    const bool ok = codec && stream && opj_setup_encoder(codec, &parameters, image) &&
                    opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                    opj_end_compress(codec, stream);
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
inline void setCodestreamGeometry(Bytes& codestream, std::uint32_t x0, std::uint32_t y0, std::uint32_t width,
                                  std::uint32_t height)
{
    auto put = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            codestream[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    put(8, x0 + width);  // Xsiz, Ysiz: the far corner
    put(12, y0 + height);
    put(16, x0);  // XOsiz, YOsiz: the image origin
    put(20, y0);
    put(24, width);  // XTsiz, YTsiz: one tile
    put(28, height);
    put(32, x0);  // XTOsiz, YTOsiz: the tile origin
    put(36, y0);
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

}  // namespace jpeg2000fixtures
