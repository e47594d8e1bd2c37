/*
 * Splits a reference text into numbers by fixed character positions. Parse goes on after a bad
 * part and gathers the outcome in one flag, so the good parts are stored even when it returns
 * false.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"

namespace {

constexpr int32_t kTextLength = 10;

// The decimal value of count characters from first; false when one of them is not a digit (the value
// then holds the digits before it).
bool ReadDigits(const ZtString& text, int32_t first, int32_t count, int32_t& value)
{
    value = 0;
    for (int32_t i = first; i < first + count; i++) {
        const uint16_t c = text.GetAt(i).Unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

} // namespace

bool RdsTmcElementFI::Parse()
{
    // Guards all the fixed positions read below, the last of which is index 9.
    if (m_text.GetLength() < kTextLength)
        return false;
    bool valid = true;

    // A sign that is not allowed leaves m_direction at its earlier value, which matters when an
    // object is parsed again.
    const uint16_t direction = m_text.GetAt(0).Unicode();
    if (direction == u'-')
        m_direction = 0;
    else if (direction == u'+')
        m_direction = 1;
    else
        valid = false;

    const uint16_t country = m_text.GetAt(1).Unicode();
    if (country >= u'A' && country <= u'F')
        m_countryCode = static_cast<uint8_t>(country - u'A' + 10);
    else if (country >= u'0' && country <= u'9')
        m_countryCode = static_cast<uint8_t>(country - u'0');
    else
        valid = false;

    int32_t table = 0;
    if (!ReadDigits(m_text, 2, 2, table))
        valid = false;
    // Two digits give at most 99, so the cast loses nothing.
    m_tableNumber = static_cast<uint8_t>(table);

    switch (m_text.GetAt(4).Unicode()) {
    case u'-':
        m_extent = 0;
        break;
    case u'+':
        m_extent = 1;
        break;
    case u'N':
        m_extent = 2;
        break;
    case u'P':
        m_extent = 3;
        break;
    default:
        valid = false;
        break;
    }

    int32_t location = 0;
    // For "+C12N00345" the fields become direction 1, country 12, table 12, extent 2 and location
    // 345.
    if (!ReadDigits(m_text, 5, 5, location))
        valid = false;
    m_locationCode = location;
    return valid;
}
