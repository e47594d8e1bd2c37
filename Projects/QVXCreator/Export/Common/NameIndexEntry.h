#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// An entry of a POI name index item: value 1 is the POI reference its data node holds; value 2 and
// the two names order the entries (AddEntriesOrdered).
class NameIndexEntry {
public:
    NameIndexEntry() = default;
    NameIndexEntry(
        int32_t value1, int32_t value2, const ZtString& name1 = ZtString(), const ZtString& name2 = ZtString())
        : m_value1(value1)
        , m_value2(value2)
        , m_name1(name1)
        , m_name2(name2)
    {
    }
    virtual ~NameIndexEntry() { }

    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
    ZtString m_name1;
    ZtString m_name2;

    // The order of an entry's names against the reference names: by name 1 (ZtString::Compare);
    // with equal names 1, 0 for an entry without name 2, else by the full-width characters
    // (U+FF01 to U+FF5E) of the names 2 walked side by side: -1 when the entry's has one first, 1
    // when the reference's has one first, 0 when the entry's name 2 ends first (or with the
    // reference's), 1 when the reference's ends first.
    static int32_t CompareNames(
        const ZtString& name1, const ZtString& name2, const ZtString& referenceName1, const ZtString& referenceName2);

    // Inserts each added entry, in order, before the first present entry whose names do not compare
    // equal with the reference's (appends when every one does). namesOf gives an entry's two names.
    template<class Entry, class NamesOf>
    static void InsertOrdered(
        std::vector<Entry>& entries, const std::vector<Entry>& added, const NameIndexEntry& reference, NamesOf namesOf)
    {
        for (const Entry& entry : added) {
            size_t at = 0;
            while (at < entries.size()) {
                const std::pair<ZtString, ZtString> names = namesOf(entries[at]);
                if (CompareNames(names.first, names.second, reference.m_name1, reference.m_name2) != 0)
                    break;
                at++;
            }
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    }
};
