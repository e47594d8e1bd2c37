#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositePlaceNameFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositePlaceNameFDTA::CompositePlaceNameFDTA() = default;

CompositePlaceNameFDTA::~CompositePlaceNameFDTA() = default;

void CompositePlaceNameFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    int32_t last = others.GetSize() - 1;
    if (last >= 0 && others[last].m_type.m_id == kAttribute5M) {
        m_name5M = others[last].m_name;
        others.RemoveAt(last);
    }
    int32_t value = 0;
    if (TakeLast(others, kAttribute8D, value))
        m_value8D.Set(value);
    AdvancePosition();
    AdvancePosition();
}

void CompositePlaceNameFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttribute5M:
        if (AcceptComponent(2, finished, true, true)) {
            m_name5M = GDFName(entry.m_name);
            consumed = true;
        }
        return;
    case kAttribute5S:
        if (AcceptComponent(3, finished, true, true)) {
            m_names5S.Add(GDFName(entry.m_name));
            consumed = true;
            finished = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
