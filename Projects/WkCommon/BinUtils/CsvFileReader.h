#pragma once

#include "Projects/WkCommon/BinUtils/InputStream.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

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
    // Windows1252 reads one byte per character as Latin-1 does, but bytes 0x80 to 0x9F as that code
    // page's letters and signs (the five bytes it leaves open as the control characters of their
    // number).
    // Unrecognised is no encoding to read in: what DetectEncodingOfFile says of a file that is no
    // text it can tell (ReadLine gives null).
    // Utf8WithWindows1252Lines reads UTF-8, and a line that is not valid UTF-8 as Windows-1252 from
    // its bytes (IsInvalidLine tells it): a UTF-8 file into which a few 8-bit lines were typed.
    enum Encoding { Utf8 = 0, Utf16 = 1, Latin1 = 2, Windows1252 = 3, Unrecognised = 4, Utf8WithWindows1252Lines = 5 };
    // What DetectEncodingOfFile found in a file without a byte-order mark: the first byte that is no
    // UTF-8 (line from 1, byte of that line from 1, its value; line 0 when there is none), how many
    // lines hold such bytes and how many letters beyond ASCII are good UTF-8.
    struct Utf8Evidence {
        int64_t firstInvalidLine = 0;
        uint32_t firstInvalidByte = 0;
        uint8_t firstInvalidValue = 0;
        int64_t invalidLines = 0;
        int64_t validLetters = 0;
    };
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
    // Whether the last line is not valid in its encoding (UTF-8: a byte that begins no character, a
    // sequence cut short, overlong or beyond U+10FFFF, an encoded surrogate; UTF-16: a surrogate
    // without its partner, a last odd byte). Such a line is still read and split, as far as it
    // decodes; 8-bit lines are always valid.
    bool IsInvalidLine() const { return m_invalidLine; }
    // Of an invalid UTF-8 line: where its first byte that is no UTF-8 stands (from 1) and its value.
    uint32_t GetInvalidByte() const { return m_invalidByte; }
    uint8_t GetInvalidByteValue() const { return m_invalidByteValue; }
    // Bytes taken from the source so far.
    uint64_t GetBytesRead() const { return m_bytesRead; }
    // The encoding of a file by its byte-order mark: Utf8 after EF BB BF, Utf16 after FF FE or FE
    // FF, else the given one (also when the file cannot be read).
    static int32_t EncodingOfFile(const ZtString& path, int32_t withoutMark);
    // The encoding of a file, as EncodingOfFile by its byte-order mark; without one, Utf8 when the
    // whole file is valid UTF-8 and holds a byte above 127 (the usual form of a text file here),
    // Utf8WithWindows1252Lines when it holds more good UTF-8 letters than sequences that are no
    // UTF-8, Unrecognised when its first 64 KiB hold a NUL byte (UTF-16 without a mark: no 8-bit or
    // UTF-8 text holds one), else withoutMark (also when the file cannot be read, and for what is no
    // regular file: a device or FIFO is not read ahead). evidence, when given, receives what was
    // found of a file without a mark.
    static int32_t DetectEncodingOfFile(const ZtString& path, int32_t withoutMark, Utf8Evidence* evidence = nullptr);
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
    bool DecodeText();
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
    bool m_invalidLine = false;
    uint32_t m_invalidByte = 0;
    uint8_t m_invalidByteValue = 0;
    // The bytes of the current line (Utf8WithWindows1252Lines), to read again as Windows-1252.
    std::string m_rawLine;
    // A high surrogate waiting for its partner (UTF-16).
    bool m_highSurrogate = false;
    // A byte the UTF-8 decoder read too far and gives back.
    bool m_hasPendingByte = false;
    uint8_t m_pendingByte = 0;
    uint64_t m_bytesRead = 0;
    // Lines read so far, blank ones included, and the bytes of the current one.
    int32_t m_lineCount = 0;
    uint32_t m_lineBytes = 0;
    bool m_lineTooLong = false;
};
