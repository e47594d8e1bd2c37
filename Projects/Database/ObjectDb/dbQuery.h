#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// A query: condition text in the query language, with values bound between the text pieces.
//
//   dbQuery q;
//   q = "m_id=", id, "and m_rect overlaps", rect;
//   cursor.select(q);
//
// A bound value is copied when it is added. Values are always passed to SQLite as parameters,
// never written into SQL text; so are the literals of the text.
//
// The language: comparisons (=, <>, !=, <, <=, >, >=) between fields, values and literals in either
// order, "and", "or", "not", parentheses, "field in (v1, v2, ...)", "field overlaps rectangle",
// "reference = null", "true", "false", integer and 'string' literals, "length(array)",
// "exists i: (... array[i].field ...)" over array elements (also through references into other
// tables), and at the end "order by field [asc|desc], ..." and "limit n". Fields inside structures
// are named with dots ("m_coord.m_x").
class dbQuery {
public:
    struct Part {
        enum Kind { Text, Integer, String, Rectangle } kind = Text;
        std::string text;
        int64_t integer = 0;
        std::u16string string;
        dbRectangle rectangle;
    };

    dbQuery() = default;
    dbQuery(const char* text) { append(text); }

    dbQuery& operator=(const char* text)
    {
        reset();
        return append(text);
    }
    dbQuery& reset()
    {
        m_parts.clear();
        return *this;
    }

    dbQuery& append(const char* text);
    template<class I, typename std::enable_if<std::is_integral<I>::value, int>::type = 0> dbQuery& add(I value)
    {
        return addInteger(static_cast<int64_t>(value));
    }
    dbQuery& add(const char16_t* text);
    dbQuery& add(const std::u16string& text) { return add(text.c_str()); }
    dbQuery& add(const dbRectangle& rectangle);
    dbQuery& add(const dbAnyReference& reference) { return addInteger(reference.getOid()); }

    dbQuery& operator,(const char* text) { return append(text); }
    template<class V> dbQuery& operator,(const V& value) { return add(value); }

    const std::vector<Part>& parts() const { return m_parts; }

private:
    dbQuery& addInteger(int64_t value);

    std::vector<Part> m_parts;
};
