/*
 * Takes the components of a house number part one at a time: the primary code yields the name, an
 * optional 6I yields the number and ends the part, and another code ends it untaken. The four
 * derived constructors only choose the primary code and the initial 6I flag.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CompositeHNPartFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"

namespace {

constexpr int32_t kAttribute6I = 106;

} // namespace

CompositeHNPartFDTA::CompositeHNPartFDTA(int32_t primaryAttribute, bool has6I)
    : m_has6I(has6I)
    , m_primaryAttribute(primaryAttribute)
{
}

CompositeHNPartFDTA::~CompositeHNPartFDTA() = default;

void CompositeHNPartFDTA::ProcessComponent(
    const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>&, bool& consumed, bool& finished)
{
    const GDFAttributeType type = Resolve(entry);
    finished = false;
    if (type.m_id == m_primaryAttribute) {
        if (AcceptComponent(1, finished, true, true)) {
            // The part is not marked finished here, so that a 6I component can still follow.
            m_name = GDFName(entry.m_name);
            consumed = true;
        }
    } else if (type.m_id == kAttribute6I) {
        if (AcceptComponent(2, finished, true, true)) {
            m_value6I = entry.m_valueInt;
            m_has6I = true;
            consumed = true;
            finished = true;
        }
    } else {
        consumed = false;
        finished = true;
    }
}

CompositeHNPartLEFDTA::CompositeHNPartLEFDTA()
    : CompositeHNPartFDTA(26, true)
{
}

CompositeHNPartREFDTA::CompositeHNPartREFDTA()
    : CompositeHNPartFDTA(27, false)
{
}

CompositeHNPartLSFDTA::CompositeHNPartLSFDTA()
    : CompositeHNPartFDTA(12, false)
{
}

CompositeHNPartRSFDTA::CompositeHNPartRSFDTA()
    : CompositeHNPartFDTA(13, false)
{
}
