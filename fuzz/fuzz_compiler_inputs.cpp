// The map compiler's readers of outside bytes: the metadata block of a QVX file, the LZMA and
// telephone number decoders, the re-branding of a QVX file, the CSV reader in its encodings and its
// detection of a file's encoding, the mountain contour patch files, the public traffic XML file and
// the XML reader under every handler, read in pieces as short as a byte.

#include "fuzz/FuzzSupport.h"

#include "Projects/QVXCreator/Branding/QVXBranding.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/PublicTrafficHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEdgeSink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonPatch.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/tests/WrittenQvx.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/Compression/LZMADecoder.h"
#include "Projects/WkCommon/Compression/TelephoneNumberCoder.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"
#include "Projects/WkCommon/tests/MemoryInputStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    metadata, // a metadata block: parsed, loaded, written and loaded again
    lzma, // an LZMA-alone block decoded into a buffer of its stored size (at most 16 MiB)
    telephone, // packed telephone numbers
    branding, // a QVX file re-branded in place
    csv, // a CSV text in the encoding the next byte picks (csvModes), with its line limit checked
    contour, // a mountain contour patch text: its lines, their parts and the points of each part
    traffic, // a public traffic XML file: every edge handed on has a type of the category table
    xml, // an XML text read in pieces of the size the next byte gives, and read whole: the same events
    readerCount
};

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The entries of a metadata block as "key:type:value" texts, sorted.
class EntryTexts : public MetaDataReceiver {
public:
    bool SetInt8(uint32_t key, int8_t value) override { return add(key, 1, std::to_string(value)); }
    bool SetUInt8(uint32_t key, uint8_t value) override { return add(key, 2, std::to_string(value)); }
    bool SetInt16(uint32_t key, int16_t value) override { return add(key, 3, std::to_string(value)); }
    bool SetUInt16(uint32_t key, uint16_t value) override { return add(key, 4, std::to_string(value)); }
    bool SetInt32(uint32_t key, int32_t value) override { return add(key, 5, std::to_string(value)); }
    bool SetUInt32(uint32_t key, uint32_t value) override { return add(key, 6, std::to_string(value)); }
    bool SetString(uint32_t key, const ZtString& value) override { return add(key, 7, text(value)); }
    bool SetInt8List(uint32_t key, const std::vector<int8_t>& value) override { return list(key, 8, value); }
    bool SetUInt8List(uint32_t key, const std::vector<uint8_t>& value) override { return list(key, 9, value); }
    bool SetInt16List(uint32_t key, const std::vector<int16_t>& value) override { return list(key, 10, value); }
    bool SetUInt16List(uint32_t key, const std::vector<uint16_t>& value) override { return list(key, 11, value); }
    bool SetInt32List(uint32_t key, const std::vector<int32_t>& value) override { return list(key, 12, value); }
    bool SetUInt32List(uint32_t key, const std::vector<uint32_t>& value) override { return list(key, 13, value); }
    bool SetStringList(uint32_t key, const std::vector<ZtString>& value) override
    {
        std::string all;
        for (const ZtString& s : value)
            all += text(s) + "|";
        return add(key, 14, all);
    }

    std::vector<std::string> sorted() const
    {
        std::vector<std::string> out = texts;
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    static std::string text(const ZtString& s) { return s.ToUtf8().GetConstData(); }
    bool add(uint32_t key, int type, const std::string& value)
    {
        texts.push_back(std::to_string(key) + ":" + std::to_string(type) + ":" + value);
        return true;
    }
    template<class T> bool list(uint32_t key, int type, const std::vector<T>& value)
    {
        std::string all;
        for (const T& v : value)
            all += std::to_string(v) + ",";
        return add(key, type, all);
    }
    std::vector<std::string> texts;
};

// The entries of a block that loads are written as a block of the same entries.
void readMetadata(const Bytes& block)
{
    EntryTexts parsed;
    OnBStorageMetaDataController::Parse(block.data(), static_cast<std::uint32_t>(block.size()), parsed);
    OnBStorageMetaDataController loaded;
    if (!loaded.Load(block.data(), static_cast<std::uint32_t>(block.size())))
        return;
    std::vector<std::uint8_t> written;
    bool failed = false;
    loaded.Serialize(written, &failed);
    if (failed)
        return;
    // A key given twice keeps its last value: the entries written are those of a second load.
    OnBStorageMetaDataController again;
    EntryTexts first, second;
    if (!again.Load(written.data(), static_cast<std::uint32_t>(written.size())))
        fail("a written metadata block does not load");
    std::vector<std::uint8_t> rewritten;
    again.Serialize(rewritten);
    OnBStorageMetaDataController::Parse(written.data(), static_cast<std::uint32_t>(written.size()), first);
    OnBStorageMetaDataController::Parse(rewritten.data(), static_cast<std::uint32_t>(rewritten.size()), second);
    if (first.sorted() != second.sorted())
        fail("a written metadata block loads to other entries");
}

void decodeLzma(const Bytes& block)
{
    const std::uint32_t stored
        = LZMADecoder::GetUncompressedSize(block.data(), static_cast<std::uint32_t>(block.size()));
    Bytes output(std::min<std::uint32_t>(stored, 1u << 24) + 1);
    std::uint32_t produced = static_cast<std::uint32_t>(output.size() - 1);
    LZMADecoder::Decode(block.data(), static_cast<std::uint32_t>(block.size()), output.data(), produced);
}

// The record may end anywhere: the reader gets the bytes with end codes behind them, as a record's
// next field would stand there. A number of the 100 characters asked for takes at most 50 bytes, so
// each position gets a window of 64 bytes of the input, not the whole rest (which made the loop
// quadratic in the input's length).
void decodeTelephone(const Bytes& bytes)
{
    constexpr std::size_t kTelephoneWindow = 64;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const std::size_t take = std::min(kTelephoneWindow, bytes.size() - at);
        Bytes record(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + take));
        record.resize(record.size() + 64, 0xFF);
        char text[100];
        std::uint32_t used = 0;
        if (!TelephoneNumberCoder::Decode(record.data(), text, sizeof text, used))
            continue;
        if (std::strlen(text) >= sizeof text)
            fail("a telephone number overran its text");
        at += used > 0 ? used - 1 : 0;
    }
}

void brand(const Bytes& file, const Bytes& name)
{
    const std::string path = fuzz::writeScratch("map.qvx", file);
    ExportConfig config;
    config.Reset();
    config.m_brandName = ZtString::FromUtf8(std::string(name.begin(), name.end()).c_str());
    QVXBranding(config).BrandFile(ZtString::FromUtf8(path.c_str()));
}

// The bytes of the longest line as the reader counts them: lines end after a line feed unit (in
// UTF-16) or byte (in Latin-1); a byte-order mark counts with the first line, an odd last byte with
// the last.
std::size_t longestLine(const Bytes& bytes, bool utf16)
{
    std::size_t longest = 0;
    std::size_t line = 0;
    if (!utf16) {
        for (std::uint8_t b : bytes) {
            ++line;
            if (b == '\n') {
                longest = std::max(longest, line);
                line = 0;
            }
        }
        return std::max(longest, line);
    }
    const bool bigEndian = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        line += 2;
        const unsigned unit = bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
        if (unit == '\n') {
            longest = std::max(longest, line);
            line = 0;
        }
    }
    line += bytes.size() % 2;
    return std::max(longest, line);
}

// A line over the limit, and only such a line, ends the reading as too long.
void checkLimit(const CsvFileReader& reader, const Bytes& text, bool utf16)
{
    const bool over = longestLine(text, utf16) > CsvFileReader::kMaxLineBytes;
    if (reader.IsLineTooLong() != over)
        fail(over ? "a line over the limit was read" : "a text without a line over the limit stopped as too long");
}

// The CSV reader's ways of reading, by the byte after the reader's.
enum CsvMode : std::uint8_t {
    csvUtf8,
    csvUtf16,
    csvLatin1,
    csvUtf16Lines, // ReadUtf16Line
    csvWindows1252,
    csvMixed, // UTF-8 with Windows-1252 lines
    csvLatin1Lines, // ReadLatin1Line
    csvDetected, // the encoding the file's bytes tell, read in it
    csvModeCount
};

// The reader cuts a file into the lines its line feed bytes make (no decoded sequence ends a line),
// and the detection of a file without a byte-order mark names as its first line that is no UTF-8
// the line in which the reader finds it first.
void checkDetection(const Bytes& text, ZtChar separator)
{
    const std::string path = fuzz::writeScratch("detected.csv", text);
    CsvFileReader::Utf8Evidence evidence;
    const int32_t encoding
        = CsvFileReader::DetectEncodingOfFile(ZtString::FromUtf8(path.c_str()), CsvFileReader::Windows1252, &evidence);
    const bool marked = text.size() >= 2 && (text[0] == 0xEF || text[0] == 0xFF || text[0] == 0xFE);
    if (encoding == CsvFileReader::Unrecognised || marked)
        return;
    MemoryInputStream utf8(std::string(text.begin(), text.end()), 4096);
    CsvFileReader check(&utf8, separator, CsvFileReader::Utf8);
    int64_t line = 0;
    int64_t firstInvalid = 0;
    while (check.ReadLine() != nullptr) {
        ++line;
        if (check.IsInvalidLine() && firstInvalid == 0)
            firstInvalid = line;
    }
    const int64_t lineFeeds = std::count(text.begin(), text.end(), static_cast<std::uint8_t>('\n'));
    const int64_t lines = lineFeeds + (text.empty() || text.back() == '\n' ? 0 : 1);
    if (!check.IsLineTooLong() && line != lines)
        fail("the reader cut the text into other lines than its line feeds make");
    if (!check.IsLineTooLong() && firstInvalid != evidence.firstInvalidLine)
        fail("the encoding detection and the reader disagree on the first line that is no UTF-8");
    MemoryInputStream stream(std::string(text.begin(), text.end()), 4096);
    CsvFileReader reader(&stream, separator, encoding);
    while (CsvLine* read = reader.ReadLine())
        read->GetField(0);
}

void readCsv(fuzz::Input& in)
{
    const std::uint8_t mode = in.byte() % csvModeCount;
    const std::uint32_t chunk = 1 + in.u16();
    const ZtChar separator(";,\t|"[in.byte() % 4]);
    const Bytes text = in.rest();
    MemoryInputStream stream(std::string(text.begin(), text.end()), chunk);
    switch (mode) {
    case csvUtf16Lines: {
        CsvFileReader reader(&stream, separator, CsvFileReader::Utf8);
        ZtString line;
        int32_t units = 0;
        while (reader.ReadUtf16Line(line, units) == WK_STREAM_OK) { }
        checkLimit(reader, text, true);
        return;
    }
    case csvLatin1Lines: {
        CsvFileReader reader(&stream, separator, CsvFileReader::Latin1);
        ZtString line;
        while (reader.ReadLatin1Line(line) == WK_STREAM_OK) { }
        checkLimit(reader, text, false);
        return;
    }
    case csvDetected:
        checkDetection(text, separator);
        return;
    default:
        break;
    }
    const int32_t encodings[] = { CsvFileReader::Utf8, CsvFileReader::Utf16, CsvFileReader::Latin1, 0,
        CsvFileReader::Windows1252, CsvFileReader::Utf8WithWindows1252Lines };
    CsvFileReader reader(&stream, separator, encodings[mode]);
    while (CsvLine* line = reader.ReadLine()) {
        for (int32_t i = 0; i < std::min<int32_t>(line->GetFieldCount(), 8); ++i)
            line->GetField(i);
    }
    if (encodings[mode] == CsvFileReader::Latin1 || encodings[mode] == CsvFileReader::Windows1252)
        checkLimit(reader, text, false);
}

// The events of a parse as lines of text, a text's pieces joined, with where the parse ended.
class XmlEvents : public SaxContentHandler, public SaxErrorHandler {
public:
    void StartDocument() override { events.push_back("start"); }
    void EndDocument() override { events.push_back("end"); }
    void StartElement(const char*, const char*, const char* name, const XmlAttributes& attributes) override
    {
        std::string line = std::string("<") + name;
        std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
        for (const char* key = it->First(); !it->IsDone(); key = it->Next()) {
            const char* value = attributes.GetValue(key);
            if (value == nullptr)
                fail("an attribute of the element is not found by its name");
            line += std::string(" ") + key + "=" + value;
        }
        events.push_back(line);
    }
    void EndElement(const char*, const char*, const char* name) override { events.push_back(std::string("</") + name); }
    void Characters(const char* text, int32_t length) override
    {
        if (length <= 0)
            fail("a text of no characters");
        if (events.empty() || events.back().rfind("text:", 0) != 0)
            events.push_back("text:");
        events.back().append(text, static_cast<size_t>(length));
    }
    void Error() override { events.push_back("error"); }

    std::vector<std::string> events;
};

// Where the reads end does not change what is read: a token longer than a read is gathered.
void readXml(fuzz::Input& in)
{
    const std::uint32_t piece = 1 + in.byte();
    const Bytes bytes = in.rest();
    const std::string text(bytes.begin(), bytes.end());
    MemoryInputStream stream(text, piece);
    XmlEvents pieces;
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    parser->SetContentHandler(&pieces);
    parser->SetErrorHandler(&pieces);
    const bool read = parser->ParseStream(&stream);
    // A text in memory without a byte is no document (a stream of none is an empty one).
    if (text.empty())
        return;
    XmlEvents whole;
    parser->SetContentHandler(&whole);
    parser->SetErrorHandler(&whole);
    if (parser->ParseText(text.data(), text.size()) != read)
        fail("a document read in pieces and read whole is not equally well-formed");
    if (read && whole.events != pieces.events)
        fail("a document read in pieces gives other events than read whole");
}

void readContours(const Bytes& text)
{
    MemoryInputStream stream(std::string(text.begin(), text.end()), 4096);
    MountainPolygonPatch patch;
    MountainHeightList heights;
    for (const int32_t height : { 50, 100, 500, 1000 })
        heights.Add(height);
    MountainPolygonLineMap lines;
    if (patch.LoadPolygonLines(stream, lines, heights) != 0)
        return;
    const WkRect rect(
        DegreesToWgsUnits(10.0), DegreesToWgsUnits(47.0), DegreesToWgsUnits(11.0), DegreesToWgsUnits(46.0));
    for (auto& entry : lines) {
        for (MountainPolygonLine& line : entry.second) {
            const int32_t parts = line.DetermineLineParts(rect, 1, 15);
            for (int32_t p = 0; p < parts; ++p) {
                MountainPolygonLine piece;
                if (line.AppendPart(p, piece, false) > line.GetSize())
                    fail("a part longer than its line");
            }
        }
    }
}

class CheckingSink : public MapEdgeSink {
public:
    int32_t AddMapEdge(MapEdge* edge) override
    {
        // Type 0 is the motorway class: a line of a category outside the table must not be drawn so.
        if (edge->m_type != 14 && edge->m_type != 15 && edge->m_type != 16)
            fail("a public traffic edge without a type of the category table");
        delete edge;
        return 0;
    }
};

void readTraffic(const Bytes& text)
{
    const std::string path = fuzz::writeScratch("traffic.xml", text);
    PublicTrafficHandler handler;
    CheckingSink sink;
    int32_t edges = 0;
    handler.Read(ZtString::FromUtf8(path.c_str()), sink, edges);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case metadata:
        readMetadata(in.rest());
        break;
    case lzma:
        decodeLzma(in.rest());
        break;
    case telephone:
        decodeTelephone(in.rest());
        break;
    case branding: {
        const Bytes name = in.part();
        brand(in.rest(), name);
        break;
    }
    case csv:
        readCsv(in);
        break;
    case contour:
        readContours(in.rest());
        break;
    case traffic:
        readTraffic(in.rest());
        break;
    case xml:
        readXml(in);
        break;
    }
    return 0;
}

namespace {

// A QVX file as the export writes it: header, index, world cluster and metadata blocks.
Bytes writtenQvx()
{
    const std::string path = fuzz::scratchPath("written.qvx");
    WriteMapFormatQvx(path);
    return fuzz::readFile(path);
}

Bytes metadataBlock()
{
    OnBStorageMetaDataController block;
    for (std::uint32_t key = 1; key < OnBStorageMetaDataController::kKeyCount; ++key) {
        switch (OnBStorageMetaDataController::GetKeyType(key)) {
        case OnBStorageMetaDataController::TypeUInt8:
            block.SetUInt8(key, 7);
            break;
        case OnBStorageMetaDataController::TypeInt32:
            block.SetInt32(key, -70000);
            break;
        case OnBStorageMetaDataController::TypeString:
            block.SetString(key, ZtString("Marke"));
            break;
        case OnBStorageMetaDataController::TypeUInt16List:
            block.SetUInt16List(key, { 1, 2, 65535 });
            break;
        case OnBStorageMetaDataController::TypeStringList:
            block.SetStringList(key, { ZtString("a"), ZtString("\xc3\xbc") });
            break;
        default:
            break;
        }
    }
    std::vector<std::uint8_t> bytes;
    block.Serialize(bytes);
    return bytes;
}

Bytes lzmaOf(const Bytes& input)
{
    std::vector<std::uint8_t> block;
    CompressionSupport::CompressArray(input, block);
    return block;
}

Bytes telephoneNumbers()
{
    Bytes out;
    for (const char* number : { "+49 (89) 123-456", "0049891234", "" }) {
        std::uint8_t buffer[64];
        std::uint32_t used = 0;
        if (TelephoneNumberCoder::Encode(number, buffer, sizeof buffer, used))
            out.insert(out.end(), buffer, buffer + used);
    }
    return out;
}

Bytes utf16(const std::string& text, bool bigEndian)
{
    Bytes out = bigEndian ? Bytes { 0xFE, 0xFF } : Bytes { 0xFF, 0xFE };
    for (unsigned char c : text) {
        out.push_back(bigEndian ? 0 : c);
        out.push_back(bigEndian ? c : 0);
    }
    return out;
}

// Inputs at the readers' limits: a text, a start tag and a comment of the parser's most bytes of one
// token and of one byte more, read in pieces of 256 bytes, and lines of the CSV reader's most bytes
// and of one more, in the ways of reading that check the limit (the line feed counts with its line).
std::vector<fuzz::NamedInput> limitInputs()
{
    using fuzz::InputWriter;
    const std::size_t token = XmlSaxParser::kMaxTokenBytes;
    const auto document
        = [](const std::string& body) { return InputWriter(xml).byte(255).rest(fuzz::bytesOf(body)).take(); };
    std::vector<fuzz::NamedInput> inputs;
    for (const std::size_t bytes : { token, token + 1 }) {
        const std::string suffix = bytes == token ? "-at-the-token-limit" : "-one-past-the-token-limit";
        inputs.push_back({ "xml-text" + suffix, document("<r>" + std::string(bytes, 't') + "</r>") });
        // The start tag's bytes from its '<' to its '>'.
        inputs.push_back({ "xml-start-tag" + suffix, document("<r a=\"" + std::string(bytes - 8, 'v') + "\"></r>") });
        inputs.push_back({ "xml-comment" + suffix, document("<r><!--" + std::string(bytes - 7, 'c') + "--></r>") });
    }
    const std::size_t line = CsvFileReader::kMaxLineBytes;
    for (const std::size_t bytes : { line, line + 1 }) {
        const std::string suffix = bytes == line ? "-at-the-line-limit" : "-one-past-the-line-limit";
        const Bytes latin1 = fuzz::bytesOf("a;b\n" + std::string(bytes - 1, 'x') + "\nc;d\n");
        inputs.push_back(
            { "csv-latin1" + suffix, InputWriter(csv).byte(csvLatin1).u16(65535).byte(0).rest(latin1).take() });
        inputs.push_back({ "csv-latin1-lines" + suffix,
            InputWriter(csv).byte(csvLatin1Lines).u16(65535).byte(0).rest(latin1).take() });
        // In UTF-16 a line has an even number of bytes, the mark's two among those of the first: one
        // unit past the limit is two bytes past it.
        Bytes units = { 0xFF, 0xFE };
        for (std::size_t i = 4; i < bytes; i += 2)
            units.insert(units.end(), { 'x', 0 });
        units.insert(units.end(), { '\n', 0, 'y', 0 });
        inputs.push_back(
            { "csv-utf16-lines" + suffix, InputWriter(csv).byte(csvUtf16Lines).u16(65535).byte(0).rest(units).take() });
    }
    return inputs;
}

} // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    const std::string csvText = "Name;\"Stra\xc3\x9f"
                                "e; Nr\";PLZ\n\"say \"\"hi\"\"\";x;1\n\n;;\nlast";
    std::vector<NamedInput> seeds = {
        { "metadata", InputWriter(metadata).rest(metadataBlock()).take() },
        { "lzma-text", InputWriter(lzma).rest(lzmaOf(bytesOf(std::string(2000, 'm') + "map tile data"))).take() },
        { "lzma-empty", InputWriter(lzma).rest(lzmaOf(Bytes { 1 })).take() },
        { "telephone", InputWriter(telephone).rest(telephoneNumbers()).take() },
        { "branding", InputWriter(branding).part(bytesOf("Marke")).rest(writtenQvx()).take() },
        { "csv-utf8", InputWriter(csv).byte(0).u16(7).byte(0).rest(bytesOf("\xEF\xBB\xBF" + csvText)).take() },
        { "csv-utf16", InputWriter(csv).byte(1).u16(4096).byte(0).rest(utf16(csvText, true)).take() },
        { "csv-latin1", InputWriter(csv).byte(2).u16(3).byte(1).rest(bytesOf("a,b\n\xe9,\xfc\n")).take() },
        { "utf16-lines",
            InputWriter(csv).byte(3).u16(65535).byte(0).rest(utf16("Piktogramm 1\r\nPiktogramm 2\n", false)).take() },
        { "csv-windows1252",
            InputWriter(csv)
                .byte(csvWindows1252)
                .u16(5)
                .byte(0)
                .rest(bytesOf("M\xfcller;\x80 5\n\x9f;\x81\n"))
                .take() },
        { "csv-mixed",
            InputWriter(csv)
                .byte(csvMixed)
                .u16(2)
                .byte(0)
                .rest(bytesOf("M\xc3\xbcnchen;1\nM\xfcller;2\nK\xc3\xb6ln;\xe2\x82\xac\n"))
                .take() },
        { "latin1-lines", InputWriter(csv).byte(csvLatin1Lines).u16(9).byte(1).rest(bytesOf("a,\xe9\nlast")).take() },
        { "csv-detected",
            InputWriter(csv)
                .byte(csvDetected)
                .u16(0)
                .byte(0)
                .rest(bytesOf("M\xc3\xbcnchen;1\nK\xc3\xb6ln;2\nM\xfcller;3\n\xf0\x9f\x98\x80;4\n"))
                .take() },
        { "contour-patch",
            InputWriter(contour)
                .rest(bytesOf(">\n10.0\t46.2\t500\n10.5\t46.0\t500\n10.5\t46.4\t500\n"
                              ">\n10,2\t46,5\t1000\n10,3\t46,5\t1000\n10,3\t46,6\t1000\n"))
                .take() },
        { "public-traffic",
            InputWriter(traffic)
                .rest(
                    bytesOf("<Net><Traffic><ObjID>1</ObjID><CatID>210</CatID><ObjName>A</ObjName>"
                            "<GeomLIN><GeoCode><GeoX>11.5</GeoX><GeoY>48.1</GeoY></GeoCode></GeomLIN></Traffic></Net>"))
                .take() },
        // A POI document as the device map export writes it, in reads of 16 bytes: its start tags,
        // longer than a read, are gathered.
        { "xml-poi-document",
            InputWriter(xml)
                .byte(15)
                .rest(bytesOf(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<POIDocument>\n<POIElement><type>7</type>"
                    "<upperVisibilityLimit>5</upperVisibilityLimit><lowerVisibilityLimit>0</lowerVisibilityLimit>"
                    "<name nameStr=\"tiles/0_1.jpg;100;200;300;400\" language=\"GER\" country=\"DEU\"/>"
                    "<position lon=\"11.5\" lat=\"48.1\"/><!-- Kachel "
                    "--><text><![CDATA[a<b]]>&amp;\xc3\xa4</text></POIElement>\n"
                    "</POIDocument>\n"))
                .take() },
        { "xml-latin1",
            InputWriter(xml)
                .byte(0)
                .rest(
                    bytesOf("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b='\xe4' c=\"&#252;\">\xfc<?pi x?></a>"))
                .take() },
    };
    clearScratch();
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    // 300,000 short UTF-16 lines: the per-line count was never reset, so the reading stopped as
    // "line too long" after 1 MiB in all.
    Bytes lines = { 0xFF, 0xFE };
    for (int i = 0; i < 300000; ++i)
        for (char c : std::string("Zeile\n")) {
            lines.push_back(static_cast<std::uint8_t>(c));
            lines.push_back(0);
        }
    std::vector<NamedInput> faults = { { "fault8-utf16-300000-lines",
                                           InputWriter(csv).byte(3).u16(65535).byte(0).rest(lines).take() },
        // A CatID outside the table left the edge at type 0 and still handed it on.
        { "fault44-traffic-catid-220",
            InputWriter(traffic)
                .rest(bytesOf("<Net><Traffic><ObjID>9</ObjID><CatID>220</CatID>"
                              "<GeomLIN><GeoCode><GeoX>1</GeoX><GeoY>2</GeoY></GeoCode></GeomLIN></Traffic></Net>"))
                .take() },
        // An object without a CatID kept type 0 and was handed on.
        { "traffic-without-catid", InputWriter(traffic).rest(bytesOf("<Traffic></Traffic>")).take() },
        // An overlong line feed (C0 8A) ended a line in the reader that the encoding detection did not
        // count: the two named different lines from there on.
        { "csv-overlong-line-feed",
            InputWriter(csv)
                .byte(csvDetected)
                .u16(0)
                .byte(0)
                .rest(bytesOf("M\xc3\xbcnchen;1\nK\xc3\xb6ln\xc0\x8a;2\nM\xfcller;3\n\xc0\x8a"))
                .take() },
        // 222,000 bytes without an end code: the harness copied the rest of the input at each of them
        // (38 s in the fuzzing build).
        { "fault73-telephone-222000-bytes-without-end", InputWriter(telephone).rest(Bytes(222000, 0)).take() },
        // A name part that asks for 1792 bytes of the 5 left: the part was measured before its length
        // was read, ran two bytes past the input, and the rest after it threw.
        { "branding-part-longer-than-the-input", InputWriter(branding).u16(0x0700).rest(bytesOf("abcde")).take() },
        // A longitude of 1010 degrees, whose WGS units passed the 32-bit range in their conversion.
        { "fault73-contour-longitude-1010",
            InputWriter(contour)
                .rest(bytesOf(">\n1010.0\t46.2\t500\n10.5\t46.0\t500\n"
                              "10.5\t46.4\t500\n"))
                .take() },
        // A document that ends before a NUL byte: the text in memory ended at the NUL and passed as
        // well-formed, where the stream of the same bytes fails.
        { "xml-nul-after-the-root", InputWriter(xml).byte(15).rest(bytesOf(std::string("<a/>\0<b/>", 9))).take() } };
    const std::vector<NamedInput> limits = limitInputs();
    faults.insert(faults.end(), limits.begin(), limits.end());
    return faults;
}
