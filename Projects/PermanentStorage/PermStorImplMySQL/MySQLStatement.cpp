#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLStatement.h"

#include <mysql.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The stored rows of a statement and the buffers its columns are fetched into.
struct MySQLStatement::Result {
    ~Result()
    {
        if (m_metadata != nullptr)
            mysql_free_result(m_metadata);
    }

    MYSQL_RES* m_metadata = nullptr;
    std::vector<MYSQL_BIND> m_binds;
    std::vector<std::vector<char>> m_buffers;
    std::vector<unsigned long> m_lengths;
    std::vector<my_bool> m_nulls;
    std::vector<my_bool> m_truncated;
};

MySQLStatement::MySQLStatement(st_mysql* connection)
    : m_connection(connection)
{
}

MySQLStatement::~MySQLStatement()
{
    FreeResult();
    if (m_statement != nullptr)
        mysql_stmt_close(m_statement);
}

void MySQLStatement::KeepError()
{
    const char* text = m_statement != nullptr ? mysql_stmt_error(m_statement) : nullptr;
    if (text == nullptr || *text == '\0')
        text = mysql_error(m_connection);
    m_error = text != nullptr ? text : "";
}

bool MySQLStatement::Prepare(const std::string& text)
{
    m_statement = mysql_stmt_init(m_connection);
    if (m_statement == nullptr) {
        KeepError();
        return false;
    }
    if (mysql_stmt_prepare(m_statement, text.data(), static_cast<unsigned long>(text.size())) != 0) {
        KeepError();
        return false;
    }
    // Lets a stored result report the longest value of each column.
    my_bool update = 1;
    mysql_stmt_attr_set(m_statement, STMT_ATTR_UPDATE_MAX_LENGTH, &update);
    return true;
}

void MySQLStatement::FreeResult()
{
    if (m_result != nullptr && m_statement != nullptr)
        mysql_stmt_free_result(m_statement);
    m_result.reset();
}

bool MySQLStatement::Run(const MySQLParameters& parameters, bool storeResult, uint32_t& fields)
{
    FreeResult();
    if (m_statement == nullptr) {
        m_error = "the statement is not prepared";
        return false;
    }
    if (mysql_stmt_param_count(m_statement) != parameters.GetCount()) {
        m_error = "the statement's markers and its bound values differ in number";
        return false;
    }
    std::vector<MYSQL_BIND> binds(parameters.GetCount());
    for (size_t i = 0; i < parameters.GetCount(); i++) {
        const MySQLParameters::Value& value = parameters.GetValue(i);
        MYSQL_BIND& bind = binds[i];
        std::memset(&bind, 0, sizeof(bind));
        // The client library reads the bound buffers only.
        switch (value.m_kind) {
        case MySQLParameters::Unsigned:
            bind.buffer_type = MYSQL_TYPE_LONG;
            bind.buffer = const_cast<uint32_t*>(&value.m_unsigned);
            bind.is_unsigned = 1;
            break;
        case MySQLParameters::Signed:
            bind.buffer_type = MYSQL_TYPE_LONG;
            bind.buffer = const_cast<int32_t*>(&value.m_signed);
            break;
        case MySQLParameters::Text:
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = const_cast<char*>(value.m_text.data());
            bind.buffer_length = value.m_length;
            bind.length = const_cast<unsigned long*>(&value.m_length);
            break;
        }
    }
    if (!binds.empty() && mysql_stmt_bind_param(m_statement, binds.data()) != 0) {
        KeepError();
        return false;
    }
    if (mysql_stmt_execute(m_statement) != 0) {
        KeepError();
        return false;
    }
    if (!storeResult) {
        // Rows nobody asked for are dropped, so that the connection can take the next statement.
        if (mysql_stmt_field_count(m_statement) > 0 && mysql_stmt_store_result(m_statement) == 0)
            mysql_stmt_free_result(m_statement);
        return true;
    }

    m_result.reset(new Result());
    m_result->m_metadata = mysql_stmt_result_metadata(m_statement);
    if (m_result->m_metadata == nullptr) {
        // The statement gives no rows.
        fields = 0;
        return true;
    }
    if (mysql_stmt_store_result(m_statement) != 0) {
        KeepError();
        return false;
    }
    const unsigned int count = mysql_num_fields(m_result->m_metadata);
    const MYSQL_FIELD* columns = mysql_fetch_fields(m_result->m_metadata);
    m_result->m_binds.resize(count);
    m_result->m_buffers.resize(count);
    m_result->m_lengths.assign(count, 0);
    m_result->m_nulls.assign(count, 0);
    m_result->m_truncated.assign(count, 0);
    for (unsigned int i = 0; i < count; i++) {
        // Numbers in their text form need at most a few dozen characters; longer values that do
        // not fit are fetched again at their full length.
        m_result->m_buffers[i].resize(std::max<unsigned long>(columns[i].max_length, 64) + 1);
        MYSQL_BIND& bind = m_result->m_binds[i];
        std::memset(&bind, 0, sizeof(bind));
        bind.buffer_type = MYSQL_TYPE_STRING;
        bind.buffer = m_result->m_buffers[i].data();
        bind.buffer_length = static_cast<unsigned long>(m_result->m_buffers[i].size());
        bind.length = &m_result->m_lengths[i];
        bind.is_null = &m_result->m_nulls[i];
        bind.error = &m_result->m_truncated[i];
    }
    if (count > 0 && mysql_stmt_bind_result(m_statement, m_result->m_binds.data()) != 0) {
        KeepError();
        return false;
    }
    fields = count;
    return true;
}

int MySQLStatement::Fetch(ZtStringArray& row, uint32_t fields)
{
    if (m_result == nullptr || m_result->m_metadata == nullptr)
        return 0;
    const int status = mysql_stmt_fetch(m_statement);
    if (status == MYSQL_NO_DATA)
        return 0;
    if (status != 0 && status != MYSQL_DATA_TRUNCATED) {
        KeepError();
        return -1;
    }
    row.SetSize(static_cast<int32_t>(fields));
    const size_t count = m_result->m_binds.size();
    for (uint32_t i = 0; i < fields; i++) {
        if (i >= count || m_result->m_nulls[i]) {
            row[static_cast<int32_t>(i)] = ZtString();
            continue;
        }
        const unsigned long length = m_result->m_lengths[i];
        const char* data = m_result->m_buffers[i].data();
        std::vector<char> whole;
        if (m_result->m_truncated[i]) {
            whole.resize(length + 1);
            MYSQL_BIND bind;
            std::memset(&bind, 0, sizeof(bind));
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = whole.data();
            bind.buffer_length = static_cast<unsigned long>(whole.size());
            if (mysql_stmt_fetch_column(m_statement, &bind, i, 0) != 0) {
                KeepError();
                return -1;
            }
            data = whole.data();
        }
        row[static_cast<int32_t>(i)] = ZtString::FromUtf8(data, static_cast<int32_t>(length));
    }
    return 1;
}
