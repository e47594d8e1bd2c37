/*
 * Adds language or similar codes to a text as private-use characters and takes a trailing one off
 * again. InsertSeparators makes one pass with two states: whether visible text still waits for its
 * separator, and whether the pass is inside a hidden section.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/NameWithCodes.h"

#include <string>

namespace {

const char16_t kCodeBase = 0xE000;
const char16_t kLastCodeOfSeparators = 0xE0FF;
const char16_t kHiddenEnd = 0xF000;
const char16_t kPrivateUseLast = 0xF8FF;

} // namespace

// With code 5, the text AB U+F001 x U+F000 C becomes AB U+E005 U+F001 x U+F000 C U+E005.
void NameWithCodes::InsertSeparators(ZtString& out, const ZtString& text, uint32_t code)
{
    const char16_t separator = static_cast<char16_t>(kCodeBase + code);
    const int32_t length = text.GetLength();
    std::u16string result;
    result.reserve(static_cast<size_t>(length) + 2);
    bool visiblePending = false;
    bool hidden = false;
    for (int32_t i = 0; i < length; i++) {
        const char16_t c = text.GetAt(i).Unicode();
        if (c >= kCodeBase && c <= kPrivateUseLast) {
            // A character up to U+E0FF is itself a separator: it ends the run without a second one
            // being added.
            if (visiblePending && c > kLastCodeOfSeparators)
                result.push_back(separator);
            if (c > kHiddenEnd)
                hidden = true;
            else if (c == kHiddenEnd)
                hidden = false;
            visiblePending = false;
        } else if (!hidden) {
            visiblePending = true;
        }
        result.push_back(c);
    }
    if (visiblePending)
        result.push_back(separator);
    out = ZtString::FromUtf16(result.data(), static_cast<int32_t>(result.size()));
}

bool NameWithCodes::SplitTrailingCode(const ZtString& text, ZtString& outText, uint32_t& outCode)
{
    const int32_t length = text.GetLength();
    if (length == 0) {
        outText = ZtString();
        outCode = 0;
        return true;
    }
    // Presumes that the text ends in a code: U+E005 gives 5.
    outCode = static_cast<uint32_t>(text.GetAt(length - 1).Unicode()) - kCodeBase;
    outText = text.Left(length - 1);
    return true;
}
