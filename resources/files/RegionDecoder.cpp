/*
 * Connects an EcwInput handle to OpenJPEG through stream callbacks and turns a region of the image
 * into rows of 8-bit RGB. open tells the format by its first bytes, has the declared layout
 * checked and keeps the codec that read the header. setView uses that codec or starts another,
 * decodes and scales the region into view, and readLineRGB hands the rows out one by one. The
 * codecs borrow the decoder's input handle and error text, so they have to be gone before the
 * input is closed. On failure OpenJPEG's messages are collected first and the failing step's own
 * text is put in front.
 */
#include "resources/files/RegionDecoder.h"

#include "resources/files/CImageFileResource.h"
#include "resources/files/EcwInput.h"
#include "resources/files/FileKind.h"
#include "resources/files/Jpeg2000Limits.h"

#include <openjpeg.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const unsigned char jp2Signature[12] = { 0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A };
// SOC directly followed by SIZ, the same start that checkJpeg2000Limits demands.
const unsigned char codestreamSignature[4] = { 0xFF, 0x4F, 0xFF, 0x51 };

// OpenJPEG takes -1 as the end of the data, so it is returned at the end of the input as well as
// on errors; a count of 0 would not say that.
OPJ_SIZE_T readInput(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* input = static_cast<EcwInputHandle*>(user);
    std::uint64_t at = 0;
    if (ecwInputTell(input, &at) != ecwInputOk || at >= input->size)
        return static_cast<OPJ_SIZE_T>(-1);
    // A short count is allowed, and OpenJPEG asks again for the rest. The cap of 2^30 keeps the
    // cast to 32 bits lossless.
    const std::uint64_t take
        = std::min<std::uint64_t>(std::min<std::uint64_t>(count, input->size - at), std::uint64_t(1) << 30);
    if (ecwInputRead(input, buffer, static_cast<std::uint32_t>(take)) != ecwInputOk)
        return static_cast<OPJ_SIZE_T>(-1);
    return static_cast<OPJ_SIZE_T>(take);
}

OPJ_OFF_T skipInput(OPJ_OFF_T count, void* user)
{
    auto* input = static_cast<EcwInputHandle*>(user);
    std::uint64_t at = 0;
    if (ecwInputTell(input, &at) != ecwInputOk)
        return -1;
    // The count is relative and may be negative. The callback answers with the distance skipped,
    // not the new position.
    const std::int64_t target = static_cast<std::int64_t>(at) + count;
    if (target < 0 || ecwInputSeek(input, static_cast<std::uint64_t>(target)) != ecwInputOk)
        return -1;
    return count;
}

OPJ_BOOL seekInput(OPJ_OFF_T to, void* user)
{
    auto* input = static_cast<EcwInputHandle*>(user);
    return to >= 0 && ecwInputSeek(input, static_cast<std::uint64_t>(to)) == ecwInputOk;
}

// Receives the decoder's error string as user. Line ends are trimmed and several messages joined,
// so that fail can build one line such as "cannot decode the region: first; second".
void keepError(const char* message, void* user)
{
    auto* error = static_cast<std::string*>(user);
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!error->empty())
        error->append("; ");
    error->append(text);
}

// A component sample at (x, y) of a decoded image of width x height, as 8 bits.
unsigned char sampleOf(
    const opj_image_comp_t& comp, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    // A component may have fewer samples than the image, so the position is mapped in proportion:
    // x = 999 of 1000 becomes 499 in a component 500 wide. As x is below width, the result stays
    // below comp.w; 64 bits keep the product from overflowing.
    const std::uint64_t cx = static_cast<std::uint64_t>(x) * comp.w / static_cast<std::uint64_t>(width);
    const std::uint64_t cy = static_cast<std::uint64_t>(y) * comp.h / static_cast<std::uint64_t>(height);
    std::int64_t v = comp.data[cy * comp.w + cx];
    const int precision = static_cast<int>(comp.prec);
    // Signed samples are moved up by half their range, so -128 at 8 bits becomes 0.
    if (comp.sgnd && precision > 0)
        v += std::int64_t(1) << (precision - 1);
    // Higher precisions keep their top 8 bits (65,535 at 16 bits gives 255). Lower ones are
    // stretched to the full range: 7 at 4 bits gives 7 x 255 / 15 = 119.
    if (precision > 8)
        v >>= precision - 8;
    else if (precision > 0 && precision < 8)
        v = v * 255 / ((std::int64_t(1) << precision) - 1);
    return static_cast<unsigned char>(std::clamp<std::int64_t>(v, 0, 255));
}

} // namespace

// Owns the three OpenJPEG objects of one decode. Null members are skipped, so a start that fails
// halfway is cleaned up as well.
struct RegionDecoder::Codec {
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;

    ~Codec()
    {
        if (image)
            opj_image_destroy(image);
        if (codec)
            opj_destroy_codec(codec);
        if (stream)
            opj_stream_destroy(stream);
    }
};

RegionDecoder::RegionDecoder() = default;

RegionDecoder::~RegionDecoder()
{
    close();
}

void RegionDecoder::close()
{
    // The held codec's stream reads from input, so it goes first. The error text is left alone,
    // which lets open call close after fail without losing the reason.
    opened.reset();
    if (input)
        ecwInputClose(input);
    input = nullptr;
    imageWidth = imageHeight = bandCount = 0;
    view.clear();
    viewWidth = viewHeight = nextRow = 0;
}

void RegionDecoder::fail(const std::string& text)
{
    // Expects OpenJPEG's messages of the current call in error, so the public methods clear it
    // before they begin.
    if (!error.empty())
        error = text + ": " + error;
    else
        error = text;
}

bool RegionDecoder::open(const char* name, bool allowEntries)
{
    close();
    error.clear();
    const int code = allowEntries ? ecwInputOpen(name, &input) : ecwInputOpenFile(name, &input);
    if (code != ecwInputOk) {
        fail(code == ecwInputNoMemory ? "out of memory" : "file not found");
        return false;
    }
    unsigned char head[12] = {};
    // Both formats need 12 readable bytes, although the codestream signature is 4 long.
    const bool headRead = input->size >= sizeof head && ecwInputRead(input, head, sizeof head) == ecwInputOk;
    if (headRead && std::memcmp(head, jp2Signature, sizeof jp2Signature) == 0) {
        jp2 = true;
    } else if (headRead && std::memcmp(head, codestreamSignature, sizeof codestreamSignature) == 0) {
        jp2 = false;
    } else {
        std::string plainName = name ? name : "";
        // The file extension stands before the last '*', so the identifier after it is cut off
        // before the kind is judged.
        if (allowEntries && plainName.find('*') != std::string::npos)
            plainName.erase(plainName.rfind('*'));
        fail(fileKindFromName(plainName) == fileKindEcw
                ? "unsupported format: ECW images cannot be decoded, only JPEG 2000"
                : "unsupported format: no JPEG 2000 image");
        close();
        return false;
    }
    // OpenJPEG sets up its bookkeeping for every tile as it reads the header: the layout is checked
    // before it sees the file.
    const auto readAt = [this](std::uint64_t at, void* buffer, std::size_t count) {
        // Each read seeks first and leaves the input wherever it ended; start goes back to 0. The
        // counts asked for are a segment body at most, below 65,536, so the cast loses nothing.
        return ecwInputSeek(input, at) == ecwInputOk
            && ecwInputRead(input, buffer, static_cast<std::uint32_t>(count)) == ecwInputOk;
    };
    Jpeg2000Layout layout;
    std::string refused;
    if (!checkJpeg2000Limits(readAt, input->size, jp2, layout, refused)) {
        fail(refused);
        close();
        return false;
    }
    auto codec = std::make_unique<Codec>();
    if (!start(*codec)) {
        close();
        return false;
    }
    const opj_image_t& image = *codec->image;
    // The header gives the corners on the reference grid. An extent of 2^31 or more turns negative
    // in the cast and is refused below.
    imageWidth = static_cast<std::int32_t>(image.x1 - image.x0);
    imageHeight = static_cast<std::int32_t>(image.y1 - image.y0);
    bandCount = static_cast<std::int32_t>(image.numcomps);
    // Kept because setView takes pixels counted from the image's corner, while OpenJPEG wants grid
    // coordinates.
    originX = image.x0;
    originY = image.y0;
    if (imageWidth <= 0 || imageHeight <= 0 || bandCount <= 0) {
        fail("image without pixels");
        close();
        return false;
    }
    opened = std::move(codec);
    return true;
}

bool RegionDecoder::start(Codec& c)
{
    // The signature check, the layout check or an earlier decode has moved the input, and the
    // header must be read from the start.
    if (!input || ecwInputSeek(input, 0) != ecwInputOk) {
        fail("cannot read the file");
        return false;
    }
    c.codec = opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    if (!c.codec) {
        fail("out of memory");
        return false;
    }
    // Set before the setup and the header reading so that their messages reach error.
    opj_set_error_handler(c.codec, keepError, &error);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    c.stream = opj_stream_create(64 * 1024, OPJ_TRUE);
    if (!c.stream || !opj_setup_decoder(c.codec, &parameters)) {
        fail("cannot set the decoder up");
        return false;
    }
    opj_stream_set_read_function(c.stream, readInput);
    opj_stream_set_skip_function(c.stream, skipInput);
    opj_stream_set_seek_function(c.stream, seekInput);
    // No free function is given: the input stays with the RegionDecoder and outlives the stream.
    opj_stream_set_user_data(c.stream, input, nullptr);
    // OpenJPEG works out from this how many bytes are left.
    opj_stream_set_user_data_length(c.stream, input->size);
    if (!opj_read_header(c.stream, c.codec, &c.image) || !c.image) {
        fail("invalid JPEG 2000 header");
        return false;
    }
    return true;
}

bool RegionDecoder::setView(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
    std::int32_t outputWidth, std::int32_t outputHeight)
{
    // The old view goes first, so that after a failure readLineRGB refuses instead of serving rows
    // of an earlier region.
    view.clear();
    viewWidth = viewHeight = nextRow = 0;
    error.clear();
    if (!input) {
        fail("no image open");
        return false;
    }
    if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= imageWidth || y1 >= imageHeight || outputWidth <= 0
        || outputHeight <= 0) {
        fail("region outside the image");
        return false;
    }
    // The codec of the header read by open serves the first view; each later one reads it again.
    std::unique_ptr<Codec> started = std::move(opened);
    if (!started) {
        started = std::make_unique<Codec>();
        if (!start(*started))
            return false;
    }
    Codec& codec = *started;

    // The coarsest resolution level at which the region still has the output size.
    int levels = 1;
    // The factor must stay below the resolution count of each component, so the smallest count is
    // taken. Without this information levels stays 1 and the region is decoded at full resolution.
    if (opj_codestream_info_v2_t* info = opj_get_cstr_info(codec.codec)) {
        if (info->m_default_tile_info.tccp_info && info->nbcomps > 0) {
            levels = 32;
            for (OPJ_UINT32 c = 0; c < info->nbcomps; ++c)
                levels = std::min<int>(levels, static_cast<int>(info->m_default_tile_info.tccp_info[c].numresolutions));
        }
        opj_destroy_cstr_info(&info);
    }
    const std::int64_t regionWidth = std::int64_t(x1) - x0 + 1;
    const std::int64_t regionHeight = std::int64_t(y1) - y0 + 1;
    int reduce = 0;
    // Halves while both sides still reach the output size. A region of 4000 x 3000 for 900 x 700
    // with 6 levels passes at 2000 x 1500 and 1000 x 750 and fails at 500 x 375, so reduce is 2.
    while (reduce + 1 < levels && (regionWidth >> (reduce + 1)) >= outputWidth
        && (regionHeight >> (reduce + 1)) >= outputHeight)
        ++reduce;
    lastReduce = reduce;
    // The decoder takes the area in 32-bit signed coordinates of the image's reference grid, whose
    // origin may lie anywhere up to 2^32 - 1.
    const std::int64_t areaX0 = originX + x0;
    const std::int64_t areaY0 = originY + y0;
    // The view's corners are inclusive, the decoder's far edge is exclusive, hence the added 1.
    const std::int64_t areaX1 = originX + std::int64_t(x1) + 1;
    const std::int64_t areaY1 = originY + std::int64_t(y1) + 1;
    if (areaX1 > INT32_MAX || areaY1 > INT32_MAX) {
        fail("region outside 32-bit coordinates");
        return false;
    }
    // The decoder keeps 4 bytes per sample of every component of the decoded area, and the view
    // 3 bytes per pixel.
    const std::int64_t decodedWidth = ((regionWidth + (std::int64_t(1) << reduce) - 1) >> reduce) + 1;
    // Rounded up, with one more for the alignment to the reduced grid: 3000 rows at reduce 2 give
    // 750 + 1 = 751.
    const std::int64_t decodedHeight = ((regionHeight + (std::int64_t(1) << reduce) - 1) >> reduce) + 1;
    if (!imageFitsLimit(decodedWidth, decodedHeight, std::int64_t(4) * bandCount)
        || !imageFitsLimit(outputWidth, outputHeight, 3)) {
        fail("region too large to decode");
        return false;
    }
    // The factor is set before the area, and both before decoding. The area stays in
    // full-resolution grid coordinates even when a factor is set.
    if ((reduce > 0 && !opj_set_decoded_resolution_factor(codec.codec, static_cast<OPJ_UINT32>(reduce)))
        || !opj_set_decode_area(codec.codec, codec.image, static_cast<OPJ_INT32>(areaX0),
            static_cast<OPJ_INT32>(areaY0), static_cast<OPJ_INT32>(areaX1), static_cast<OPJ_INT32>(areaY1))
        || !opj_decode(codec.codec, codec.stream, codec.image) || !opj_end_decompress(codec.codec, codec.stream)) {
        fail("cannot decode the region");
        return false;
    }

    const opj_image_t& image = *codec.image;
    const int used = image.numcomps >= 3 ? 3 : 1;
    // sampleOf reads the data without a check of its own, so each component used below is tested
    // here.
    for (int c = 0; c < used; ++c)
        if (!image.comps[c].data || image.comps[c].w == 0 || image.comps[c].h == 0) {
            fail("cannot decode the region");
            return false;
        }
    // The first component sets the size of the picture; sampleOf maps the others onto it if their
    // sampling differs.
    const auto gotWidth = static_cast<std::int32_t>(image.comps[0].w);
    const auto gotHeight = static_cast<std::int32_t>(image.comps[0].h);
    if (!imageFitsLimit(gotWidth, gotHeight, 3)) {
        fail("cannot decode the region");
        return false;
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(gotWidth) * gotHeight * 3);
    unsigned char* out = rgb.data();
    for (std::int32_t y = 0; y < gotHeight; ++y)
        for (std::int32_t x = 0; x < gotWidth; ++x)
            for (int k = 0; k < 3; ++k)
                *out++ = sampleOf(image.comps[used == 3 ? k : 0], x, y, gotWidth, gotHeight);

    // An exact match is moved over without resampling.
    if (gotWidth == outputWidth && gotHeight == outputHeight) {
        view = std::move(rgb);
    } else {
        view.resize(static_cast<size_t>(outputWidth) * outputHeight * 3);
        if (!convertImage(3, gotWidth, gotHeight, rgb.data(), 3, outputWidth, outputHeight, view.data())) {
            // An empty view makes readLineRGB refuse, so no half-scaled rows get out.
            view.clear();
            fail("cannot scale the region");
            return false;
        }
    }
    viewWidth = outputWidth;
    viewHeight = outputHeight;
    return true;
}

// row must have room for viewWidth x 3 bytes. Rows come once each; starting over takes another
// setView.
bool RegionDecoder::readLineRGB(unsigned char* row)
{
    if (!row || view.empty() || nextRow >= viewHeight)
        return false;
    const size_t rowBytes = static_cast<size_t>(viewWidth) * 3;
    std::memcpy(row, view.data() + nextRow * rowBytes, rowBytes);
    ++nextRow;
    return true;
}

PicturePtr readEcwRegion(const char* name, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
    std::int32_t width, std::int32_t height, bool allowEntries)
{
    RegionDecoder decoder;
    // The decoder is local, so its error text goes with it and the caller sees just null.
    if (!decoder.open(name, allowEntries) || !decoder.setView(x0, y0, x1, y1, width, height))
        return nullptr;
    auto picture = std::make_unique<Picture>();
    if (!picture->allocate(3, width, height))
        return nullptr;
    // Rows that are not read stay black. Each row is placed by the picture's own rowBytes, while
    // the decoder writes width x 3 bytes.
    std::memset(picture->pixels, 0, picture->byteCount());
    for (std::int32_t y = 0; y < height; ++y)
        if (!decoder.readLineRGB(picture->pixels + y * picture->rowBytes()))
            break;
    return picture;
}
