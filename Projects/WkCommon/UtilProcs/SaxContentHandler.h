#pragma once

#include <cstdint>

class XmlAttributes;

// Receiver of the content of an XML document read by XmlSaxParser. Names and text are UTF-8 as the
// parser delivers them; the namespace URI and the local name are always null.
class SaxContentHandler {
public:
    virtual ~SaxContentHandler() { }
    virtual void EndDocument() = 0;
    virtual void EndElement(const char* namespaceUri, const char* localName, const char* qualifiedName) = 0;
    virtual void StartDocument() = 0;
    // The attributes are valid during the call only.
    virtual void StartElement(
        const char* namespaceUri, const char* localName, const char* qualifiedName, const XmlAttributes& attributes)
        = 0;
    // A piece of character data: length bytes at text, not terminated.
    virtual void Characters(const char* text, int32_t length) = 0;
};
