#pragma once

#include <QString>

class QFont;
class Simple2D;
class Simple2DDraw;

// A display element of the training program over the 3D view: a text image A, for most identifiers
// a second text image B, and for identifier 1 a picture C (48 x 48). The image drawables belong to
// the overlay drawable that made them; they start hidden at (0, 0), 1 x 1.
class InlayPOI {
public:
    InlayPOI(int identifier, Simple2DDraw& overlay);

    // Font "Arial" 30 points bold (40 points for inlay -2). A text 1 that differs from text A is
    // rendered into A; a text 2 that differs from text B is rendered into B, or, without B, taken as
    // the picture file of C. True when anything changed.
    bool setTexts(const QString& text1, const QString& text2);

    Simple2D* a = nullptr;
    Simple2D* b = nullptr;
    Simple2D* c = nullptr;
    int identifier = 0;
    QString textA;
    QString textB;
    int widthA = 0;
    int heightA = 0;
    int widthB = 0;
    int heightB = 0;
};

// Draws the text black on white with its baseline at the font's ascent and gives the drawable an
// RGBA image in which each byte is the darkness of the drawn pixel (white text, clear ground); the
// drawable's size is the larger of the text's width and height in both directions. An empty text
// gives no image. width and height receive the text's advance width and line height.
void renderTextImage(Simple2D& drawable, const QString& text, const QFont& font, int& width, int& height);
