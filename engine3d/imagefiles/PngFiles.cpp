#include "engine3d/imagefiles/PngFiles.h"

#include "platform/paths/FilePath.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void silentWarning(png_structp, png_const_charp)
{
}

void errorReturn(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t position;
};

// Copies the bytes asked for from the current position; data that end early are a read error.
void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (!reader || length > reader->size - reader->position)
        png_error(png, "PNG data end early");
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
}

// The most bytes libpng sets aside for one chunk other than the image data (a text, a colour profile):
// a chunk's length is read from the file, and a 160-byte file declaring one of 1.16 GB had it ask for
// that much. libpng's own documented default; none of the chunks the readers keep comes near it.
constexpr png_alloc_size_t kPngChunkBytes = 8000000;

png_structp pngReadStruct()
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, errorReturn, silentWarning);
    if (png)
        png_set_chunk_malloc_max(png, kPngChunkBytes);
    return png;
}

enum class Layout { asReported, rgb };

// Decodes the stream already attached (file or reader) into picture. The function that calls
// setjmp keeps only C structures and plain pointers alive across it; the row table is allocated
// with the C library and freed on both paths.
bool decode(FILE* file, MemoryReader* reader, Layout layout, bool topDown, Picture* picture)
{
    png_structp png = pngReadStruct();
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (file)
        png_init_io(png, file);
    else
        png_set_read_fn(png, reader, readFromMemory);
    png_read_info(png, info);

    const png_byte colourType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (layout == Layout::rgb) {
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        if (colourType & PNG_COLOR_MASK_ALPHA)
            png_set_strip_alpha(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int channels = png_get_channels(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width > 0x7fffffffu || height > 0x7fffffffu
        || !picture->allocate(channels, static_cast<int>(width), static_cast<int>(height))
        || png_get_rowbytes(png, info) != picture->rowBytes()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 i = 0; i < height; ++i) {
        const png_uint_32 target = topDown ? i : height - 1 - i;
        rows[i] = picture->pixels + static_cast<size_t>(target) * picture->rowBytes();
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

PicturePtr decodeFile(const char* fileName, Layout layout, bool topDown)
{
    if (!fileName)
        return nullptr;
    FILE* file = std::fopen(platform::resolveFilePath(fileName).c_str(), "rb");
    if (!file)
        return nullptr;
    auto picture = std::make_unique<Picture>();
    const bool ok = decode(file, nullptr, layout, topDown, picture.get());
    std::fclose(file);
    return ok ? std::move(picture) : nullptr;
}

} // namespace

PicturePtr loadPng(const char* fileName, bool pne, bool topDown)
{
    (void)pne;
    return decodeFile(fileName, Layout::asReported, topDown);
}

PicturePtr loadPngRgb(const char* fileName)
{
    return decodeFile(fileName, Layout::rgb, true);
}

PicturePtr loadPngFromMemory(std::size_t size, const unsigned char* data)
{
    if (!data || size == 0)
        return nullptr;
    MemoryReader reader { data, size, 0 };
    auto picture = std::make_unique<Picture>();
    return decode(nullptr, &reader, Layout::rgb, true, picture.get()) ? std::move(picture) : nullptr;
}

bool readPngHeader(const char* fileName, int& width, int& height)
{
    if (!fileName)
        return false;
    FILE* file = std::fopen(platform::resolveFilePath(fileName).c_str(), "rb");
    if (!file)
        return false;
    png_structp png = pngReadStruct();
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        std::fclose(file);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}
