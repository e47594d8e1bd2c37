/*
 * Ranks an entry's two names against a reference pair; a result other than 0 is where
 * InsertOrdered stops and inserts.
 */
#include "Projects/QVXCreator/Export/Common/NameIndexEntry.h"

namespace {

bool FullWidth(ZtChar c)
{
    return c.Unicode() >= 0xFF01 && c.Unicode() <= 0xFF5E;
}

} // namespace

int32_t NameIndexEntry::CompareNames(
    const ZtString& name1, const ZtString& name2, const ZtString& referenceName1, const ZtString& referenceName2)
{
    if (name1 != referenceName1) {
        const int32_t order = ZtString::Compare(name1, referenceName1);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (name2.IsEmpty())
        return 0;
    int32_t i = 0;
    for (; i < referenceName2.GetLength(); i++) {
        if (i >= name2.GetLength())
            return 0;
        // The entry's side is tested first, so when both have one at the same position the answer
        // is -1.
        if (FullWidth(name2.GetAt(i)))
            return -1;
        if (FullWidth(referenceName2.GetAt(i)))
            return 1;
    }
    return i >= name2.GetLength() ? 0 : 1;
}
