/*
 * Helpers for opening links and documents, finding the proxy, showing the wait cursor and saving
 * images. A link passes browserTarget, which lets through web addresses and local files with a
 * listed suffix, before openInBrowser hands it to another process. systemProxy strips the
 * environment's proxy address down to host and port text and leaves the split to parseProxyText.
 * The wait cursor functions and WaitCursorScope share one flag.
 */
#include "app/ShellUtilities.h"

#include "app/Prompt.h"
#include "app/SystemErrorText.h"
#include "geoobjects/xml/FileReplace.h"
#include "platform/files/FileReplacement.h"
#include "platform/paths/FilePath.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/ProgramStart.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Documents and pictures; everything else (programs, scripts, links) is refused.
const char* const openableSuffixes[] = {
    "htm",
    "html",
    "xhtml",
    "pdf",
    "txt",
    "rtf",
    "csv",
    "xml",
    "doc",
    "docx",
    "odt",
    "xls",
    "xlsx",
    "ods",
    "ppt",
    "pptx",
    "odp",
    "jpg",
    "jpeg",
    "png",
    "gif",
    "bmp",
    "tif",
    "tiff",
    "webp",
    "svg",
};

// Sets target to the absolute path only on success. The file must exist and be a regular file, and
// only the last suffix counts, in any letter case: "a.PDF" passes, "a.pdf.exe" does not.
bool openableFile(const QString& path, QString& target)
{
    if (path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\")))
        return false; // network shares
    const QString local = QString::fromStdString(platform::resolveFilePath(path.toStdString()));
    const QFileInfo info(local);
    if (!info.isFile())
        return false;
    const QString suffix = info.suffix().toLower();
    for (const char* s : openableSuffixes)
        if (suffix == QLatin1String(s)) {
            target = info.absoluteFilePath();
            return true;
        }
    return false;
}

// A missing value and one that is not text both come back as an empty string, which the caller
// takes as "not registered".
std::string registryDefault(const std::string& key)
{
    const auto value = platform::Registry::instance().readValue(platform::RegistryHive::ClassesRoot, key, "");
    if (!value
        || (value->type != platform::RegistryValueType::String
            && value->type != platform::RegistryValueType::ExpandString))
        return std::string();
    return value->text;
}

// The registered HTML viewer with the target as its last argument.
bool startHtmlViewer(const QString& target)
{
    const std::string htmlClass = registryDefault(".htm");
    if (htmlClass.empty())
        return false;
    QString command = QString::fromStdString(registryDefault(htmlClass + "\\shell\\open\\command"));
    if (command.isEmpty())
        return false;
    // The quoted placeholder is looked for first, so that its opening quote is cut off too and
    // splitCommand sees balanced quotes. For example, "viewer.exe" -n "%1" leaves the words
    // viewer.exe and -n, and the target is appended after them. Text behind the placeholder is
    // dropped.
    int cut = command.indexOf(QStringLiteral("\"%1\""));
    if (cut < 0)
        cut = command.indexOf(QStringLiteral("%1"));
    if (cut >= 0)
        command.truncate(cut);
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return false;
    std::vector<std::string> arguments;
    for (int i = 1; i < words.size(); ++i)
        arguments.push_back(words[i].toStdString());
    arguments.push_back(target.toStdString());
    return platform::startDetached(words[0].toStdString(), arguments);
}

} // namespace

QString linkAddress(const QString& link)
{
    if (link.startsWith(QLatin1Char('/')) && QFileInfo::exists(link))
        return QStringLiteral("file://") + link;
    if (link.startsWith(QLatin1Char('.')) || link.startsWith(QLatin1Char('/')))
        return QStringLiteral("file://") + QDir::currentPath()
            + (link.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + link;
    return link;
}

// Leaves target untouched when it answers false. A web address needs a host and is returned fully
// encoded; text without a scheme is tried as a file path.
bool browserTarget(const QString& fileName, QString& target)
{
    const QString text = fileName.trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        if (url.host().isEmpty())
            return false;
        target = url.toString(QUrl::FullyEncoded);
        return true;
    }
    if (scheme == QLatin1String("file"))
        return url.isLocalFile() && openableFile(url.toLocalFile(), target);
    // A drive letter ("C:\...") reads as a one-letter scheme; other schemes are refused.
    if (url.isValid() && scheme.size() > 1)
        return false;
    return openableFile(text, target);
}

bool openInBrowser(const char* fileName, int showCommand)
{
    (void)showCommand;
    QString target;
    if (!fileName || !browserTarget(QString::fromLocal8Bit(fileName), target))
        return false;
    // The environment variable replaces xdg-open; set but empty, it counts as unset. The
    // registered viewer is tried only when this start fails.
    const char* opener = std::getenv("VENTORA_OPEN_PROGRAM");
    if (platform::startDetached(opener && *opener ? opener : "xdg-open", { target.toStdString() }))
        return true;
    return startHtmlViewer(target);
}

// "proxy:3128" gives host "proxy" and port 3128; "proxy" alone gets port 80. Text behind the colon
// that does not begin with a number gives port 0.
void parseProxyText(const QString& text, QString& host, int& port)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        host = text;
        port = 80;
        return;
    }
    host = text.left(colon);
    port = std::atoi(text.mid(colon + 1).toLatin1().constData());
}

bool systemProxy(QString& host, int& port)
{
    QString text = qEnvironmentVariable("http_proxy");
    if (text.isEmpty())
        text = qEnvironmentVariable("HTTP_PROXY");
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    const int scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        text = text.mid(scheme + 3);
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        text.truncate(slash);
    // The last "@" is taken, so one inside the password does not end the login early.
    const int at = text.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        text = text.mid(at + 1);
    if (text.isEmpty())
        return false;
    parseProxyText(text, host, port);
    return true;
}

namespace {

// 1 while beginWaitCursor has set the override cursor and endWaitCursor has not restored it. The
// calls do not nest: one end after any number of begins restores the cursor.
int waitCursorShown = 0;

} // namespace

void beginWaitCursor()
{
    // Qt stacks override cursors, so a second push would outlast the single restore in
    // endWaitCursor.
    if (waitCursorShown == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursorShown = 1;
}

void endWaitCursor()
{
    if (waitCursorShown == 1)
        QApplication::restoreOverrideCursor();
    waitCursorShown = 0;
}

// Remembers whether this scope set the cursor. An inner scope, or one inside beginWaitCursor,
// finds the flag at 1 and leaves the cursor to the outer holder.
WaitCursorScope::WaitCursorScope()
    : began(waitCursorShown == 0)
{
    if (began)
        beginWaitCursor();
}

WaitCursorScope::~WaitCursorScope()
{
    if (began)
        endWaitCursor();
}

QString folderNotFlushedText(const QString& path, int error)
{
    // Both texts go into one arg call, so a "%2" within the path is not taken for the second
    // placeholder.
    return QCoreApplication::translate("ShellUtilities",
        "Die Datei \"%1\" ist geschrieben, doch ihr Ordner konnte nicht auf den Datenträger gebracht "
        "werden (%2). Nach einem Stromausfall kann dort wieder die vorige Fassung der Datei stehen.")
        .arg(QDir::toNativeSeparators(path), systemErrorText(error));
}

void installFolderNotFlushedNotice()
{
    platform::setFolderNotFlushedNotice([](const std::string& path, int error) {
        // The box has just the default OK button, so a living PromptGathering collects it instead.
        promptMessage(PromptIcon::Warning, nullptr, QCoreApplication::translate("ShellUtilities", "Achtung"),
            folderNotFlushedText(QFile::decodeName(path.c_str()), error));
    });
}

// Encodes into memory first, so a null image or a failed encoding ends the chain before the
// existing file is touched. Any replacement result other than Done answers false.
bool saveImageFile(const QImage& image, const QString& fileName, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return !image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format, quality)
        && replaceFileContents(fileName, bytes) == FileReplaceResult::Done;
}
