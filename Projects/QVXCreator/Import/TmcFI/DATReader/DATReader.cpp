/*
 * Reads semicolon-separated tables block by block and hands out the fields of the current line as
 * text or numbers. OpenWithHeader opens the file and lets InitColumns read the header; after that
 * ReadDataLine moves on to the next line with enough fields, and the field methods read from it.
 * The line is a view into the block or into m_lineCopy, and the fields are offsets into that line,
 * so they hold until the next line is read. Lines that are too short are logged and skipped, and a
 * number that can't be read becomes 0.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/DATReader.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

constexpr uint32_t kDATReaderCode = 0x10000001;
constexpr uint32_t kDATReaderErrorCode = 0x10000080;
constexpr uint32_t kDATReaderBufferSize = 65536;
// A longer line is no location table line: it ends the file instead of taking memory without end.
constexpr uint32_t kMaxLineBytes = 1048576;

ZtByteArray Latin1(const ZtString& text)
{
    return text.ToLatin1();
}

// The decimal number that the whole text gives (a sign of either kind); false for an empty text or any
// other character.
bool ParseDecimal(std::string_view text, int64_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // The exchange format may write an explicit "+", which from_chars does not take.
    if (last - first > 1 && *first == '+' && first[1] != '-')
        ++first;
    if (first == last)
        return false;
    const std::from_chars_result result = std::from_chars(first, last, value);
    // The whole text has to be used up: "12a" stops at the "a" and is refused, and a number too
    // large for 64 bits fails through the error code.
    return result.ec == std::errc() && result.ptr == last;
}

} // namespace

// The parameter is unsigned because 0x85 and 0xA0 would be negative in a signed char and match
// nothing; callers cast first.
bool IsDatSpace(unsigned char byte)
{
    // QChar::isSpace over Latin-1: tab to carriage return, space, next line and no-break space.
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0x85 || byte == 0xA0;
}

DATReader::DATReader() = default;

DATReader::~DATReader()
{
    Close();
}

bool DATReader::Open()
{
    // A reader can be opened again; the file of the last run is let go first.
    Close();
    ZtString path = m_folder;
    if (!path.IsEmpty() && !IsPathSeparator(path.GetAt(path.GetLength() - 1).Unicode()))
        path += "/";
    path += m_fileName;
    Directory folder;
    // The directory entry's own name replaces the joined path when a plain file is found.
    // Otherwise the joined path stays, and opening it below decides.
    if (folder.SetPath(m_folder)) {
        for (FileSystemEntry* entry = folder.FindFirst(m_fileName); entry != nullptr; entry = folder.FindNext()) {
            const bool file = !entry->IsDirectory();
            if (file)
                path = folder.GetPath() + entry->GetName();
            // The entries are deleted here, the matching one too, so its name has to be taken
            // before.
            delete entry;
            if (file)
                break;
        }
    }
    m_file.reset(new File(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    // Cleared so that the number logged below does not come from an earlier call.
    errno = 0;
    if (m_file->Open() != WK_STREAM_OK) {
        // Kept at once, since the logging that follows may change errno.
        const int error = errno;
        GetLogger()->Print(
            kDATReaderErrorCode, "Error: can't open File %s (Error : %d) ", Latin1(m_fileName).GetConstData(), error);
        WK_ASSERTION_FAILED();
        m_file.reset();
        return false;
    }
    // FillBuffer asks for as many bytes as the buffer holds, so it needs its size before the first
    // read.
    m_buffer.resize(kDATReaderBufferSize);
    m_bufferPosition = m_bufferEnd = 0;
    m_lineNumber = 0;
    return true;
}

bool DATReader::IsOpen() const
{
    return m_file != nullptr && m_file->IsOpen();
}

void DATReader::Close()
{
    m_file.reset();
    // Equal positions mean an empty block: the next ReadLine has to fill it again.
    m_bufferPosition = m_bufferEnd = 0;
}

// Overwrites the block and with it the line that may lie there. ReadLine calls this when the block
// is used up, after copying an unfinished line out of it. A failed read ends the file just as its
// end does.
bool DATReader::FillBuffer()
{
    if (!m_file)
        return false;
    uint32_t read = 0;
    if (m_file->Read(m_buffer.data(), static_cast<uint32_t>(m_buffer.size()), &read) != WK_STREAM_OK || read == 0)
        return false;
    m_bufferPosition = 0;
    m_bufferEnd = read;
    return true;
}

bool DATReader::ReadLine()
{
    // The old view may point into a block that is about to be overwritten.
    m_line = std::string_view();
    if (!m_file)
        return false;
    // A line within the block is read where it lies; one that crosses the block's end is copied.
    bool copied = false;
    m_lineCopy.clear();
    for (;;) {
        if (m_bufferPosition == m_bufferEnd && !FillBuffer())
            break;
        const char* start = m_buffer.data() + m_bufferPosition;
        const size_t available = m_bufferEnd - m_bufferPosition;
        const char* lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
        // The line feed stays part of the line, and Split trims it off the last field as white
        // space.
        const size_t take = lineFeed != nullptr ? static_cast<size_t>(lineFeed - start) + 1 : available;
        // Tested before the append, so m_lineCopy stays within the limit. The line number is one
        // ahead in the message because the counter rises only for a finished line.
        if (m_lineCopy.size() + take > kMaxLineBytes) {
            GetLogger()->Print(kDATReaderCode, "Error: line %d of File %s is longer than %u bytes", m_lineNumber + 1,
                Latin1(m_fileName).GetConstData(), kMaxLineBytes);
            WK_ASSERTION_FAILED();
            return false;
        }
        m_bufferPosition += take;
        // Once a first part has been copied, the rest has to join it: a block ending in "12;3" and
        // the next starting with "4;" make the line "12;34;".
        if (lineFeed != nullptr && !copied) {
            m_line = std::string_view(start, take);
            break;
        }
        m_lineCopy.append(start, take);
        copied = true;
        if (lineFeed != nullptr)
            break;
    }
    if (copied)
        m_line = m_lineCopy;
    // A blank line still has its line feed, so an empty one means the end of the file. A last line
    // without a line feed arrives here through m_lineCopy.
    if (m_line.empty())
        return false;
    m_lineNumber++;
    return true;
}

void DATReader::Split()
{
    m_fields.clear();
    const uint32_t size = static_cast<uint32_t>(m_line.size());
    const unsigned char* line = reinterpret_cast<const unsigned char*>(m_line.data());
    // Fields are a few bytes long: a plain loop beats a search call per field.
    uint32_t start = 0;
    // Runs one step past the last byte so that the end of the line closes the last field. "7;;x"
    // gives three fields, the middle one empty, and "7;" gives two.
    for (uint32_t i = 0;; i++) {
        if (i < size && line[i] != ';')
            continue;
        Span field { start, i };
        // Trimming moves the two offsets and copies nothing; a field of blanks ends with begin
        // equal to end.
        while (field.begin < field.end && IsDatSpace(line[field.begin]))
            field.begin++;
        while (field.end > field.begin && IsDatSpace(line[field.end - 1]))
            field.end--;
        m_fields.push_back(field);
        if (i == size)
            return;
        start = i + 1;
    }
}

bool DATReader::ReadHeader(int32_t expected)
{
    if (!IsOpen()) {
        GetLogger()->Print(kDATReaderCode, "Error: File %s is not open", Latin1(m_fileName).GetConstData());
        return false;
    }
    m_columns.clear();
    if (!ReadLine()) {
        Close();
        GetLogger()->Print(kDATReaderCode, "Error: Incorrect first line in File %s", Latin1(m_fileName).GetConstData());
        return false;
    }
    Split();
    const int32_t count = static_cast<int32_t>(m_fields.size());
    // More columns than expected are accepted, since they are looked up by name.
    if (count < expected) {
        GetLogger()->Print(
            kDATReaderCode, "Error: Differences in TokenizeCounter %d to tableNumber %d", count, expected);
        WK_ASSERTION_FAILED();
        return false;
    }
    // The names are kept apart from m_fields, which the next line replaces.
    for (int32_t i = 0; i < count; i++)
        m_columns.push_back(Field(i));
    return true;
}

// Case matters, and of two columns with the same name the first is taken.
int32_t DATReader::FindColumn(const char* name) const
{
    const ZtString wanted(name);
    for (size_t i = 0; i < m_columns.size(); i++) {
        if (m_columns[i].Compare(wanted, ZtString::CaseSensitive) == 0)
            return static_cast<int32_t>(i);
    }
    return kUnsetIndex;
}

void DATReader::ReportMissingColumns(bool report) const
{
    GetLogger()->Print(
        kDATReaderCode, "Error: not all tables of File %s are initialized", Latin1(m_fileName).GetConstData());
    if (report)
        WK_ASSERTION_FAILED();
}

bool DATReader::OpenWithHeader(const char* openFailure)
{
    // openFailure is used as a format with this name as its one argument.
    const ZtByteArray name = Latin1(m_fileName);
    if (!Open()) {
        GetLogger()->Print(kDATReaderCode, openFailure, name.GetConstData());
        return false;
    }
    if (!InitColumns()) {
        GetLogger()->Print(kDATReaderCode, "Error: can't read Header of File %s", name.GetConstData());
        // After a failed header IsOpen is false, the same as after a failed Open.
        Close();
        return false;
    }
    return true;
}

bool DATReader::InitNamedColumns(const char* const* names, int32_t* columns, int32_t count, int32_t optional)
{
    if (!ReadHeader(GetExpectedFieldCount()))
        return false;
    bool complete = true;
    // The loop goes on after a missing name, so columns is filled throughout. The column at index
    // optional may stay kUnsetIndex without failing the call.
    for (int32_t i = 0; i < count; i++) {
        columns[i] = FindColumn(names[i]);
        complete = complete && (columns[i] != kUnsetIndex || i == optional);
    }
    if (!complete)
        ReportMissingColumns(true);
    return complete;
}

uint8_t DATReader::CheckTable(int32_t cid, int32_t tabcd)
{
    // Without a configuration nothing is registered and the country code already held in m_table
    // is the answer.
    if (m_config == nullptr) {
        WK_ASSERTION_FAILED();
        return m_table.m_countryCode;
    }
    return m_config->RegisterTMCCountryId(m_table, cid, tabcd);
}

bool DATReader::ReadDataLine(const LineRule& rule, const int32_t* columns, size_t columnCount)
{
    int32_t needed = 0;
    // The highest column in use sets the least number of fields: columns 0, 3 and 7 need 8. The
    // expected count alone would not do, as the header may place a wanted column further right.
    for (size_t i = 0; i < columnCount; i++)
        needed = std::max(needed, columns[i] + 1);
    while (ReadLine()) {
        // Blank lines are passed over without a message.
        if (std::all_of(m_line.begin(), m_line.end(), [](char c) { return IsDatSpace(static_cast<unsigned char>(c)); }))
            continue;
        Split();
        const int32_t count = static_cast<int32_t>(m_fields.size());
        // With exact, extra fields fail the line too. The message below names the limit that was
        // missed: the expected count, or needed when that one was met.
        const bool fits = rule.exact ? count == m_expectedFieldCount : count >= m_expectedFieldCount;
        if (fits && count >= needed)
            return true;
        // A short line of a large table is an input fault of that line alone: the rest is read.
        GetLogger()->Print(rule.code, rule.shortMessage, count, fits ? needed : m_expectedFieldCount);
        GetLogger()->Print(rule.code, "Skipped line %d of File %s", m_lineNumber, Latin1(m_fileName).GetConstData());
        if (rule.report)
            WK_ASSERTION_FAILED();
    }
    // With the file closed, further calls return false as well.
    Close();
    return false;
}

ZtString DATReader::Field(int32_t column) const
{
    if (column < 0 || column >= static_cast<int32_t>(m_fields.size()))
        return ZtString("");
    const std::string_view bytes = FieldBytes(column);
    return ZtString::FromLatin1(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The view points into the current line, so a caller that keeps the value past the next ReadLine
// has to copy it.
std::string_view DATReader::FieldBytes(int32_t column) const
{
    if (column < 0 || column >= static_cast<int32_t>(m_fields.size()))
        return std::string_view();
    const Span field = m_fields[static_cast<size_t>(column)];
    return std::string_view(m_line.data() + field.begin, field.end - field.begin);
}

// The caller can't tell a written 0 from an empty or unreadable field; required adds the
// assertion, but the result is 0 all the same.
int32_t DATReader::IntField(int32_t column, bool required) const
{
    int64_t value = 0;
    if (!ParseDecimal(FieldBytes(column), value) || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max()) {
        if (required)
            WK_ASSERTION_FAILED();
        return 0;
    }
    return static_cast<int32_t>(value);
}

uint32_t DATReader::UIntField(int32_t column, bool required) const
{
    int64_t value = 0;
    // Parsing in 64 bits lets the range be tested afterwards: 4294967295 passes here while
    // IntField refuses it.
    if (!ParseDecimal(FieldBytes(column), value) || value < 0 || value > std::numeric_limits<uint32_t>::max()) {
        if (required)
            WK_ASSERTION_FAILED();
        return 0;
    }
    return static_cast<uint32_t>(value);
}

uint8_t DATReader::UInt8Field(int32_t column, bool required) const
{
    const uint32_t value = UIntField(column, required);
    // Checked whether or not the field is required. The cast then keeps the low eight bits, so 300
    // comes back as 44.
    if (value > 0xFF)
        WK_ASSERTION_FAILED();
    return static_cast<uint8_t>(value);
}

uint16_t DATReader::UInt16Field(int32_t column, bool required) const
{
    const uint32_t value = UIntField(column, required);
    if (value > 0xFFFF)
        WK_ASSERTION_FAILED();
    return static_cast<uint16_t>(value);
}

bool DATReader::TextField(int32_t column, ZtString& text) const
{
    return Unquote(Field(column), text);
}

bool DATReader::Unquote(const ZtString& field, ZtString& text)
{
    const std::u16string_view units(field.ToUtf16(), static_cast<size_t>(field.GetLength()));
    std::u16string_view kept;
    if (!Unquote(units, kept))
        return false;
    // kept is a part of units, so the distance between their starts is the position for Mid. If
    // nothing was taken off, the field is used as it is.
    text = kept.size() == units.size()
        ? field
        : field.Mid(static_cast<int32_t>(kept.data() - units.data()), static_cast<int32_t>(kept.size()));
    return true;
}

// The value is left as the caller set it when the quotes can't be resolved or the text is empty;
// only the empty text raises an assertion here. Of a longer text the first byte counts.
void DATReader::CharField(int32_t column, char& value) const
{
    std::string_view text;
    if (!Unquote(FieldBytes(column), text))
        return;
    if (text.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    value = text.front();
}
