/*
 * Collects a "7G" value together with a "7V" that came before it. Since the "7V" arrives while
 * this part is still closed, TakeAsPartOf parks it in others, and the "7G" that follows opens the
 * part, whose Begin fetches it back. Two positions are involved: the owner's decides whether the
 * entry may come, this part's own is checked in ProcessComponent.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7GFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

Composite7GFDTA::Composite7GFDTA() = default;

Composite7GFDTA::~Composite7GFDTA() = default;

void Composite7GFDTA::Begin(WkArrayExtL<GDFAttributeValue>& others)
{
    int32_t value = 0;
    // Without a parked "7V" at the end of others the default 1 remains.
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
            // The "7G" is the last component, so the part opens and finishes on the same entry.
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
    // Has to run before ProcessComponent, while the parked "7V" is still the last element of
    // others.
    Begin(others);
    bool consumed = false;
    bool finished = false;
    ProcessComponent(entry, others, consumed, finished);
    return finished;
}

void Composite7GFDTA::TakeAsPartOf(CompositeAttribute& owner, uint32_t position, const DbFieldEntry& entry,
    const GDFAttributeType& type, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    if (type.m_id == kAttribute7V) {
        // Set aside for Begin: the owner's position stays, for the "7G" to come.
        if (owner.AcceptComponent(position, finished, true, false)) {
            Park(entry, type, others);
            consumed = true;
        }
        return;
    }
    // Checked before Open, so a refused "7G" leaves this part untouched. Acceptance moves the
    // owner to position + 1, which refuses a second "7G" and so keeps the part from being opened
    // twice.
    if (owner.AcceptComponent(position, finished, true, true)) {
        // The nested direction finishes on its own "7G".
        if (!Open(entry, others))
            WK_ASSERTION_FAILED();
        consumed = true;
    }
}
