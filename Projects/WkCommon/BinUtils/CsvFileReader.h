#pragma once

#include "Projects/WkCommon/BinUtils/InputStream.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The fields of one line of a CSV file.
class CsvLine {
public:
    static constexpr int32_t kMaxFields = 512;

    // A copy of field index, or an empty text when the line has no such field.
    ZtString GetField(int32_t index) const;
    int32_t GetFieldCount() const { return m_fieldCount; }

    // Splits the line at the separator; a field in double quotes may hold the separator, and two
    // double quotes in it stand for one. A line of more fields than the line holds keeps the rest
    // of the text in its last field.
    void Split(const ZtString& line, ZtChar separator);
    // Where the first field of the line ends: the position of its separator, or the line's length.
    static int32_t FindFieldEnd(const ZtString& line, ZtChar separator);

private:
    static ZtString Unquote(const ZtString& field);

    int32_t m_fieldCount = 0;
    ZtString m_fields[kMaxFields];
    uint8_t m_flag = 0;
};

// Reads a text file line by line from a stream and splits each line into fields.
//
// A line of more than kMaxLineBytes bytes of input ends the reading: it is reported on the
// compiler's log ("ERROR: line %d is longer than 1048576 bytes!", user-visible), ReadLine gives
// null from then on and IsLineTooLong tells such an end from the end of the input.
class CsvFileReader {
public:
    enum Encoding { Utf8 = 0, Utf16 = 1, Latin1 = 2 };
    static constexpr uint32_t kMaxLineBytes = 1048576;

    // The source is not owned.
    CsvFileReader(InputStream* source, ZtChar separator, int32_t encoding);
    ~CsvFileReader();
    CsvFileReader(const CsvFileReader&) = delete;
    CsvFileReader& operator=(const CsvFileReader&) = delete;

    // The fields of the next line; null at the end of the input. A blank line sets the empty-line
    // flag and leaves the fields of the line before.
    CsvLine* ReadLine();
    bool IsEmptyLine() const { return m_emptyLine; }
    // Whether reading stopped at a line over the limit.
    bool IsLineTooLong() const { return m_lineTooLong; }

    // Reads the next line of UTF-16 text into line (emptied first): 2-byte units up to and including
    // a line feed (U+000A), or up to the end of the input; unitCount receives the number of units
    // appended. The first two bytes of the input are examined once: FF FE selects little-endian,
    // FE FF big-endian, and the mark is skipped; without a mark the units are little-endian. Returns
    // WK_STREAM_OK when a unit was read, WK_STREAM_END_OF_INPUT when the input had none left (a last
    // odd byte is dropped). The encoding given at construction does not matter here. The line limit
    // holds for each line as for ReadLine: a line over it ends the reading, unread.
    int32_t ReadUtf16Line(ZtString& line, int32_t& unitCount);
    // Reads the next line of Latin-1 text into line (emptied first): bytes up to and including a line
    // feed, each one character. Returns WK_STREAM_OK for a line that ends in its line feed and
    // WK_STREAM_END_OF_INPUT at the end of the input; a last line without a line feed is then in
    // line, for callers that take it. The line limit holds as for ReadLine.
    int32_t ReadLatin1Line(ZtString& line);

private:
    // Reads the next line into the buffer; false when no character was read.
    bool ReadText();
    bool ReadByte(uint8_t& byte);
    void AppendCodePoint(uint32_t codePoint);

    ZtChar m_separator;
    ZtString m_buffer;
    int32_t m_encoding;
    CsvLine* m_line;
    bool m_emptyLine = false;
    InputStream* m_source;
    bool m_firstCharacterSeen = false;
    bool m_bigEndian = false;
    bool m_endOfInput = false;
    // Lines read so far, blank ones included, and the bytes of the current one.
    int32_t m_lineCount = 0;
    uint32_t m_lineBytes = 0;
    bool m_lineTooLong = false;
};
