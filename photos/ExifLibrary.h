#pragma once

// The EXIF library's headers declare their owning pointers with the deprecated std::auto_ptr:
// include them through here, and keep the code that uses those pointers between
// EXIF_LIBRARY_BEGIN and EXIF_LIBRARY_END.
#define EXIF_LIBRARY_BEGIN                                                                             \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
#define EXIF_LIBRARY_END _Pragma("GCC diagnostic pop")

EXIF_LIBRARY_BEGIN
#include <exiv2/exiv2.hpp>
EXIF_LIBRARY_END
