#pragma once

#include <exception>
#include <string>

// Error classes of the object database. The number of a class is what an error report shows.
enum dbErrorClass {
    dbNoError = 0,
    dbQueryError = 1, // a query text that does not parse or does not fit the table
    dbIndexOutOfRangeError = 2, // an array element outside the array
    dbDatabaseOpenError = 3, // the database cannot be opened, or is not open
    dbFileError = 4, // the file cannot be read or written
    dbOutOfMemoryError = 5,
    dbNullReferenceError = 6, // a null reference where a record is needed
    dbDatabaseReadOnly = 7, // a change to a database opened for reading only
    dbInvalidReference = 8, // a reference to a record that the table does not hold
    dbDatabaseCorrupted = 9, // stored data that cannot be decoded
    dbCursorError = 10, // a cursor used outside its rules (update of a view-only cursor ...)
    dbOidSpaceExhausted = 11 // no free object id left
};

// The exception of the object database: an error class, a message and an integer parameter.
class dbException : public std::exception {
public:
    dbException(int errCode, const std::string& msg, int arg = 0);

    int getErrCode() const { return m_errCode; }
    const std::string& getMsg() const { return m_msg; }
    int getArg() const { return m_arg; }

    // The text of the error report: "GigaBase error <class>, msg=<message>, param=<parameter>".
    const char* what() const noexcept override;

private:
    int m_errCode;
    std::string m_msg;
    int m_arg;
    std::string m_text;
};
