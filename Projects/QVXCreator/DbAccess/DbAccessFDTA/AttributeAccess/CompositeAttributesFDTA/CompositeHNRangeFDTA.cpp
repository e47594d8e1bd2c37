/*
 * Collects a house number range from a sequence of entries. A part that is already open gets each
 * entry first, and only what it does not handle reaches the switch, which stores a plain value,
 * opens another part or appends a name. Each code carries its position in the range, from 1 to 8,
 * and a code outside the switch finishes the range without being consumed.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeHNRangeFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

CompositeHNRangeFDTA::CompositeHNRangeFDTA() = default;

CompositeHNRangeFDTA::~CompositeHNRangeFDTA() = default;

void CompositeHNRangeFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
{
    if (OfferToCurrentPart(entry, others, consumed, finished))
        return;
    // A part opens on its primary component and collects further components.
    const auto openPart = [&](uint32_t position, CompositeAttribute& part) {
        if (!TakeComponent(position, consumed, finished))
            return;
        // The part reports its end in a flag of its own, so that it cannot finish the whole range.
        // A part that refuses its opening entry, or is already finished by it, is reported and is
        // no longer the current part.
        bool partFinished = false;
        if (!OpenPart(part, entry, others, partFinished) || partFinished) {
            WK_ASSERTION_FAILED();
            m_currentPart = nullptr;
        }
    };
    switch (Resolve(entry).m_id) {
    case kAttributeHS: // "HS"
        if (TakeComponent(1, consumed, finished))
            m_valueHS.Set(entry.m_valueInt);
        return;
    case kAttribute4L: // "4L"
        if (TakeComponent(2, consumed, finished))
            m_value4L.Set(entry.m_valueInt);
        return;
    case kAttribute4R: // "4R"
        if (TakeComponent(3, consumed, finished))
            m_value4R.Set(entry.m_valueInt);
        return;
    case kAttributeRS: // "RS"
        openPart(4, m_partRS);
        return;
    case kAttributeLS: // "LS"
        openPart(5, m_partLS);
        return;
    case kAttributeRE: // "RE"
        openPart(6, m_partRE);
        return;
    case kAttributeLE: // "LE"
        openPart(7, m_partLE);
        return;
    case kAttributeLI: // "LI"
        // "LI" and "RI" share position 8, so both kinds may repeat and mix: "LI", "RI", "LI" gives
        // two names in m_namesLI and one in m_namesRI. AcceptComponent is not given consumed, so
        // it is set here.
        if (AcceptComponent(8, finished, true, false)) {
            m_namesLI.Add(GDFName(entry.m_name));
            consumed = true;
        }
        return;
    case kAttributeRI: // "RI"
        if (AcceptComponent(8, finished, true, false)) {
            m_namesRI.Add(GDFName(entry.m_name));
            consumed = true;
        }
        return;
    default:
        finished = true;
        return;
    }
}
