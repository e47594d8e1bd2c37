/*
 * Turns the bytes of an input stream into lines of text and those lines into fields, and guesses
 * the encoding of files on disk. ReadLine drives the reading: ReadText has DecodeText gather
 * characters up to a line feed, bytes come singly through ReadByte, and CsvLine::Split cuts the
 * trimmed result. The line readers share the byte count, the line limit and the byte-order mark
 * state, so a mark is looked for at most once per reader. The encoding checks are static and open
 * the path themselves, apart from any reader's stream.
 */
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"

#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/Utf8Decoder.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kUserCode = 0x10001000;

// Windows-1252 from 0x80 to 0x9F; the bytes the code page leaves open keep their number.
const uint16_t kWindows1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

} // namespace

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

ZtString CsvLine::GetField(int32_t index) const
{
    if (index < 0 || index >= m_fieldCount)
        return ZtString("");
    return m_fields[index];
}

// Counts double quotes to tell a separator inside a quoted field from one that ends it. With ';'
// as separator, "a;b";c ends at 5: the ';' at 2 follows a letter, the one at 5 a closing quote. A
// result equal to the length tells Split that this is the last field.
int32_t CsvLine::FindFieldEnd(const ZtString& line, ZtChar separator)
{
    const int32_t length = line.GetLength();
    if (!line.Contains(separator))
        return length;
    int32_t i = 0;
    while (i < length && line.GetAt(i).IsSpace())
        i++;
    if (i < length && line.GetAt(i) == ZtChar('"')) {
        int32_t quotes = 1;
        i++;
        if (i < length && line.GetAt(i) == ZtChar('"')) {
            quotes++;
            i++;
        }
        for (; i < length; i++) {
            const ZtChar c = line.GetAt(i);
            // A doubled quote adds two and leaves the parity as it was, so an even count right
            // after a quote means the field is closed. In "a"";b";c the ';' at 4 follows the third
            // quote and is text; the one at 7 follows the fourth and ends the field.
            if (c == ZtChar('"'))
                quotes++;
            else if (c == separator && line.GetAt(i - 1) == ZtChar('"') && quotes % 2 == 0)
                return i;
        }
        return length;
    }
    const int32_t next = line.IndexOf(separator, i);
    return next < 0 ? length : next;
}

ZtString CsvLine::Unquote(const ZtString& field)
{
    ZtString text = field.Trimmed();
    if (text.StartsWith(ZtChar('"'))) {
        text = text.Mid(1, text.GetLength() >= 2 ? text.GetLength() - 2 : 0);
        // Must come after the outer quotes are gone: done earlier, it would turn the empty field
        // "" into a single quote.
        text.Replace(ZtString("\"\""), ZtString("\""));
    }
    return text;
}

void CsvLine::Split(const ZtString& line, ZtChar separator)
{
    m_fieldCount = 0;
    ZtString rest = line;
    // Stops one short of the array because the store after the loop needs a slot: at most 511
    // fields are cut here, and the 512th takes what remains.
    while (m_fieldCount < kMaxFields - 1) {
        const int32_t end = FindFieldEnd(rest, separator);
        if (end >= rest.GetLength())
            break;
        m_fields[m_fieldCount++] = Unquote(rest.Left(end));
        rest = rest.Mid(end + 1);
    }
    m_fields[m_fieldCount++] = Unquote(rest);
}

CsvFileReader::CsvFileReader(InputStream* source, ZtChar separator, int32_t encoding)
    : m_separator(separator)
    , m_encoding(encoding)
    , m_line(new CsvLine())
    , m_source(source)
{
}

CsvFileReader::~CsvFileReader()
{
    delete m_line;
}

// Hands out the next byte and counts it for the input and the current line. A byte given back is
// returned without being counted or stored again, which keeps positions and the raw line exact.
// Once this gives false, later calls do too.
bool CsvFileReader::ReadByte(uint8_t& byte)
{
    if (m_hasPendingByte) {
        // Read and counted before, given back by the UTF-8 decoder.
        m_hasPendingByte = false;
        byte = m_pendingByte;
        return true;
    }
    if (m_endOfInput || m_source == nullptr)
        return false;
    uint32_t count = 0;
    const int32_t status = m_source->Read(&byte, 1, &count);
    if (status != WK_STREAM_OK || count != 1) {
        // The end of the input or a read error ends the line and the input.
        m_endOfInput = count != 1;
        if (count != 1)
            return false;
    }
    m_bytesRead++;
    if (m_encoding == Utf8WithWindows1252Lines)
        m_rawLine += static_cast<char>(byte);
    // A line of exactly kMaxLineBytes bytes, its line feed included, still passes. The next byte
    // stops the reader for good, as nothing clears m_lineTooLong again.
    if (++m_lineBytes > kMaxLineBytes) {
        // Without a limit a file without line feeds (a device, a binary file) would be taken
        // into memory whole.
        m_lineTooLong = true;
        m_endOfInput = true;
        GetLogger()->Print(kUserCode, "ERROR: line %d is longer than %u bytes!", m_lineCount + 1, kMaxLineBytes);
        return false;
    }
    return true;
}

// Stores a code point as UTF-16 units. U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give
// 0xD83D, its lower ten bits 0x200 give 0xDE00. UTF-16 input arrives unit by unit, so its
// surrogates are stored as they are.
void CsvFileReader::AppendCodePoint(uint32_t codePoint)
{
    if (codePoint > 0xFFFF) {
        codePoint -= 0x10000;
        m_buffer += ZtChar(static_cast<uint16_t>(0xD800 + (codePoint >> 10)));
        m_buffer += ZtChar(static_cast<uint16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        m_buffer += ZtChar(static_cast<uint16_t>(codePoint));
    }
}

// In the mixed encoding a line can be judged only once it has been seen whole, so ReadByte keeps
// its raw bytes while DecodeText runs. They are cleared here first, or the second reading would
// bring back earlier lines as well.
bool CsvFileReader::ReadText()
{
    m_rawLine.clear();
    m_invalidByte = 0;
    m_invalidByteValue = 0;
    const bool read = DecodeText();
    if (read && m_invalidLine && m_encoding == Utf8WithWindows1252Lines && !m_lineTooLong) {
        // The line as the 8-bit text it is.
        m_buffer = ZtString("");
        for (const char c : m_rawLine) {
            const uint8_t byte = static_cast<uint8_t>(c);
            AppendCodePoint(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
        }
    }
    return read;
}

// Fills m_buffer up to and including a line feed, even inside quotes, so a quoted field cannot
// span lines. Bad input sets m_invalidLine and decoding goes on; a last line without a line feed
// still counts as read.
bool CsvFileReader::DecodeText()
{
    m_buffer = ZtString("");
    m_lineBytes = 0;
    m_invalidLine = false;
    m_highSurrogate = false;
    bool anyRead = false;
    // Where a UTF-8 sequence that is no UTF-8 starts, the first one of the line.
    const auto invalidAt = [this](uint32_t at, uint8_t value) {
        if (!m_invalidLine) {
            m_invalidByte = at;
            m_invalidByteValue = value;
        }
        m_invalidLine = true;
    };
    for (;;) {
        // The position, from 1, of the byte read next: a byte given back is already counted in
        // m_lineBytes, a fresh one is not yet.
        const uint32_t start = m_hasPendingByte ? m_lineBytes : m_lineBytes + 1;
        uint8_t first = 0;
        if (!ReadByte(first)) {
            if (m_highSurrogate)
                m_invalidLine = true;
            return anyRead;
        }
        anyRead = true;
        uint32_t codePoint = first;
        if (m_encoding == Latin1) {
            codePoint = first;
        } else if (m_encoding == Windows1252) {
            codePoint = first >= 0x80 && first < 0xA0 ? kWindows1252High[first - 0x80] : first;
        } else if (m_encoding == Utf16) {
            uint8_t second = 0;
            if (!ReadByte(second)) {
                if (!m_lineTooLong)
                    m_invalidLine = true; // a last odd byte
                return anyRead && !m_buffer.IsEmpty();
            }
            if (!m_firstCharacterSeen) {
                m_firstCharacterSeen = true;
                if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
                    m_bigEndian = first == 0xFE;
                    continue;
                }
            }
            codePoint = m_bigEndian ? (uint32_t(first) << 8 | second) : (uint32_t(second) << 8 | first);
            const bool high = codePoint >= 0xD800 && codePoint <= 0xDBFF;
            const bool low = codePoint >= 0xDC00 && codePoint <= 0xDFFF;
            // A high surrogate is wrong right after another one; any other unit is wrong if it is
            // low without a high one before it, or not low after a high one. D83D DE00 passes,
            // while D83D 0041 and a lone DE00 mark the line.
            if (high ? m_highSurrogate : low != m_highSurrogate)
                m_invalidLine = true;
            m_highSurrogate = high;
        } else {
            Utf8Decoder decoder;
            Utf8Decoder::Result result = decoder.Feed(first);
            while (result == Utf8Decoder::Pending) {
                uint8_t next = 0;
                if (!ReadByte(next)) {
                    if (!m_lineTooLong)
                        invalidAt(start, first);
                    return anyRead;
                }
                result = decoder.Feed(next);
                // In E2 82 0A the line feed cuts the sequence short. Giving it back lets the next
                // round see it and end the line there.
                if (result == Utf8Decoder::Invalid && decoder.Retry()) {
                    // Cut short: this byte starts the next character (it may be the line feed).
                    m_pendingByte = next;
                    m_hasPendingByte = true;
                }
            }
            if (result == Utf8Decoder::Invalid) {
                // No character: an overlong line feed does not end the line.
                invalidAt(start, first);
                continue;
            }
            codePoint = decoder.CodePoint();
            const bool wasFirst = !m_firstCharacterSeen;
            m_firstCharacterSeen = true;
            if (wasFirst && codePoint == 0xFEFF && decoder.SequenceLength() == 3)
                continue; // byte-order mark
        }
        m_firstCharacterSeen = true;
        AppendCodePoint(codePoint);
        if (codePoint == '\n') {
            if (m_highSurrogate)
                m_invalidLine = true;
            return true;
        }
    }
}

int32_t CsvFileReader::EncodingOfFile(const ZtString& path, int32_t withoutMark)
{
    uint8_t mark[3] = { 0, 0, 0 };
    size_t count = 0;
    const int handle = OpenRegularFile(path, O_RDONLY);
    if (handle >= 0) {
        const ssize_t got = read(handle, mark, sizeof mark);
        count = got > 0 ? static_cast<size_t>(got) : 0;
        close(handle);
    }
    if (count == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
        return Utf8;
    if (count >= 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF)))
        return Utf16;
    return withoutMark;
}

// Scans the file in blocks and weighs good UTF-8 letters against broken sequences. evidence is
// written only after the scan, so it keeps its old content when a mark, a failed open or an early
// NUL byte decides.
int32_t CsvFileReader::DetectEncodingOfFile(const ZtString& path, int32_t withoutMark, Utf8Evidence* evidence)
{
    const int32_t marked = EncodingOfFile(path, -1);
    if (marked >= 0)
        return marked;
    // Only a regular file is read ahead: a device or FIFO may never end, and what is read of a FIFO
    // would be gone for the reader.
    const int handle = OpenRegularFile(path, O_RDONLY);
    FILE* file = handle >= 0 ? fdopen(handle, "rb") : nullptr;
    if (file == nullptr) {
        // fdopen takes over the handle only when it succeeds; after a failure the handle must be
        // closed here.
        if (handle >= 0)
            close(handle);
        return withoutMark;
    }
    // A streaming UTF-8 check: sequences may span reads. It counts the good letters beyond ASCII and
    // the sequences that are no UTF-8, as the reader finds them line by line.
    Utf8Evidence found;
    std::vector<uint8_t> buffer(65536);
    uint64_t offset = 0;
    Utf8Decoder decoder;
    bool high = false;
    int64_t invalidSequences = 0;
    int64_t line = 1;
    uint32_t column = 0; // bytes of the current line so far
    bool lineInvalid = false;
    uint32_t sequenceStart = 0;
    uint8_t sequenceLead = 0;
    const auto invalidAt = [&](uint32_t at, uint8_t value) {
        invalidSequences++;
        if (found.firstInvalidLine == 0) {
            found.firstInvalidLine = line;
            found.firstInvalidByte = at;
            found.firstInvalidValue = value;
        }
        if (!lineInvalid)
            found.invalidLines++;
        lineInvalid = true;
    };
    size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        if (offset == 0 && std::memchr(buffer.data(), 0, count) != nullptr) {
            std::fclose(file);
            return Unrecognised;
        }
        for (size_t i = 0; i < count; i++) {
            const uint8_t byte = buffer[i];
            column++;
            // A byte that ends a sequence cut short is looked at again as the start of the next.
            for (bool again = true; again;) {
                again = false;
                if (!decoder.InSequence()) {
                    if (byte == '\n') {
                        line++;
                        column = 0;
                        lineInvalid = false;
                        break;
                    }
                    if (byte < 0x80)
                        break;
                    high = true;
                    sequenceStart = column;
                    sequenceLead = byte;
                }
                const Utf8Decoder::Result result = decoder.Feed(byte);
                if (result == Utf8Decoder::Decoded) {
                    found.validLetters++;
                } else if (result == Utf8Decoder::Invalid) {
                    // Recorded before the byte is looked at again: if that byte is a line feed,
                    // line must still name the line in which the broken sequence began.
                    invalidAt(sequenceStart, sequenceLead);
                    again = decoder.Retry();
                }
            }
        }
        offset += count;
    }
    std::fclose(file);
    if (decoder.InSequence())
        invalidAt(sequenceStart, sequenceLead);
    if (evidence != nullptr)
        *evidence = found;
    // Pure ASCII gives no hint, so the caller's choice stands. Otherwise no broken sequence means
    // Utf8, 5 good letters against 2 broken sequences give the mixed encoding, and a tie such as 3
    // against 3 falls back to withoutMark.
    if (!high)
        return withoutMark;
    if (invalidSequences == 0)
        return Utf8;
    return found.validLetters > invalidSequences ? Utf8WithWindows1252Lines : withoutMark;
}

// Collects the units without checking surrogates. A last line without a line feed still returns
// WK_STREAM_OK; the call after it finds no unit and reports the end.
int32_t CsvFileReader::ReadUtf16Line(ZtString& line, int32_t& unitCount)
{
    m_lineBytes = 0;
    m_rawLine.clear();
    std::u16string units;
    for (;;) {
        uint8_t first = 0;
        uint8_t second = 0;
        if (!ReadByte(first) || !ReadByte(second))
            break;
        if (!m_firstCharacterSeen) {
            m_firstCharacterSeen = true;
            if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
                m_bigEndian = first == 0xFE;
                continue;
            }
        }
        const char16_t unit = static_cast<char16_t>(m_bigEndian ? (first << 8 | second) : (second << 8 | first));
        units += unit;
        if (unit == u'\n')
            break;
    }
    if (m_lineTooLong)
        units.clear(); // a line over the limit is not delivered, as for ReadLine
    line = ZtString::FromUtf16(units.data(), static_cast<int32_t>(units.size()));
    unitCount = static_cast<int32_t>(units.size());
    if (units.empty())
        return WK_STREAM_END_OF_INPUT;
    ++m_lineCount;
    return WK_STREAM_OK;
}

// Unlike ReadUtf16Line, this reports the end already for a last line without a line feed and
// leaves it out of m_lineCount.
int32_t CsvFileReader::ReadLatin1Line(ZtString& line)
{
    m_lineBytes = 0;
    m_rawLine.clear();
    std::u16string units;
    bool complete = false;
    uint8_t byte = 0;
    while (ReadByte(byte)) {
        units += static_cast<char16_t>(byte);
        if (byte == '\n') {
            complete = true;
            break;
        }
    }
    if (m_lineTooLong)
        units.clear();
    line = ZtString::FromUtf16(units.data(), static_cast<int32_t>(units.size()));
    if (!complete)
        return WK_STREAM_END_OF_INPUT;
    ++m_lineCount;
    return WK_STREAM_OK;
}

// Each call reuses the one CsvLine, which the reader deletes, so fields needed later must be
// copied out before the next call. Null means the end of the input, a line over the limit, or an
// encoding not listed here, for which no byte is read.
CsvLine* CsvFileReader::ReadLine()
{
    if (m_encoding != Utf8 && m_encoding != Utf16 && m_encoding != Latin1 && m_encoding != Windows1252
        && m_encoding != Utf8WithWindows1252Lines)
        return nullptr;
    if (!ReadText() || m_lineTooLong)
        return nullptr;
    ++m_lineCount;
    const ZtString line = m_buffer.Trimmed();
    if (line.IsEmpty()) {
        m_emptyLine = true;
        return m_line;
    }
    m_emptyLine = false;
    m_line->Split(line, m_separator);
    return m_line;
}
