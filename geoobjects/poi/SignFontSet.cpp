/*
 * Holds the two process-wide font sets, each created on first use, and the warnings about font
 * trouble, which appear once however many signs are affected.
 */
#include "geoobjects/poi/SignFontSet.h"

#include <FTGL/ftgl.h>

#include <QtGlobal>

SignFontSet::SignFontSet() = default;

// Defined here because destroying the font needs the complete FTFont type, which the header only
// declares.
SignFontSet::~SignFontSet() = default;

SignFontSet& SignFontSet::shared2D()
{
    static SignFontSet set;
    return set;
}

SignFontSet& SignFontSet::shared3D()
{
    static SignFontSet set;
    return set;
}

void SignFontSet::reportMissingFont(const QString& wanted, const QString& used)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    if (used.isEmpty())
        qWarning("Sign font \"%s\" not found, and no default font either: signs are drawn without text",
            qUtf8Printable(wanted));
    else
        qWarning("Sign font \"%s\" not found; signs use \"%s\"", qUtf8Printable(wanted), qUtf8Printable(used));
}

void SignFontSet::reportDrawFailure(const char* what)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    qWarning("A sign could not be drawn: %s", what);
}
