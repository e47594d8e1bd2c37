#include "geoobjects/xml/XmlNesting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>

// QXmlSimpleReader and QXmlInputSource are deprecated in Qt 5.15, but they are what
// QDomDocument::setContent runs: the check must see the document as that parser sees it.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QXmlDefaultHandler>
#include <QXmlSimpleReader>

namespace {

// The program's texts are German; the parser's own reasons are English texts that the toolkit's
// translation (context "QXml", Debian's qttranslations5-l10n) gives in the user's language.
const char* const xmlNestingTooDeepText
    = QT_TRANSLATE_NOOP("XmlNesting", "Elemente tiefer als %1 Ebenen verschachtelt");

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

// The DOM of a text the gate passed: the nesting as the DOM parser sees it, then the parse.
template<class Text>
bool setGatedDomContent(QDomDocument& document, const Text& text, bool namespaceProcessing, XmlReadFailure* failure)
{
    const XmlNestingResult nesting = xmlNestingOf(text, maxXmlNesting, namespaceProcessing);
    if (nesting.within) {
        QString message;
        int line = 0;
        int column = 0;
        const bool parsed = document.setContent(text, namespaceProcessing, &message, &line, &column);
        if (!parsed && failure)
            *failure = { QCoreApplication::translate("QXml", message.toUtf8().constData()), line, column, false };
        return parsed;
    }
    document.clear();
    if (failure)
        *failure = { QCoreApplication::translate("XmlNesting", xmlNestingTooDeepText).arg(maxXmlNesting), nesting.line,
            nesting.column, true };
    return false;
}

bool refusedByGate(QDomDocument& document, const XmlGateVerdict& verdict, XmlReadFailure* failure)
{
    if (verdict.passed)
        return false;
    document.clear();
    if (failure)
        *failure = { verdict.reason, static_cast<int>(verdict.line), static_cast<int>(verdict.column), true };
    return true;
}

template<class Text>
bool setDomContentWithin(QDomDocument& document, const Text& text, bool namespaceProcessing, XmlReadFailure* failure)
{
    if (refusedByGate(document, XmlGate::check(text), failure))
        return false;
    return setGatedDomContent(document, text, namespaceProcessing, failure);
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
    QByteArray text;
    XmlGateVerdict verdict;
    if (!XmlGate::read(device, text, verdict)) {
        if (!refusedByGate(document, verdict, failure) && failure)
            *failure = { verdict.reason, 0, 0, false };
        return false;
    }
    return setGatedDomContent(document, text, namespaceProcessing, failure);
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
