/*
 * Walks both strings in step, folding each pair of characters before comparing it, and stops at
 * the first difference or at the common end.
 */
#include "Projects/WkCommon/UtilProcs/CompareNoCaseLatin1.h"

namespace {

char16_t FoldLatin1(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00D6) || (c >= 0x00D8 && c <= 0x00DE))
        return static_cast<char16_t>(c + 32);
    return c;
}

} // namespace

int32_t CompareNoCaseLatin1(const char16_t* a, const char16_t* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    for (int32_t i = 0;; i++) {
        char16_t ca = FoldLatin1(a[i]);
        char16_t cb = FoldLatin1(b[i]);
        // "abc" against "ABD" differs at index 2 and gives -3.
        if (ca != cb)
            return ca < cb ? -(i + 1) : i + 1;
        if (ca == 0)
            return 0;
    }
}
