/*
 * Checks how the SAX parser turns text in memory or a byte stream into handler callbacks, and what
 * it leaves behind on failure. Most tests feed a document to a fresh parser whose content and
 * error handler are one recording object, then compare the recorded events with an expected list.
 * Streams are scripted, so a test decides where a document is split and which status comes with
 * which bytes. A failed parse is expected to return false, report one error and leave out the end
 * of the document, with line, column and reason read from the parser afterwards. Two tests build
 * the attribute list by hand and check its lookup, walk and hash without a parser.
 */
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"
#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace xml_sax_parser_test {

namespace {

// Records every callback as one line of text.
class RecordingHandler : public SaxContentHandler, public SaxErrorHandler {
public:
    void StartDocument() override { m_events.push_back("start-document"); }
    void EndDocument() override { m_events.push_back("end-document"); }
    void StartElement(const char* namespaceUri, const char* localName, const char* qualifiedName,
        const XmlAttributes& attributes) override
    {
        // Both stay null because the parser hands over the qualified name alone; a handler that
        // reads the namespace or local name must expect null here.
        EXPECT_EQ(namespaceUri, nullptr);
        EXPECT_EQ(localName, nullptr);
        std::string line = std::string("<") + qualifiedName;
        std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
        // The set sorts the names, so the recorded line does not depend on the order in which the
        // iterator walks. An element written with name before b is recorded as b first, then name.
        std::set<std::string> names;
        for (const char* name = it->First(); !it->IsDone(); name = it->Next())
            names.insert(name);
        // Each name is looked up through a copy held in the set, so this also needs GetValue to
        // compare the characters of a name and not its address.
        for (const std::string& name : names)
            line += " " + name + "=" + attributes.GetValue(name.c_str());
        m_events.push_back(line);
        m_lastAttributes = &attributes;
    }
    void EndElement(const char*, const char*, const char* qualifiedName) override
    {
        m_events.push_back(std::string("</") + qualifiedName);
    }
    void Characters(const char* text, int32_t length) override
    {
        // One run of text may arrive in several calls, so a piece that follows another is appended
        // to the same event. "t" and then the two bytes of ü become one "text:" line; any other
        // event in between starts a new one. The length must be used, as the text need not end in
        // a NUL byte.
        if (!m_events.empty() && m_events.back().rfind("text:", 0) == 0)
            m_events.back().append(text, static_cast<size_t>(length));
        else
            m_events.push_back("text:" + std::string(text, static_cast<size_t>(length)));
    }
    void Error() override { m_events.push_back("error"); }

    std::vector<std::string> m_events;
    const XmlAttributes* m_lastAttributes = nullptr;
};

// A stream that hands out prepared reads: bytes and the status given with them.
class ScriptedStream : public InputStream {
public:
    // The status is returned by the same Read that delivers the bytes, so last bytes can come
    // together with end of input, or a failure with no bytes.
    struct Chunk {
        std::string bytes;
        int32_t status;
    };
    explicit ScriptedStream(std::vector<Chunk> reads)
        : m_reads(std::move(reads))
    {
    }
    // Each call uses up one prepared read, whatever its size. Once they are used up, further calls
    // give zero bytes and end of input, so a script whose last read says OK still comes to an end.
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        // Noted before the check for the end, so calls made after the script has run out are
        // recorded too.
        m_counts.push_back(count);
        if (m_next >= m_reads.size()) {
            *bytesRead = 0;
            return WK_STREAM_END_OF_INPUT;
        }
        const auto& read = m_reads[m_next++];
        // Bytes beyond count are dropped and not kept for the next call. A prepared read must
        // therefore be no longer than the parser's buffer, which is why long documents are cut
        // into chunks first.
        std::memcpy(buffer, read.bytes.data(), std::min<size_t>(count, read.bytes.size()));
        *bytesRead = static_cast<uint32_t>(std::min<size_t>(count, read.bytes.size()));
        return read.status;
    }
    int32_t Flush() override { return 0; }
    void SetTimeout(uint32_t) override { }
    uint32_t GetTimeout() const override { return 0; }

    std::vector<uint32_t> m_counts;
    // Counts the prepared reads that were handed out; calls after the last of them do not raise
    // it.
    size_t ReadsDone() const { return m_next; }

private:
    std::vector<Chunk> m_reads;
    size_t m_next = 0;
};

// The handler is registered twice because it serves both interfaces. The parser is given its
// address and not ownership, so the tests declare the handler before the parser, and it is
// destroyed after it.
std::unique_ptr<XmlSaxParser> MakeParser(RecordingHandler& handler)
{
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    parser->SetContentHandler(&handler);
    parser->SetErrorHandler(&handler);
    return parser;
}

} // namespace

// Create returns a null pointer when its argument is false, so callers have to check the result
// before using it. Otherwise the caller owns the parser.
TEST(XmlSaxParser, CreateOnlyWhenEnabled)
{
    EXPECT_EQ(XmlSaxParser::Create(false), nullptr);
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(parser->ParseText("<a/>")) << "handlers are optional";
}

TEST(XmlSaxParser, TextDeliversElementsAttributesAndCharacters)
{
    RecordingHandler handler;
    auto parser = MakeParser(handler);
    EXPECT_TRUE(parser->ParseText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                  "<Configuration configPath=\"C:\\x\"><Supplier name=\"NAVTEQ\" b=\"\xe4\"/>"
                                  "t\xfc</Configuration>"));
    // The Latin-1 byte E4 becomes C3 A4 and FC becomes C3 BC. The empty element Supplier still
    // gives both a start and an end event, and the XML declaration gives none.
    const std::vector<std::string> expected = {
        "start-document",
        "<Configuration configPath=C:\\x",
        "<Supplier b=\xc3\xa4 name=NAVTEQ",
        "</Supplier",
        "text:t\xc3\xbc",
        "</Configuration",
        "end-document",
    };
    EXPECT_EQ(handler.m_events, expected) << "Latin-1 input reaches the handler as UTF-8";
}

TEST(XmlSaxParser, AttributesAreLookedUpByNameAndWalkedOnce)
{
    // Names and values alternate, and a null in the place of a name ends the list. Without it the
    // constructor could not tell where the pairs stop.
    const char* pairs[] = { "alpha", "1", "beta", "2", "\xc3\xa9t\xc3\xa9", "3", nullptr };
    XmlAttributes attributes(pairs);
    EXPECT_STREQ(attributes.GetValue("beta"), "2");
    EXPECT_STREQ(attributes.GetValue("\xc3\xa9t\xc3\xa9"), "3");
    EXPECT_EQ(attributes.GetValue("gamma"), nullptr);
    EXPECT_EQ(attributes.GetValue(nullptr), nullptr);

    std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
    std::multiset<std::string> names;
    // IsDone is tested before the body runs, so the null that First or Next returns at the end is
    // never put into a string.
    for (const char* name = it->First(); !it->IsDone(); name = it->Next())
        names.insert(name);
    // A multiset is compared so that a name walked twice would show; a plain set would hide it.
    EXPECT_EQ(names, (std::multiset<std::string> { "alpha", "beta", "\xc3\xa9t\xc3\xa9" }));
    EXPECT_EQ(it->Next(), nullptr);
    EXPECT_TRUE(it->IsDone());

    const char* none[] = { nullptr };
    XmlAttributes empty(none);
    std::unique_ptr<XmlAttributesIterator> emptyIt(empty.CreateIterator());
    EXPECT_EQ(emptyIt->First(), nullptr);
    EXPECT_TRUE(emptyIt->IsDone());

    // Non-ASCII bytes count as signed values in the hash.
    EXPECT_EQ(HashKey(XmlAttributeName { "\xff" }), 0xFFFFFFFFu);
    // With 'a' = 97 and 'b' = 98 this is 97 * 33 + 98 = 3299: the hash so far is multiplied by 33
    // before the next character is added.
    EXPECT_EQ(HashKey(XmlAttributeName { "ab" }), uint32_t('a') * 33 + 'b');
}

TEST(XmlSaxParser, AttributesOfFewAndOfManyAreFoundAlike)
{
    // A few attributes are walked, more are mapped: either way each is found and walked once, a
    // name given twice has its last value, and a missing name none.
    for (const uint32_t count : { 0u, 1u, 3u, XmlAttributes::kWalkedPairs, XmlAttributes::kWalkedPairs + 1, 100u }) {
        SCOPED_TRACE(count);
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < count; i++) {
            texts.push_back("a" + std::to_string(i));
            texts.push_back("v" + std::to_string(i));
        }
        // The first name is given once more at the end with another value. The list then holds
        // count + 1 pairs but count different names, so a count of 3 gives four pairs.
        if (count > 0) {
            texts.push_back("a0");
            texts.push_back("again");
        }
        // The pointers are collected after the last text has been added. Growing the vector of
        // strings can move them, and short strings keep their characters inside the object, so
        // pointers taken earlier could dangle.
        std::vector<const char*> pairs;
        for (const std::string& text : texts)
            pairs.push_back(text.c_str());
        pairs.push_back(nullptr);
        XmlAttributes attributes(pairs.data());
        // Starts at 1 because a0 no longer has the value v0; its later value is checked on its
        // own.
        for (uint32_t i = 1; i < count; i++)
            EXPECT_STREQ(attributes.GetValue(("a" + std::to_string(i)).c_str()), ("v" + std::to_string(i)).c_str());
        if (count > 0) {
            EXPECT_STREQ(attributes.GetValue("a0"), "again");
        }
        EXPECT_EQ(attributes.GetValue("missing"), nullptr);

        std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
        std::multiset<std::string> names;
        for (const char* name = it->First(); !it->IsDone(); name = it->Next())
            names.insert(name);
        // Equal to count and not count + 1: the repeated a0 must be walked once. The loop below
        // then shows that no name is missing.
        EXPECT_EQ(names.size(), count);
        for (uint32_t i = 0; i < count; i++)
            EXPECT_EQ(names.count("a" + std::to_string(i)), 1u);
        // With a count of 0 both sides are null, which EXPECT_STREQ takes as equal.
        EXPECT_STREQ(attributes.GetValue("a0"), count > 0 ? "again" : nullptr) << "after the walk too";
    }
}

TEST(XmlSaxParser, MalformedTextCallsErrorOnce)
{
    // In turn: an element closed by the wrong end tag, no root element at all, a root that is
    // never closed, and a second root after the first.
    const char* texts[] = { "<a><b></a>", "", "<a>", "<a/><b/>" };
    for (const char* text : texts) {
        RecordingHandler handler;
        auto parser = MakeParser(handler);
        EXPECT_FALSE(parser->ParseText(text)) << text;
        EXPECT_EQ(std::count(handler.m_events.begin(), handler.m_events.end(), "error"), 1) << text;
        EXPECT_EQ(std::count(handler.m_events.begin(), handler.m_events.end(), "end-document"), 0) << text;
    }
}

// A text given with its length is read whole: a NUL byte in it fails as it does in a stream, where
// the 0-terminated text ended at it and a document cut there passed as well-formed.
TEST(XmlSaxParser, ATextWithItsLengthIsReadPastANulByte)
{
    struct Case {
        std::string text;
        size_t length;
        bool parses;
        uint64_t column; // of the failure
    };
    // Columns count from 1 and point at the NUL byte: "<a/>" fills columns 1 to 4, so it stands at
    // 5, and after the six characters of <a n=" it stands at 7. A parse that succeeds leaves 0.
    // The strings with a NUL are built with their length, as the literal alone would be cut at
    // that byte.
    const Case cases[] = {
        { std::string("<a/>\0<b>", 8), 8, false, 5 },
        { std::string("<a>x\0y</a>", 10), 10, false, 5 },
        { std::string("<a n=\"\0\"/>", 10), 10, false, 7 },
        { "<a/>", 4, true, 0 },
        { "<a/><b/>", 4, true, 0 }, // the length ends the text
        { "<a/>", 0, false, 1 },
    };
    for (const Case& c : cases) {
        RecordingHandler handler;
        auto parser = MakeParser(handler);
        EXPECT_EQ(parser->ParseText(c.text.data(), c.length), c.parses) << c.text;
        EXPECT_EQ(parser->GetErrorColumn(), c.column) << c.text;
        EXPECT_EQ(std::count(handler.m_events.begin(), handler.m_events.end(), "error"), c.parses ? 0 : 1) << c.text;
        // A stream of no byte is an empty document, which parses.
        if (c.length > 0) {
            // The text is cut to the given length first, so that "<a/><b/>" with length 4 reaches
            // the stream as "<a/>" and must give the same result in both ways of parsing.
            ScriptedStream stream({ { c.text.substr(0, c.length), WK_STREAM_END_OF_INPUT } });
            // This parser reports to the same handler and adds to its events, so the errors of the
            // text parse have to be counted before this point.
            EXPECT_EQ(MakeParser(handler)->ParseStream(&stream), c.parses) << c.text << " as a stream";
        }
    }
}

TEST(XmlSaxParser, StreamsAreParsedInChunksUpToTheirEnd)
{
    const uint32_t chunk = XmlSaxParser::kReadBufferSize;
    // A document of exactly one chunk, followed by an empty read at its end.
    std::string full = "<r>" + std::string(chunk - 7, 'x') + "</r>";
    // The tags take 3 + 4 = 7 bytes, hence the chunk - 7 characters of text. If the size were off,
    // the first read would no longer fill the buffer exactly.
    ASSERT_EQ(full.size(), chunk);

    struct Case {
        const char* name;
        std::vector<ScriptedStream::Chunk> reads;
        bool ok;
        std::vector<std::string> events;
    };
    // Events already delivered are not taken back when a later chunk fails. After a read error
    // even a complete document ends in "error" and not in "end-document". An empty stream is
    // accepted with just the start and end of the document, whereas an empty text is refused.
    const Case cases[] = {
        { "empty stream", { { "", WK_STREAM_END_OF_INPUT } }, true, { "start-document", "end-document" } },
        { "one chunk, then end of input", { { full, WK_STREAM_OK }, { "", WK_STREAM_END_OF_INPUT } }, true,
            { "start-document", "<r", "text:" + std::string(chunk - 7, 'x'), "</r", "end-document" } },
        { "last bytes come with end of input", { { "<a>", WK_STREAM_OK }, { "<b/></a>", WK_STREAM_END_OF_INPUT } },
            true, { "start-document", "<a", "<b", "</b", "</a", "end-document" } },
        { "malformed second chunk", { { "<a><b/>", WK_STREAM_OK }, { "<c></a>", WK_STREAM_OK } }, false,
            { "start-document", "<a", "<b", "</b", "<c", "error" } },
        { "document cut short", { { "<a><b/>", WK_STREAM_OK }, { "", WK_STREAM_END_OF_INPUT } }, false,
            { "start-document", "<a", "<b", "</b", "error" } },
        { "read error in the middle", { { "<a><b/></a>", WK_STREAM_OK }, { "", WK_STREAM_ERROR } }, false,
            { "start-document", "<a", "<b", "</b", "</a", "error" } },
    };
    for (const Case& c : cases) {
        RecordingHandler handler;
        auto parser = MakeParser(handler);
        ScriptedStream stream(c.reads);
        EXPECT_EQ(parser->ParseStream(&stream), c.ok) << c.name;
        EXPECT_EQ(handler.m_events, c.events) << c.name;
        // No prepared read may be left over, so the parser has to go on to the read that carries
        // the end or the failure even when the root element is already closed.
        EXPECT_EQ(stream.ReadsDone(), c.reads.size()) << c.name;
        for (uint32_t count : stream.m_counts)
            EXPECT_EQ(count, chunk) << c.name;
    }
}

// A start tag over several chunks, its attributes many: every attribute arrives with its value, the
// elements after it too, and a malformed end after it is still found.
TEST(XmlSaxParser, AStartTagOverManyChunksGivesEveryAttribute)
{
    const uint32_t chunk = XmlSaxParser::kReadBufferSize;
    std::string tag = "<r><name";
    // The largest value, 59999 * 7 = 419993, fits in 32 bits. The assertion below makes sure that
    // the tag really spans more than three buffers.
    const int32_t count = 60000;
    for (int32_t i = 0; i < count; i++)
        tag += " a" + std::to_string(i) + "=\"" + std::to_string(i * 7) + "\"";
    tag += " nameStr=\"last\"/>";
    ASSERT_GT(tag.size(), 3u * chunk);
    // Both ends contain one start of b, but in the second b is still open when r closes, so the
    // parse fails after the long tag has been delivered.
    for (const std::string& end : { std::string("<b/></r>"), std::string("<b></r>") }) {
        const std::string document = tag + end;
        std::vector<ScriptedStream::Chunk> reads;
        for (size_t at = 0; at < document.size(); at += chunk)
            reads.push_back({ document.substr(at, chunk), WK_STREAM_OK });
        // Replaces the recording of start tags, which would build one huge line from all the
        // attributes. The other callbacks still record as before, so the last event shows how the
        // parse ended.
        struct Counter : public RecordingHandler {
            void StartElement(const char*, const char*, const char* name, const XmlAttributes& attributes) override
            {
                m_events.push_back(std::string("<") + name);
                if (std::strcmp(name, "name") != 0)
                    return;
                std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
                for (const char* key = it->First(); !it->IsDone(); key = it->Next()) {
                    // The value follows from the name: a12 must carry 12 * 7 = "84". The one name
                    // that does not begin with 'a' is nameStr, whose value is "last".
                    const std::string expected = key[0] == 'a' ? std::to_string(std::atoi(key + 1) * 7) : "last";
                    m_wrong += expected == attributes.GetValue(key) ? 0 : 1;
                    m_attributes++;
                }
                // Checked for null first, because a std::string must not be assigned a null
                // pointer. A missing attribute leaves it empty and fails the comparison after the
                // parse.
                m_nameStr = attributes.GetValue("nameStr") != nullptr ? attributes.GetValue("nameStr") : "";
            }
            int32_t m_attributes = 0;
            int32_t m_wrong = 0;
            std::string m_nameStr;
        } handler;
        auto parser = MakeParser(handler);
        ScriptedStream stream(reads);
        const bool wellFormed = end == "<b/></r>";
        EXPECT_EQ(parser->ParseStream(&stream), wellFormed) << end;
        // The numbered attributes plus nameStr.
        EXPECT_EQ(handler.m_attributes, count + 1) << end;
        EXPECT_EQ(handler.m_wrong, 0) << end;
        EXPECT_EQ(handler.m_nameStr, "last") << end;
        EXPECT_EQ(handler.m_events.back(), wellFormed ? "end-document" : "error") << end;
        EXPECT_EQ(std::count(handler.m_events.begin(), handler.m_events.end(), "<b"), 1) << end;
        for (uint32_t read : stream.m_counts)
            EXPECT_EQ(read, chunk);
    }
}

// A token or a text beyond the limit ends the parse at its line, whether it comes in one chunk or
// in many; one at the limit is read. Without the limit a start tag held up to 1 GiB beside expat's
// own buffer, and a text grew in the handler without end.
TEST(XmlSaxParser, ATokenOrTextBeyondTheLimitIsAnErrorAtItsLine)
{
    const size_t limit = XmlSaxParser::kMaxTokenBytes;
    const std::string head = "<?xml version=\"1.0\"?>\n<r>\n<a/>\n";
    // The text in pieces has 4194304 + 1 + 4194304 = 8388609 characters once &amp; is read as one,
    // just past the limit, though neither half is. The last case has two texts of exactly the
    // limit in separate elements and must pass, so the count starts again for each text and is not
    // a sum over the document.
    const struct {
        const char* what;
        std::string document;
        bool parses;
        uint64_t line;
        const char* reason;
    } cases[] = {
        { "a start tag beyond", head + "<b v=\"" + std::string(limit, 'v') + "\"/></r>", false, 4,
            "markup longer than 8388608 bytes" },
        { "a name beyond", head + "<" + std::string(limit + 1, 'n') + "/></r>", false, 4,
            "markup longer than 8388608 bytes" },
        { "a comment beyond", head + "<!--" + std::string(limit, 'c') + "--></r>", false, 4,
            "markup longer than 8388608 bytes" },
        { "a text beyond, in pieces",
            head + "<t>" + std::string(limit / 2, 't') + "&amp;" + std::string(limit / 2, 't') + "</t></r>", false, 4,
            "text longer than 8388608 bytes" },
        { "a start tag below", head + "<b v=\"" + std::string(limit - 100, 'v') + "\"/></r>", true, 0, "" },
        { "a text at the limit",
            head + "<t>" + std::string(limit, 't') + "</t><t>" + std::string(limit, 't') + "</t></r>", true, 0, "" },
    };
    for (const auto& c : cases) {
        // The same document is fed in full buffers and in pieces of 4096 bytes; result, line and
        // reason must not depend on where it is split.
        for (const uint32_t piece : { XmlSaxParser::kReadBufferSize, 4096u }) {
            std::vector<ScriptedStream::Chunk> reads;
            for (size_t at = 0; at < c.document.size(); at += piece)
                reads.push_back({ c.document.substr(at, piece), WK_STREAM_OK });
            // Adds up the lengths and keeps no text, as the documents here run to many megabytes.
            struct Counter : public SaxContentHandler, public SaxErrorHandler {
                void StartDocument() override { }
                void EndDocument() override { }
                void StartElement(const char*, const char*, const char*, const XmlAttributes&) override { }
                void EndElement(const char*, const char*, const char*) override { }
                void Characters(const char*, int32_t length) override { m_bytes += static_cast<size_t>(length); }
                void Error() override { m_errors++; }
                size_t m_bytes = 0;
                int m_errors = 0;
            } handler;
            std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
            parser->SetContentHandler(&handler);
            parser->SetErrorHandler(&handler);
            ScriptedStream stream(reads);
            EXPECT_EQ(parser->ParseStream(&stream), c.parses) << c.what << " " << piece;
            EXPECT_EQ(handler.m_errors, c.parses ? 0 : 1) << c.what;
            EXPECT_EQ(parser->GetErrorLine(), c.line) << c.what << " " << piece;
            EXPECT_EQ(parser->GetErrorText(), c.reason) << c.what;
            // The largest case delivers two texts of the limit and the two line breaks inside r,
            // which is 2 * limit + 2; the 10 leaves a little room.
            EXPECT_LE(handler.m_bytes, 2 * limit + 10) << c.what;
        }
    }
    // A text in memory is held to the same limit.
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    // No handlers are set on this parser, so the limit must hold without them, and the reason and
    // line are read from the parser itself.
    EXPECT_FALSE(parser->ParseText((head + "<t>" + std::string(limit + 1, 't') + "</t></r>").c_str()));
    EXPECT_EQ(parser->GetErrorText(), "text longer than 8388608 bytes");
    EXPECT_EQ(parser->GetErrorLine(), 4u);
}

// A UTF-8 byte-order mark contradicts a declared 8-bit encoding other than US-ASCII: refused as
// expat refuses one declaring UTF-16, never read as Latin-1.
TEST(XmlSaxParser, AUTF8MarkWithAnotherDeclaredEncodingIsRefused)
{
    const std::string mark = "\xEF\xBB\xBF";
    // The value always holds ü as the UTF-8 bytes C3 BC, whatever encoding is declared, so a wrong
    // choice of encoding would change the value the handler receives.
    const auto document = [](const std::string& start, const char* encoding) {
        return start + "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><a n=\"M\xC3\xBCller\"/>";
    };
    struct Case {
        std::string text;
        bool ok;
        std::string failure; // empty: parsed
    };
    // The mark is refused with ISO-8859-1 in capitals and in small letters alike, and accepted
    // with UTF-8 in both spellings, so the case of the declared name must not matter.
    const Case cases[] = {
        { document(mark, "ISO-8859-1"), false, "encoding specified in XML declaration is incorrect" },
        { document(mark, "iso-8859-1"), false, "encoding specified in XML declaration is incorrect" },
        { document(mark, "UTF-16"), false, "encoding specified in XML declaration is incorrect" },
        { document(mark, "UTF-8"), true, "" },
        { document(mark, "utf-8"), true, "" },
        { document("", "ISO-8859-1"), true, "" }, // no mark: Latin-1 as declared
        { mark + "<a n=\"M\xC3\xBCller\"/>", true, "" },
    };
    for (const Case& c : cases) {
        // Text and stream take the same cases, so a rule about the mark has to hold for both ways
        // in.
        for (const bool asStream : { false, true }) {
            RecordingHandler handler;
            auto parser = MakeParser(handler);
            ScriptedStream stream({ { c.text, WK_STREAM_END_OF_INPUT } });
            const bool parsed = asStream ? parser->ParseStream(&stream) : parser->ParseText(c.text.c_str());
            EXPECT_EQ(parsed, c.ok) << c.text << (asStream ? " (stream)" : " (text)");
            EXPECT_EQ(parser->GetErrorText(), c.failure) << c.text;
            // The case declared as ISO-8859-1 is left out: there C3 and BC are two Latin-1
            // characters, which reach the handler as the four bytes C3 83 C2 BC and not as ü.
            if (c.ok && c.text.find("ISO") == std::string::npos) {
                EXPECT_EQ(handler.m_events,
                    (std::vector<std::string> { "start-document", "<a n=M\xC3\xBCller", "</a", "end-document" }))
                    << c.text;
            }
        }
    }
}

TEST(XmlSaxParser, NullStreamFailsWithoutCallingHandlers)
{
    RecordingHandler handler;
    auto parser = MakeParser(handler);
    EXPECT_FALSE(parser->ParseStream(nullptr));
    // Not even "start-document" or "error" is recorded: a missing stream shows in the return value
    // alone, unlike a stream that fails while it is read.
    EXPECT_TRUE(handler.m_events.empty());
}

} // namespace xml_sax_parser_test
