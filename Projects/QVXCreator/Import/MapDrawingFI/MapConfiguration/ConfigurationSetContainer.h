#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// One entry of a configuration set: a key and its value on each layer (numbers, or texts of a text
// set). Layers beyond the set's count are not read.
template<class VALUE> struct ConfigurationSetEntry {
    static constexpr int32_t kMaxLayers = 10;
    int32_t key;
    VALUE values[kMaxLayers];
};

// A configuration set compiled into the program: a name, a number of layers and a table of entries
// that gives each key a value per layer. The map configuration copies sets into the pools of its
// layer configurations. Indexes outside the table are reported to the assertion handler and answer
// the first entry (or a default value for an empty table).
template<class VALUE> class ConfigurationSetContainerOf {
public:
    typedef ConfigurationSetEntry<VALUE> Entry;

    template<int32_t N>
    ConfigurationSetContainerOf(const char* name, int32_t layers, const Entry (&entries)[N])
        : m_name(name)
        , m_layers(layers)
        , m_entries(entries)
        , m_count(N)
    {
    }
    virtual ~ConfigurationSetContainerOf() { }

    int32_t GetLayerCount() const { return m_layers; }
    int32_t GetEntryCount() const { return m_count; }
    int32_t GetKey(int32_t entry) const
    {
        if (entry < 0 || entry >= m_count) {
            WK_ASSERTION_FAILED();
            return m_count > 0 ? m_entries[0].key : -1;
        }
        return m_entries[entry].key;
    }
    VALUE GetValue(int32_t entry, int32_t layer) const
    {
        if (layer < 0 || layer >= m_layers || layer >= Entry::kMaxLayers) {
            WK_ASSERTION_FAILED();
            layer = 0;
        }
        if (entry < 0 || entry >= m_count) {
            WK_ASSERTION_FAILED();
            if (m_count == 0)
                return VALUE();
            entry = 0;
        }
        return m_entries[entry].values[layer];
    }
    const char* GetName() const { return m_name; }

private:
    const char* m_name;
    int32_t m_layers;
    const Entry* m_entries;
    int32_t m_count;
};

// A set of numbers, and a set of texts (the texts as Latin-1 literals).
typedef ConfigurationSetContainerOf<int32_t> ConfigurationSetContainer;
typedef ConfigurationSetContainerOf<const char*> ConfigurationTextSetContainer;
