#pragma once

class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// The layout parameters shared by several blocks (keys 152, 153, 161, 162, 180): the head and
// entry sizes of the simple R-tree leaves and three further values. One process-wide object.
class SharedConfigGenerator {
public:
    static SharedConfigGenerator& GetInstance();

    void Write(OnBStorageMetaDataController& controller) const;
    // Each field of the set's shared sub-configuration that differs is reported (source
    // "SharedConfigGenerator"). Returns whether all matched.
    bool Check(OnBFormatConfigSet& set) const;

    unsigned m_leafNodeHeaderSize = 12; // key 152 (u16)
    unsigned m_leafNodeEntrySize = 24; // key 153
    unsigned m_key161 = 0;
    unsigned m_key162 = 0;
    unsigned m_key180 = 0;

private:
    SharedConfigGenerator() = default;
};
