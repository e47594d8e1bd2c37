#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class FTFont;

// A TrueType face that sign fonts are made from: the bytes of a font file that FreeType accepted.
// Copies share the bytes. Fonts made from a face read its bytes while they live, so a face must
// outlive the fonts made from it.
class SignFontFace {
public:
    SignFontFace() = default;

    // Reads the file (a stored path with backslashes or another letter case is resolved) and checks
    // it with FreeType. False, leaving the face without a font file, when either fails.
    bool open(const QString& path);
    bool isOpen() const { return !bytes.isEmpty(); }
    QString fileName() const { return path; }

    // A new outline font on the face at the given point size; null when the face is not open or the
    // font cannot be made at that size.
    std::unique_ptr<FTFont> createOutlineFont(unsigned pointSize) const;

    // The font file of a font name or file: an existing file as it is, else the file fontconfig
    // matches for the name when the family it finds is the one asked for; empty otherwise.
    static QString locate(const QString& fontNameOrFile);
    // The font file of the default sign font (DejaVu Sans).
    static QString defaultFontFile();

private:
    QString path;
    QByteArray bytes;
};
