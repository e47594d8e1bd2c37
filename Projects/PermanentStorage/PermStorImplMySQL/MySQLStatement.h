#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLParameters.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <memory>
#include <string>

struct st_mysql;

// One prepared statement of a connection, run again with new bound values as often as needed;
// when it gives rows, the whole result of the last run is kept on the client side. Every column
// is fetched as text, as the server writes it.
class MySQLStatement {
public:
    // connection must stay open for the life of the statement.
    explicit MySQLStatement(st_mysql* connection);
    ~MySQLStatement();
    MySQLStatement(const MySQLStatement&) = delete;
    MySQLStatement& operator=(const MySQLStatement&) = delete;

    // Prepares text (UTF-8). False on failure (GetError).
    bool Prepare(const std::string& text);
    // Frees the previous result, binds the parameters and runs the statement; with storeResult
    // the rows are fetched to the client and fields receives the number of columns. False on any
    // failure (GetError).
    bool Run(const MySQLParameters& parameters, bool storeResult, uint32_t& fields);
    // Frees the rows of the last run.
    void FreeResult();

    // 1 with the next row in row (fields columns, converted from UTF-8; SQL NULL gives the null
    // string), 0 when there is no result or no further row, -1 on a failure (GetError).
    int Fetch(ZtStringArray& row, uint32_t fields);

    const std::string& GetError() const { return m_error; }

private:
    struct Result;

    void KeepError();

    st_mysql* m_connection;
    struct st_mysql_stmt* m_statement = nullptr;
    std::unique_ptr<Result> m_result;
    std::string m_error;
};
