#pragma once

#include <QByteArray>
#include <QString>

class QAction;
class QMainWindow;
class QWidget;
class XML_File;

// The window layout file of the main window: its geometry, its show state and the state of its
// docked parts ("Workspace", the hexadecimal bytes of QMainWindow::saveState). Reading and writing
// report nothing: a file that can't be read or written leaves the window as it is.
class WindowLayout {
public:
    // "_" + language code when the product lists two languages or more, else empty.
    static QString languagePart(int languageCount, const QString& languageCode);
    // userConfigFolder + layoutName + languagePart + ".xml".
    static QString userLayoutFileName(
        const QString& userConfigFolder, const QString& layoutName, const QString& languagePart);
    // "./NormLayout" + languagePart + ".xml", relative to the working folder.
    static QString standardLayoutFileName(const QString& languagePart);

    // Writes the layout file; false when it can't be written.
    static bool writeLayout(QMainWindow& window, const QString& fileName);
    // The layout as writeLayout would write it (without the declaration), to tell whether it changed.
    static QByteArray layoutText(QMainWindow& window);
    // Applies a layout file in two passes: the geometry, then the docked parts' state, then the
    // geometry with the show state. False (nothing changed) for a file that can't be read or has no
    // "MainWin"; a "Workspace" that is missing or that the window does not accept restores nothing.
    static bool readLayout(QMainWindow& window, const QString& fileName);

    static void writeWindowEntry(XML_File& entry, const QWidget& window);
    // action, when given, follows the window's visibility. geometryOnly leaves the show state.
    static void readWindowEntry(XML_File& entry, QWidget& window, QWidget& shown, QAction* action, bool geometryOnly);

    // Installs the standard layout as the user layout when there is none yet (creating the user
    // folder), then reads the user layout. False when neither can be read.
    static bool loadUserLayout(QMainWindow& window, const QString& userFile, const QString& standardFile);
    // Writes the user layout, creating its folder first.
    static bool saveUserLayout(QMainWindow& window, const QString& userFile);
};
