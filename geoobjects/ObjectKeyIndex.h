#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

class KtGeoObject;

// The names and identifiers that the objects of the tree bear, counted, so that the manager makes
// the name and the identifier of each object it adds unique without walking the tree: an import of
// n objects costs O(n), not O(n^2). The counts are of the tree as it was when they were made, kept
// exact by the manager's own additions and removals (noteAdded, noteRemoved) and by the counted
// fields, which report every change of their value (ObjectKeyFields.h). Any other change of the tree
// (ObjectMapIndex's tree generation) makes them stale; the next sync counts the tree again. GUI
// thread only, one for the process (the fields report to it).
class ObjectKeyIndex {
public:
    static ObjectKeyIndex& instance();

    // Whether the counts are those of the tree.
    bool isCurrent() const;
    // Counts the tree of the top-level list again unless the counts are current.
    void sync(const QList<KtGeoObject*>& topLevel);

    // Whether an object of the counted tree bears the name, respectively the identifier.
    bool hasName(const QString& name) const { return names.value(name) > 0; }
    bool hasId(quint64 id) const { return ids.contains(id); }
    // The counted object that bears the identifier; false when the counts do not know it (no object
    // or several bear it, or its identifier was assigned in the tree). Null when none bears it.
    bool objectWithId(quint64 id, KtGeoObject*& object) const;
    // The name when no counted object bears it, else the name with " (n)" appended for the first
    // n from 1 that no counted object bears ("Object (1)", "Object (2)", never "Object (1) (1)").
    QString uniqueName(const QString& name);

    // The tree gained the object with its subtree, respectively lost it: its keys are counted, or
    // no longer, and when the counts were current before the change they are current after it.
    void noteAdded(KtGeoObject* object, bool wasCurrent);
    void noteRemoved(KtGeoObject* object, bool wasCurrent);
    // The objects of the tree changed places only (the counted ones stay in it).
    void noteReordered(bool wasCurrent)
    {
        if (wasCurrent)
            takeCurrentTree();
    }
    // The tree is empty now.
    void clear();

    // A counted field changed its value.
    void nameChanged(const QString& from, const QString& to);
    void idChanged(quint64 from, quint64 to);

    // Whether the object is known to stand outside the tree: the counts are current and do not
    // hold it. A change of such an object (its type, the children of a container being built)
    // changes nothing the tree's generation stands for.
    bool holdsNot(const KtGeoObject& object) const;

    // Whether the counts are those of the tree (for tests: walks the tree).
    bool agreesWith(const QList<KtGeoObject*>& topLevel) const;
    // How many objects the syncs have counted so far (for tests and benchmarks: an import that
    // counts the whole tree again per object it adds shows here).
    std::uint64_t objectsRecounted() const { return recounted; }

private:
    ObjectKeyIndex() = default;
    // The number of objects of the subtree.
    std::uint64_t count(KtGeoObject* object, std::uint32_t round, int delta);
    void countName(const QString& name, int delta);
    void takeCurrentTree();
    static void startRound();

    // How many objects bear an identifier, and which when it is one known from counting it.
    struct IdCount {
        int count = 0;
        KtGeoObject* object = nullptr;
    };
    void countId(quint64 id, KtGeoObject* object, int delta);

    QHash<QString, int> names;
    QHash<quint64, IdCount> ids;
    // Per name: n such that the names "name (1)" up to "name (n)" are all borne.
    QHash<QString, int> numbersTaken;
    bool counted = false;
    std::uint64_t countedTree = 0; // the tree generation the counts belong to
    std::uint64_t recounted = 0;
};
