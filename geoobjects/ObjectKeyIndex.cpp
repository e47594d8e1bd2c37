#include "geoobjects/ObjectKeyIndex.h"

#include "geoobjects/KtGeoObject.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectMapIndex.h"

namespace {

// Calls visit for the object and every object below it.
template<class Visit> void visitSubtree(KtGeoObject* object, const Visit& visit)
{
    visit(object);
    if (object->type() == GEO_CONTAINER)
        for (KtGeoObject* child : static_cast<ObjectContainer*>(object)->children())
            visitSubtree(child, visit);
}

// The base name and number of a name made by uniqueName ("base (n)", n from 1 in plain decimal);
// false for any other name.
bool numberedName(const QString& name, QString& base, int& number)
{
    if (!name.endsWith(QLatin1Char(')')))
        return false;
    const int open = name.lastIndexOf(QLatin1String(" ("));
    if (open < 0)
        return false;
    const QStringRef digits = name.midRef(open + 2, name.size() - open - 3);
    if (digits.isEmpty() || digits.at(0) == QLatin1Char('0'))
        return false;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    number = digits.toInt(&ok);
    if (!ok)
        return false;
    base = name.left(open);
    return true;
}

} // namespace

namespace objectkeys {

void countedNameChanged(const QString& from, const QString& to)
{
    ObjectKeyIndex::instance().nameChanged(from, to);
}

void countedIdChanged(quint64 from, quint64 to)
{
    ObjectKeyIndex::instance().idChanged(from, to);
}

} // namespace objectkeys

ObjectKeyIndex& ObjectKeyIndex::instance()
{
    static ObjectKeyIndex index;
    return index;
}

bool ObjectKeyIndex::isCurrent() const
{
    return counted && countedTree == ObjectMapIndex::treeGenerationNow();
}

void ObjectKeyIndex::startRound()
{
    // Fields stamped with an earlier round are no longer counted.
    if (++objectkeys::currentRound == 0)
        objectkeys::currentRound = 1;
}

void ObjectKeyIndex::takeCurrentTree()
{
    counted = true;
    countedTree = ObjectMapIndex::treeGenerationNow();
}

void ObjectKeyIndex::sync(const QList<KtGeoObject*>& topLevel)
{
    if (isCurrent())
        return;
    names.clear();
    ids.clear();
    numbersTaken.clear();
    startRound();
    for (KtGeoObject* object : topLevel)
        recounted += count(object, objectkeys::currentRound, 1);
    takeCurrentTree();
}

bool ObjectKeyIndex::holdsNot(const KtGeoObject& object) const
{
    return isCurrent() && !object.objName.isCountedNow();
}

void ObjectKeyIndex::clear()
{
    names.clear();
    ids.clear();
    numbersTaken.clear();
    startRound();
    takeCurrentTree();
}

QString ObjectKeyIndex::uniqueName(const QString& name)
{
    if (!hasName(name))
        return name;
    // The numbers known to be taken are skipped: adding many objects of one name costs one look-up
    // each, not one for every number before the free one.
    int n = numbersTaken.value(name);
    QString candidate;
    do {
        ++n;
        candidate = name + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    } while (hasName(candidate));
    if (n > 1)
        numbersTaken.insert(name, n - 1);
    return candidate;
}

void ObjectKeyIndex::noteAdded(KtGeoObject* object, bool wasCurrent)
{
    if (!object || !wasCurrent)
        return;
    count(object, objectkeys::currentRound, 1);
    takeCurrentTree();
}

void ObjectKeyIndex::noteRemoved(KtGeoObject* object, bool wasCurrent)
{
    if (!object || !wasCurrent)
        return;
    count(object, 0, -1);
    takeCurrentTree();
}

std::uint64_t ObjectKeyIndex::count(KtGeoObject* object, std::uint32_t round, int delta)
{
    std::uint64_t n = 0;
    visitSubtree(object, [this, round, delta, &n](KtGeoObject* o) {
        countName(o->objName, delta);
        countId(o->id.toUInt64(), o, delta);
        o->objName.setCountedRound(round);
        o->id.setCountedRound(round);
        ++n;
    });
    return n;
}

void ObjectKeyIndex::countName(const QString& name, int delta)
{
    const int n = names.value(name) + delta;
    if (n > 0) {
        names.insert(name, n);
        return;
    }
    names.remove(name);
    // A freed "base (k)" is the first free number of base again when no smaller one is.
    QString base;
    int number = 0;
    if (numberedName(name, base, number)) {
        const auto taken = numbersTaken.find(base);
        if (taken != numbersTaken.end() && taken.value() >= number) {
            if (number > 1)
                taken.value() = number - 1;
            else
                numbersTaken.erase(taken);
        }
    }
}

void ObjectKeyIndex::nameChanged(const QString& from, const QString& to)
{
    countName(from, -1);
    countName(to, 1);
}

void ObjectKeyIndex::countId(quint64 id, KtGeoObject* object, int delta)
{
    IdCount& entry = ids[id];
    entry.count += delta;
    if (entry.count <= 0) {
        ids.remove(id);
        return;
    }
    // The object is known only while the one that bears the identifier was counted with it.
    entry.object = entry.count == 1 && delta > 0 ? object : nullptr;
}

bool ObjectKeyIndex::objectWithId(quint64 id, KtGeoObject*& object) const
{
    const auto found = ids.constFind(id);
    if (found == ids.constEnd()) {
        object = nullptr;
        return true;
    }
    object = found->object;
    return object != nullptr;
}

void ObjectKeyIndex::idChanged(quint64 from, quint64 to)
{
    countId(from, nullptr, -1);
    countId(to, nullptr, 1);
}

bool ObjectKeyIndex::agreesWith(const QList<KtGeoObject*>& topLevel) const
{
    QHash<QString, int> treeNames;
    QHash<quint64, QList<KtGeoObject*>> treeIds;
    for (KtGeoObject* object : topLevel)
        visitSubtree(object, [&](KtGeoObject* o) {
            ++treeNames[o->name()];
            treeIds[o->id.toUInt64()].append(o);
        });
    if (treeNames != names || treeIds.size() != ids.size())
        return false;
    for (auto it = ids.begin(); it != ids.end(); ++it) {
        const QList<KtGeoObject*> bearers = treeIds.value(it.key());
        if (bearers.size() != it->count || (it->object && (bearers.size() != 1 || bearers.first() != it->object)))
            return false;
    }
    // Every number counted as taken is borne.
    for (auto it = numbersTaken.begin(); it != numbersTaken.end(); ++it)
        for (int k = 1; k <= it.value(); ++k)
            if (!treeNames.contains(it.key() + QStringLiteral(" (") + QString::number(k) + QLatin1Char(')')))
                return false;
    return true;
}
