/*
 * Collects a name with its qualifiers, in the order "AN", "7V" or "7G", "7B". No component
 * completes it: it ends when an entry is refused or has another code, and that entry is left to
 * the caller.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeAlternateNameFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

CompositeAlternateNameFDTA::CompositeAlternateNameFDTA() = default;

CompositeAlternateNameFDTA::~CompositeAlternateNameFDTA() = default;

void CompositeAlternateNameFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    int32_t value = 0;
    // Fetched here because "8D" precedes the "AN"; ProcessComponent has no case for it, so a later
    // "8D" ends this name.
    if (TakeLast(others, kAttribute8D, value))
        m_value8D.Set(value);
    AdvancePosition();
}

void CompositeAlternateNameFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    const GDFAttributeType type = Resolve(entry);
    switch (type.m_id) {
    case kAttributeAN: // "AN"
        TakeName(2, entry, m_name, consumed, finished);
        return;
    case kAttribute7G: // "7G"
    case kAttribute7V: // "7V"
        // Position 3 stays open after a "7V" and closes with the "7G", so a "7V" after the "7G"
        // ends the name.
        m_part7G.TakeAsPartOf(*this, 3, entry, type, others, consumed, finished);
        return;
    case kAttribute7B: // "7B"
        if (TakeComponent(4, consumed, finished))
            m_value7B.Set(entry.m_valueInt);
        return;
    default:
        finished = true;
        return;
    }
}
