#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"
#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        EXPECT_EQ(namespaceUri, nullptr);
        EXPECT_EQ(localName, nullptr);
        std::string line = std::string("<") + qualifiedName;
        std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
        std::set<std::string> names;
        for (const char* name = it->First(); !it->IsDone(); name = it->Next())
            names.insert(name);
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
    struct Chunk {
        std::string bytes;
        int32_t status;
    };
    explicit ScriptedStream(std::vector<Chunk> reads)
        : m_reads(std::move(reads))
    {
    }
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        m_counts.push_back(count);
        if (m_next >= m_reads.size()) {
            *bytesRead = 0;
            return WK_STREAM_END_OF_INPUT;
        }
        const auto& read = m_reads[m_next++];
        std::memcpy(buffer, read.bytes.data(), std::min<size_t>(count, read.bytes.size()));
        *bytesRead = static_cast<uint32_t>(std::min<size_t>(count, read.bytes.size()));
        return read.status;
    }
    int32_t Flush() override { return 0; }
    void SetTimeout(uint32_t) override { }
    uint32_t GetTimeout() const override { return 0; }

    std::vector<uint32_t> m_counts;
    size_t ReadsDone() const { return m_next; }

private:
    std::vector<Chunk> m_reads;
    size_t m_next = 0;
};

std::unique_ptr<XmlSaxParser> MakeParser(RecordingHandler& handler)
{
    std::unique_ptr<XmlSaxParser> parser(XmlSaxParser::Create(true));
    parser->SetContentHandler(&handler);
    parser->SetErrorHandler(&handler);
    return parser;
}

} // namespace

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
    const char* pairs[] = { "alpha", "1", "beta", "2", "\xc3\xa9t\xc3\xa9", "3", nullptr };
    XmlAttributes attributes(pairs);
    EXPECT_STREQ(attributes.GetValue("beta"), "2");
    EXPECT_STREQ(attributes.GetValue("\xc3\xa9t\xc3\xa9"), "3");
    EXPECT_EQ(attributes.GetValue("gamma"), nullptr);
    EXPECT_EQ(attributes.GetValue(nullptr), nullptr);

    std::unique_ptr<XmlAttributesIterator> it(attributes.CreateIterator());
    std::multiset<std::string> names;
    for (const char* name = it->First(); !it->IsDone(); name = it->Next())
        names.insert(name);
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
    EXPECT_EQ(HashKey(XmlAttributeName { "ab" }), uint32_t('a') * 33 + 'b');
}

TEST(XmlSaxParser, MalformedTextCallsErrorOnce)
{
    const char* texts[] = { "<a><b></a>", "", "<a>", "<a/><b/>" };
    for (const char* text : texts) {
        RecordingHandler handler;
        auto parser = MakeParser(handler);
        EXPECT_FALSE(parser->ParseText(text)) << text;
        EXPECT_EQ(std::count(handler.m_events.begin(), handler.m_events.end(), "error"), 1) << text;
        EXPECT_EQ(std::count(handler.m_events.begin(), handler.m_events.end(), "end-document"), 0) << text;
    }
}

TEST(XmlSaxParser, StreamsAreParsedInChunksUpToTheirEnd)
{
    const uint32_t chunk = XmlSaxParser::kReadBufferSize;
    // A document of exactly one chunk, followed by an empty read at its end.
    std::string full = "<r>" + std::string(chunk - 7, 'x') + "</r>";
    ASSERT_EQ(full.size(), chunk);

    struct Case {
        const char* name;
        std::vector<ScriptedStream::Chunk> reads;
        bool ok;
        std::vector<std::string> events;
    };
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
        EXPECT_EQ(stream.ReadsDone(), c.reads.size()) << c.name;
        for (uint32_t count : stream.m_counts)
            EXPECT_EQ(count, chunk) << c.name;
    }
}

TEST(XmlSaxParser, NullStreamFailsWithoutCallingHandlers)
{
    RecordingHandler handler;
    auto parser = MakeParser(handler);
    EXPECT_FALSE(parser->ParseStream(nullptr));
    EXPECT_TRUE(handler.m_events.empty());
}

} // namespace xml_sax_parser_test
