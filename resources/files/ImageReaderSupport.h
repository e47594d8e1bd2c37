#pragma once

// Pieces shared by the raster image readers.

// Writes an image into a buffer of width x height pixels of the given channels whose ring of
// borderX columns and borderY rows is white with full alpha (every channel 255): the RGBA image
// (innerWidth x innerHeight = width - 2 borderX by height - 2 borderY, 4 channels per pixel) is
// converted to the buffer's channels and placed inside the ring. False for a channel count outside
// 1..4.
bool writeBorderedImage(const unsigned char* image, int srcChannels, int innerWidth, int innerHeight, int channels,
    int borderX, int borderY, unsigned char* buffer);
