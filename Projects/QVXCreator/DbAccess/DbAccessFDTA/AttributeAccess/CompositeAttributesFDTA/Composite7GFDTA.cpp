#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7GFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

Composite7GFDTA::Composite7GFDTA() = default;

Composite7GFDTA::~Composite7GFDTA() = default;

void Composite7GFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    int32_t value = 0;
    if (TakeLast(others, kAttribute7V, value))
        m_value7V.Set(value);
    AdvancePosition();
}

void Composite7GFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute7G: // "7G"
        if (AcceptComponent(2, finished, !m_value7G.m_present, true)) {
            m_value7G.Set(entry.m_valueInt);
            consumed = true;
            finished = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}

bool Composite7GFDTA::Open(const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others)
{
    Begin(others);
    bool consumed = false;
    bool finished = false;
    ProcessComponent(entry, others, consumed, finished);
    return finished;
}
