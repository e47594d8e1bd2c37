#pragma once

#include "geoobjects/poi/SignFontFace.h"

#include <QString>

#include <memory>

class FTFont;

// The font that all signs of one kind of view share: the face, the outline font made from it and
// the name of the font file. One set for the 2D signs, one for the 3D signs; both live until the
// program ends. GUI thread only.
struct SignFontSet {
    SignFontSet();
    ~SignFontSet();
    SignFontSet(const SignFontSet&) = delete;
    SignFontSet& operator=(const SignFontSet&) = delete;

    QString fileName;
    std::unique_ptr<SignFontFace> face;
    std::unique_ptr<FTFont> font; // made from face: goes before it

    static SignFontSet& shared2D();
    static SignFontSet& shared3D();

    // Writes the report of a missing sign font once per process.
    static void reportMissingFont(const QString& wanted, const QString& used);
    // Writes the report of a sign that could not be drawn (its font failed) once per process: the
    // drawables catch the failure, since a paint handler must not throw.
    static void reportDrawFailure(const char* what);
};
