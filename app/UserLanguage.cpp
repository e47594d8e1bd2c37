#include "app/UserLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct LanguageIdEntry {
    int id; // a whole identifier (language and country) or, with country AnyCountry, a primary language
    QLocale::Language language;
    QLocale::Country country;
};

// Whole identifiers first; the primary language (the low ten bits) decides for the others.
const LanguageIdEntry kUserLanguageIds[] = {
    { 1031, QLocale::German, QLocale::Germany },
    { 2055, QLocale::German, QLocale::Switzerland },
    { 3079, QLocale::German, QLocale::Austria },
    { 1033, QLocale::English, QLocale::UnitedStates },
    { 2057, QLocale::English, QLocale::UnitedKingdom },
    { 1036, QLocale::French, QLocale::France },
    { 4108, QLocale::French, QLocale::Switzerland },
    { 1040, QLocale::Italian, QLocale::Italy },
    { 2064, QLocale::Italian, QLocale::Switzerland },
    { 0x07, QLocale::German, QLocale::AnyCountry },
    { 0x09, QLocale::English, QLocale::AnyCountry },
    { 0x0c, QLocale::French, QLocale::AnyCountry },
    { 0x10, QLocale::Italian, QLocale::AnyCountry },
    { 0x0a, QLocale::Spanish, QLocale::AnyCountry },
    { 0x13, QLocale::Dutch, QLocale::AnyCountry },
    { 0x16, QLocale::Portuguese, QLocale::AnyCountry },
    { 0x15, QLocale::Polish, QLocale::AnyCountry },
    { 0x05, QLocale::Czech, QLocale::AnyCountry },
    { 0x1b, QLocale::Slovak, QLocale::AnyCountry },
    { 0x24, QLocale::Slovenian, QLocale::AnyCountry },
    { 0x1a, QLocale::Croatian, QLocale::AnyCountry },
    { 0x0e, QLocale::Hungarian, QLocale::AnyCountry },
    { 0x06, QLocale::Danish, QLocale::AnyCountry },
    { 0x1d, QLocale::Swedish, QLocale::AnyCountry },
    { 0x14, QLocale::NorwegianBokmal, QLocale::AnyCountry },
    { 0x0b, QLocale::Finnish, QLocale::AnyCountry },
    { 0x19, QLocale::Russian, QLocale::AnyCountry },
};

std::unique_ptr<QTranslator>& installedQtTranslation()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QLocale localeOfLanguageId(int languageId)
{
    if (languageId <= 0)
        return QLocale::c();
    for (const LanguageIdEntry& entry : kUserLanguageIds)
        if (entry.country != QLocale::AnyCountry && entry.id == languageId)
            return QLocale(entry.language, entry.country);
    const int primary = languageId & 0x3ff;
    for (const LanguageIdEntry& entry : kUserLanguageIds)
        if (entry.country == QLocale::AnyCountry && entry.id == primary)
            return QLocale(entry.language);
    return QLocale::c();
}

bool installUserLanguage(const QLocale& locale)
{
    QLocale::setDefault(locale);
    std::unique_ptr<QTranslator>& installed = installedQtTranslation();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (locale.language() == QLocale::C)
        return false;
    // "qt_<language>.qm" names the catalogues of the modules (qtbase_de.qm, ...) that it loads too.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(
            locale, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed = std::move(translator);
    return true;
}

const QTranslator* qtTranslation()
{
    return installedQtTranslation().get();
}
