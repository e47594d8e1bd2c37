/*
 * Looks up each character in a fixed list and stops at the first one missing, leaving the text
 * unaltered.
 */
#include "searchrouting/windows/QValidatorNumbersAndSpaces.h"

QValidator::State QValidatorNumbersAndSpaces::validate(QString& text, int&) const
{
    static const QString admitted = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .");
    for (QChar c : text)
        if (!admitted.contains(c))
            return Invalid;
    return Acceptable;
}
