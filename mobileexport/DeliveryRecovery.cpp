#include "mobileexport/DeliveryRecovery.h"

#include "app/Prompt.h"
#include "mobileexport/DeliveryJournal.h"
#include "mobileexport/DeviceDelivery.h"
#include "mobileexport/WorkFolders.h"
#include "platform/files/FileReplacement.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// Why the last operation on the target failed, as a sentence; empty when the target gave no reason.
QString recoveryFailureSentence(const DeliveryTarget& target)
{
    switch (target.failure()) {
    case DeliveryTarget::Failure::LinkBroken:
        return DeliveryRecovery::tr("Die Verbindung zum mobilen Gerät ist abgebrochen.");
    case DeliveryTarget::Failure::Gone:
        return DeliveryRecovery::tr("Das Gerät oder Laufwerk wurde entfernt.");
    case DeliveryTarget::Failure::Full:
        return DeliveryRecovery::tr("Auf dem Gerät ist nicht genug Platz.");
    case DeliveryTarget::Failure::CannotWrite:
        return target.reason().isEmpty() ? QString() : target.reason() + QLatin1Char('.');
    case DeliveryTarget::Failure::Cancelled:
    case DeliveryTarget::Failure::None:
        break;
    }
    return QString();
}

void removeListEntry(const QString& id)
{
    const QString folder = PendingDelivery::listFolder();
    if (folder.isEmpty() || id.isEmpty() || id.contains(QLatin1Char('/')))
        return;
    QFile::remove(folder + QLatin1Char('/') + id);
    QFile::remove(folder + QLatin1Char('/') + id + QStringLiteral(".lock"));
}

} // namespace

QString DeliveryRecovery::recover(DeliveryTarget& target, const QString& journalPath, const DeliveryJournal& journal)
{
    const QString folder = target.folderOf(journalPath);
    const auto at = [&](const QString& name) { return target.pathIn(folder, name); };
    const auto exists = [&](const QString& name) { return target.fileSize(at(name)) >= 0; };
    const DeliveryJournal::File& map = journal.files.front();
    const QString head
        = tr("Ein Kartenexport nach \"%1\" wurde unterbrochen.").arg(QDir::toNativeSeparators(at(map.target)));
    const auto removeTemporaries = [&]() {
        for (const DeliveryJournal::File& file : journal.files)
            if (exists(file.temporary))
                target.remove(at(file.temporary));
    };
    // The old map file is set aside first and goes (or comes back) last: while it waits aside the
    // set is under way, and once it is gone again the names hold a whole set, the old one or the new.
    const bool mapAside = map.old == DeliveryJournal::Old::Aside && exists(map.aside);

    // Every new file in place and whole: the old ones set aside go, the map file's last.
    bool wholeNew = map.old != DeliveryJournal::Old::Aside || mapAside;
    for (const DeliveryJournal::File& file : journal.files)
        wholeNew = wholeNew && !exists(file.temporary) && target.fileSize(at(file.target)) == file.size;
    if (wholeNew) {
        for (const DeliveryJournal::Stale& file : journal.stale)
            if (exists(file.aside))
                target.remove(at(file.aside));
        for (std::size_t i = journal.files.size(); i-- > 0;)
            if (journal.files[i].old == DeliveryJournal::Old::Aside && exists(journal.files[i].aside))
                target.remove(at(journal.files[i].aside));
        target.remove(journalPath);
        return head + QLatin1Char(' ') + tr("Die neue Karte war schon vollständig übertragen und bleibt.");
    }

    bool oldRemoved = false;
    for (const DeliveryJournal::File& file : journal.files)
        oldRemoved = oldRemoved || file.old == DeliveryJournal::Old::Removed;
    if (oldRemoved) {
        // A target that cannot rename removes the old set (the map file first) before it writes the
        // new one (the map file last): the old map file beside its new temporary means nothing was
        // removed yet. The journal goes before the temporaries then: without the map's temporary
        // this would read as a set whose old map was removed.
        if (exists(map.temporary) && exists(map.target)) {
            if (target.remove(journalPath))
                removeTemporaries();
            return QString();
        }
        for (const DeliveryJournal::File& file : journal.files)
            if (exists(file.target))
                target.remove(at(file.target));
        removeTemporaries();
        target.remove(journalPath);
        return head + QLatin1Char(' ')
            + tr("Die alte Karte war schon entfernt, die neue war unvollständig und wurde entfernt: Auf dem Gerät "
                 "ist keine Karte.");
    }

    // The map file had an old one, which is no longer aside: it was never moved, or it is back, or
    // the new set is whole and its old files gone. Nothing is left to do but the clearing up.
    if (map.old == DeliveryJournal::Old::Aside && !mapAside) {
        removeTemporaries();
        target.remove(journalPath);
        return QString();
    }

    // The old set back. A new file under a name is new where its old file waits aside, or where
    // there was none and its temporary is placed.
    const auto holdsNew = [&](const DeliveryJournal::File& file) {
        return file.old == DeliveryJournal::Old::Aside ? exists(file.aside) && exists(file.target)
                                                       : exists(file.target) && !exists(file.temporary);
    };
    bool restoredOld = false, removedNew = false;
    const auto failed = [&]() {
        QString text = head + QLatin1Char(' ') + tr("Die alte Karte konnte nicht zurückgelegt werden.");
        const QString reason = recoveryFailureSentence(target);
        if (!reason.isEmpty())
            text += QLatin1Char(' ') + reason;
        const QString lies = mapAside ? at(map.aside) : at(map.target);
        return text + QLatin1Char(' ')
            + tr("Sie liegt unter \"%1\"; der nächste Kartenexport in diesen Ordner versucht es erneut.")
                  .arg(QDir::toNativeSeparators(lies));
    };
    // The new map file goes first and the old one comes back last: until then the folder holds no
    // map file, so that a cut here is never taken for a whole new set, and a companion that cannot
    // go back never stands beside a map file of the other set.
    if (holdsNew(map)) {
        if (!target.remove(at(map.target)))
            return failed();
        removedNew = true;
    }
    bool companionsBack = true;
    for (std::size_t i = 1; i < journal.files.size(); ++i) {
        const DeliveryJournal::File& file = journal.files[i];
        if (holdsNew(file)) {
            if (!target.remove(at(file.target))) {
                companionsBack = false;
                continue;
            }
            removedNew = true;
        }
        if (file.old == DeliveryJournal::Old::Aside && exists(file.aside)) {
            if (target.rename(at(file.aside), at(file.target)))
                restoredOld = true;
            else
                companionsBack = false;
        }
    }
    for (const DeliveryJournal::Stale& file : journal.stale) {
        if (!exists(file.aside))
            continue;
        if (!exists(file.target) && target.rename(at(file.aside), at(file.target)))
            restoredOld = true;
        else
            companionsBack = false;
    }
    if (!companionsBack)
        return failed();
    if (mapAside) {
        if (!target.rename(at(map.aside), at(map.target)))
            return failed();
        restoredOld = true;
    }
    removeTemporaries();
    target.remove(journalPath);
    if (restoredOld)
        return head + QLatin1Char(' ') + tr("Die alte Karte ist wiederhergestellt.");
    if (removedNew)
        return head + QLatin1Char(' ') + tr("Die unvollständige neue Karte wurde entfernt.");
    return QString();
}

QStringList DeliveryRecovery::recoverFolder(DeliveryTarget& target, const QString& folder)
{
    QStringList lines;
    for (const QString& name : target.filesIn(folder)) {
        if (!DeliveryJournal::isJournalName(name))
            continue;
        const QString path = target.pathIn(folder, name);
        QByteArray text;
        if (!target.readFile(path, DeliveryJournal::maxBytes, text))
            continue;
        DeliveryJournal journal;
        if (!DeliveryJournal::parse(text, journal)) {
            // A journal cut while it was written: its delivery had not renamed anything yet.
            if (text.startsWith("Ventora-Kartenlieferung ") && !text.endsWith("end\n"))
                target.remove(path);
            continue;
        }
        if (PendingDelivery::isLive(journal.id) || target.heldByAnother(path))
            continue;
        const QString line = recover(target, path, journal);
        if (!line.isEmpty())
            lines << line;
        if (target.fileSize(path) < 0)
            removeListEntry(journal.id);
    }
    return lines;
}

void DeliveryRecovery::tell(const QStringList& lines)
{
    if (!lines.isEmpty())
        promptMessage(PromptIcon::Information, nullptr, tr("Kartenexport"), lines.join(QLatin1Char('\n')));
}

void DeliveryRecovery::atStart()
{
    WorkFolders::removeDead();
    const QString list = PendingDelivery::listFolder();
    if (list.isEmpty() || !QFileInfo(list).isDir())
        return;
    platform::removeReplacementLeftoversIn(QFile::encodeName(list).toStdString());
    QStringList lines;
    std::unique_ptr<CeDeliveryTarget> device;
    for (const QString& id : QDir(list).entryList(QDir::Files)) {
        if (id.endsWith(QLatin1String(".lock")) || id.contains(QLatin1Char('.')) || PendingDelivery::isLive(id))
            continue;
        QFile entry(list + QLatin1Char('/') + id);
        QList<QByteArray> fields;
        if (entry.open(QIODevice::ReadOnly) && entry.size() < 4096)
            fields = entry.readAll().split('\n');
        entry.close();
        if (fields.size() != 3 || (fields[0] != "folder" && fields[0] != "device")) {
            removeListEntry(id);
            continue;
        }
        const QString journalPath = QString::fromUtf8(fields[1]);
        LocalDeliveryTarget folder;
        DeliveryTarget* target = &folder;
        if (fields[0] == "device") {
            if (!device)
                device = std::make_unique<CeDeliveryTarget>(nullptr);
            // Not connected now: put right when it next is.
            if (!device->connected())
                continue;
            target = device.get();
        }
        // A drive not there now keeps its note for the next start.
        if (!target->folderExists(target->folderOf(journalPath)))
            continue;
        QByteArray text;
        DeliveryJournal journal;
        if (target->heldByAnother(journalPath))
            continue;
        if (target->fileSize(journalPath) >= 0 && target->readFile(journalPath, DeliveryJournal::maxBytes, text)
            && DeliveryJournal::parse(text, journal) && journal.id == id) {
            const QString line = recover(*target, journalPath, journal);
            if (!line.isEmpty())
                lines << line;
            if (target->fileSize(journalPath) >= 0)
                continue;
        }
        // Put right, or done, or put right by a delivery into that folder since.
        removeListEntry(id);
    }
    tell(lines);
}
