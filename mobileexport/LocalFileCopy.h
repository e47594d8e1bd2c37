#pragma once

#include <QCoreApplication>
#include <QString>

class QProgressDialog;

// A copy of one PC file to another place on the PC, in 8 KiB blocks with the share done shown in a
// progress dialog (may be null). The target is written beside itself and put in place only when the
// copy is whole, so a cancelled or failed copy leaves no partial file and an existing target as it
// was. Failures are told through the program's prompter (boxes titled "Achtung"). GUI thread only.
class LocalFileCopy {
    Q_DECLARE_TR_FUNCTIONS(LocalFileCopy)
public:
    // True when the target was written. A file copied onto itself is refused (it would be emptied).
    static bool copy(const QString& source, const QString& target, QProgressDialog* progress, bool askOverwrite);
};
