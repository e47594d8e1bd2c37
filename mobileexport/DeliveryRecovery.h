#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class DeliveryTarget;
struct DeliveryJournal;

// Puts right what a delivery that ended half way left (the program killed between two renames,
// the link to the device cut while the old map was aside), from its journal alone: where the new
// set was whole it stays (the old files set aside go), otherwise the old set goes back under its
// names (the map file last) and the new files go. A journal whose delivery still runs in a program
// is left alone. The user is told what was done in one box. GUI thread only.
class DeliveryRecovery {
    Q_DECLARE_TR_FUNCTIONS(MobileDeviceExport)
public:
    // The journals in the folder whose delivery no longer runs, each put right and removed; one line
    // of the box for each set that had been touched.
    static QStringList recoverFolder(DeliveryTarget& target, const QString& folder);
    // The set of one journal put right; the box's line, empty when no file of the set had been moved.
    // The journal is removed unless an old file could not go back (then the next try repeats it).
    static QString recover(DeliveryTarget& target, const QString& journalPath, const DeliveryJournal& journal);
    // At the program's start: the work folders of killed runs removed; the deliveries of programs
    // that no longer run put right where their folder or device is there now (the others stay noted
    // for the next start); one box says what was done.
    static void atStart();
    // The box "Kartenexport" with the lines; none without lines.
    static void tell(const QStringList& lines);
};
