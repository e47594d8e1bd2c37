/*
 * Supplies the steps from which the composite attributes build their ProcessComponent. An entry's
 * code is resolved to an id, the derived class picks a position for it, and the position check
 * either takes the entry and moves on or ends the composite. Entries that belong to a nested part
 * not yet open wait at the end of the shared list others, from where TakeLast fetches them back.
 * The order of the entries therefore matters throughout, and a composite object collects one value
 * only, since nothing here resets its position.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeAttribute::~CompositeAttribute() = default;

void CompositeAttribute::Begin(WkArrayExtL<GDFAttributeValue>&)
{
}

bool CompositeAttribute::AcceptComponent(uint32_t position, bool& finished, bool allowed, bool advance)
{
    // Positions may be skipped but not revisited: after position 2 was taken the next expected one
    // is 3, so 4 is accepted and a second 2 is refused. On refusal consumed is left alone, so the
    // entry still counts as not taken.
    if (m_nextPosition > position || !allowed) {
        finished = true;
        return false;
    }
    // Without advance the position stays open, and another component may come at the same place.
    if (advance)
        m_nextPosition = position + 1;
    return true;
}

void CompositeAttribute::AdvancePosition()
{
    m_nextPosition++;
}

GDFAttributeType CompositeAttribute::Resolve(const DbFieldEntry& entry)
{
    GDFAttributeType type;
    AttributeResolverFDTA::GetInstance().GetAttribute(DbTextToZt(entry.m_type), type);
    return type;
}

bool CompositeAttribute::OfferToCurrentPart(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    if (m_currentPart == nullptr)
        return false;
    // The part gets flags of its own, because its end must not end the enclosing composite.
    bool partConsumed = false;
    bool partFinished = false;
    m_currentPart->ProcessComponent(entry, others, partConsumed, partFinished);
    // Tested before partConsumed, since a part can finish without taking the entry. It is then
    // forgotten, and the entry falls back to the enclosing composite.
    if (partFinished)
        m_currentPart = nullptr;
    if (!partConsumed)
        return false;
    consumed = true;
    finished = false;
    return true;
}

bool CompositeAttribute::OpenPart(
    CompositeAttribute& part, const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& partFinished)
{
    // Only a pointer is kept, so part has to outlive the collecting. Begin is not called here; the
    // opener has to do that first.
    m_currentPart = &part;
    bool partConsumed = false;
    partFinished = false;
    part.ProcessComponent(entry, others, partConsumed, partFinished);
    if (partFinished)
        m_currentPart = nullptr;
    return partConsumed;
}

bool CompositeAttribute::TakeComponent(uint32_t position, bool& consumed, bool& finished, bool completes)
{
    if (!AcceptComponent(position, finished, true, true))
        return false;
    consumed = true;
    if (completes)
        finished = true;
    return true;
}

void CompositeAttribute::TakeName(
    uint32_t position, const DbFieldEntry& entry, GDFName& name, bool& consumed, bool& finished, bool completes)
{
    if (TakeComponent(position, consumed, finished, completes))
        name = GDFName(entry.m_name);
}

// False does not mean refused: a taken "LD" also returns false, because its text is already stored
// and there is no integer to keep. An "LD" that comes first is accepted as well, as 2 is not below
// the initial 0, and completes the composite without a value.
bool CompositeAttribute::ProcessValueWithLaneText(
    const DbFieldEntry& entry, int32_t valueAttribute, GDFName& nameLD, bool& consumed, bool& finished)
{
    const int32_t id = Resolve(entry).m_id;
    if (id == valueAttribute)
        return TakeComponent(1, consumed, finished);
    if (id == kAttributeLD)
        TakeName(2, entry, nameLD, consumed, finished, true);
    else
        finished = true;
    return false;
}

void CompositeAttribute::Park(
    const DbFieldEntry& entry, const GDFAttributeType& type, WkArrayExtL<GDFAttributeValue>& others)
{
    others.Add(GDFAttributeValue(type, GDFName(), entry.m_valueInt, 0, 0));
}

namespace {

// The index of the last element of others when it has the attribute id, else -1.
int32_t LastWithId(const WkArrayExtL<GDFAttributeValue>& others, int32_t id)
{
    // For an empty list last is -1, and the test last >= 0 stops the expression before it indexes
    // the list.
    const int32_t last = others.GetSize() - 1;
    return last >= 0 && others[last].m_type.m_id == id ? last : -1;
}

} // namespace

// Looks at the last element only, so a parked entry is found just as long as nothing was appended
// after it. With "7V" followed by another attribute in others, asking for "7V" gives false and
// leaves value and the list unchanged.
bool CompositeAttribute::TakeLast(WkArrayExtL<GDFAttributeValue>& others, int32_t id, int32_t& value)
{
    const int32_t last = LastWithId(others, id);
    if (last < 0)
        return false;
    value = others[last].m_value;
    // Comes after the copy, since the element is gone once it is removed.
    others.RemoveAt(last);
    return true;
}

bool CompositeAttribute::TakeLast(WkArrayExtL<GDFAttributeValue>& others, int32_t id, GDFName& name)
{
    const int32_t last = LastWithId(others, id);
    if (last < 0)
        return false;
    name = others[last].m_name;
    others.RemoveAt(last);
    return true;
}
