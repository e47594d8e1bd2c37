/*
 * Turns texts into images for the overlay. The constructor decides by identifier which drawables
 * exist, and setTexts later goes by which of them are null to choose what the second text means.
 * The stored texts serve as a cache, so an image is rebuilt only when its text differs from the
 * last one.
 */
#include "devices/training/InlayPOI.h"

#include "engine3d/gl/Simple2DDraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

Simple2D* newInlayDrawable(Simple2DDraw& overlay)
{
    auto* drawable = new Simple2D;
    drawable->visible = 0;
    overlay.addImage(drawable);
    return drawable;
}

} // namespace

InlayPOI::InlayPOI(int id, Simple2DDraw& overlay)
    : identifier(id)
{
    a = newInlayDrawable(overlay);
    // Identifiers 15, -1 and -2 get only a, so setTexts ignores their second text; identifier 1
    // gets c in place of b.
    if (id != 1 && id != 15 && id != -2 && id != -1)
        b = newInlayDrawable(overlay);
    if (id == 1) {
        c = newInlayDrawable(overlay);
        c->scaleX = c->scaleY = 48;
    }
}

bool InlayPOI::setTexts(const QString& text1, const QString& text2)
{
    QFont font(QStringLiteral("Arial"), identifier == -2 ? 40 : 30, 75, false);
    bool changed = false;
    if (text1 != textA) {
        textA = text1;
        renderTextImage(*a, textA, font, widthA, heightA);
        changed = true;
    }
    if (b && text2 != textB) {
        textB = text2;
        renderTextImage(*b, textB, font, widthB, heightB);
        changed = true;
    } else if (!b && c && text2 != textB) {
        textB = text2;
        // The name stays in textB even if the file does not open, so the same name is not tried
        // again until another one has come between.
        if (!c->setImageFile(textB.toLocal8Bit().constData()))
            c->setImage(nullptr);
        changed = true;
    }
    return changed;
}

void renderTextImage(Simple2D& drawable, const QString& text, const QFont& font, int& width, int& height)
{
    const QFontMetrics metrics(font);
    width = metrics.horizontalAdvance(text);
    height = metrics.height();
    auto picture = std::make_unique<Picture>();
    if (width <= 0 || height <= 0 || !picture->allocate(4, width, height)) {
        drawable.setImage(nullptr);
        return;
    }
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), text);
    }
    unsigned char* out = picture->pixels;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Only the red channel is read: white ground with red 255 gives 0, a full black stroke
            // with red 0 gives 255.
            const auto value = static_cast<unsigned char>((1.0 - qRed(row[x]) / 255.0) * 255.0);
            std::fill(out, out + 4, value);
            out += 4;
        }
    }
    drawable.setImage(std::move(picture));
    drawable.scaleX = drawable.scaleY = std::max(width, height);
}
