/*
 * Collects three integers from successive database entries, one per call. Each call maps the
 * entry's code to a slot and a position, asks AcceptComponent whether that position may come now,
 * and only then writes the number and its flag.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CompositeValueTripleFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"

CompositeValueTripleFDTA::~CompositeValueTripleFDTA() = default;

void CompositeValueTripleFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    const GDFAttributeType type = Resolve(entry);
    finished = false;
    int32_t* value = nullptr;
    bool* present = nullptr;
    uint32_t position = 0;
    switch (type.m_id) {
    case 224: // "2J"
        value = &m_value2J;
        present = &m_has2J;
        position = 1;
        break;
    case 225: // "2K"
        value = &m_value2K;
        present = &m_has2K;
        position = 2;
        break;
    case 226: // "2L"
        value = &m_value2L;
        present = &m_has2L;
        position = 3;
        break;
    default:
        consumed = false;
        finished = true;
        return;
    }
    // On refusal the slot, its flag and consumed are not written here, so an earlier value stays.
    if (!AcceptComponent(position, finished, true, true))
        return;
    *value = entry.m_valueInt;
    *present = true;
    consumed = true;
    if (position == 3)
        finished = true;
}
