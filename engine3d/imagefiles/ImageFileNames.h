#pragma once

// Tests on file names by their extension. Each name must be longer than the extension and end in
// one of three spellings exactly (".tif", ".Tif", ".TIF" and so on): a.tIf is no TIFF name.

// True when the file opens for reading (names resolve as in platform/paths/FilePath.h).
bool fileExists(const char* fileName);

bool isTiffName(const char* fileName); // .tif .Tif .TIF .tiff .Tiff .TIFF
bool isPngName(const char* fileName); // .png .Png .PNG
bool isPneName(const char* fileName); // .pne .Pne .PNE
bool isBlobName(const char* fileName); // .blob .BLOB .blOb
bool isJpcName(const char* fileName); // .jpc .Jpc .JPC
bool isEpfName(const char* fileName); // .epf .Epf .EPF
bool isJpgName(const char* fileName); // .jpg .Jpg .JPG
