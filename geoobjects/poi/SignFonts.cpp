// Fonts and text measuring of the 2D and 3D signs. Each kind of view shares one font (SignFontSet);
// a drawable without the shared flag keeps its own face and font.
#include "app/config/ConfigManager.h"
#include "geometry/base/SharedException.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignFontFace.h"
#include "geoobjects/poi/SignFontSet.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

namespace {

// The places a drawable keeps its current font file name, face and font in.
struct FontPlace {
    QString& fileName;
    std::unique_ptr<SignFontFace>& face;
    std::unique_ptr<FTFont>& font;
};

// The view's shared place while the drawable uses the shared font, else the drawable's own.
FontPlace placeOf(bool useShared, SignFontSet& shared, QString& ownFileName, std::unique_ptr<SignFontFace>& ownFace,
    std::unique_ptr<FTFont>& ownFont)
{
    return useShared ? FontPlace { shared.fileName, shared.face, shared.font }
                     : FontPlace { ownFileName, ownFace, ownFont };
}

// Opens the face of a font file unless it is the current one. The failed face stays as the current
// one, without a font file.
void openFontFile(FontPlace place, const QString& path)
{
    if (path == place.fileName)
        return;
    place.fileName = path;
    place.font.reset();
    place.face = std::make_unique<SignFontFace>();
    if (!place.face->open(path))
        throw SharedException("Error opening TrueType font " + path.toStdString(), -1);
}

// Opens the configured sign font, else the default font with a report; never throws.
template<class Drawable> void openDefaultFont(Drawable& drawable)
{
    const QString wanted = ConfigManager::instance()->signFont();
    const QString configured = SignFontFace::locate(wanted);
    if (!configured.isEmpty()) {
        try {
            drawable.setFontFile(configured);
            return;
        } catch (const SharedException&) {
        }
    }
    const QString fallback = SignFontFace::defaultFontFile();
    try {
        drawable.setFontFile(fallback);
        if (fallback != configured)
            SignFontSet::reportMissingFont(wanted, fallback);
    } catch (const SharedException&) {
        SignFontSet::reportMissingFont(wanted, QString());
    }
}

// Makes sure of a face and a font: the drawable's font file (or the shared one) when there is no
// face, the default font when that cannot be opened either; throws when there is still none.
template<class Drawable> void ensureFontOf(Drawable& drawable)
{
    const SignFontFace* face = drawable.currentFace();
    if (!face || !face->isOpen()) {
        const QString file = drawable.currentFontFile();
        bool opened = false;
        if (!file.isEmpty()) {
            try {
                drawable.setFontFile(file);
                opened = drawable.currentFace() && drawable.currentFace()->isOpen();
            } catch (const SharedException&) {
            }
        }
        if (!opened)
            drawable.loadDefaultFont();
    }
    face = drawable.currentFace();
    if (!face || !face->isOpen())
        throw SharedException("No face set for sign text", -1);
    if (!drawable.currentFont())
        drawable.createFont();
    if (!drawable.currentFont())
        throw SharedException("No font created for sign text", -1);
}

void makeFont(FontPlace place)
{
    place.font
        = place.face ? place.face->createOutlineFont(static_cast<unsigned>(POIDrawable2D::fontPointSize)) : nullptr;
}

// Width (with the margin factor in font heights) and height of a text in font units; 128 and 32 for
// measures that are not positive. The font height is ascender to descender: FTGL's line height comes
// from the face's glyph box, which for faces with tall accents and symbols is far above the text.
void measure(FTFont& font, const QString& text, double marginFactor, double heightFactor, float& width, float& height)
{
    const QByteArray utf8 = text.toUtf8();
    const float fontHeight = font.Ascender() - font.Descender();
    width = static_cast<float>(font.Advance(utf8.constData()) + fontHeight * marginFactor);
    height = static_cast<float>(fontHeight * heightFactor);
    if (!(width > 0))
        width = 128;
    if (!(height > 0))
        height = 32;
}

} // namespace

// 2D signs.

SignFontFace* POIDrawable2D::currentFace() const
{
    return useSharedFont ? SignFontSet::shared2D().face.get() : ownFace.get();
}

FTFont* POIDrawable2D::currentFont() const
{
    return useSharedFont ? SignFontSet::shared2D().font.get() : ownFont.get();
}

QString POIDrawable2D::currentFontFile() const
{
    return useSharedFont ? SignFontSet::shared2D().fileName : ownFontFileName;
}

void POIDrawable2D::setFontFile(const QString& path)
{
    lastFontFileName = path;
    openFontFile(placeOf(useSharedFont, SignFontSet::shared2D(), ownFontFileName, ownFace, ownFont), path);
}

void POIDrawable2D::loadDefaultFont()
{
    openDefaultFont(*this);
}

void POIDrawable2D::createFont()
{
    FontPlace place = placeOf(useSharedFont, SignFontSet::shared2D(), ownFontFileName, ownFace, ownFont);
    place.font.reset();
    // A face that could not be opened counts as missing: the default font stands in.
    if (!place.face || !place.face->isOpen())
        loadDefaultFont();
    makeFont(place);
}

void POIDrawable2D::setFace(const SignFontFace& face)
{
    FontPlace place = placeOf(useSharedFont, SignFontSet::shared2D(), ownFontFileName, ownFace, ownFont);
    place.font.reset();
    place.face = std::make_unique<SignFontFace>(face);
}

void POIDrawable2D::ensureFont()
{
    ensureFontOf(*this);
}

void POIDrawable2D::measureText()
{
    FTFont* font = currentFont();
    if (!font)
        return;
    measure(*font, signText, marginFactor, 1.0, textWidthValue, textHeightValue);
}

// 3D signs.

SignFontFace* POIDrawable3D::currentFace() const
{
    return useSharedFont ? SignFontSet::shared3D().face.get() : ownFace.get();
}

FTFont* POIDrawable3D::currentFont() const
{
    return useSharedFont ? SignFontSet::shared3D().font.get() : ownFont.get();
}

QString POIDrawable3D::currentFontFile() const
{
    return useSharedFont ? SignFontSet::shared3D().fileName : ownFontFileName;
}

void POIDrawable3D::setFontFile(const QString& path)
{
    lastFontFileName = path;
    try {
        openFontFile(placeOf(useSharedFont, SignFontSet::shared3D(), ownFontFileName, ownFace, ownFont), path);
    } catch (const SharedException&) {
        changeFlag = true;
        throw;
    }
    changeFlag = true;
}

void POIDrawable3D::loadDefaultFont()
{
    openDefaultFont(*this);
    changeFlag = true;
}

void POIDrawable3D::createFont()
{
    FontPlace place = placeOf(useSharedFont, SignFontSet::shared3D(), ownFontFileName, ownFace, ownFont);
    place.font.reset();
    if (!place.face || !place.face->isOpen())
        loadDefaultFont();
    makeFont(place);
}

void POIDrawable3D::ensureFont()
{
    ensureFontOf(*this);
}

void POIDrawable3D::measureText()
{
    if (useSharedFont && !SignFontSet::shared3D().font)
        createFont();
    FTFont* font = currentFont();
    if (!font)
        return;
    measure(*font, signText, horizontalMarginFactor, verticalMarginFactor + 1.0, textWidthValue, textHeightValue);
    textDescenderValue = font->Descender();
    sideMarginValue = verticalMarginValue = 0.2f * textHeightValue;
    borderWidthValue = 0.2f * sideMarginValue;
    signWidthValue = (textWidthValue + 2 * sideMarginValue) * scale;
    textCenterValue = V2D(textWidthValue / 2.0, (textHeightValue - textDescenderValue) / 2.0);
    pictureSignHeightValue = textWidthValue * pictureAspectValue;
    heightValue = textHeightValue + 10;
}
