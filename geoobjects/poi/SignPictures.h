#pragma once

#include "resources/base/CHandle.h"

#include <QString>

// Loading a sign's picture as a texture through the file and texture managers, shared by the 2D and
// 3D signs.
namespace signpictures {

// The texture and file of a sign's picture and the picture's size in pixels.
struct Picture {
    CHandle<tagTexture> texture;
    CHandle<tagFile> file;
    int width = 0;
    int height = 0;
};

// Ends the sign's use of its texture and file, releasing each that no one uses any more.
void release(CHandle<tagTexture>& texture, CHandle<tagFile>& file);

// Opens the picture file (a stored name is resolved; the default picture's relative name against the
// working folder) and makes a texture named after the stored name with the suffix, both size limits
// the program's picture texture size. False, with nothing held, when the file cannot be opened, has
// no size or gives no texture. The texture is not locked yet.
bool load(const QString& name, const char* suffix, Picture& picture);

} // namespace signpictures
