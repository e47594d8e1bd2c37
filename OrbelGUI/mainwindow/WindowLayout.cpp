/*
 * Stores a main window's geometry, show state and docked parts in an XML file and puts them back.
 * Saving and the text used for comparison share one routine that fills the XML. Loading takes the
 * user's file when it exists; otherwise it copies the standard file into the user's place and
 * applies the standard one. Each load goes over the window entry twice, with the docked parts
 * restored in between.
 */
#include "OrbelGUI/mainwindow/WindowLayout.h"

#include "geometry/base/P2D.h"
#include "geoobjects/xml/XML_File.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

namespace {

const QString formatName = QStringLiteral("WindowLayout");

} // namespace

QString WindowLayout::languagePart(int languageCount, const QString& languageCode)
{
    return languageCount >= 2 ? QStringLiteral("_") + languageCode : QString();
}

// The parts are joined without adding a separator, so the folder must end with one: "cfg/", "Main"
// and "_de" give "cfg/Main_de.xml".
QString WindowLayout::userLayoutFileName(
    const QString& userConfigFolder, const QString& layoutName, const QString& languagePart)
{
    return userConfigFolder + layoutName + languagePart + QStringLiteral(".xml");
}

QString WindowLayout::standardLayoutFileName(const QString& languagePart)
{
    return QStringLiteral("./NormLayout") + languagePart + QStringLiteral(".xml");
}

namespace {

void fillLayout(XML_File& file, QMainWindow& window)
{
    XML_File entry = file.addElement(QStringLiteral("MainWin"));
    WindowLayout::writeWindowEntry(entry, window);
    // The state is binary, so it is stored as hexadecimal digits, which are plain ASCII and
    // survive the Latin-1 conversions both ways. The 0 is a version number: restoreState refuses a
    // state saved under another one, so both calls must change together.
    file.writeCData(QStringLiteral("Workspace"), QString::fromLatin1(window.saveState(0).toHex()));
}

} // namespace

bool WindowLayout::writeLayout(QMainWindow& window, const QString& fileName)
{
    XML_File file;
    if (!file.openForSaving(fileName, formatName))
        return false;
    fillLayout(file, window);
    return file.close();
}

QByteArray WindowLayout::layoutText(QMainWindow& window)
{
    XML_File file;
    if (!file.openStringForSaving(formatName))
        return QByteArray();
    fillLayout(file, window);
    return file.closeToString().toLatin1();
}

bool WindowLayout::readLayout(QMainWindow& window, const QString& fileName)
{
    XML_File file;
    if (!file.openForLoading(fileName, formatName))
        return false;
    XML_File entry = file.element(QStringLiteral("MainWin"));
    if (!entry.isValid())
        return false;
    readWindowEntry(entry, window, window, nullptr, true);
    const QByteArray state = QByteArray::fromHex(file.readText(QStringLiteral("Workspace"), QString()).toLatin1());
    // An empty or refused state leaves the docked parts as they are.
    if (!state.isEmpty())
        window.restoreState(state, 0);
    // The show state has to come last: the docked parts are restored into a window that already
    // has its stored size, and only then is it maximized, minimized or shown.
    readWindowEntry(entry, window, window, nullptr, false);
    return true;
}

void WindowLayout::writeWindowEntry(XML_File& entry, const QWidget& window)
{
    const QRect client = window.geometry();
    entry.writeBool(QStringLiteral("Visible"), window.isVisible());
    entry.writeBool(QStringLiteral("Maximized"), window.isMaximized());
    entry.writeBool(QStringLiteral("Minimized"), window.isMinimized());
    entry.writePoint(QStringLiteral("Pos"), P2D(client.left(), client.top()));
    entry.writePoint(QStringLiteral("Size"), P2D(client.width(), client.height()));
}

void WindowLayout::readWindowEntry(XML_File& entry, QWidget& window, QWidget& shown, QAction* action, bool geometryOnly)
{
    const bool maximized = entry.readBool(QStringLiteral("Maximized"), false);
    const bool minimized = entry.readBool(QStringLiteral("Minimized"), false);
    const P2D pos = entry.readPoint(QStringLiteral("Pos"), P2D(0, 0));
    const P2D size = entry.readPoint(QStringLiteral("Size"), P2D(0, 0));
    const QRect rect(
        static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(size.x), static_cast<int>(size.y));
    shown.setGeometry(rect);
    window.setGeometry(rect);
    if (geometryOnly)
        return;
    // Maximized is tested first, so it wins when both flags are stored.
    if (maximized)
        shown.showMaximized();
    else if (!minimized)
        shown.showNormal();
    else
        shown.showMinimized();
    // A missing flag counts as visible. When it is false only window is hidden; shown, if it is
    // another widget, stays as the calls above left it.
    const bool visible = entry.readBool(QStringLiteral("Visible"), true);
    if (visible) {
        shown.show();
        window.show();
    } else {
        window.hide();
    }
    if (action)
        action->setChecked(visible);
}

bool WindowLayout::loadUserLayout(QMainWindow& window, const QString& userFile, const QString& standardFile)
{
    if (QFileInfo::exists(userFile))
        return readLayout(window, userFile);
    // The standard layout becomes the user's; when it is missing too, the next start tries again.
    QDir().mkpath(QFileInfo(userFile).absolutePath());
    QFile::copy(standardFile, userFile);
    // Reading the source instead of the copy applies the layout even when the copy failed.
    return readLayout(window, standardFile);
}

bool WindowLayout::saveUserLayout(QMainWindow& window, const QString& userFile)
{
    QDir().mkpath(QFileInfo(userFile).absolutePath());
    return writeLayout(window, userFile);
}
