/*
 * Turns a font name or file into checked font bytes, and those bytes into FTGL outline fonts.
 * locate finds the file, open reads it and keeps the bytes only if FreeType accepts them as
 * scalable, and createOutlineFont builds fonts on that same buffer. A failed open leaves the face
 * empty, so no font can be made from it.
 */
#include "geoobjects/poi/SignFontFace.h"

#include "app/config/ConfigManager.h"
#include "platform/paths/FilePath.h"

#include <FTGL/ftgl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFile>
#include <QFileInfo>

namespace {

// FreeType's library object for checking faces; made once, kept for the process.
FT_Library freeType()
{
    // A failed initialisation is remembered as null and not tried again, so every later open fails
    // as well.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            l = nullptr;
        return l;
    }();
    return library;
}

} // namespace

bool SignFontFace::open(const QString& fileName)
{
    // The name is kept even when opening fails, while the cleared bytes make isOpen false until
    // every check has passed.
    path = fileName;
    bytes.clear();
    const QString resolved = QString::fromStdString(platform::resolveFilePath(fileName.toStdString()));
    QFile file(resolved);
    if (resolved.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    FT_Library library = freeType();
    if (data.isEmpty() || !library)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.constData()), data.size(), 0, &face) != 0)
        return false;
    // Bitmap-only faces are refused because outline fonts need contours. The FreeType face served
    // only for this check and is released before any return that follows.
    const bool scalable = FT_IS_SCALABLE(face);
    FT_Done_Face(face);
    if (!scalable)
        return false;
    bytes = data;
    return true;
}

std::unique_ptr<FTFont> SignFontFace::createOutlineFont(unsigned pointSize) const
{
    if (!isOpen())
        return nullptr;
    std::unique_ptr<FTFont> font(new FTOutlineFont(
        reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    // Glyphs are measured before any view draws: no display lists, which need a GL context.
    font->UseDisplayList(false);
    // FTGL reports a bad face through Error and a size it cannot set through FaceSize; in both
    // cases the unfinished font is freed here.
    if (font->Error() != 0 || !font->FaceSize(pointSize))
        return nullptr;
    return font;
}

QString SignFontFace::locate(const QString& fontNameOrFile)
{
    if (fontNameOrFile.isEmpty())
        return QString();
    const QString asFile = QString::fromStdString(platform::resolveFilePath(fontNameOrFile.toStdString()));
    if (QFileInfo(asFile).isFile())
        return asFile;
    if (!FcInit())
        return QString();
    QString found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fontNameOrFile.toUtf8().constData()));
    if (!pattern)
        return QString();
    FcChar8* wanted = nullptr;
    // The family is read before the substitutions below, which add further families to the
    // pattern. Parsing also splits off properties: "DejaVu Sans:bold" is compared as "DejaVu
    // Sans".
    const QString wantedFamily = FcPatternGetString(pattern, FC_FAMILY, 0, &wanted) == FcResultMatch
        ? QString::fromUtf8(reinterpret_cast<const char*>(wanted))
        : QString();
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers something; only the family asked for counts as found.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
            && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
            && QString::fromUtf8(reinterpret_cast<const char*>(family)).compare(wantedFamily, Qt::CaseInsensitive) == 0)
            found = QString::fromUtf8(reinterpret_cast<const char*>(file));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

QString SignFontFace::defaultFontFile()
{
    // The fallback path is not checked here; if the file is absent, open fails.
    const QString found = locate(QString::fromLatin1(ConfigManager::defaultSignFont));
    // Where fontconfig is not set up, the file of the Debian package.
    return found.isEmpty() ? QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") : found;
}
