#pragma once

#include <QString>

class QImage;

// Shell services that windows of the program share.

// Writes the picture to the file in the format (Qt's format names: "BMP", "JPEG", "PNG", "TIFF") as
// one step: encoded whole first, then written through a temporary beside it and renamed over it
// (FileReplace.h), so that a full disk or a crash on the way leaves a file that was there as it was.
// False when the picture could not be encoded or the file not written.
bool saveImageFile(const QImage& image, const QString& fileName, const char* format, int quality = -1);

// From now on a file written through a temporary that is in place although its folder could not be
// flushed to the disk is told in a warning box (platform::setFolderNotFlushedNotice): the write is
// done, but a power loss may bring back the file that was there. Installed at start-up.
void installFolderNotFlushedNotice();
// The box's text for the file and the errno of the flush.
QString folderNotFlushedText(const QString& path, int error);

// Opens a web page or a file in the program the desktop registers for it. Only http and https
// addresses and existing files of document and image types (".htm", ".pdf", ".jpg", ... and
// "file:" addresses of such files) are opened: a link to a program, a script, a network share or
// another kind of address could start something, and links come from imported files. The target
// reaches the opener ($VENTORA_OPEN_PROGRAM, default "xdg-open") as one argument, never through a
// shell. When the opener can't be started, the HTML viewer registered under HKEY_CLASSES_ROOT
// (".htm", then "<class>\shell\open\command") gets it instead, its command cut at the placeholder
// "%1" and the target appended as one more argument. True when a program was started. The
// show-window value has no counterpart here and is ignored.
bool openInBrowser(const char* fileName, int showCommand);

// The address of an object's link as stored in project files: an existing absolute path becomes a
// "file://" address of it, a link beginning with "." or "/" a "file://" address relative to the
// working folder (the project's links are written so); anything else stays as it is.
QString linkAddress(const QString& link);

// Whether the target is one that openInBrowser opens, and the form it is handed over in (an
// address, or the file's absolute path).
bool browserTarget(const QString& fileName, QString& target);

// The system's proxy: $http_proxy (else $HTTP_PROXY) without its scheme, user part and path, split
// by parseProxyText. False, host and port unchanged, when none is set.
bool systemProxy(QString& host, int& port);

// The proxy text as the design splits it: before the first ":" the host, after it the port as
// atoi reads it; without ":" the whole text and port 80.
void parseProxyText(const QString& text, QString& host, int& port);

// The wait cursor over the whole application, and back. One process-wide flag, not a count: a
// second begin sets no second override cursor, the first end after any number of begins restores
// the cursor, and an end without a begin before it changes nothing (an override cursor that
// somebody else set stays). GUI thread only.
void beginWaitCursor();
void endWaitCursor();

// The wait cursor while the scope lives, for a step that may take long (an import, an export, a
// selection). When the cursor shows already, the step that showed it restores it, not the scope.
class WaitCursorScope {
public:
    WaitCursorScope();
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    bool began;
};
