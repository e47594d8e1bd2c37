/*
 * Collects a location reference whose components have positions 1 to 3. None of them is marked as
 * the last one, so taking a component does not complete the reference; a code outside the switch
 * finishes it without being consumed.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRDFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeRDFDTA::CompositeRDFDTA() = default;

CompositeRDFDTA::~CompositeRDFDTA() = default;

void CompositeRDFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    switch (Resolve(entry).m_id) {
    case kAttributeRD: // "RD"
        TakeName(1, entry, m_name, consumed, finished);
        return;
    case kAttribute6K: // "6K"
        if (TakeComponent(2, consumed, finished)) {
            // The "RD" name comes from the entry's name, but this one is converted from its string
            // value. m_has6K tells an empty text from a "6K" that never came.
            m_name6K = GDFName(DbTextToZt(entry.m_valueString));
            m_has6K = true;
        }
        return;
    case kAttribute1L: // "1L"
        if (TakeComponent(3, consumed, finished))
            m_value1L.Set(entry.m_valueInt);
        return;
    default:
        finished = true;
        return;
    }
}
