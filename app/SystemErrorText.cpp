#include "app/SystemErrorText.h"

#include <QCoreApplication>
#include <QLocale>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <map>
#include <mutex>

namespace {

// The C library's locale for messages in a language ("de_DE"), with UTF-8 text; null where none is
// installed. Made once per language; they live as long as the process.
locale_t messagesLocale(const QString& name)
{
    static std::mutex guard; // guards made
    static std::map<QString, locale_t> made;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = made.find(name);
    if (found != made.end())
        return found->second;
    locale_t result = nullptr;
    for (const char* suffix : { ".UTF-8", ".utf8" }) {
        const QByteArray full = (name + QLatin1String(suffix)).toLatin1();
        result = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, full.constData(), static_cast<locale_t>(nullptr));
        if (result)
            break;
    }
    made.emplace(name, result);
    return result;
}

QString englishWords(int error)
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return QString::fromUtf8(c ? ::strerror_l(error, c) : std::strerror(error));
}

// Our own words for what a file or a drive meets, where the C library has no translation.
QString ownWords(int error)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("SystemErrorText", text); };
    switch (error) {
    case EROFS:
        return tr("Der Datenträger ist schreibgeschützt");
    case ENOSPC:
    case EDQUOT:
        return tr("Auf dem Datenträger ist kein Platz mehr");
    case EACCES:
    case EPERM:
        return tr("Keine Berechtigung");
    case EIO:
        return tr("Ein-/Ausgabefehler");
    case ENOENT:
        return tr("Datei oder Ordner nicht gefunden");
    case ENOTDIR:
        return tr("Kein Ordner");
    case EISDIR:
        return tr("Ist ein Ordner");
    case EFBIG:
        return tr("Die Datei ist zu groß");
    case ENODEV:
    case ENXIO:
        return tr("Das Gerät ist nicht vorhanden");
    case EBUSY:
        return tr("Das Gerät oder die Datei ist belegt");
    default:
        return QString();
    }
}

} // namespace

QString systemErrorText(int error)
{
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return englishWords(error);
    if (const locale_t messages = messagesLocale(locale.name())) {
        const QString words = QString::fromUtf8(::strerror_l(error, messages));
        // A language the C library has no catalogue for answers in English.
        if (words != englishWords(error))
            return words;
    }
    const QString own = ownWords(error);
    return own.isEmpty() ? englishWords(error) : own;
}
