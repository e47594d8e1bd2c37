#pragma once

// Column type codes of the database access layer. getColumnType answers 0 to 4; 5 and 6 are second
// codes for real and integer that only typeName knows.
enum SQLDataType {
    SQLTypeNone = 0, // no value (SQL NULL) or any other kind
    SQLTypeInteger = 1,
    SQLTypeReal = 2,
    SQLTypeText = 3,
    SQLTypeBlob = 4,
    SQLTypeReal2 = 5,
    SQLTypeInteger2 = 6,
};
