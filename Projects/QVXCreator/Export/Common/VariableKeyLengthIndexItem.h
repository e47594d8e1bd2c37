#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class OnBFormatConfigSet;

// An item of a variable-key-length name index: its key and the record that its data node holds.
// Items are sorted by key (CompareKeys) before a tree is built from them. Item types also offer a
// non-virtual Matches (format configuration, data node bytes) that the index check calls.
class VariableKeyLengthIndexItem {
public:
    VariableKeyLengthIndexItem() = default;
    explicit VariableKeyLengthIndexItem(const ZtString& key)
        : m_key(key)
    {
    }
    virtual ~VariableKeyLengthIndexItem() { }

    // The item's data node record.
    virtual void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet& set) const = 0;
    // The record of one entry alone, for a shortcut; items that have no shortcuts report the call
    // to the assertion handler and give an empty record.
    virtual void SerializeEntry(std::vector<uint8_t>& out, OnBFormatConfigSet& set, uint32_t entry) const;
    virtual uint32_t GetEntryCount() const = 0;
    // The weight of one entry for the shortcut choice; the base reports the call and gives 0.
    virtual uint32_t GetEntryRank(uint32_t entry) const;
    // Writes a description of the item to the log; the base writes nothing.
    virtual void Dump(int32_t detail) const;

    const ZtString& GetKey() const { return m_key; }
    void SetKey(const ZtString& key) { m_key = key; }

    // Orders item pointers by key (ZtString::Compare).
    static bool CompareKeys(const VariableKeyLengthIndexItem* first, const VariableKeyLengthIndexItem* second)
    {
        return ZtString::Compare(first->m_key, second->m_key) < 0;
    }

protected:
    // Logs "<kind> index with more than 100 entries... <key>" (code 0x10000001) when an append has
    // brought the item to exactly 101 entries.
    void WarnAtHundredAndOne(size_t entries, const char* kind) const;

    ZtString m_key;
};
