/*
 * Rebuilds a SQLite table in a new column layout. The stored signature is parsed into a tree of
 * types, flattened to column names, and matched against the table's present columns to build one
 * INSERT ... SELECT into a side table, which then takes the old table's place. Scalars and texts
 * are copied by plain SQL; arrays are blobs, so the SELECT calls dbconvert_array, which decodes a
 * blob into a tree of values and encodes that tree again in the new layout. The function must be
 * registered before the copying statement is prepared. Decoded values and the column map point
 * into the parsed type trees, which therefore have to outlive them.
 */
#include "Projects/Database/ObjectDb/dbSchemaConversion.h"

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbStatement.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// A stored type, parsed from its signature text.
struct StoredType {
    std::string kind; // bool, int1, int2, int4, int8, string, ref, rect, struct, array
    std::vector<std::pair<std::string, StoredType>> fields; // struct
    // A vector because a struct cannot hold a member of its own type; for an array it has exactly
    // one entry.
    std::vector<StoredType> element; // array: one element type

    // The kinds that share Value::integer and the fixed-width encoding, which is what lets them
    // convert into one another.
    bool isInteger() const { return kind == "bool" || kind == "ref" || kind.compare(0, 3, "int") == 0; }
    size_t width() const
    {
        if (kind == "bool" || kind == "int1")
            return 1;
        if (kind == "int2")
            return 2;
        if (kind == "int8")
            return 8;
        // Reached by int4 and ref, both stored in four bytes.
        return 4;
    }
};

// Recursive descent over the signature text: fieldList and type call each other for nested structs
// and share m_pos, the next unread character. For "a:int4,b:array(string)" fieldList returns a
// with kind int4 and b with kind array, whose element has kind string.
class SignatureParser {
public:
    explicit SignatureParser(const std::string& text)
        : m_text(text)
    {
    }

    std::vector<std::pair<std::string, StoredType>> fieldList()
    {
        std::vector<std::pair<std::string, StoredType>> fields;
        // Stops at the closing parenthesis without consuming it, so the same method reads a
        // struct's fields, where type() then expects that parenthesis, and the bare top-level
        // list, which ends with the text. An empty list gives no fields.
        while (m_pos < m_text.size() && m_text[m_pos] != ')') {
            const size_t colon = m_text.find(':', m_pos);
            if (colon == std::string::npos)
                fail();
            std::string name = m_text.substr(m_pos, colon - m_pos);
            m_pos = colon + 1;
            fields.emplace_back(name, type());
            if (m_pos < m_text.size() && m_text[m_pos] == ',')
                ++m_pos;
        }
        return fields;
    }

    StoredType type()
    {
        // Leaves m_pos just behind the type, at a comma, a closing parenthesis or the end. The
        // kind is not checked here; an unknown one is refused by readValue when a value of it is
        // decoded.
        StoredType t;
        size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != '(' && m_text[end] != ',' && m_text[end] != ')')
            ++end;
        t.kind = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        // What stands between the parentheses of a reference is skipped, since it has no influence
        // on the stored bytes; typeText can therefore write "ref()" back.
        if (t.kind == "ref") {
            const size_t close = m_text.find(')', m_pos);
            if (close == std::string::npos)
                fail();
            m_pos = close + 1;
        } else if (t.kind == "struct" || t.kind == "array") {
            expect('(');
            if (t.kind == "struct")
                t.fields = fieldList();
            else
                t.element.push_back(type());
            expect(')');
        }
        return t;
    }

private:
    void expect(char c)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            fail();
        ++m_pos;
    }
    [[noreturn]] void fail() { throw dbException(dbDatabaseCorrupted, "malformed stored table description"); }

    // A reference, not a copy: the text must live as long as the parser.
    const std::string& m_text;
    size_t m_pos = 0;
};

StoredType parseType(const std::string& text)
{
    SignatureParser parser(text);
    return parser.type();
}

// A decoded array element of the stored layout.
struct Value {
    int64_t integer = 0;
    std::u16string text;
    int32_t rect[4] = { 0, 0, 0, 0 };
    std::map<std::string, Value> fields;
    std::vector<Value> items;
    // Tells which of the members above holds the value. It points into the type tree given to
    // readValue, so that tree must outlive the value; writeValue compares it with the wanted type.
    const StoredType* type = nullptr;
};

// Reads array bytes front to back. Every read goes through byte(), which checks the end, so
// truncated data raises an exception instead of reading past the blob.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t size)
        : m_bytes(bytes)
        , m_size(size)
    {
    }
    uint64_t varint()
    {
        uint64_t value = 0;
        // Seven bits a byte, lowest group first, the high bit meaning that more follow: AC 02
        // gives 0x2C + (2 << 7) = 300. At most ten bytes are read; if the tenth still has its high
        // bit set, the data is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = byte();
            value |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return value;
        }
        fail();
    }
    uint64_t le(size_t width)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(byte()) << (8 * i);
        return value;
    }
    size_t remaining() const { return m_size - m_pos; }

private:
    uint8_t byte()
    {
        if (m_pos >= m_size)
            fail();
        return m_bytes[m_pos++];
    }
    [[noreturn]] static void fail() { throw dbException(dbDatabaseCorrupted, "malformed array data"); }
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
};

Value readValue(const StoredType& type, Reader& in)
{
    Value v;
    v.type = &type;
    if (type.isInteger()) {
        const size_t width = type.width();
        // Extending the sign lets a negative number survive a wider target: FE read as int1
        // becomes -2 and is written as FE FF for int2. Eight bytes need no extension, and shifting
        // by 64 bits would be undefined.
        uint64_t raw = in.le(width);
        // Sign-extend; an unsigned reading of the same bits comes back when it is narrowed again.
        if (width < 8 && (raw >> (8 * width - 1)) & 1)
            raw |= ~0ULL << (8 * width);
        v.integer = static_cast<int64_t>(raw);
    } else if (type.kind == "string") {
        const uint64_t length = in.varint();
        // The length counts UTF-16 units of two bytes. Dividing the remainder, rather than
        // doubling the length, cannot overflow: with 5 bytes left, at most 2 units are accepted.
        if (length > in.remaining() / 2)
            throw dbException(dbDatabaseCorrupted, "malformed array data");
        for (uint64_t i = 0; i < length; ++i)
            v.text.push_back(static_cast<char16_t>(in.le(2)));
    } else if (type.kind == "rect") {
        for (int32_t& b : v.rect)
            b = static_cast<int32_t>(static_cast<uint32_t>(in.le(4)));
    } else if (type.kind == "struct") {
        // The layout has no field names or markers, so fields must be read in the order of the
        // stored signature; the map then lets writeValue find them by name in another order.
        for (const auto& field : type.fields)
            v.fields[field.first] = readValue(field.second, in);
    } else if (type.kind == "array") {
        const uint64_t count = in.varint();
        // Refuses a damaged count before the loop starts to allocate items for it.
        if (count > in.remaining())
            throw dbException(dbDatabaseCorrupted, "malformed array data");
        for (uint64_t i = 0; i < count; ++i)
            v.items.push_back(readValue(type.element.at(0), in));
    } else {
        throw dbException(dbDatabaseCorrupted, "unknown stored type " + type.kind);
    }
    return v;
}

// The inverse of Reader::varint: 300 is written as AC 02, and zero as the single byte 00.
void putVarint(uint64_t value, std::string& out)
{
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void putLe(uint64_t value, size_t width, std::string& out)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes v (of its stored type, or none) in the layout of type.
void writeValue(const StoredType& type, const Value* v, std::string& out)
{
    // A null v stands for a field the stored layout did not have. Every branch then writes its
    // empty value in full, because a reader of the new layout expects the bytes of every field.
    const StoredType* from = v ? v->type : nullptr;
    if (type.isInteger()) {
        // putLe keeps the low bytes, so a narrower target wraps: 300 from int2 written as int1
        // gives 44.
        putLe(static_cast<uint64_t>(from && from->isInteger() ? v->integer : 0), type.width(), out);
    } else if (type.kind == "string") {
        const bool keep = from && from->kind == "string";
        putVarint(keep ? v->text.size() : 0, out);
        if (keep) {
            for (char16_t c : v->text)
                putLe(c, 2, out);
        }
    } else if (type.kind == "rect") {
        for (int i = 0; i < 4; ++i)
            putLe(static_cast<uint32_t>(from && from->kind == "rect" ? v->rect[i] : 0), 4, out);
    } else if (type.kind == "struct") {
        for (const auto& field : type.fields) {
            const Value* inner = nullptr;
            if (from && from->kind == "struct") {
                const auto found = v->fields.find(field.first);
                if (found != v->fields.end())
                    inner = &found->second;
            }
            // With inner null the recursion fills the whole subtree with empty values, also for a
            // nested struct that is new.
            writeValue(field.second, inner, out);
        }
    } else if (type.kind == "array") {
        const bool keep = from && from->kind == "array";
        putVarint(keep ? v->items.size() : 0, out);
        if (keep) {
            for (const Value& item : v->items)
                writeValue(type.element.at(0), &item, out);
        }
    }
}

// Called by SQLite for each copied row with the blob and both type texts, which it parses anew on
// every call.
void convertArrayFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    try {
        const StoredType from = parseType(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
        const StoredType to = parseType(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        std::string out;
        const int size = sqlite3_value_bytes(argv[0]);
        // A NULL or zero-length blob has no count to read and becomes an empty array, the single
        // byte 00.
        if (size == 0) {
            putVarint(0, out);
        } else {
            Reader in(static_cast<const uint8_t*>(sqlite3_value_blob(argv[0])), static_cast<size_t>(size));
            const Value v = readValue(from, in);
            writeValue(to, &v, out);
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as out ends with this block.
        sqlite3_result_blob(context, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        // Exceptions must not unwind through SQLite's C code, so they become an error of the
        // running statement.
        sqlite3_result_error(context, e.what(), -1);
    }
}

// Stored columns of a parsed record description: column name and type.
void storedColumns(const std::vector<std::pair<std::string, StoredType>>& fields, const std::string& prefix,
    std::map<std::string, const StoredType*>& out)
{
    // A rectangle takes four columns, all mapped to the same rect type. A struct has no column of
    // its own: field b of struct a appears as "a.b".
    static const char* const parts[4] = { ".minX", ".minY", ".maxX", ".maxY" };
    for (const auto& field : fields) {
        const std::string path = prefix + field.first;
        if (field.second.kind == "struct")
            storedColumns(field.second.fields, path + ".", out);
        else if (field.second.kind == "rect")
            for (const char* part : parts)
                out[path + part] = &field.second;
        else
            out[path] = &field.second;
    }
}

// Writes a type back as text that SignatureParser::type reads to an equivalent type, so that one
// column's type can be passed to dbconvert_array.
std::string typeText(const StoredType& type)
{
    if (type.kind == "struct") {
        std::string text = "struct(";
        for (size_t i = 0; i < type.fields.size(); ++i)
            text += (i ? "," : "") + type.fields[i].first + ":" + typeText(type.fields[i].second);
        return text + ")";
    }
    if (type.kind == "array")
        return "array(" + typeText(type.element.at(0)) + ")";
    if (type.kind == "ref")
        return "ref()";
    return type.kind;
}

std::string schemaType(sqlite3* db, const std::string& name)
{
    dbStatement stmt(db, "SELECT type FROM sqlite_master WHERE name=?1");
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement; the returned string is a copy made before stmt is
    // destroyed. An unknown name gives an empty string.
    return stmt.step() ? reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)) : "";
}

} // namespace

void dbSchemaConversion::registerFunctions(sqlite3* db)
{
    const int rc = sqlite3_create_function_v2(db, "dbconvert_array", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        &convertArrayFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        dbRaiseSqliteError(db, rc, "cannot register conversion functions");
}

void dbSchemaConversion::convert(sqlite3* db, dbTable& table, const std::string& storedSignature)
{
    registerFunctions(db);
    SignatureParser parser(storedSignature);
    const std::vector<std::pair<std::string, StoredType>> storedFields = parser.fieldList();
    // Its pointers lead into storedFields, which must stay unchanged while the map is in use.
    std::map<std::string, const StoredType*> stored;
    storedColumns(storedFields, "", stored);

    // Indexes of the old table, to be built again where their field is kept.
    const std::string name = table.name();
    std::vector<std::string> indexes;
    // Listed before any change of the schema, as the names are needed both to drop the indexes and
    // to build them again.
    for (const auto& object : dbTable::storedIndexes(db, name))
        indexes.push_back(object.second);

    // The copy: kept columns by name, new ones with their empty value. Type texts are bound, never
    // written into the statement, since the stored ones come from the file.
    const std::string oid = dbQuoteIdentifier(dbTable::oidColumn());
    std::string columns = oid, values = oid;
    std::vector<std::string> texts;
    for (const dbColumn& column : table.columns()) {
        const dbFieldDescriptor& field = column.field.field();
        const auto found = stored.find(column.name);
        const StoredType* old = found == stored.end() ? nullptr : found->second;
        const std::string quoted = dbQuoteIdentifier(column.name);
        std::string value;
        if (field.type == dbFieldType::String) {
            value = old && old->kind == "string" ? quoted : "X''";
        } else if (field.type == dbFieldType::Array) {
            if (old && old->kind == "array") {
                // Each converted array adds two texts, and its parameter numbers follow from the
                // new size: the first such column uses ?1 and ?2, the second ?3 and ?4.
                texts.push_back(typeText(*old));
                texts.push_back(dbValueCodec::signature(field));
                value = "dbconvert_array(" + quoted + ", ?" + std::to_string(texts.size() - 1) + ", ?"
                    + std::to_string(texts.size()) + ")";
            } else {
                // One zero byte is the element count of an empty array, whereas an empty text is a
                // blob without bytes.
                value = "X'00'";
            }
        } else {
            // A corner column of an old rectangle counts as an integer here, since its type in the
            // map is rect.
            value = old && (old->isInteger() || old->kind == "rect") ? quoted : "0";
        }
        // Both lists grow together, so the nth value always belongs to the nth column.
        columns += ", " + quoted;
        values += ", " + value;
    }

    const std::string converted = name + "#converted";
    // Removes a side table left under this name, which would make the CREATE TABLE fail.
    dbExecute(db, "DROP TABLE IF EXISTS " + dbQuoteIdentifier(converted));
    std::string create = "CREATE TABLE " + dbQuoteIdentifier(converted) + "(" + oid + " INTEGER PRIMARY KEY";
    for (const dbColumn& column : table.columns()) {
        const dbFieldDescriptor& field = column.field.field();
        create += ", " + dbQuoteIdentifier(column.name) + " "
            + (field.type == dbFieldType::String || field.type == dbFieldType::Array ? "BLOB" : "INTEGER");
    }
    dbExecute(db, create + ")");
    {
        // The block ends the statement's life before the tables are dropped and renamed; SQLite
        // refuses to drop a table that a statement is still reading.
        dbStatement copy(db,
            "INSERT INTO " + dbQuoteIdentifier(converted) + "(" + columns + ") SELECT " + values + " FROM "
                + dbQuoteIdentifier(name));
        for (size_t i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(copy.get(), static_cast<int>(i) + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        copy.step();
    }
    // Must precede the drop of the table, which takes its ordinary indexes along, so that dropping
    // them by name afterwards would fail. Indexes kept as tables of their own would instead
    // survive it and have to be dropped here.
    for (const std::string& index : indexes)
        dbExecute(db,
            "DROP " + std::string(schemaType(db, index) == "index" ? "INDEX " : "TABLE ") + dbQuoteIdentifier(index));
    dbExecute(db, "DROP TABLE " + dbQuoteIdentifier(name));
    dbExecute(db, "ALTER TABLE " + dbQuoteIdentifier(converted) + " RENAME TO " + dbQuoteIdentifier(name));

    // Build the indexes again whose field is kept with a type that can be indexed.
    for (const std::string& index : indexes) {
        // An index name is the table name, one separating character and the field path; for a
        // table name of 4 characters the path starts at position 5.
        const std::string path = index.substr(name.size() + 1);
        std::vector<std::string> parts;
        size_t start = 0;
        // Splits at the dots: "a.b.c" gives a and b in the loop and c behind it, and a path
        // without dots is pushed whole.
        for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
            parts.push_back(path.substr(start, dot - start));
        parts.push_back(path.substr(start));
        dbFieldPath field;
        size_t failed = 0;
        // Runs after the renaming, when the converted rows stand under the table's own name. An
        // index whose path is not found is left out without an error.
        if (table.findField(parts, field, failed) == dbTable::LookupResult::Found)
            table.createIndex(field);
    }
}
