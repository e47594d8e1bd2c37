/*
 * Copies a file block by block into a replacement file that takes the target's place at the end.
 * The checks that need no writing come first: source type, same file, readability, write
 * protection and the overwrite question. From then on a read or write error or a cancel discards
 * the replacement, and the result is false. A cancel, a declined overwrite and a copy onto itself
 * return false without a message.
 */
#include "mobileexport/LocalFileCopy.h"

#include "app/Prompt.h"
#include "platform/files/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStorageInfo>

#include <cerrno>

namespace {

constexpr qint64 kLocalCopyBlock = 8192;

void localCopyTell(const QString& text)
{
    promptMessage(PromptIcon::Information, nullptr, LocalFileCopy::tr("Achtung"), text);
}

// After a failed write: a full drive is told as such, with what the file needs and what is free.
QString localCopyFailure(int error, const QString& target, qint64 size)
{
    if (error != ENOSPC && error != EDQUOT)
        return LocalFileCopy::tr("Die Datei konnte nicht kopiert werden!");
    const QStorageInfo drive(QFileInfo(target).absolutePath());
    // The need is rounded up and the free space down, so the text does not understate the
    // shortage: 1025 bytes count as 2 KB needed, 2047 free bytes as 1 KB.
    return LocalFileCopy::tr("Die Datei konnte nicht kopiert werden, da auf dem Ziellaufwerk nicht genügend "
                             "Speicherplatz frei ist: Die Datei braucht %1 KB, frei sind %2 KB.")
        .arg((size + 1023) / 1024)
        .arg(drive.isValid() ? drive.bytesAvailable() / 1024 : 0);
}

} // namespace

bool LocalFileCopy::copy(const QString& source, const QString& target, QProgressDialog* progress, bool askOverwrite)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!from.isFile()) {
        localCopyTell(tr("Der Quelldateiparameter ist keine Datei! Bitte übergeben Sie eine Datei."));
        return false;
    }
    // Canonical paths resolve links and relative parts, so two spellings of one file are
    // recognised.
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        localCopyTell(tr("Die Datei ") + source + tr(" kann nicht gelesen werden!"));
        return false;
    }
    if (to.exists()) {
        // Asked explicitly because a rename over the target would not by itself be stopped by the
        // file's own write protection.
        if (!(to.permissions() & QFile::WriteOwner)) {
            localCopyTell(tr("Die Datei ist schon vorhanden und schreibgeschützt. Daher kann diese nicht "
                             "überschrieben werden. Der Vorgang wird abgebrochen."));
            return false;
        }
        if (askOverwrite
            && promptMessage(PromptIcon::Question, nullptr, tr("Achtung"), tr("Vorhandene Datei überschreiben?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
                != QMessageBox::Yes)
            return false;
    }
    // A fresh temporary beside the target (beside a link's target), renamed over it when whole: an
    // existing target keeps its mode and stays a link.
    platform::FileReplacement output(QFile::encodeName(target).toStdString());
    if (!output.open()) {
        localCopyTell(tr("Die Datei ") + target + tr(" kann nicht geschrieben werden!"));
        return false;
    }
    const qint64 total = input.size();
    qint64 done = 0;
    char block[kLocalCopyBlock];
    for (;;) {
        const qint64 n = input.read(block, kLocalCopyBlock);
        if (n < 0) {
            localCopyTell(tr("Die Datei konnte nicht kopiert werden! Es gab einen Fehler beim Lesen der Daten aus "
                             "der Quelldatei."));
            output.discard();
            return false;
        }
        if (n == 0)
            break;
        if (!output.write(block, static_cast<std::size_t>(n))) {
            // Taken before discard(), so that the message is about the failed write.
            const int error = output.error();
            output.discard();
            localCopyTell(localCopyFailure(error, target, total));
            return false;
        }
        done += n;
        if (progress) {
            progress->raise();
            // Whole percent: 8192 of 20000 bytes shows 40. The test for 0 prevents a division by
            // zero if the size was reported as 0 but bytes still arrive.
            progress->setValue(total > 0 ? int(done * 100 / total) : 100);
            // The copy runs in the GUI thread, so a click on cancel is noticed only if events are
            // handled here.
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) {
                output.discard();
                return false;
            }
        }
    }
    if (!platform::commitInPlace(output)) {
        localCopyTell(localCopyFailure(output.error(), target, total));
        return false;
    }
    return true;
}
