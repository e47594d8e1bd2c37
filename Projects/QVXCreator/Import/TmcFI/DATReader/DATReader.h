#pragma once

#include "Projects/QVXCreator/Configuration/CountryCodeElement.h"

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class File;
class ClusterDbConfig;

// Base of the readers of the TMC location table files (POINTS.DAT, NAMES.DAT, ...): one file of the
// current table open at a time, its header line of column names, and its data lines split into
// fields.
//
// The files are Latin-1 text, one record a line, fields separated by ";" (empty fields count) and
// trimmed; the first line names the columns, which are found by their exact names. A file is found
// in its folder without regard to the letter case of its name.
//
// Data lines: a blank line is skipped; a line with fewer fields than the reader needs is reported
// with its file and line number and skipped. Neither ends the file. Numbers are decimal; an empty or
// unreadable number reads as 0 (reported for the columns that need one).
//
// Error channel: the logger (code 0x10000001, open failures 0x10000080) and the assertion handler;
// the operations answer false, and reading goes on wherever it can.
class DATReader {
public:
    // Column index that the header did not give.
    static constexpr int32_t kUnsetIndex = -1;

    DATReader();
    virtual ~DATReader();
    DATReader(const DATReader&) = delete;
    DATReader& operator=(const DATReader&) = delete;

    // The location table being read; every entry carries its TMC country code.
    void SetTable(const CountryCodeElement& table) { m_table = table; }
    const CountryCodeElement& GetTable() const { return m_table; }
    // Not owned; receives the country ids (CID) met in the files.
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    // The folder of the table's files, with or without a trailing separator.
    void SetFolder(const ZtString& folder) { m_folder = folder; }
    void SetFileName(const ZtString& fileName) { m_fileName = fileName; }
    const ZtString& GetFileName() const { return m_fileName; }
    // The least number of fields of a data line.
    void SetExpectedFieldCount(int32_t count) { m_expectedFieldCount = count; }
    int32_t GetExpectedFieldCount() const { return m_expectedFieldCount; }

    // Opens the file of the folder whose name equals the file name but for letter case (the name as
    // given when the folder holds none). False after "Error: can't open File %s (Error : %d) " and a
    // report.
    bool Open();
    void Close();
    bool IsOpen() const;
    // Reads the header line into the column list. False without an open file, without a first line
    // (the file is closed) or with fewer than expected fields (reported).
    bool ReadHeader(int32_t expected);
    // Reads the header and finds the reader's columns; false when it cannot.
    virtual bool InitColumns() { return ReadHeader(m_expectedFieldCount); }
    // Opens the file and reads its header (InitColumns). A file that does not open logs openFailure
    // (a printf format, given the file name); a header that does not read logs "Error: can't read
    // Header of File %s" and closes the file. False in both cases.
    bool OpenWithHeader(const char* openFailure);
    // Hands the line's country id and table number to the configuration and returns the current
    // table's TMC country code.
    uint8_t CheckTable(int32_t cid, int32_t tabcd);

protected:
    // The index of the column of that name, kUnsetIndex when the header has none.
    int32_t FindColumn(const char* name) const;
    // Logs "Error: not all tables of File %s are initialized" (with a report when asked).
    void ReportMissingColumns(bool report) const;
    // Reads the header with the expected field count and finds the count named columns into
    // columns; optional is the index of the one name the header may lack (-1: none). A missing
    // column is logged and reported. False without a header or with a column missing.
    bool InitNamedColumns(const char* const* names, int32_t* columns, int32_t count, int32_t optional = -1);

    // How the entry operations take a data line.
    struct LineRule {
        const char* shortMessage; // printf format with the field count and the expected count
        uint32_t code; // of the short-line message
        bool report; // a short line is also reported to the assertion handler
        bool exact; // the line must have exactly the expected number of fields
    };
    // Reads the next data line into the fields. A blank line is skipped; a line that breaks the rule,
    // or ends before the last of the count columns (the largest index), is logged with its file and
    // line number and skipped. False at the end of the file, which is then closed.
    bool ReadDataLine(const LineRule& rule, const int32_t* columns, size_t count);
    bool ReadDataLine(const LineRule& rule, std::initializer_list<int32_t> columns)
    {
        return ReadDataLine(rule, columns.begin(), columns.size());
    }

    // The number of fields of the current line.
    int32_t FieldCount() const { return static_cast<int32_t>(m_fields.size()); }
    // The field of a column of the current line, empty for an unset column.
    ZtString Field(int32_t column) const;
    // The same as the field's Latin-1 bytes, valid until the next line is read.
    std::string_view FieldBytes(int32_t column) const;
    // A number of the current line: 0 for an empty or unreadable field, then reported when required.
    int32_t IntField(int32_t column, bool required) const;
    uint32_t UIntField(int32_t column, bool required) const;
    // A number that must fit 8 (16) bits; a larger one is reported and cut.
    uint8_t UInt8Field(int32_t column, bool required) const;
    uint16_t UInt16Field(int32_t column, bool required) const;
    // A text field: one in double quotes longer than two characters loses them; a quoted field of
    // two characters or fewer sets nothing (false, text unchanged).
    bool TextField(int32_t column, ZtString& text) const;
    // The quote rule of TextField on a field's text.
    static bool Unquote(const ZtString& field, ZtString& text);
    // The same on a field's Latin-1 bytes or UTF-16 units: text receives the part kept.
    template<class Char> static bool Unquote(std::basic_string_view<Char> field, std::basic_string_view<Char>& text)
    {
        if (field.empty() || field.front() != Char('"')) {
            text = field;
            return true;
        }
        if (field.size() <= 2)
            return false;
        text = field.substr(1, field.size() - 2);
        return true;
    }
    // The first character of a text field; an empty one is reported and sets nothing.
    void CharField(int32_t column, char& value) const;

    CountryCodeElement m_table;
    ClusterDbConfig* m_config = nullptr; // not owned
    ZtString m_fileName;
    ZtString m_folder;
    int32_t m_expectedFieldCount = 0;
    std::vector<ZtString> m_columns; // the header, by index
    int32_t m_lineNumber = 0; // of the current line, from 1

private:
    // A field of m_line, trimmed: [begin, end).
    struct Span {
        uint32_t begin;
        uint32_t end;
    };

    // Reads the next line (its bytes up to and including its line feed) into m_line; false at the
    // end of the file and for a line that is too long (logged and reported).
    bool ReadLine();
    // Splits m_line into m_fields.
    void Split();
    // Refills m_buffer from the file; false at its end or on a read error.
    bool FillBuffer();

    std::unique_ptr<File> m_file; // opened for reading, shared reading allowed, existing file only
    // The file is read in large blocks and split into lines here: a line costs a search for its line
    // feed, not a call per byte.
    std::vector<char> m_buffer;
    size_t m_bufferPosition = 0;
    size_t m_bufferEnd = 0;
    std::string_view m_line; // the current line, Latin-1: in m_buffer or m_lineCopy
    std::string m_lineCopy; // a line that crosses the end of a block
    std::vector<Span> m_fields; // of the current line
};

// Whether the Latin-1 byte is white space as ZtString::Trimmed takes it.
bool IsDatSpace(unsigned char byte);
