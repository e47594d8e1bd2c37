/*
 * Runs expat over a text or a stream and passes its events on to the content handler. Expat's C
 * callbacks get the parser object as user data, and per-parse state in the object (the live expat
 * handle, the byte-order mark flag, the text count and the reason for a stop) is set afresh for
 * each parse. The callbacks also enforce a size limit on markup and text by stopping expat. After
 * StartDocument, a parse ends either with EndDocument and true or with ReportError and false.
 */
#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <expat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Frees the expat parser on every way out.
class ExpatParser {
public:
    // Creation can fail, so users check Get() for null before they go on.
    explicit ExpatParser(void* userData)
        : m_parser(XML_ParserCreate(nullptr))
    {
        if (m_parser == nullptr)
            return;
        XML_SetUserData(m_parser, userData);
    }
    ~ExpatParser()
    {
        if (m_parser != nullptr)
            XML_ParserFree(m_parser);
    }
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    XML_Parser Get() const { return m_parser; }

private:
    XML_Parser m_parser;
};

const char kXmlSaxUtf8Mark[] = "\xEF\xBB\xBF";

// The bytes expat holds back after a call: the start of a token it could not finish (a start tag of
// many attributes may span many chunks). 0 when expat cannot tell.
size_t ExpatHeldBackBytes(XML_Parser parser)
{
    int offset = 0;
    int size = 0;
    // The context spans expat's buffer, and offset is where the current token starts in it: size
    // 5000 and offset 4200 mean 800 bytes held back.
    if (XML_GetInputContext(parser, &offset, &size) == nullptr || size <= offset)
        return 0;
    return static_cast<size_t>(size - offset);
}

} // namespace

// The result is null when disabled and also when memory runs out, so the caller has to check it.
XmlSaxParser* XmlSaxParser::Create(bool enabled)
{
    if (!enabled)
        return nullptr;
    return new (std::nothrow) XmlSaxParser();
}

void XmlSaxParser::OnStartElement(void* userData, const char* name, const char** attributes)
{
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    // A tag ends a run of text, so the count starts again. Comments and processing instructions do
    // not reset it: the text on both sides of one adds up.
    self->m_textBytes = 0;
    if (!self->MarkupWithinLimit())
        return;
    if (self->m_contentHandler == nullptr)
        return;
    // Set before the handler runs, so that the current input position is already this element's
    // line during the call.
    self->NoteLine();
    XmlAttributes map(attributes);
    self->m_contentHandler->StartElement(nullptr, nullptr, name, map);
}

void XmlSaxParser::OnEndElement(void* userData, const char* name)
{
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    self->m_textBytes = 0;
    if (!self->MarkupWithinLimit())
        return;
    if (self->m_contentHandler == nullptr)
        return;
    self->NoteLine();
    self->m_contentHandler->EndElement(nullptr, nullptr, name);
}

void XmlSaxParser::OnCharacters(void* userData, const char* text, int length)
{
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    // Expat may still deliver an event after it has been stopped; nothing more goes to the handler
    // then.
    if (self->m_tooLong != nullptr)
        return;
    // Expat delivers one run of text in several pieces, so the limit is checked on their sum and
    // not on the single piece.
    self->m_textBytes += static_cast<size_t>(length);
    if (self->m_textBytes > kMaxTokenBytes) {
        self->StopTooLong("text");
        return;
    }
    if (self->m_contentHandler != nullptr)
        self->m_contentHandler->Characters(text, length);
}

void XmlSaxParser::OnXmlDeclaration(void* userData, const char*, const char* encoding, int)
{
    // expat takes a declared ISO-8859-1 over a UTF-8 byte-order mark and reads every UTF-8 letter
    // as two; the document contradicts itself and is refused as one that declares UTF-16 is.
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    if (!self->m_utf8Mark || encoding == nullptr || self->m_expat == nullptr)
        return;
    // Only the declared encoding is put in upper case, so the names passed in must be upper case
    // already. "utf-8" matches "UTF-8"; a name that is merely longer or shorter fails the final
    // test.
    const auto named = [encoding](const char* name) {
        size_t i = 0;
        for (; encoding[i] != 0 && name[i] != 0; i++)
            if (std::toupper(static_cast<unsigned char>(encoding[i])) != name[i])
                return false;
        return encoding[i] == 0 && name[i] == 0;
    };
    if (named("UTF-8") || named("US-ASCII"))
        return;
    // Stopping makes expat report an aborted parse; the flag lets ReportError give the encoding as
    // the cause instead.
    self->m_encodingContradicted = true;
    XML_StopParser(static_cast<XML_Parser>(self->m_expat), XML_FALSE);
}

// Comments are not passed to the content handler. They are watched only for their length, and the
// check stops expat itself, so its result is not needed here.
void XmlSaxParser::OnOtherMarkup(void* userData, const char*)
{
    static_cast<XmlSaxParser*>(userData)->MarkupWithinLimit();
}

void XmlSaxParser::OnInstruction(void* userData, const char*, const char*)
{
    static_cast<XmlSaxParser*>(userData)->MarkupWithinLimit();
}

// Measures the token behind the current event, so it is meaningful only inside an expat callback.
// A token of exactly kMaxTokenBytes still passes. Once a limit has been hit it stays false for the
// rest of the parse, which silences the tag callbacks.
bool XmlSaxParser::MarkupWithinLimit()
{
    if (m_tooLong != nullptr)
        return false;
    if (m_expat == nullptr
        || static_cast<size_t>(XML_GetCurrentByteCount(static_cast<XML_Parser>(m_expat))) <= kMaxTokenBytes)
        return true;
    StopTooLong("markup");
    return false;
}

void XmlSaxParser::StopTooLong(const char* what)
{
    // Called from expat's callbacks, where it may be stopped.
    m_tooLong = what;
    if (m_expat != nullptr)
        XML_StopParser(static_cast<XML_Parser>(m_expat), XML_FALSE);
}

void XmlSaxParser::NoteLine()
{
    if (m_expat != nullptr)
        InputPosition::SetCurrentLine(static_cast<int32_t>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(m_expat))));
}

// A null parser means that the input failed, not the XML: position 0 and "read error". Otherwise
// the position is read from expat, so this must run before the parser is freed.
void XmlSaxParser::ReportError(void* expat)
{
    const XML_Parser parser = static_cast<XML_Parser>(expat);
    const XML_Error code = parser != nullptr ? XML_GetErrorCode(parser) : XML_ERROR_NONE;
    // ParseStream can refuse an unfinished token without an error from expat; m_tooLong marks that
    // case while the code is still XML_ERROR_NONE.
    if (code != XML_ERROR_NONE || (parser != nullptr && m_tooLong != nullptr)) {
        m_errorLine = XML_GetCurrentLineNumber(parser);
        // Expat counts columns from 0 and lines from 1; the addition makes both start at 1.
        m_errorColumn = XML_GetCurrentColumnNumber(parser) + 1;
        const XML_LChar* text = XML_ErrorString(m_encodingContradicted ? XML_ERROR_INCORRECT_ENCODING : code);
        m_errorText = text != nullptr ? text : "parse error";
        // Replaces expat's own text, which would speak of an aborted parse or of no error.
        if (m_tooLong != nullptr)
            m_errorText = std::string(m_tooLong) + " longer than " + std::to_string(kMaxTokenBytes) + " bytes";
    } else {
        m_errorLine = 0;
        m_errorColumn = 0;
        m_errorText = "read error";
    }
    if (m_errorHandler != nullptr)
        m_errorHandler->Error();
}

bool XmlSaxParser::ParseText(const char* text)
{
    return ParseText(text, text != nullptr ? std::strlen(text) : 0);
}

// The whole text goes to expat in one final call. A null text is parsed as an empty document,
// which expat refuses because it has no element.
bool XmlSaxParser::ParseText(const char* text, size_t length)
{
    ExpatParser parser(this);
    if (parser.Get() == nullptr)
        return false;
    XML_SetElementHandler(parser.Get(), &OnStartElement, &OnEndElement);
    XML_SetCharacterDataHandler(parser.Get(), &OnCharacters);
    XML_SetXmlDeclHandler(parser.Get(), &OnXmlDeclaration);
    XML_SetCommentHandler(parser.Get(), &OnOtherMarkup);
    XML_SetProcessingInstructionHandler(parser.Get(), &OnInstruction);
    m_expat = parser.Get();
    m_utf8Mark = text != nullptr && length >= 3 && std::memcmp(text, kXmlSaxUtf8Mark, 3) == 0;
    m_encodingContradicted = false;
    m_tooLong = nullptr;
    m_textBytes = 0;

    if (m_contentHandler != nullptr)
        m_contentHandler->StartDocument();
    if (text == nullptr)
        length = 0;
    // XML_Parse takes the length as an int, so a longer text is refused before the cast could
    // change it. Expat has seen nothing then, and the failure is reported without a parser.
    if (length > static_cast<size_t>(INT32_MAX)
        || XML_Parse(parser.Get(), text != nullptr ? text : "", static_cast<int>(length), XML_TRUE)
            == XML_STATUS_ERROR) {
        ReportError(length > static_cast<size_t>(INT32_MAX) ? nullptr : parser.Get());
        // Cleared on both ways out, because the parser is freed on return and the member would
        // point to freed memory.
        m_expat = nullptr;
        return false;
    }
    m_expat = nullptr;
    if (m_contentHandler != nullptr)
        m_contentHandler->EndDocument();
    return true;
}

bool XmlSaxParser::ParseStream(InputStream* stream)
{
    if (stream == nullptr)
        return false;
    ExpatParser parser(this);
    if (parser.Get() == nullptr)
        return false;
    XML_SetElementHandler(parser.Get(), &OnStartElement, &OnEndElement);
    XML_SetCharacterDataHandler(parser.Get(), &OnCharacters);
    XML_SetXmlDeclHandler(parser.Get(), &OnXmlDeclaration);
    XML_SetCommentHandler(parser.Get(), &OnOtherMarkup);
    XML_SetProcessingInstructionHandler(parser.Get(), &OnInstruction);
    m_utf8Mark = false;
    m_encodingContradicted = false;
    m_tooLong = nullptr;
    m_textBytes = 0;

    char* buffer = static_cast<char*>(std::malloc(kReadBufferSize));
    if (buffer == nullptr)
        return false;
    // Set only after the buffer exists, so the early returns above leave no pointer to a parser
    // about to be freed.
    m_expat = parser.Get();

    if (m_contentHandler != nullptr)
        m_contentHandler->StartDocument();

    bool anyBytes = false;
    bool finished = false;
    bool ok = true;
    bool parseError = false;
    // expat scans a token it could not finish again from its start with every call: chunks are
    // gathered until they are as long as the part held back, so that a token over many chunks is
    // scanned a few times, not once per chunk.
    std::string gathered;
    size_t heldBack = 0;
    // Records a failure in ok and parseError instead of returning, so that the buffer is freed in
    // one place below. The part held back is measured again after each call and decides how much
    // the loop gathers next.
    const auto parse = [&](const char* bytes, size_t length, bool final) {
        if (XML_Parse(parser.Get(), bytes, static_cast<int>(length), final ? XML_TRUE : XML_FALSE)
            == XML_STATUS_ERROR) {
            ok = false;
            parseError = true;
        }
        heldBack = ExpatHeldBackBytes(parser.Get());
        // A token not finished after this many bytes is refused where it begins.
        if (ok && heldBack > kMaxTokenBytes) {
            m_tooLong = "markup";
            ok = false;
            parseError = true;
        }
    };
    while (ok && !finished) {
        uint32_t bytesRead = 0;
        const int32_t status = stream->Read(buffer, kReadBufferSize, &bytesRead);
        if (bytesRead > kReadBufferSize) {
            ok = false; // a stream that claims more than it was given
            break;
        }
        if (bytesRead == 0) {
            // A failing stream does not end the document: what was read so far is incomplete.
            if (status != WK_STREAM_OK && status != WK_STREAM_END_OF_INPUT)
                ok = false;
            break;
        }
        if (!anyBytes)
            m_utf8Mark = bytesRead >= 3 && std::memcmp(buffer, kXmlSaxUtf8Mark, 3) == 0;
        anyBytes = true;
        // The end may be announced together with the last bytes; they are then parsed as the final
        // chunk and no closing call follows.
        finished = status == WK_STREAM_END_OF_INPUT;
        // With 100000 bytes held back and reads of, say, 40000, the first two are gathered (40000,
        // then 80000) and the third makes 120000, which is parsed. The last chunk is never put
        // off.
        if (!finished && gathered.size() + bytesRead < heldBack) {
            gathered.append(buffer, bytesRead);
            continue;
        }
        // With nothing gathered the chunk is parsed straight from the read buffer, without a copy.
        if (gathered.empty()) {
            parse(buffer, bytesRead, finished);
        } else {
            gathered.append(buffer, bytesRead);
            parse(gathered.data(), gathered.size(), finished);
            gathered.clear();
        }
    }
    // A read of no bytes can end the loop while chunks are still waiting. They are parsed as not
    // final, because the closing call below ends the document.
    if (ok && !gathered.empty())
        parse(gathered.data(), gathered.size(), false);
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(gathered);
    // Tell expat that the input has ended, so that a document cut short is an error.
    if (ok && anyBytes && !finished && XML_Parse(parser.Get(), buffer, 0, XML_TRUE) == XML_STATUS_ERROR) {
        ok = false;
        parseError = true;
    }
    std::free(buffer);
    m_expat = nullptr;

    if (!ok) {
        // Expat's position is passed on only for a parse error; a failed stream is reported as a
        // read error.
        ReportError(parseError ? parser.Get() : nullptr);
        return false;
    }
    if (m_contentHandler != nullptr)
        m_contentHandler->EndDocument();
    return true;
}
