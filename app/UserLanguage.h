#pragma once

#include <QLocale>

class QTranslator;

// The user's language for what the toolkit itself shows and formats: the locale of a Windows
// language identifier (the settings' LANGUAGE, 1031 German, 2055 Swiss German, 1033 English, ...),
// Qt's own translation of that language from the system's Qt translations (Debian's
// qttranslations5-l10n), and the default locale through which numbers shown to the user are
// written ("1.223,3 m" in German). Files keep the C locale: their writers use QLocale::c(),
// std::to_chars or the C library with LC_NUMERIC "C".

// The locale of a Windows language identifier: its language and, where the identifier names one,
// its country (else the language's main country). QLocale::c() for 0 and identifiers of languages
// the table does not know.
QLocale localeOfLanguageId(int languageId);

// Makes the locale the default locale and installs Qt's own translation of its language when the
// system has one (the translator is kept for the run and replaced by a later call). Returns whether
// a Qt translation was installed; the default locale is set either way. Needs the application
// object.
bool installUserLanguage(const QLocale& locale);

// Qt's own translation installed by installUserLanguage; null before and when none was found.
const QTranslator* qtTranslation();
