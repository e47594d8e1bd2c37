/*
 * Walks the name and its blank-separated syllables side by side with one index into each,
 * appending to out a whole syllable for Latin or full-width text and one letter for any other
 * character. Each round uses up at least one syllable, and the loop ends with whichever side runs
 * out first.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/PinyinInitials.h"

#include "ZtString/ZtStringArray.h"

namespace {

bool IsLatinOrFullWidth(char16_t c)
{
    return (c >= 0x0001 && c <= 0x00FE) || (c >= 0xFF01 && c <= 0xFF5E);
}

bool IsBlank(char16_t c)
{
    return c == 0x0020 || c == 0x3000;
}

} // namespace

void CreatePinyinInitials(const ZtString& name, const ZtString& pinyin, ZtString& out)
{
    out = ZtString("");
    ZtStringArray syllables;
    pinyin.Split(ZtChar(' '), syllables, ZtString::KeepEmptyParts, 0);
    const char16_t* units = name.ToUtf16();
    const int32_t length = name.GetLength();
    int32_t position = 0;
    int32_t syllable = 0;
    while (position < length && syllable < syllables.GetSize()) {
        if (IsLatinOrFullWidth(units[position])) {
            // Latin text is spelt out in the pinyin as it stands.
            out += syllables[syllable];
            // Latin text moves on by the syllable's length, so a syllable "ABC" passes three units
            // of the name.
            position += syllables[syllable].GetLength();
        } else {
            while (syllable < syllables.GetSize() && syllables[syllable].IsEmpty())
                syllable++;
            if (syllable == syllables.GetSize())
                break;
            out += syllables[syllable].GetAt(0);
            position++;
        }
        while (position < length && IsBlank(units[position]))
            position++;
        syllable++;
    }
}
