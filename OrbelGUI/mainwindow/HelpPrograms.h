#pragma once

#include <QString>
#include <QStringList>

// The help files and the outside programs of the help and support commands. Every program is
// started detached with an argument list, never through a shell; a program that does not start is
// not reported (the commands have no result), but each function tells whether it started one.
//
// Settings (environment):
//   $VENTORA_HELP_VIEWER       the viewer of help files, given the file as its one argument
//                              (default "xdg-open"); it stands for both help engines of the design
//   $VENTORA_COMMON_FILES_DIR  the folder of the programs' common files; unset: the publisher's
//                              helpdesk can't be found and is not started
//   $VENTORA_UPDATE_PROGRAM    the publisher's update program (default "Update.exe"); a relative
//                              name is taken from the program's own folder

// A help file named by a product key: the key's text unchanged for a product of fewer than two
// languages, else the text, "_", the language code and ".chm".
QString languageHelpFile(const QString& keyText, int languageCount, const QString& languageCode);

// The legend's help file: "legend.hlp" without a legend name; the name unchanged with one legend for
// all languages or fewer than two languages; else as languageHelpFile.
QString legendHelpFile(const QString& legend, bool singleLegend, int languageCount, const QString& languageCode);

bool openHelpFile(const QString& file);

// The helpdesk's arguments: the version and device options empty, and the configuration
// "helpdesk.cfg" in the folder.
QStringList helpdeskArguments(const QString& currentFolder);
// The helpdesk in "Tamsel Data Service" below the common files folder, configured from the current
// folder.
bool startHelpdesk();

// The update program's path (see $VENTORA_UPDATE_PROGRAM).
QString updateProgram();
bool startUpdateProgram();

// The web pages of the help menu.
extern const char* const tourPortalAddress;
extern const char* const publisherAddress;
extern const char* const makerFaqAddress;
