#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRDFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeRDFDTA::CompositeRDFDTA() = default;

CompositeRDFDTA::~CompositeRDFDTA() = default;

void CompositeRDFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeRD: // "RD"
        if (AcceptComponent(1, finished, true, true)) {
            m_name = GDFName(entry.m_name);
            consumed = true;
        }
        return;
    case kAttribute6K: // "6K"
        if (AcceptComponent(2, finished, true, true)) {
            m_name6K = GDFName(DbTextToZt(entry.m_valueString));
                m_has6K = true;
            consumed = true;
        }
        return;
    case kAttribute1L: // "1L"
        if (AcceptComponent(3, finished, true, true)) {
            m_value1L.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
