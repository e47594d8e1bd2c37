#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationPool.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>

// A configuration pool of one map layer (content or cluster settings of its lines, areas or 3D
// landmarks): the pool's layer, whether it is enabled, and the names of its keys.
class MapLayerPool : public ConfigurationPool {
public:
    struct KeyName {
        int32_t key;
        const char* name;
    };

    // names: a table of count entries that lives as long as the pool (a static table).
    MapLayerPool(const int32_t ranges[kRangeCount], const KeyName* names, int32_t count);
    ~MapLayerPool() override;

    // The name of the table, "KEY ID <key>" for a key of a pool without a name, "INVALID KEY" for a
    // key of no pool.
    ZtString GetKeyName(int32_t key) const override;
    // The pool's own check: every key of every enabled pool has a value (each missing key logged); the
    // pool classes add their own rules.
    virtual bool Check() const { return CheckCompleteness(); }

    // Adds this layer's column to a text table of the pool's Boolean (valueKind 0) or Int32
    // (valueKind 1) keys; layer 0 starts the table (rules, "Layer", "enabled", the key names). A
    // disabled range empties the table.
    void PrintTable(ZtStringArray& rows, int32_t valueKind) const;

    int32_t m_layerId = -1;
    uint8_t m_enabled = 1;

protected:
    // The completeness check that ends a failure with "  -> in <poolClass>".
    bool CheckCompletenessOf(const char* poolClass) const;

private:
    const KeyName* m_names;
    int32_t m_nameCount;
};
