#include "geoobjects/xml/XmlNesting.h"

#include "geoobjects/xml/XmlSource.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>

// QXmlSimpleReader and QXmlInputSource are deprecated in Qt 5.15, but they are what
// QDomDocument::setContent runs: the check must see the document as that parser sees it, and the
// DOM reads the gate's characters through an input source.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QXmlDefaultHandler>
#include <QXmlSimpleReader>

namespace {

// Counts the open elements and stops the parser at the first one past the limit. Every other event
// is accepted as the DOM's handler accepts it, so the parser stops where that one would.
class XmlNestingCounter : public QXmlDefaultHandler {
public:
    explicit XmlNestingCounter(int maxDepth)
        : maxDepth(maxDepth)
    {
    }

    void setDocumentLocator(QXmlLocator* value) override { locator = value; }
    bool startElement(const QString&, const QString&, const QString&, const QXmlAttributes&) override
    {
        if (++depth <= maxDepth)
            return true;
        tooDeep = true;
        if (locator) {
            line = locator->lineNumber();
            column = locator->columnNumber();
        }
        return false;
    }
    bool endElement(const QString&, const QString&, const QString&) override
    {
        --depth;
        return true;
    }

    const int maxDepth;
    QXmlLocator* locator = nullptr;
    int depth = 0;
    bool tooDeep = false;
    int line = 0;
    int column = 0;
};

struct XmlNestingResult {
    bool within = true;
    int line = 0;
    int column = 0;
};

// The reader set up as QDomDocument::setContent sets up its own.
XmlNestingResult xmlNestingOf(QXmlInputSource& source, int maxDepth, bool namespaceProcessing)
{
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), namespaceProcessing);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), !namespaceProcessing);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    XmlNestingCounter counter(maxDepth);
    reader.setContentHandler(&counter);
    reader.setErrorHandler(&counter);
    reader.setLexicalHandler(&counter);
    reader.setDTDHandler(&counter);
    reader.setDeclHandler(&counter);
    reader.parse(&source, false);
    return { !counter.tooDeep, counter.line, counter.column };
}

XmlNestingResult xmlNestingOf(const QByteArray& text, int maxDepth, bool namespaceProcessing)
{
    QBuffer buffer;
    buffer.setData(text);
    QXmlInputSource source(&buffer);
    return xmlNestingOf(source, maxDepth, namespaceProcessing);
}

XmlNestingResult xmlNestingOf(const QString& text, int maxDepth, bool namespaceProcessing)
{
    QXmlInputSource source;
    source.setData(text);
    return xmlNestingOf(source, maxDepth, namespaceProcessing);
}

// Hands the parser the characters of an XmlSource, piece by piece, as it asks for more: the DOM
// parser then decides no encoding of its own.
class XmlSourceInput : public QXmlInputSource {
public:
    explicit XmlSourceInput(XmlSource& source)
        : source(source)
    {
    }
    void fetchData() override
    {
        QString piece;
        source.next(piece);
        setData(piece);
    }

private:
    XmlSource& source;
};

// The DOM of the characters the gate passes; the gate's refusal (nesting deeper than maxXmlNesting
// among its limits) stops the parser before it reads the piece that holds it.
bool setSourceDomContent(QDomDocument& document, XmlSource& source, bool namespaceProcessing, XmlReadFailure* failure)
{
    XmlSourceInput input(source);
    QString message;
    int line = 0;
    int column = 0;
    const bool parsed = document.setContent(&input, namespaceProcessing, &message, &line, &column);
    if (source.refused()) {
        document.clear();
        if (failure)
            *failure = { source.verdict().reason, static_cast<int>(source.verdict().line),
                static_cast<int>(source.verdict().column), true };
        return false;
    }
    if (!source.readError().isEmpty()) {
        document.clear();
        if (failure)
            *failure = { source.readError(), 0, 0, false };
        return false;
    }
    // The parser's own reasons are English texts that the toolkit's translation (context "QXml",
    // Debian's qttranslations5-l10n) gives in the user's language.
    if (!parsed && failure)
        *failure = { QCoreApplication::translate("QXml", message.toUtf8().constData()), line, column, false };
    return parsed;
}

template<class Text>
bool setDomContentWithin(QDomDocument& document, const Text& text, bool namespaceProcessing, XmlReadFailure* failure)
{
    XmlSource source(text);
    return setSourceDomContent(document, source, namespaceProcessing, failure);
}

template<class Text>
bool setDomContentWithin(QDomDocument& document, const Text& text, bool namespaceProcessing, QString* errorMessage,
    int* errorLine, int* errorColumn)
{
    XmlReadFailure failure;
    if (setDomContentWithin(document, text, namespaceProcessing, &failure))
        return true;
    if (errorMessage)
        *errorMessage = failure.message;
    if (errorLine)
        *errorLine = failure.line;
    if (errorColumn)
        *errorColumn = failure.column;
    return false;
}

} // namespace

QT_WARNING_POP

bool xmlNestingWithin(const QByteArray& text, int maxDepth)
{
    return xmlNestingOf(text, maxDepth, false).within;
}

bool xmlNestingWithin(const QString& text, int maxDepth)
{
    return xmlNestingOf(text, maxDepth, false).within;
}

bool setDomContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing, XmlReadFailure* failure)
{
    return setDomContentWithin(document, text, namespaceProcessing, failure);
}

bool setDomContent(QDomDocument& document, const QString& text, bool namespaceProcessing, XmlReadFailure* failure)
{
    return setDomContentWithin(document, text, namespaceProcessing, failure);
}

bool setDomContent(QDomDocument& document, QIODevice& device, bool namespaceProcessing, XmlReadFailure* failure)
{
    XmlSource source(device);
    return setSourceDomContent(document, source, namespaceProcessing, failure);
}

bool setDomContent(QDomDocument& document, XmlSource& source, bool namespaceProcessing, XmlReadFailure* failure)
{
    return setSourceDomContent(document, source, namespaceProcessing, failure);
}

bool setDomContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing, QString* errorMessage,
    int* errorLine, int* errorColumn)
{
    return setDomContentWithin(document, text, namespaceProcessing, errorMessage, errorLine, errorColumn);
}

bool setDomContent(QDomDocument& document, const QString& text, bool namespaceProcessing, QString* errorMessage,
    int* errorLine, int* errorColumn)
{
    return setDomContentWithin(document, text, namespaceProcessing, errorMessage, errorLine, errorColumn);
}
