// Splitting a ZtString into a string array.

#include "ZtString/ZtString.h"

#include "ZtString/ZtStringArray.h"
#include "ZtString/ZtStringImpl.h"

namespace {

// Adds one part: trimmed when trim is set; with SkipEmptyParts only when what is added is not
// empty.
void AddPart(const QString& part, ZtStringArray& parts, ZtString::SplitBehavior behaviour, bool trim)
{
    QString added = trim ? part.trimmed() : part;
    if (behaviour == ZtString::SkipEmptyParts && added.isEmpty())
        return;
    parts.Add(ZtStringAccess::Wrap(added));
}

} // namespace

uint32_t ZtString::Split(ZtChar separator, ZtStringArray& parts, SplitBehavior behaviour, signed char trim) const
{
    const QString& s = Q(*this);
    const QChar c = Q(separator);
    const int length = s.size();
    const bool trimmed = trim == 1;
    int start = 0;
    for (int i = 0; i < length; ++i) {
        if (s.at(i) != c)
            continue;
        AddPart(s.mid(start, i - start), parts, behaviour, trimmed);
        if (behaviour == KeepEmptyParts && i == length - 1) {
            parts.Add(ZtString(""));
            return static_cast<uint32_t>(parts.GetSize());
        }
        start = i + 1;
    }
    if (start > length - 1)
        return static_cast<uint32_t>(parts.GetSize());
    AddPart(s.mid(start), parts, behaviour, trimmed);
    return static_cast<uint32_t>(parts.GetSize());
}
