#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>
#include <vector>

// The values of one statement, in the order of its "?" markers. They reach the server as bound
// parameters, never as part of the statement text, so no value can change what a statement does.
class MySQLParameters {
public:
    MySQLParameters& AddUInt(uint32_t value);
    MySQLParameters& AddInt(int32_t value);
    // Sent as UTF-8 with its length: a U+0000 inside the text is kept.
    MySQLParameters& AddText(const ZtString& text);

    size_t GetCount() const { return m_values.size(); }
    bool IsEmpty() const { return m_values.empty(); }

    enum Kind { Unsigned, Signed, Text };
    struct Value {
        Kind m_kind = Unsigned;
        uint32_t m_unsigned = 0;
        int32_t m_signed = 0;
        std::string m_text;
        unsigned long m_length = 0;
    };
    const Value& GetValue(size_t index) const { return m_values[index]; }

private:
    std::vector<Value> m_values;
};
