#pragma once

// Told by XmlSaxParser that the document is not well-formed; the reader reports it in its own words.
class SaxErrorHandler {
public:
    virtual ~SaxErrorHandler() { }
    virtual void Error() = 0;
};
