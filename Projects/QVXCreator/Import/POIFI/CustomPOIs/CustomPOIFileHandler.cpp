/*
 * Holds the steps that the custom POI readers share: judging a text file, converting its fields,
 * and running an XML file through SAX handlers. A CSV pass asks CsvEncodingOf for the encoding,
 * and a validation then lets RefuseTextWithoutLines turn away a file without usable lines. During
 * the pass ReportInvalidLine decides whether a badly encoded line is dropped; coordinates go
 * through ParseDegrees and then ToMapUnits. The functions keep nothing between calls but the
 * encodings, which CsvEncodingOf remembers by path.
 */
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include "ZtString/ZtLocale.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Two hexadecimal digits, "E9".
std::string CustomPOIHexByte(uint8_t value)
{
    // The high four bits pick the first digit, the low four the second: 0xE9 gives index 14, 'E',
    // then index 9, '9'. Small values keep their zero, so 0x0A gives "0A".
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string { kDigits[value >> 4], kDigits[value & 0xF] };
}

} // namespace

// Looks the text up and inserts on a miss alone, so POIs of the same name can refer to one record.
dbReference<DbString> CustomPOIFileHandler::SharedName(const ZtString& text)
{
    dbQuery query;
    query = "m_text=", text.ToUtf16();
    dbCursor<DbString> strings;
    if (strings.select(query) > 0)
        return strings.currentId();
    return insert(DbString(text.ToUtf16(), u"", 0, 0));
}

bool CustomPOIFileHandler::ParseDegrees(const ZtString& text, double& degrees)
{
    ZtString number = text.Trimmed();
    // The comma has to go before the parse, as English number rules do not take it for a decimal
    // point: "8,68" becomes "8.68".
    number.Replace(ZtChar(','), ZtChar('.'));
    signed char ok = 0;
    degrees = ZtLocale(ZtLocale::English, ZtLocale::AnyCountry).ParseToDouble(number, &ok);
    // Infinite and not-a-number values are refused here, because the range test in ToMapUnits
    // compares with > and a NaN would pass it.
    return ok && std::isfinite(degrees);
}

// x and y are written on success alone, so a caller that passes a record's fields finds them
// unchanged after a refusal.
bool CustomPOIFileHandler::ToMapUnits(double longitude, double latitude, int32_t& x, int32_t& y)
{
    // Beyond the poles the projection gives no position; such a line is refused rather than stored
    // at (0, 0).
    if (std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0)
        return false;
    MercatorPosition position;
    if (!position.AssignWGS(WGSPosition(longitude, latitude)))
        return false;
    // Nearer the poles no POI cluster can hold the position: refused with its line here, not found
    // later by the clustering without one.
    if (!POIClusterer::CanCluster(position.m_y))
        return false;
    x = position.m_x;
    y = position.m_y;
    return true;
}

bool CustomPOIFileHandler::IsValidTelephoneNumber(const ZtString& text)
{
    const char16_t* units = text.ToUtf16();
    for (int32_t i = 0; i < text.GetLength(); i++) {
        const char16_t c = units[i];
        const bool allowed = (c >= u'0' && c <= u'9') || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'
            || c == u'\v' || c == u'\f' || c == u'+' || c == u'-' || c == u'(' || c == u')';
        if (!allowed)
            return false;
    }
    return true;
}

int32_t CustomPOIFileHandler::CsvEncodingOf(const ZtString& path)
{
    // A file is validated and imported, in either layout: its encoding is found, and told, once.
    static std::map<std::string, int32_t> known;
    const std::string key = path.ToUtf8().GetConstData();
    const auto found = known.find(key);
    // A known path returns before the messages below, which is why they appear once. The key is
    // the path as passed in, so another spelling of it is examined again.
    if (found != known.end())
        return found->second;
    CsvFileReader::Utf8Evidence evidence;
    const int32_t encoding = CsvFileReader::DetectEncodingOfFile(path, CsvFileReader::Windows1252, &evidence);
    known.emplace(key, encoding);
    // Where the file stops being UTF-8: "line 50003, byte 17 (0xE9)".
    const ZtString where = ZtString("line %1, byte %2 (0x%3)")
                               .Argument(static_cast<int32_t>(evidence.firstInvalidLine))
                               .Argument(static_cast<int32_t>(evidence.firstInvalidByte))
                               .Argument(ZtString(CustomPOIHexByte(evidence.firstInvalidValue).c_str()));
    // The -1 is the answer asked for when there is no mark, so 0 or more means that a byte-order
    // mark was found. The encoding alone does not tell: Utf8 is possible with and without one.
    const bool marked = CsvFileReader::EncodingOfFile(path, -1) >= 0;
    if (encoding == CsvFileReader::Unrecognised)
        GetLogger()->PrintW(0x10001000, u"%s",
            (ZtString("ERROR: The encoding of the POI file ") + path
                + " could not be recognised: it has no byte-order mark and holds NUL bytes (UTF-16 without a "
                  "byte-order mark?)! Save it as UTF-8 or with a byte-order mark.")
                .ToUtf16());
    else if (encoding == CsvFileReader::Utf8 && !marked)
        GetLogger()->PrintW(0x10001000, u"%s",
            (ZtString("The POI file ") + path + " has no byte-order mark and is valid UTF-8: it is read as UTF-8.")
                .ToUtf16());
    else if (encoding == CsvFileReader::Utf8WithWindows1252Lines)
        GetLogger()->PrintW(0x10001000, u"%s",
            (ZtString("WARNING: The POI file ") + path + " has no byte-order mark and is UTF-8 but for "
                + (evidence.invalidLines == 1
                        ? where + ": it is read as UTF-8, that line as Windows-1252."
                        : ZtString("%1 lines, the first at ").Argument(static_cast<int32_t>(evidence.invalidLines))
                            + where + ": it is read as UTF-8, those lines as Windows-1252."))
                .ToUtf16());
    else if (encoding == CsvFileReader::Windows1252 && !marked && evidence.firstInvalidLine > 0)
        GetLogger()->PrintW(0x10001000, u"%s",
            (ZtString("The POI file ") + path + " has no byte-order mark and is not UTF-8 from " + where
                + " on: it is read as Windows-1252.")
                .ToUtf16());
    return encoding;
}

bool CustomPOIFileHandler::ReportInvalidLine(
    const CsvFileReader& reader, int32_t lineNumber, int32_t encoding, bool importing)
{
    if (encoding == CsvFileReader::Utf8WithWindows1252Lines) {
        if (!importing)
            GetLogger()->Print(0x10001000,
                "WARNING: line %d is not valid UTF-8 (byte %u is 0x%s): it is read as Windows-1252!", lineNumber,
                reader.GetInvalidByte(), CustomPOIHexByte(reader.GetInvalidByteValue()).c_str());
        return false;
    }
    GetLogger()->Print(0x10001000,
        importing ? "ERROR: line %d is not valid %s! No POI created!" : "WARNING: line %d is not valid %s!", lineNumber,
        encoding == CsvFileReader::Utf16 ? "UTF-16" : "UTF-8");
    // The same line that a validation goes on checking is dropped by an import.
    return importing;
}

CustomPOIFileHandler::TextShape CustomPOIFileHandler::TextShapeOf(const ZtString& path)
{
    // The reader ends a line at a line feed only; the line limit bounds what is looked at (a longer
    // start without one is a line the reader refuses anyway).
    const size_t kLooked = CsvFileReader::kMaxLineBytes + 4;
    const int handle = OpenRegularFile(path, O_RDONLY);
    if (handle < 0)
        return TextLines;
    std::string bytes(kLooked, '\0');
    size_t count = 0;
    ssize_t got = 0;
    // read may deliver fewer bytes than asked for, so the loop runs until the buffer is full or
    // the file ends. An interrupted call (EINTR) adds 0 and is repeated.
    while (count < kLooked && ((got = read(handle, &bytes[count], kLooked - count)) > 0 || (got < 0 && errno == EINTR)))
        count += got > 0 ? static_cast<size_t>(got) : 0;
    close(handle);
    if (count == 0)
        return TextEmpty;
    // Cuts off the zeros the buffer was filled with; left in, they would count as text and a blank
    // file would pass as lines.
    bytes.resize(count);
    // In UTF-16 a line end is a 16-bit unit (a byte 0A may be half of a letter); in UTF-8 and the
    // 8-bit code pages the bytes 0D and 0A are never part of another character.
    const bool littleEndian = count >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE;
    const bool bigEndian = count >= 2 && uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF;
    const bool utf8Mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const size_t step = littleEndian || bigEndian ? 2 : 1;
    bool carriageReturn = false;
    bool lineFeed = false;
    bool text = false;
    // Starts behind the mark, 2 bytes in UTF-16 and 3 in UTF-8. The condition leaves out a lone
    // last byte in UTF-16, which has no second half.
    for (size_t i = littleEndian || bigEndian ? 2 : utf8Mark ? 3 : 0; i + step <= count; i += step) {
        // After the mark FF FE the bytes 0D 00 give 0x000D, a carriage return, while 0D 0A give
        // 0x0A0D, one unit that is no line end.
        const uint16_t unit = step == 1 ? uint8_t(bytes[i])
            : littleEndian              ? uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8)
                                        : uint16_t(uint8_t(bytes[i]) << 8 | uint8_t(bytes[i + 1]));
        carriageReturn = carriageReturn || unit == u'\r';
        lineFeed = lineFeed || unit == u'\n';
        text = text
            || !(unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' || unit == u'\f');
    }
    // Tested before the line ends, so a file of nothing but carriage returns is blank.
    if (!text)
        return TextBlank;
    // One line feed in the part looked at is enough for TextLines: "a\rb\r" has carriage returns
    // alone, "a\rb\n" has lines, and so has "a" without a line end.
    return carriageReturn && !lineFeed ? TextCarriageReturnsAlone : TextLines;
}

bool CustomPOIFileHandler::RefuseTextWithoutLines(const ZtString& path)
{
    const ZtString shown = PathForWideMessage(path);
    ZtString text;
    switch (TextShapeOf(path)) {
    // The one shape let through, without a message; the other three reach the log call below and
    // answer true.
    case TextLines:
        return false;
    case TextEmpty:
        text = ZtString("ERROR: The POI file ") + shown + " is empty!";
        break;
    case TextBlank:
        text = ZtString("ERROR: The POI file ") + shown + " holds blank lines only!";
        break;
    case TextCarriageReturnsAlone:
        text = ZtString("The lines of the POI file ") + shown
            + " end with a carriage return alone (CR, no line feed): the whole file reads as one line. Save it with "
              "LF or CR LF line ends.";
        break;
    }
    GetLogger()->PrintW(0x10001000, u"%s", text.ToUtf16());
    return true;
}

void CustomPOIFileHandler::ReportUnopenable(const ZtString& path)
{
    // The reason has to continue the sentence that starts with the file's name, as the fallback
    // does.
    ZtString why = WhyNotReadable(path);
    if (why.IsEmpty())
        why = ZtString("cannot be opened");
    GetLogger()->PrintW(
        0x10001000, u"%s", (ZtString("ERROR: The POI file ") + PathForWideMessage(path) + " " + why + "!").ToUtf16());
}

int32_t CustomPOIFileHandler::ParseXmlFile(
    const ZtString& path, SaxContentHandler* content, SaxErrorHandler* errors, ZtString* failure)
{
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK)
        return -4001;
    bool parsed = false;
    {
        // The block ends parser, stream and position before the file is closed: the stream holds a
        // pointer to file and must not outlive its use.
        InputPosition position(path);
        BufferedInputStream stream(&file, 102400);
        std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
        parser->SetContentHandler(content);
        parser->SetErrorHandler(errors);
        // The handlers run during this call, so what they stored before a syntax error stays when
        // it returns false.
        parsed = parser->ParseStream(&stream);
        // The details are fetched while the parser still exists. On success, and when the file did
        // not open, failure is left untouched.
        if (!parsed && failure != nullptr) {
            *failure = ZtString::FromUtf8(parser->GetErrorText().c_str());
            if (parser->GetErrorLine() != 0)
                *failure = ZtString("line %1, column %2: ")
                               .Argument(static_cast<int32_t>(parser->GetErrorLine()))
                               .Argument(static_cast<int32_t>(parser->GetErrorColumn()))
                    + *failure;
        }
    }
    file.Close();
    return parsed ? 0 : -4003;
}
