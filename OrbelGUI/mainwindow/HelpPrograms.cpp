/*
 * Works out the names of help files and outside programs and starts them. The path functions only
 * build strings and don't check that a file exists; the opening and starting functions pass their
 * results to start, which hands them to the platform layer. Environment variables are read anew on
 * each call.
 */
#include "OrbelGUI/mainwindow/HelpPrograms.h"

#include "platform/runtime/ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <vector>

const char* const tourPortalAddress = "https://www.tourenportal.example/";
const char* const publisherAddress = "https://www.tamsel.example/";
const char* const makerFaqAddress = "https://www.kartello.example/faq/";

namespace {

// The fallback applies only to an unset variable; one that is set but empty gives an empty string.
QString setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return QString::fromLocal8Bit(value ? value : fallback);
}

// An empty folder would become "/", the root, so callers have to rule that out first.
QString withSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

// toStdString encodes as UTF-8, whatever the local encoding that setting decodes from.
bool start(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> list;
    for (const QString& argument : arguments)
        list.push_back(argument.toStdString());
    return platform::startDetached(program.toStdString(), list);
}

} // namespace

QString languageHelpFile(const QString& keyText, int languageCount, const QString& languageCode)
{
    if (languageCount < 2)
        return keyText;
    // For example, "karte" with three languages and the code "de" gives "karte_de.chm".
    return keyText + QLatin1Char('_') + languageCode + QStringLiteral(".chm");
}

QString legendHelpFile(const QString& legend, bool singleLegend, int languageCount, const QString& languageCode)
{
    if (legend.isEmpty())
        return QStringLiteral("legend.hlp");
    if (singleLegend)
        return legend;
    return languageHelpFile(legend, languageCount, languageCode);
}

bool openHelpFile(const QString& file)
{
    return start(setting("VENTORA_HELP_VIEWER", "xdg-open"), { file });
}

QStringList helpdeskArguments(const QString& currentFolder)
{
    // The empty strings are arguments of their own; dropping them would put "-did" in the place of
    // the value for "-v".
    return { QStringLiteral("-v"), QString(), QStringLiteral("-did"), QString(), QStringLiteral("-c"),
        withSeparator(currentFolder) + QStringLiteral("helpdesk.cfg") };
}

bool startHelpdesk()
{
    const QString folder = setting("VENTORA_COMMON_FILES_DIR", "");
    // Covers both an unset and an empty variable, and keeps withSeparator from turning the empty
    // name into the root.
    if (folder.isEmpty())
        return false;
    return start(withSeparator(folder) + QStringLiteral("Tamsel Data Service/Helpdesk.exe"),
        helpdeskArguments(QDir::currentPath()));
}

QString updateProgram()
{
    const QString name = setting("VENTORA_UPDATE_PROGRAM", "Update.exe");
    // Only a relative name gets the program's folder in front; "Update.exe" in "/opt/app" becomes
    // "/opt/app/Update.exe", independent of the current folder.
    if (QFileInfo(name).isAbsolute())
        return name;
    return withSeparator(QCoreApplication::applicationDirPath()) + name;
}

bool startUpdateProgram()
{
    return start(updateProgram(), {});
}
