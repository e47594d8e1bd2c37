#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

[[noreturn]] void ThrowParseError(const ZtString& text, const char* table, const char* label, const char* type)
{
    throw PSTException(PSTException::DatabaseInconsistence,
        ZtString("Error in Table ") + table + ": " + label + " " + text + "is not an " + type);
}

} // namespace

uint32_t MySQLTable::ParseUInt32(const ZtString& text, const char* table, const char* label)
{
    signed char ok = 0;
    const uint32_t value = text.ParseToUInt(&ok, 10);
    if (!ok)
        ThrowParseError(text, table, label, "uint32");
    return value;
}

uint8_t MySQLTable::ParseUInt8(const ZtString& text, const char* table, const char* label)
{
    signed char ok = 0;
    const uint32_t value = text.ParseToUInt(&ok, 10);
    if (!ok)
        ThrowParseError(text, table, label, "uint8");
    return SecureCast<uint8_t>(value);
}

int32_t MySQLTable::ParseInt32(const ZtString& text, const char* table, const char* label)
{
    signed char ok = 0;
    const int32_t value = text.ParseToInt(&ok, 10);
    if (!ok)
        ThrowParseError(text, table, label, "int32");
    return value;
}

int8_t MySQLTable::ParseInt8(const ZtString& text, const char* table, const char* label)
{
    signed char ok = 0;
    const int32_t value = text.ParseToInt(&ok, 10);
    if (!ok)
        ThrowParseError(text, table, label, "int8");
    return SecureCast<int8_t>(value);
}

MySQLDatabase& MySQLTable::Database() const
{
    if (m_database == nullptr) {
        WK_ASSERTION_FAILED();
        throw PSTException(PSTException::ConnectionError, ZtString(MySQLDatabase::kNotConnected));
    }
    return *m_database;
}

void MySQLTable::Execute(const char* text, const MySQLParameters& parameters)
{
    Database().MySQLQuery(text, parameters);
}

uint32_t MySQLTable::Select(const char* text, const MySQLParameters& parameters)
{
    uint32_t fields = 0;
    Database().MySQLQuery(ZtString::FromUtf8(text), parameters, fields, true);
    return fields;
}

bool MySQLTable::FetchRow(ZtStringArray& row, uint32_t fields)
{
    return Database().FetchRow(row, fields);
}

uint32_t MySQLTable::SelectCount(const char* text, const MySQLParameters& parameters)
{
    const uint32_t fields = Select(text, parameters);
    WK_ASSERT(fields == 1);
    ZtStringArray row;
    const bool found = FetchRow(row, fields);
    WK_ASSERT(found);
    return found ? row[0].ParseToUInt(nullptr, 10) : 0;
}

void MySQLTable::SelectWithTexts(const std::string& head, const MySQLParameters& leading,
    const std::vector<const ZtString*>& texts, size_t batch, const std::function<void(const ZtStringArray&)>& take)
{
    std::string statement = head;
    for (size_t i = 0; i < batch; i++)
        statement += i == 0 ? "?" : ", ?";
    statement += ")";
    for (size_t first = 0; first < texts.size(); first += batch) {
        MySQLParameters parameters = leading;
        for (size_t i = 0; i < batch; i++)
            parameters.AddText(*texts[first + i < texts.size() ? first + i : first]);
        const uint32_t fields = Select(statement.c_str(), parameters);
        ZtStringArray row;
        while (FetchRow(row, fields))
            take(row);
    }
}

void MySQLTable::InsertRows(const std::string& head, const char* row, size_t count, size_t batch,
    const std::function<void(MySQLParameters&, size_t)>& add)
{
    size_t done = 0;
    while (done < count) {
        size_t rows = batch;
        while (rows > count - done)
            rows /= 2;
        std::string statement = head;
        MySQLParameters parameters;
        for (size_t i = 0; i < rows; i++) {
            statement += i == 0 ? "" : ", ";
            statement += row;
            add(parameters, done + i);
        }
        Execute(statement.c_str(), parameters);
        done += rows;
    }
}
