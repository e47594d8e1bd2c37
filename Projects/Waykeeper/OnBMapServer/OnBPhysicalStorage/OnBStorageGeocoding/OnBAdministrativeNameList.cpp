/*
 * Walks name entries of variable length, where a position is known only once everything before it
 * is decoded. GetSize starts behind the count byte and lets ReadEntry decode entry after entry,
 * advancing by each m_size. The decoded pointers lead into the caller's buffer, so they hold only
 * as long as it does.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeNameList.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBAdministrativeNameList::ReadEntry(
    const uint8_t* entry, uint32_t available, const OnBNameListOptions& options, OnBNameEntry& out)
{
    out = OnBNameEntry();
    uint32_t at = 0;
    if (options.m_withLanguageCodes) {
        if (available < 1) {
            WK_ASSERTION_FAILED();
            return false;
        }
        out.m_language = entry[at++];
    }
    // Without language codes m_language is still 0, which selects the normal encoding. Bit 7
    // changes the text only; the phoneme has an encoding of its own.
    out.m_textEncoding = (out.m_language & 0x80) != 0 ? options.m_alternativeNameEncoding : options.m_nameEncoding;
    out.m_text = entry + at;
    const uint32_t text = OnBHelper::GetStringSize(entry + at, out.m_textEncoding, available - at);
    if (text == 0)
        return false;
    at += text;
    if (options.m_withPhonemes) {
        if (options.m_withPhonemeLanguageCodes) {
            if (at >= available) {
                WK_ASSERTION_FAILED();
                return false;
            }
            out.m_phonemeLanguage = entry[at++];
        }
        out.m_phoneme = entry + at;
        const uint32_t phoneme = OnBHelper::GetStringSize(entry + at, options.m_phonemeEncoding, available - at);
        if (phoneme == 0)
            return false;
        at += phoneme;
    }
    out.m_size = at;
    return true;
}

uint32_t OnBAdministrativeNameList::GetSize(const uint8_t* list, uint32_t available, const OnBNameListOptions& options)
{
    if (available < 1) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    uint32_t at = 1;
    for (uint32_t i = 0; i < list[0]; i++) {
        OnBNameEntry entry;
        if (!ReadEntry(list + at, available - at, options, entry))
            return 0;
        at += entry.m_size;
    }
    // A count of 2 with entries of 6 and 9 bytes gives 1 + 6 + 9 = 16. An empty list gives 1, so 0
    // can only mean failure.
    return at;
}
