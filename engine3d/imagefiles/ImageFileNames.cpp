/*
 * Classifies file names by comparing their last characters with fixed spellings; only fileExists
 * touches the disk. A null name answers false throughout.
 */
#include "engine3d/imagefiles/ImageFileNames.h"

#include "platform/paths/FilePath.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

bool endsInOneOf(const char* name, std::initializer_list<const char*> spellings)
{
    if (!name)
        return false;
    const size_t length = std::strlen(name);
    for (const char* ending : spellings) {
        const size_t n = std::strlen(ending);
        // The length test also keeps the unsigned subtraction from wrapping. ".tif" alone is no
        // longer than the ending and fails, while "a.tif" is compared from offset 5 - 4 = 1.
        if (length > n && std::strcmp(name + length - n, ending) == 0)
            return true;
    }
    return false;
}

} // namespace

bool fileExists(const char* fileName)
{
    if (!fileName || !*fileName)
        return false;
    // Existence is tested by opening, so a file that may not be read counts as missing.
    FILE* f = std::fopen(platform::resolveFilePath(fileName).c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool isTiffName(const char* fileName)
{
    // The four-letter forms need their own entries, because "a.tiff" does not end in ".tif".
    return endsInOneOf(fileName, { ".tif", ".Tif", ".TIF", ".tiff", ".Tiff", ".TIFF" });
}

bool isPngName(const char* fileName)
{
    return endsInOneOf(fileName, { ".png", ".Png", ".PNG" });
}

bool isPneName(const char* fileName)
{
    return endsInOneOf(fileName, { ".pne", ".Pne", ".PNE" });
}

bool isBlobName(const char* fileName)
{
    return endsInOneOf(fileName, { ".blob", ".BLOB", ".blOb" });
}

bool isJpcName(const char* fileName)
{
    return endsInOneOf(fileName, { ".jpc", ".Jpc", ".JPC" });
}

bool isEpfName(const char* fileName)
{
    return endsInOneOf(fileName, { ".epf", ".Epf", ".EPF" });
}

bool isJpgName(const char* fileName)
{
    return endsInOneOf(fileName, { ".jpg", ".Jpg", ".JPG" });
}
