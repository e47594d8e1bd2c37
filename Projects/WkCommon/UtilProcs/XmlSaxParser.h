#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class InputStream;
class SaxContentHandler;
class SaxErrorHandler;

// Event-driven XML reader over expat: feeds expat from a stream or a text and passes its callbacks on
// to a content handler (elements and character data) and an error handler (a document that is not
// well-formed). Either handler may be missing. Element and attribute names and text reach the
// handlers as UTF-8.
class XmlSaxParser {
public:
    static constexpr uint32_t kReadBufferSize = 0x40000;
    // The most bytes of one token: a start tag with its attributes, a name, a comment, and of one text
    // between two tags (the handlers gather a text's pieces). A longer one ends the parse as an error
    // ("... longer than 8388608 bytes") at its line, so that neither expat's buffer, the chunks
    // gathered for it nor a handler's text can take the memory of a whole document.
    static constexpr size_t kMaxTokenBytes = 8u << 20;

    // A new parser without handlers, or null when enabled is false.
    static XmlSaxParser* Create(bool enabled);

    virtual ~XmlSaxParser() { }

    // The handlers are not owned.
    void SetContentHandler(SaxContentHandler* handler) { m_contentHandler = handler; }
    void SetErrorHandler(SaxErrorHandler* handler) { m_errorHandler = handler; }

    // Parses a 0-terminated 8-bit text as a whole document; true when it is well-formed.
    virtual bool ParseText(const char* text);
    // Parses the length bytes at text as a whole document: a NUL byte among them is no end but a
    // character no document may hold (not well-formed), as in a stream, where the 0-terminated form
    // read the text up to it and might call a cut document well-formed.
    bool ParseText(const char* text, size_t length);
    // Parses the stream read in chunks of kReadBufferSize bytes until its end of input; true when the
    // document is well-formed. A document cut short is an error; a stream that delivers no byte at all
    // is an empty document and parses. While expat holds back an unfinished token longer than a
    // chunk (a start tag of many attributes), chunks are gathered to its length before expat gets
    // them, so that the time stays linear in the token's length.
    virtual bool ParseStream(InputStream* stream);

    // Where and why the last parse failed: expat's line and column (from 1; 0 when the failure was
    // no parse error) and its reason ("mismatched tag", "text longer than 8388608 bytes", or "read
    // error" for a stream that failed).
    // A document that starts with a UTF-8 byte-order mark and declares another encoding (but
    // US-ASCII, which UTF-8 holds) fails with "encoding specified in XML declaration is incorrect".
    uint64_t GetErrorLine() const { return m_errorLine; }
    uint64_t GetErrorColumn() const { return m_errorColumn; }
    const std::string& GetErrorText() const { return m_errorText; }

protected:
    XmlSaxParser() = default;

private:
    static void OnStartElement(void* userData, const char* name, const char** attributes);
    static void OnEndElement(void* userData, const char* name);
    static void OnCharacters(void* userData, const char* text, int length);
    // A UTF-8 byte-order mark with a declaration of an 8-bit encoding other than US-ASCII ends the
    // parse: "encoding specified in XML declaration is incorrect".
    static void OnXmlDeclaration(void* userData, const char* version, const char* encoding, int standalone);

    // Keeps where and why expat failed (none: a read error) and tells the error handler.
    void ReportError(void* expat);
    // While a parse runs, the line expat is at goes to the current InputPosition.
    void NoteLine();
    // Comments and processing instructions are looked at for their length only.
    static void OnOtherMarkup(void* userData, const char* data);
    static void OnInstruction(void* userData, const char* target, const char* data);
    // Whether the markup of the current event (a start or end tag, a comment) is within
    // kMaxTokenBytes; a longer one ends the parse.
    bool MarkupWithinLimit();
    // Ends the running parse from one of expat's callbacks: what is too long ("text", "markup").
    void StopTooLong(const char* what);

    SaxContentHandler* m_contentHandler = nullptr;
    SaxErrorHandler* m_errorHandler = nullptr;
    void* m_expat = nullptr; // the running parse's expat parser
    bool m_utf8Mark = false; // the running parse's document starts with a UTF-8 byte-order mark
    bool m_encodingContradicted = false;
    // What passed kMaxTokenBytes (null: nothing), and the bytes of the current text so far.
    const char* m_tooLong = nullptr;
    size_t m_textBytes = 0;
    uint64_t m_errorLine = 0;
    uint64_t m_errorColumn = 0;
    std::string m_errorText;
};
