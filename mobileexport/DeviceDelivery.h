#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QProgressDialog;

// Where a delivery puts its files: a folder of the PC (a user's folder or a device's drive) or the
// Windows CE device. Each operation answers its outcome; a failed one leaves its reason in
// failure() (and the system's words in reason()). GUI thread only.
class DeliveryTarget {
public:
    enum class Failure { None, Full, Gone, CannotWrite, LinkBroken, Cancelled };

    virtual ~DeliveryTarget() = default;
    virtual bool folderExists(const QString& folder) = 0;
    // The size of a regular file; -1 when there is none.
    virtual qint64 fileSize(const QString& path) = 0;
    // Bytes free for us in the folder, and the unit files take room in; -1 when not known.
    virtual qint64 freeBytes(const QString& folder) = 0;
    virtual qint64 allocationUnit(const QString& folder) = 0;
    // The source written whole to a fresh temporary beside the target, flushed and checked for its
    // size; the temporary's path in `temporary`. Nothing under the target's name changes.
    virtual bool writeTemporary(const QString& source, const QString& target, QString& temporary) = 0;
    // Puts a written temporary in its target's place (replacing what is there in one step).
    virtual bool placeTemporary(const QString& temporary) = 0;
    // Removes every temporary not placed.
    virtual void dropTemporaries() = 0;
    // Renames a file to a name where nothing is (an old file set aside, and back).
    virtual bool rename(const QString& from, const QString& to) = 0;
    // Whether files can take another name here at all (an older device library cannot move them:
    // a temporary is then put in place by writing its source again under the target's name).
    virtual bool canRename() const { return true; }
    virtual bool remove(const QString& path) = 0;
    virtual QString folderOf(const QString& path) const = 0;
    virtual QString nameOf(const QString& path) const = 0;
    virtual QString pathIn(const QString& folder, const QString& name) const = 0;
    // The names of the files in a folder (none when it cannot be read).
    virtual QStringList filesIn(const QString& folder) = 0;
    // A small file of our own (the delivery's journal): written whole under the path (what was
    // there is replaced), and read back whole when it has at most maxBytes.
    virtual bool writeFile(const QString& path, const QByteArray& bytes) = 0;
    virtual bool readFile(const QString& path, qint64 maxBytes, QByteArray& bytes) = 0;
    // What the list of deliveries under way notes, to find the target again at the next start:
    // "folder" (a folder of the PC) or "device" (the Windows CE device).
    virtual QString kind() const = 0;
    // Where a write to the path lands (a link's final target); the path itself by default.
    virtual QString resolve(const QString& path) { return path; }
    // A journal held while its delivery runs, for as long as this target lives, and whether another
    // program holds one (also a program of another user, or one that could note nothing in its
    // application data). Targets that cannot tell hold nothing and answer false.
    virtual void holdWhileDelivering(const QString&) { }
    virtual bool heldByAnother(const QString&) { return false; }

    Failure failure() const { return why; }
    const QString& reason() const { return words; }

protected:
    void failed(Failure failure, const QString& text = QString())
    {
        why = failure;
        words = text;
    }

private:
    Failure why = Failure::None;
    QString words;
};

// A folder of the PC: the files through platform::FileReplacement (a private temporary beside the
// target, its owner's mode kept, flushed, renamed), errors told by errno.
class LocalDeliveryTarget : public DeliveryTarget {
public:
    LocalDeliveryTarget();
    ~LocalDeliveryTarget() override;
    bool folderExists(const QString& folder) override;
    qint64 fileSize(const QString& path) override;
    qint64 freeBytes(const QString& folder) override;
    qint64 allocationUnit(const QString& folder) override;
    bool writeTemporary(const QString& source, const QString& target, QString& temporary) override;
    bool placeTemporary(const QString& temporary) override;
    void dropTemporaries() override;
    bool rename(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
    QString folderOf(const QString& path) const override;
    QString nameOf(const QString& path) const override;
    QString pathIn(const QString& folder, const QString& name) const override;
    QStringList filesIn(const QString& folder) override;
    bool writeFile(const QString& path, const QByteArray& bytes) override;
    bool readFile(const QString& path, qint64 maxBytes, QByteArray& bytes) override;
    QString kind() const override { return QStringLiteral("folder"); }
    // A link stays a link: the file it names is replaced.
    QString resolve(const QString& path) override;
    // By a lock on the file (flock), which goes with the process however it ends.
    void holdWhileDelivering(const QString& path) override;
    bool heldByAnother(const QString& path) override;

private:
    void failedWith(int error, const QString& path);
    struct Written;
    std::vector<std::unique_ptr<Written>> written;
    std::vector<int> held;
};

// The Windows CE device: the files through RapiHelper (a temporary name on the device, moved to
// the target's name once that is free; without the library's move written again under the name),
// a cut link told as such. Holds one connection for the whole delivery.
class CeDeliveryTarget : public DeliveryTarget {
public:
    explicit CeDeliveryTarget(QProgressDialog* progress);
    ~CeDeliveryTarget() override;
    bool connected() const { return open; }
    bool folderExists(const QString& folder) override;
    qint64 fileSize(const QString& path) override;
    qint64 freeBytes(const QString& folder) override;
    qint64 allocationUnit(const QString& folder) override;
    bool writeTemporary(const QString& source, const QString& target, QString& temporary) override;
    bool placeTemporary(const QString& temporary) override;
    void dropTemporaries() override;
    bool rename(const QString& from, const QString& to) override;
    bool canRename() const override;
    bool remove(const QString& path) override;
    QString folderOf(const QString& path) const override;
    QString nameOf(const QString& path) const override;
    QString pathIn(const QString& folder, const QString& name) const override;
    QStringList filesIn(const QString& folder) override;
    bool writeFile(const QString& path, const QByteArray& bytes) override;
    bool readFile(const QString& path, qint64 maxBytes, QByteArray& bytes) override;
    QString kind() const override { return QStringLiteral("device"); }

private:
    void failedOnDevice(Failure otherwise);
    void failedWith(int copyFailure);
    QProgressDialog* progress;
    bool open;
    // Temporaries not placed yet: each with its target and the local file it was written from.
    struct Temporary {
        QString temporary;
        QString target;
        QString source;
    };
    std::vector<Temporary> temporaries;
};

// Puts a set of result files, made in the export's work folder, onto their targets as one map:
// a room check first (where old and new do not fit side by side, a question whether the old map
// goes first); every file to a temporary beside its target, written whole and checked for its
// size; then the set renamed into place, the old files set aside until all new ones are in place
// and removed only then. Any failure on the way puts the old files back and removes the new ones.
//
// The map file is the set's marker: it is the first file added, the first old file set aside and
// the last new file put in place, so that at every moment the folder holds the old map whole, no
// map file at all, or the new map whole, never a map file beside another map's companions (a device
// takes a map only by its map file).
//
// Before the first rename the delivery writes down beside the set what it is about to do (a
// DeliveryJournal: each file's new size and temporary, where its old file will wait) and notes it
// in the list of deliveries under way (DeliveryRecovery); both go when it ends. A run killed between
// two renames (or a link cut while the old map was aside) is thus put right without a guess at the
// next start, or when the next delivery into that folder begins: the old set back, or the new one
// kept where it was whole.
//
// A target that cannot rename (an older device library) gets the new files written whole to
// temporaries first (the room and the link proved), then the old set removed and each new file
// written again under its name; a failure after that says the old map is gone.
//
// Errors: deliver() answers false; failureText() says why in the words of the boxes (the drive is
// full with what is needed and free, it is gone, it cannot be written, the link broke). The boxes
// deliver() shows itself: what a recovery of an earlier interrupted delivery there did, and the
// question whether to remove the old map first. GUI thread only.
class DeviceDelivery {
    Q_DECLARE_TR_FUNCTIONS(MobileDeviceExport)
public:
    explicit DeviceDelivery(DeliveryTarget& target);
    ~DeviceDelivery();

    // The map file first, then its companions.
    void add(const QString& source, const QString& target);
    // An old file of the map that the new one does not have: removed with the old map.
    void addStale(const QString& target);
    // Whether any target (or stale file) is there now.
    bool replacesFiles();

    bool deliver();
    const QString& failureText() const { return failure; }

    // Called after each file is written to its temporary, with the count written so far (tests pull
    // the drive there); empty by default.
    static std::function<void(int)>& betweenFiles();
    // Called before each rename or removal of a set's file once the journal is written, with the
    // count of those done so far, and once more before the old files set aside are removed (tests
    // kill the program there); empty by default.
    static std::function<void(int)>& beforeRename();

private:
    struct Entry {
        QString source;
        QString target;
        qint64 size = 0;
        QString temporary;
        QString aside; // where the old file waits while the new set goes in
        bool placed = false;
    };

    bool checkRoom(bool& removeOldFirst);
    bool removeOldSet();
    bool writeAll();
    bool writeJournal(bool oldRemoved);
    // Where this set's journal goes: beside the map file.
    QString setJournalPath() const;
    void endJournal();
    bool setOldAside();
    bool placeAll();
    // False when an old file could not go back under its name.
    bool putOldBack();
    void removePlaced();
    void step();
    std::vector<std::size_t> placementOrder() const;
    QString goneText() const;
    void removeAside();
    bool fail(const QString& text);
    QString whyText() const;
    QString folder() const;
    QString asideName(const QString& path);
    static QString sizeText(qint64 bytes);

    DeliveryTarget& target;
    std::vector<Entry> entries;
    QStringList stale;
    QStringList staleAside;
    QString failure;
    QString journalPath;
    int steps = 0;
    struct Pending;
    std::unique_ptr<Pending> pending;
};
