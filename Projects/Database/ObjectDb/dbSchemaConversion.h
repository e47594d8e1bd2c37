#pragma once

#include <string>

struct sqlite3;
class dbTable;

// Converts a stored table whose description (dbValueCodec::signature) differs from its record
// class. Fields are matched by name: a kept field keeps its values (integers, bools and references
// convert into one another, texts stay texts, array elements are converted element by element the
// same way); a new field starts with 0, the empty text or the empty array; a field that is gone is
// dropped. Object ids are kept. Indexes on fields that still exist are built again.
class dbSchemaConversion {
public:
    static void convert(sqlite3* db, dbTable& table, const std::string& storedSignature);
    // Registers the SQL function dbconvert_array(blob, old signature, new signature) on db.
    static void registerFunctions(sqlite3* db);
};
