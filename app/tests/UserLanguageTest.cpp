// The user's language for the toolkit's own texts and for the numbers shown to the user.
#include "app/UserLanguage.h"
#include "app/SystemErrorText.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cerrno>

namespace user_language_test {

namespace {

TEST(UserLanguageTest, WindowsLanguageIdsGiveTheirLocales)
{
    const struct {
        int id;
        const char* name;
    } cases[] = {
        { 1031, "de_DE" }, { 2055, "de_CH" }, { 3079, "de_AT" },
        { 5127, "de_DE" }, // German of a country the table lacks: the language's main country
        { 1033, "en_US" }, { 2057, "en_GB" }, { 1036, "fr_FR" }, { 4108, "fr_CH" }, { 1040, "it_IT" },
        { 1043, "nl_NL" }, { 0, "C" }, { -1, "C" }, { 0x7f, "C" }, // the invariant language
        { 1087, "C" }, // a language without an entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(localeOfLanguageId(c.id).name(), QString::fromLatin1(c.name)) << c.id;
}

// The system's reason in a box speaks the user's language whatever the process's locale is (the
// tests run in C): the C library's German where it is installed, else the program's own words.
TEST(UserLanguageTest, TheSystemsReasonIsToldInTheUsersLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(systemErrorText(EROFS), QStringLiteral("Read-only file system"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("No space left on device"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const int error : { EROFS, ENOSPC, EACCES, EIO, ENOENT }) {
        const QString words = systemErrorText(error);
        QLocale::setDefault(QLocale::c());
        const QString english = systemErrorText(error);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_FALSE(words.isEmpty()) << error;
        EXPECT_NE(words, english) << error;
        EXPECT_FALSE(words.contains(QLatin1Char('?'))) << words.toStdString();
    }
    // "Auf dem Gerät ..." or our own words: whole umlauts either way.
    EXPECT_TRUE(systemErrorText(ENOSPC).contains(QStringLiteral("ä"))
        || systemErrorText(ENOSPC) == QStringLiteral("Auf dem Datenträger ist kein Platz mehr"))
        << systemErrorText(ENOSPC).toStdString();
    // A language whose C library locale is not installed (Welsh, on the machines that run this): the
    // program's own words, which its translation gives in that language.
    QLocale::setDefault(QLocale(QLocale::Welsh, QLocale::UnitedKingdom));
    EXPECT_EQ(systemErrorText(EROFS), QStringLiteral("Der Datenträger ist schreibgeschützt"));
    EXPECT_EQ(systemErrorText(EDOM), QStringLiteral("Numerical argument out of domain")) << "no words of our own";
    QLocale::setDefault(before);
}

TEST(UserLanguageTest, GermanGivesQtsOwnTextsAndNumbersShownInGermanWhileFileNumbersStayC)
{
    const QLocale before;
    ASSERT_TRUE(installUserLanguage(localeOfLanguageId(1031)))
        << "Qt's German translation (qttranslations5-l10n, scripts/install-deps.sh)";
    ASSERT_NE(qtTranslation(), nullptr);
    EXPECT_EQ(QLocale().toString(1223.3, 'f', 1), QStringLiteral("1.223,3"));
    EXPECT_EQ(QLocale().toString(-0.5, 'f', 2), QStringLiteral("-0,50"));
    // The buttons of message boxes and dialogs, the progress windows' cancel, the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(QCoreApplication::translate("QProgressDialog", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    // What files are written with.
    EXPECT_EQ(QString::number(1223.3), QStringLiteral("1223.3"));
    EXPECT_EQ(QLocale::c().toString(1223.3, 'f', 1), QStringLiteral("1223.3"));
    EXPECT_EQ(QStringLiteral("%1").arg(1223.3), QStringLiteral("1223.3"));

    // Another language replaces Qt's translation; no language (C) removes it.
    EXPECT_TRUE(installUserLanguage(localeOfLanguageId(1036)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_FALSE(installUserLanguage(QLocale::c()));
    EXPECT_EQ(qtTranslation(), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(QLocale().toString(1223.3, 'f', 1), QStringLiteral("1223.3"));
    QLocale::setDefault(before);
}

} // namespace

} // namespace user_language_test
