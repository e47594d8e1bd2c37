/*
 * Collects one sign destination from a sequence of entries. An open route number info gets each
 * entry first; otherwise the switch stores the leading numbers at positions 1 to 3, the mixed
 * group at position 4 and the closing value at position 5. For the names and the pictogram the
 * switch only selects the target member, and the shared code after it stores the entry.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRelationshipElementFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"

CompositeRelationshipElementFDTA::CompositeRelationshipElementFDTA() = default;

CompositeRelationshipElementFDTA::~CompositeRelationshipElementFDTA() = default;

void CompositeRelationshipElementFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    if (OfferToCurrentPart(entry, others, consumed, finished))
        return;
    const GDFAttributeType type = Resolve(entry);
    OptionalInt* value = nullptr;
    GDFName* name = nullptr;
    switch (type.m_id) {
    case kAttribute4J: // "4J"
        if (TakeComponent(1, consumed, finished))
            m_value4J.Set(entry.m_valueInt);
        return;
    case kAttribute4K: // "4K"
        if (TakeComponent(2, consumed, finished))
            m_value4K.Set(entry.m_valueInt);
        return;
    case kAttribute4M: // "4M"
        if (TakeComponent(3, consumed, finished))
            m_value4M.Set(entry.m_valueInt);
        return;
    case kAttribute4G: // "4G"
    case kAttribute4E: // "4E"
    case kAttribute4I: // "4I"
    case kAttribute9D: // "9D"
    case kAttribute6T: // "6T"
        // All codes of the group share position 4, which is what lets them come in any order and
        // repeat.
        if (AcceptComponent(4, finished, true, false)) {
            // The code picks the member: "9D" fails the first three tests and selects m_name9D.
            // The last branch needs no test, as "6T" is the only label left; a code added to this
            // case group needs a test of its own.
            name = type.m_id == kAttribute4G ? &m_name4G
                : type.m_id == kAttribute4E  ? &m_name4E
                : type.m_id == kAttribute4I  ? &m_name4I
                : type.m_id == kAttribute9D  ? &m_name9D
                                             : &m_name6T;
        }
        break;
    case kAttribute4H: // "4H"
        if (AcceptComponent(4, finished, true, false))
            value = &m_value4H;
        break;
    case kAttribute6W: // "6W": the route number info collects until it finishes
        if (AcceptComponent(4, finished, true, false)) {
            bool partFinished = false;
            // Once open, the route number info gets the following entries through
            // OfferToCurrentPart. If it refuses the "6W", the element finishes and the entry is
            // not marked as consumed.
            if (OpenPart(m_routeNumberInfo, entry, others, partFinished))
                consumed = true;
            else
                finished = true;
        }
        return;
    case kAttribute6K: // "6K" completes the element
        if (TakeComponent(5, consumed, finished, true))
            m_value6K.Set(entry.m_valueInt);
        return;
    default:
        finished = true;
        return;
    }
    // Both pointers are still null if position 4 was not accepted; then nothing is stored and
    // consumed is left alone.
    if (value != nullptr) {
        value->Set(entry.m_valueInt);
        consumed = true;
    } else if (name != nullptr) {
        *name = GDFName(entry.m_name);
        consumed = true;
    }
}
