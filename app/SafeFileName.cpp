/*
 * Swaps disallowed characters one for one before simplifying, so "a/b  c" gives "a_b c" and a tab
 * "_".
 */
#include "app/SafeFileName.h"

QString safeFileName(const QString& name)
{
    static const QString allowed
        = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-.#~'$!_ äöüÄÖÜß()[]{}@");
    QString result = name;
    for (QChar& c : result)
        if (!allowed.contains(c))
            c = QLatin1Char('_');
    return result.simplified();
}
