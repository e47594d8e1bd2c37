#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeAttribute::~CompositeAttribute() = default;

void CompositeAttribute::Begin(WkArrayExtL<GDFAttributeValue>&)
{
}

bool CompositeAttribute::AcceptComponent(uint32_t position, bool& finished, bool allowed, bool advance)
{
    if (m_nextPosition > position || !allowed) {
        finished = true;
        return false;
    }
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
    bool partConsumed = false;
    bool partFinished = false;
    m_currentPart->ProcessComponent(entry, others, partConsumed, partFinished);
    if (partFinished)
        m_currentPart = nullptr;
    if (!partConsumed)
        return false;
    consumed = true;
    finished = false;
    return true;
}

void CompositeAttribute::Park(
    const DbFieldEntry& entry, const GDFAttributeType& type, WkArrayExtL<GDFAttributeValue>& others)
{
    others.Add(GDFAttributeValue(type, GDFName(), entry.m_valueInt, 0, 0));
}

bool CompositeAttribute::TakeLast(WkArrayExtL<GDFAttributeValue>& others, int32_t id, int32_t& value)
{
    const int32_t last = others.GetSize() - 1;
    if (last < 0 || others[last].m_type.m_id != id)
        return false;
    value = others[last].m_value;
    others.RemoveAt(last);
    return true;
}
