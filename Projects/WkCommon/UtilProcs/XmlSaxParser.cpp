#include "Projects/WkCommon/UtilProcs/XmlSaxParser.h"

#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/SaxContentHandler.h"
#include "Projects/WkCommon/UtilProcs/SaxErrorHandler.h"
#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <expat.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Frees the expat parser on every way out.
class ExpatParser {
public:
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

} // namespace

XmlSaxParser* XmlSaxParser::Create(bool enabled)
{
    if (!enabled)
        return nullptr;
    return new (std::nothrow) XmlSaxParser();
}

void XmlSaxParser::OnStartElement(void* userData, const char* name, const char** attributes)
{
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    if (self->m_contentHandler == nullptr)
        return;
    self->NoteLine();
    XmlAttributes map(attributes);
    self->m_contentHandler->StartElement(nullptr, nullptr, name, map);
}

void XmlSaxParser::OnEndElement(void* userData, const char* name)
{
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    if (self->m_contentHandler == nullptr)
        return;
    self->NoteLine();
    self->m_contentHandler->EndElement(nullptr, nullptr, name);
}

void XmlSaxParser::OnCharacters(void* userData, const char* text, int length)
{
    XmlSaxParser* self = static_cast<XmlSaxParser*>(userData);
    if (self->m_contentHandler != nullptr)
        self->m_contentHandler->Characters(text, length);
}

void XmlSaxParser::NoteLine()
{
    if (m_expat != nullptr)
        InputPosition::SetCurrentLine(static_cast<int32_t>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(m_expat))));
}

void XmlSaxParser::ReportError(void* expat)
{
    const XML_Parser parser = static_cast<XML_Parser>(expat);
    const XML_Error code = parser != nullptr ? XML_GetErrorCode(parser) : XML_ERROR_NONE;
    if (code != XML_ERROR_NONE) {
        m_errorLine = XML_GetCurrentLineNumber(parser);
        m_errorColumn = XML_GetCurrentColumnNumber(parser) + 1;
        const XML_LChar* text = XML_ErrorString(code);
        m_errorText = text != nullptr ? text : "parse error";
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
    ExpatParser parser(this);
    if (parser.Get() == nullptr)
        return false;
    XML_SetElementHandler(parser.Get(), &OnStartElement, &OnEndElement);
    XML_SetCharacterDataHandler(parser.Get(), &OnCharacters);
    m_expat = parser.Get();

    if (m_contentHandler != nullptr)
        m_contentHandler->StartDocument();
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > static_cast<size_t>(INT32_MAX)
        || XML_Parse(parser.Get(), text != nullptr ? text : "", static_cast<int>(length), XML_TRUE)
            == XML_STATUS_ERROR) {
        ReportError(length > static_cast<size_t>(INT32_MAX) ? nullptr : parser.Get());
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

    char* buffer = static_cast<char*>(std::malloc(kReadBufferSize));
    if (buffer == nullptr)
        return false;
    m_expat = parser.Get();

    if (m_contentHandler != nullptr)
        m_contentHandler->StartDocument();

    bool anyBytes = false;
    bool finished = false;
    bool ok = true;
    bool parseError = false;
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
        anyBytes = true;
        finished = status == WK_STREAM_END_OF_INPUT;
        if (XML_Parse(parser.Get(), buffer, static_cast<int>(bytesRead), finished ? XML_TRUE : XML_FALSE)
            == XML_STATUS_ERROR) {
            ok = false;
            parseError = true;
        }
    }
    // Tell expat that the input has ended, so that a document cut short is an error.
    if (ok && anyBytes && !finished && XML_Parse(parser.Get(), buffer, 0, XML_TRUE) == XML_STATUS_ERROR) {
        ok = false;
        parseError = true;
    }
    std::free(buffer);
    m_expat = nullptr;

    if (!ok) {
        ReportError(parseError ? parser.Get() : nullptr);
        return false;
    }
    if (m_contentHandler != nullptr)
        m_contentHandler->EndDocument();
    return true;
}
