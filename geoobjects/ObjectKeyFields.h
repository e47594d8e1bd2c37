#pragma once

#include "geoobjects/KtGUID.h"

#include <QString>

#include <cstdint>

// The name and the identifier of a geo object, as fields that tell the manager's key index
// (ObjectKeyIndex) when they change while it counts them. The index counts a field by stamping it
// with its counting round; a field stamped with the current round reports every change of its value,
// so the index stays exact without walking the tree for each object added. Copies of a field are
// plain values: they carry no stamp.
namespace objectkeys {

// The index's current counting round; 0 is never one. Changed only by ObjectKeyIndex.
inline std::uint32_t currentRound = 1;

// Defined with the index: a counted name or identifier changed its value.
void countedNameChanged(const QString& from, const QString& to);
void countedIdChanged(quint64 from, quint64 to);

} // namespace objectkeys

class ObjectName {
public:
    ObjectName() = default;
    ObjectName(const QString& text)
        : value(text)
    {
    }
    ObjectName(const ObjectName& other)
        : value(other.value)
    {
    }
    ObjectName& operator=(const ObjectName& other) { return assign(other.value); }
    ObjectName& operator=(const QString& text) { return assign(text); }

    operator const QString&() const { return value; }
    const QString& text() const { return value; }

    // For the index: stamps the field as counted in the round (0: not counted).
    void setCountedRound(std::uint32_t round) { counted = round; }
    bool isCountedNow() const { return counted == objectkeys::currentRound; }

private:
    ObjectName& assign(const QString& text)
    {
        if (counted == objectkeys::currentRound && text != value)
            objectkeys::countedNameChanged(value, text);
        value = text;
        return *this;
    }

    QString value;
    std::uint32_t counted = 0;
};

class ObjectId : public KtGUID {
public:
    ObjectId() = default;
    ObjectId(const KtGUID& id)
        : KtGUID(id)
    {
    }
    ObjectId(const ObjectId& other)
        : KtGUID(other)
    {
    }
    ObjectId& operator=(const ObjectId& other) { return assign(other); }
    ObjectId& operator=(const KtGUID& id) { return assign(id); }

    // For the index: stamps the field as counted in the round (0: not counted).
    void setCountedRound(std::uint32_t round) { counted = round; }

private:
    ObjectId& assign(const KtGUID& id)
    {
        if (counted == objectkeys::currentRound && id != *this)
            objectkeys::countedIdChanged(toUInt64(), id.toUInt64());
        KtGUID::operator=(id);
        return *this;
    }

    std::uint32_t counted = 0;
};
