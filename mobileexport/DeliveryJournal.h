#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// What a delivery writes down beside its set before it renames the first file: each file's name
// in the set's folder, the size and temporary of its new file, and where its old file waits (or
// that the old one was removed first). With it a delivery cut between two renames is put right
// later without a guess (DeliveryRecovery). Names only, no folders: a drive mounted elsewhere the
// next time still finds its set.
struct DeliveryJournal {
    enum class Old { None, Aside, Removed };
    struct File {
        QString target;
        qint64 size = 0;
        QString temporary;
        Old old = Old::None;
        QString aside; // with Old::Aside
    };
    struct Stale {
        QString target;
        QString aside;
    };

    QString id; // of its entry in the list of deliveries under way
    std::vector<File> files; // the map file first
    std::vector<Stale> stale;

    QByteArray text() const;
    // False for a file that is not a whole journal (one cut while it was written, or another's).
    static bool parse(const QByteArray& text, DeliveryJournal& journal);

    // The journal's name beside the map file "<map file>_journal".
    static QString nameFor(const QString& mapName);
    static bool isJournalName(const QString& name);
    // Journals are a few hundred bytes; a longer file is none of ours.
    static constexpr qint64 maxBytes = 64 * 1024;
};

// An entry in the list of deliveries under way, in the user's application data (the maker
// folder's "Lieferungen"): the target's kind and the journal's path, so that the next start knows
// where to look. While the delivering program runs it holds a lock on the entry's lock file, which
// tells a live delivery from a dead one (the lock goes with the process, however it ends).
// Without an application data folder nothing is noted. GUI thread only.
class PendingDelivery {
public:
    PendingDelivery(const QString& kind, const QString& journalPath);
    ~PendingDelivery(); // the lock goes; the entry stays unless finished
    PendingDelivery(const PendingDelivery&) = delete;
    PendingDelivery& operator=(const PendingDelivery&) = delete;

    const QString& id() const { return entryId; }
    // The delivery has ended: its entry goes.
    void finish();

    // The folder of the list; empty without application data.
    static QString listFolder();
    // Whether the delivery of that entry is under way in a running program.
    static bool isLive(const QString& id);

private:
    QString entryId;
    int lockFd = -1;
};
