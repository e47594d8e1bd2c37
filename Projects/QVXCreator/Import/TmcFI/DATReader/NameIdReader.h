#pragma once

#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// One line of NAMES.DAT.
struct NameIdEntry {
    uint32_t m_nid = 0; // name id
    ZtString m_name;
};

// Reads NAMES.DAT and keeps the names of the current location table by name id.
//
// A name may hold character references "&#" decimal digits ",": each becomes the one UTF-16
// character of that code (its low 16 bits); one whose digits do not read becomes "?", and one
// without the closing "," is left as it stands from there on. Both are logged.
class NameIdReader : public DATReader {
public:
    NameIdReader();

    // The header with NID and NAME (and CID); false without them, logging nothing.
    bool InitColumns() override;
    // False at the end of the file.
    bool GetNameEntry(NameIdEntry& entry);
    // Reads the NAMES.DAT of the current folder into the name table: false when it does not
    // open or its header lacks a column ("Error: can't read Header of File %s", reported). A name id
    // met twice with another text is reported; the later text counts.
    bool ReadNames();
    // The name of the id; false when the table has none.
    bool FindName(uint32_t nid, ZtString& text) const;
    void ClearNames() { m_names.RemoveAll(); }
    int32_t GetNameCount() const { return m_names.GetCount(); }

    // Replaces the character references of a name text as described above.
    static ZtString ReplaceCharacterReferences(const ZtString& text);

private:
    int32_t m_cid = kUnsetIndex;
    int32_t m_nid = kUnsetIndex;
    int32_t m_name = kUnsetIndex;
    WkMapExtL<uint32_t, uint32_t, ZtString, const ZtString&> m_names;
};
