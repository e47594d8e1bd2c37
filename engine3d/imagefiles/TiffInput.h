#pragma once

#include <cstdint>
#include <functional>

struct tiff; // libtiff's TIFF

// A TIFF file opened for reading with error and warning handlers of its own. libtiff's process-wide
// handlers are never called for it: another library in the process (ImageMagick's TIFF coder) may
// have left them pointing at state it has freed. Errors go to the standard error stream as libtiff's
// default handler writes them ("<module>: <message>"), warnings nowhere; no single allocation of
// libtiff for the file may exceed maxImageBytes.
class TiffInput {
public:
    // Opens the file by its stored name (resolved through the platform's file paths).
    explicit TiffInput(const char* fileName);
    ~TiffInput();
    TiffInput(const TiffInput&) = delete;
    TiffInput& operator=(const TiffInput&) = delete;

    bool isOpen() const { return tif != nullptr; }
    tiff* handle() const { return tif; }
    std::uint32_t width() const;
    std::uint32_t height() const;

    // Whether the first image can be decoded at bytesPerPixel bytes per pixel: a size within
    // maxImageBytes, a compression libtiff decodes, and strips or tiles that can hold it (each that
    // holds data lies inside the file, and an uncompressed one holds all its rows). Checked from the
    // header alone, before anything is allocated for the pixels.
    bool holdsImage(int bytesPerPixel) const;

    // Reads the whole image as 8-bit RGBA with libtiff's RGBA reader (going on after errors, so a
    // damaged strip leaves only its own pixels empty), top row first, in bands of rows: the sink
    // gets the first row of each band, its row count and its pixels (width x rows packed words, read
    // with TIFFGetR and its kin). Only a band is held at a time. False when the reader cannot take
    // the image.
    using RowSink = std::function<void(std::uint32_t firstRow, std::uint32_t rows, const std::uint32_t* pixels)>;
    bool readRgbaRows(const RowSink& sink);

private:
    tiff* tif = nullptr;
    std::uint64_t fileBytes = 0;
};
