/*
 * Decodes JPEG data from a file or memory into a Picture, and encodes a Picture into a given
 * buffer, a new buffer or a file, all through libjpeg. The public functions handle files and
 * options, while decode and encode run the library's fixed order of calls; readJpegHeader drives
 * the library itself and stops after the header. A fatal libjpeg error jumps back to the setjmp of
 * the function that called the library, which frees the library's memory and returns a failure.
 */
#include "engine3d/imagefiles/JpegFiles.h"

#include "platform/paths/FilePath.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <jerror.h>

namespace {

// Every libjpeg error comes back here through longjmp. The functions that call setjmp keep no
// object with a destructor alive across it: only C structures and plain pointers.
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, which errorExit casts back to the
    // whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void errorExit(j_common_ptr cinfo)
{
    // libjpeg requires that error_exit does not return. The jump makes setjmp return 1, which runs
    // the clean-up branch there.
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Replaces libjpeg's printing to stderr. Warnings are silenced too and do not stop the decoder, so
// a file cut short in its image data can still give a picture.
void silentMessage(j_common_ptr)
{
}

// Input for decode: either an open file or a block of memory. A file that is set takes precedence,
// and decode neither closes nor frees what it is given.
struct Source {
    FILE* file = nullptr;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Decodes into picture (allocated here); false on any decoder error, the picture then possibly
// allocated but incomplete.
bool decode(const Source& source, const JpegDecodeOptions& options, Picture* picture)
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = errorExit;
    error.pub.output_message = silentMessage;
    // Set before jpeg_create_decompress, which can itself raise an error. The struct's jump target
    // is valid only while this function is running.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    if (source.file)
        jpeg_stdio_src(&cinfo, source.file);
    else
        jpeg_mem_src(&cinfo, source.data, source.size);
    jpeg_read_header(&cinfo, TRUE);
    // These settings must come after jpeg_read_header, which fills in the defaults, and before
    // jpeg_start_decompress, which acts on them. With neither colour space chosen, libjpeg's
    // default stands.
    if (options.colourSpace == JpegDecodeOptions::rgb)
        cinfo.out_color_space = JCS_RGB;
    else if (options.colourSpace == JpegDecodeOptions::greyscale)
        cinfo.out_color_space = JCS_GRAYSCALE;
    // libjpeg rounds the reduced size up: a denominator of 4 turns 1001 x 600 into 251 x 150.
    if (options.scaleDenominator > 1) {
        cinfo.scale_num = 1;
        cinfo.scale_denom = static_cast<unsigned int>(options.scaleDenominator);
    }
    if (options.fastIntegerTransform)
        cinfo.dct_method = JDCT_IFAST;
    // The header's size is checked before the decoder allocates anything for it; the decoder's own
    // buffers (whole-image coefficients of progressive files) stay within the same limit.
    jpeg_calc_output_dimensions(&cinfo);
    // The output values already include the scaling and the colour space, so a large image may
    // pass when it is decoded at a reduced size.
    if (!imageFitsLimit(cinfo.output_width, cinfo.output_height, cinfo.output_components)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.mem->max_memory_to_use = static_cast<long>(maxImageBytes);
    jpeg_start_decompress(&cinfo);
    // A refused allocation is no libjpeg error and causes no jump, so the decoder is destroyed
    // here by hand.
    if (!picture->allocate(
            cinfo.output_components, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height))) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t rowBytes = picture->rowBytes();
    // jpeg_read_scanlines advances output_scanline and writes straight into the picture's row.
    // Bottom-up with height 100, the first line has n = 1 and goes to row 99, the last has n = 100
    // and goes to row 0.
    while (cinfo.output_scanline < cinfo.output_height) {
        const unsigned int n = cinfo.output_scanline + 1;
        const unsigned int row = options.bottomUp ? cinfo.output_height - n : n - 1;
        JSAMPROW target = picture->pixels + static_cast<size_t>(row) * rowBytes;
        jpeg_read_scanlines(&cinfo, &target, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Compression into a fixed buffer: running out of room is an error like any other.
struct FixedDestination {
    // Must stay the first member, as initDestination casts cinfo->dest back to this struct.
    jpeg_destination_mgr pub;
    unsigned char* buffer;
    size_t capacity;
};

void initDestination(j_compress_ptr cinfo)
{
    // Runs within jpeg_start_compress, before the first byte is written.
    auto* dest = reinterpret_cast<FixedDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->capacity;
}

// libjpeg calls this when no free byte is left. The buffer cannot grow, so the error jumps back
// into encode, which returns 0; the return below only satisfies the signature.
boolean bufferFull(j_compress_ptr cinfo)
{
    cinfo->err->msg_code = JERR_BUFFER_SIZE;
    cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
    return FALSE;
}

// Nothing to flush: the bytes are already in the buffer, and encode works out their count from the
// free space.
void termDestination(j_compress_ptr)
{
}

// The colour space of a picture's channel count: JCS_UNKNOWN when it cannot be encoded.
J_COLOR_SPACE colourSpaceFor(int channels)
{
    switch (channels) {
    case 1:
        return JCS_GRAYSCALE;
    case 3:
        return JCS_RGB;
    case 4:
        // The fourth byte of each pixel is skipped as filler, so alpha is not encoded.
        return JCS_EXT_RGBX;
    default:
        return JCS_UNKNOWN;
    }
}

size_t encode(const Picture& picture, int quality, size_t capacity, unsigned char* buffer, bool topDown)
{
    // These tests come before libjpeg is set up, so they can return without clean-up.
    if (colourSpaceFor(picture.channels) == JCS_UNKNOWN)
        return 0;
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || !buffer || capacity == 0)
        return 0;

    jpeg_compress_struct cinfo;
    ErrorManager error;
    FixedDestination dest;
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = bufferFull;
    dest.pub.term_destination = termDestination;
    dest.buffer = buffer;
    dest.capacity = capacity;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = errorExit;
    error.pub.output_message = silentMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest.pub;
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = picture.channels;
    cinfo.in_color_space = colourSpaceFor(picture.channels);
    // jpeg_set_defaults chooses the file's colour space from in_color_space, so that must be set
    // first. It also sets a default quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    // libjpeg clamps the quality to 1 to 100; TRUE limits the quantisation values to the 255 that
    // baseline JPEG allows.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t rowBytes = picture.rowBytes();
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned int n = cinfo.next_scanline;
        const unsigned int row = topDown ? n : cinfo.image_height - 1 - n;
        JSAMPROW source = picture.pixels + static_cast<size_t>(row) * rowBytes;
        jpeg_write_scanlines(&cinfo, &source, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Taken after jpeg_finish_compress, which still writes the last bytes. A capacity of 5000 with
    // 1200 bytes free gives 3800.
    const size_t written = capacity - dest.pub.free_in_buffer;
    jpeg_destroy_compress(&cinfo);
    return written;
}

} // namespace

PicturePtr decodeJpegFile(const char* fileName, const JpegDecodeOptions& options)
{
    if (!fileName)
        return nullptr;
    FILE* file = std::fopen(platform::resolveFilePath(fileName).c_str(), "rb");
    if (!file)
        return nullptr;
    auto picture = std::make_unique<Picture>();
    Source source;
    source.file = file;
    // An error jump ends inside decode, so control comes back here and the file is closed on
    // success and failure alike.
    const bool ok = decode(source, options, picture.get());
    std::fclose(file);
    return ok ? std::move(picture) : nullptr;
}

PicturePtr loadJpeg(const char* fileName, bool bottomUp)
{
    JpegDecodeOptions options;
    options.bottomUp = bottomUp;
    return decodeJpegFile(fileName, options);
}

PicturePtr loadStoredJpeg(const char* fileName)
{
    // Unlike decodeJpegFile, this answers a failure with an empty Picture, so testing the result
    // for null tells nothing.
    auto picture = std::make_unique<Picture>();
    FILE* file = fileName ? std::fopen(platform::resolveFilePath(fileName).c_str(), "rb") : nullptr;
    if (!file) {
        std::fprintf(stderr, "can't open %s\n", fileName ? fileName : "");
        return picture;
    }
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    std::fclose(file);

    Source source;
    source.data = data.data();
    source.size = static_cast<unsigned long>(data.size());
    JpegDecodeOptions options;
    options.bottomUp = true;
    // A failed decode may leave a half-filled picture, which is replaced by an empty one.
    if (data.empty() || !decode(source, options, picture.get()))
        picture = std::make_unique<Picture>();
    return picture;
}

PicturePtr loadJpegFromMemory(std::size_t size, const unsigned char* data, bool topDown)
{
    if (!data || size == 0)
        return nullptr;
    auto picture = std::make_unique<Picture>();
    Source source;
    source.data = data;
    source.size = static_cast<unsigned long>(size);
    JpegDecodeOptions options;
    options.bottomUp = !topDown;
    return decode(source, options, picture.get()) ? std::move(picture) : nullptr;
}

bool readJpegHeader(const char* fileName, int& width, int& height, int& channels)
{
    if (!fileName)
        return false;
    FILE* file = std::fopen(platform::resolveFilePath(fileName).c_str(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = errorExit;
    error.pub.output_message = silentMessage;
    // The file is closed in this branch as well. The outputs are assigned only after the header
    // has been read, so an error leaves the caller's values alone.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // The size and component count as stored in the file, with no scaling or colour conversion
    // applied.
    width = static_cast<int>(cinfo.image_width);
    height = static_cast<int>(cinfo.image_height);
    channels = cinfo.num_components;
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return true;
}

std::size_t encodeJpeg(const Picture& picture, int quality, std::size_t capacity, unsigned char* buffer, bool topDown)
{
    return encode(picture, quality, capacity, buffer, topDown);
}

std::vector<unsigned char> encodeJpegToNewBuffer(const Picture& picture, int quality)
{
    std::vector<unsigned char> buffer;
    if (picture.width <= 0 || picture.height <= 0 || picture.channels <= 0)
        return buffer;
    try {
        // The extra 5000 bytes leave room for the JPEG headers, which can outweigh a tiny
        // picture's pixels: a byteCount of 30000 gives 35000. If the result still does not fit,
        // encode returns 0.
        buffer.resize(picture.byteCount() + 5000);
    } catch (const std::bad_alloc&) {
        return std::vector<unsigned char>();
    }
    const size_t written = encode(picture, quality, buffer.size(), buffer.data(), true);
    // Cuts the buffer to the bytes used; a failed encode leaves it empty, which writeJpegFile
    // takes as failure.
    buffer.resize(written);
    return buffer;
}

bool writeJpegFile(const Picture* picture, const char* fileName, int quality)
{
    if (!picture || !fileName)
        return false;
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    const std::vector<unsigned char> bytes = encodeJpegToNewBuffer(*picture, quality);
    if (bytes.empty())
        return false;
    std::FILE* file = std::fopen(fileName, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It runs even
    // after a short write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    // Removes the incomplete file; what it held before was already lost when it was opened for
    // writing.
    std::remove(fileName);
    return false;
}
