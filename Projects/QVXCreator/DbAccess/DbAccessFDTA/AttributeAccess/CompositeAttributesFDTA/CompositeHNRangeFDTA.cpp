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
    switch (Resolve(entry).m_id) {
    case kAttributeHS: // "HS"
        if (AcceptComponent(1, finished, true, true)) {
            m_valueHS.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttribute4L: // "4L"
        if (AcceptComponent(2, finished, true, true)) {
            m_value4L.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttribute4R: // "4R"
        if (AcceptComponent(3, finished, true, true)) {
            m_value4R.Set(entry.m_valueInt);
            consumed = true;
        }
        return;
    case kAttributeRS: // "RS"
        if (AcceptComponent(4, finished, true, true)) {
            m_currentPart = &m_partRS;
            bool partConsumed = false;
            bool partFinished = false;
            m_partRS.ProcessComponent(entry, others, partConsumed, partFinished);
            // A part opens on its primary component and collects further components.
            if (partFinished || !partConsumed) {
                WK_ASSERTION_FAILED();
                m_currentPart = nullptr;
            }
            consumed = true;
        }
        return;
    case kAttributeLS: // "LS"
        if (AcceptComponent(5, finished, true, true)) {
            m_currentPart = &m_partLS;
            bool partConsumed = false;
            bool partFinished = false;
            m_partLS.ProcessComponent(entry, others, partConsumed, partFinished);
            // A part opens on its primary component and collects further components.
            if (partFinished || !partConsumed) {
                WK_ASSERTION_FAILED();
                m_currentPart = nullptr;
            }
            consumed = true;
        }
        return;
    case kAttributeRE: // "RE"
        if (AcceptComponent(6, finished, true, true)) {
            m_currentPart = &m_partRE;
            bool partConsumed = false;
            bool partFinished = false;
            m_partRE.ProcessComponent(entry, others, partConsumed, partFinished);
            // A part opens on its primary component and collects further components.
            if (partFinished || !partConsumed) {
                WK_ASSERTION_FAILED();
                m_currentPart = nullptr;
            }
            consumed = true;
        }
        return;
    case kAttributeLE: // "LE"
        if (AcceptComponent(7, finished, true, true)) {
            m_currentPart = &m_partLE;
            bool partConsumed = false;
            bool partFinished = false;
            m_partLE.ProcessComponent(entry, others, partConsumed, partFinished);
            // A part opens on its primary component and collects further components.
            if (partFinished || !partConsumed) {
                WK_ASSERTION_FAILED();
                m_currentPart = nullptr;
            }
            consumed = true;
        }
        return;
    case kAttributeLI: // "LI"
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
