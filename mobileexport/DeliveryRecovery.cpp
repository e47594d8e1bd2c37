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
    const QString head = tr("Ein Kartenexport nach \"%1\" wurde unterbrochen.")
                             .arg(QDir::toNativeSeparators(at(journal.files.front().target)));
    const auto removeTemporaries = [&]() {
        for (const DeliveryJournal::File& file : journal.files)
            if (exists(file.temporary))
                target.remove(at(file.temporary));
    };

    // Every new file in place and whole: the old ones set aside go.
    bool wholeNew = true;
    for (const DeliveryJournal::File& file : journal.files)
        wholeNew = wholeNew && !exists(file.temporary) && target.fileSize(at(file.target)) == file.size;
    if (wholeNew) {
        for (const DeliveryJournal::File& file : journal.files)
            if (file.old == DeliveryJournal::Old::Aside && exists(file.aside))
                target.remove(at(file.aside));
        for (const DeliveryJournal::Stale& file : journal.stale)
            if (exists(file.aside))
                target.remove(at(file.aside));
        target.remove(journalPath);
        return head + QLatin1Char(' ') + tr("Die neue Karte war schon vollständig übertragen und bleibt.");
    }

    bool oldRemoved = false;
    for (const DeliveryJournal::File& file : journal.files)
        oldRemoved = oldRemoved || file.old == DeliveryJournal::Old::Removed;
    if (oldRemoved) {
        // A target that cannot rename removes the old set (the map file first) before it writes the
        // new one (the map file last): the old map file beside its new temporary means nothing was
        // removed yet.
        const DeliveryJournal::File& map = journal.files.front();
        if (exists(map.temporary) && exists(map.target)) {
            removeTemporaries();
            target.remove(journalPath);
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

    // The old set back, the companions first and the map file last.
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i < journal.files.size(); ++i)
        order.push_back(i);
    order.push_back(0);
    bool restoredOld = false, removedNew = false, restored = true;
    QString lostAt, why;
    for (std::size_t i : order) {
        const DeliveryJournal::File& file = journal.files[i];
        if (file.old == DeliveryJournal::Old::Aside && exists(file.aside)) {
            // The name may hold the new file: it goes first (the device's move replaces nothing).
            if ((!exists(file.target) || target.remove(at(file.target)))
                && target.rename(at(file.aside), at(file.target))) {
                restoredOld = true;
            } else {
                restored = false;
                if (lostAt.isEmpty() || i == 0)
                    lostAt = at(file.aside);
                why = recoveryFailureSentence(target);
            }
        } else if (file.old == DeliveryJournal::Old::None && exists(file.target) && !exists(file.temporary)) {
            // A new file put where there was none.
            target.remove(at(file.target));
            removedNew = true;
        }
    }
    for (const DeliveryJournal::Stale& file : journal.stale) {
        if (!exists(file.aside))
            continue;
        if (!exists(file.target) && target.rename(at(file.aside), at(file.target))) {
            restoredOld = true;
        } else {
            restored = false;
            if (lostAt.isEmpty())
                lostAt = at(file.aside);
            why = recoveryFailureSentence(target);
        }
    }
    removeTemporaries();
    if (!restored) {
        QString text = head + QLatin1Char(' ') + tr("Die alte Karte konnte nicht zurückgelegt werden.");
        if (!why.isEmpty())
            text += QLatin1Char(' ') + why;
        return text + QLatin1Char(' ')
            + tr("Sie liegt unter \"%1\"; der nächste Kartenexport in diesen Ordner versucht es erneut.")
                  .arg(QDir::toNativeSeparators(lostAt));
    }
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
        if (PendingDelivery::isLive(journal.id))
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
