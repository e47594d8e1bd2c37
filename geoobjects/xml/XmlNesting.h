#pragma once

#include "geoobjects/xml/XmlGate.h"

#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;
class XmlSource;

// Whether the toolkit's DOM parser, reading the XML text as QDomDocument::setContent does, meets no
// element deeper than maxDepth. That parser recurses once per level, and so do the building and
// freeing of the DOM, so a document nested deeply enough overflows the stack; the readers' own
// check is the gate's count of the levels (setDomContent below), this one runs that same parser with
// the same settings over the same characters (the bytes decoded as setContent decodes them, the same
// leniency towards bad bytes, control characters, unknown entities), stopping it at the first element
// past the limit. A text the parser gives up on before the limit counts as within: the DOM parser
// stops at the same place and reports it.
bool xmlNestingWithin(const QByteArray& text, int maxDepth);
bool xmlNestingWithin(const QString& text, int maxDepth);

// Why a document did not reach the DOM: the parser's reason, or the limit it passed (refused), with
// the place (line and column from 1; 0 for a read error of the device).
struct XmlReadFailure {
    QString message;
    int line = 0;
    int column = 0;
    bool refused = false;
};

// QDomDocument::setContent(text, namespaceProcessing, ...) for a text the XML gate passes
// (XmlGate.h, maxXmlNesting and maxXmlDocumentBytes among its limits), read through an XmlSource:
// the parser reads the characters the gate decoded and passed, piece by piece. Its reason for a
// text that does not parse is in the user's language (the toolkit's translation of its parser's
// texts, when installed). A refused text leaves the document empty and answers false, with the
// gate's reason ("Elemente tiefer als 512 Ebenen verschachtelt", ...) and the place where the limit
// was passed (refused set).
bool setDomContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing, XmlReadFailure* failure);
bool setDomContent(QDomDocument& document, const QString& text, bool namespaceProcessing, XmlReadFailure* failure);
// The same for what the device holds from its position on (a document larger than
// maxXmlDocumentBytes is refused before it is read), and for a source made with a limit of the
// reader's own.
bool setDomContent(QDomDocument& document, QIODevice& device, bool namespaceProcessing, XmlReadFailure* failure);
bool setDomContent(QDomDocument& document, XmlSource& source, bool namespaceProcessing, XmlReadFailure* failure);
bool setDomContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing,
    QString* errorMessage = nullptr, int* errorLine = nullptr, int* errorColumn = nullptr);
bool setDomContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
    QString* errorMessage = nullptr, int* errorLine = nullptr, int* errorColumn = nullptr);
