#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// The nesting no document of ours or of other programs comes near: tracks, routes, overlays,
// projects, settings, product descriptions and tile set configurations.
constexpr int maxXmlNesting = 512;

// Whether the toolkit's DOM parser, reading the XML text as QDomDocument::setContent does, meets no
// element deeper than maxDepth. That parser recurses once per level, and so do the building and
// freeing of the DOM, so a document nested deeply enough overflows the stack; every reader that
// hands outside XML to QDomDocument asks first (setDomContent). The check runs that same parser
// with the same settings over the same characters (the bytes decoded as setContent decodes them, the
// same leniency towards bad bytes, control characters, unknown entities), stopping it at the first
// element past the limit. A text the parser gives up on before the limit counts as within: the DOM
// parser stops at the same place and reports it.
bool xmlNestingWithin(const QByteArray& text, int maxDepth);
bool xmlNestingWithin(const QString& text, int maxDepth);

// QDomDocument::setContent(text, namespaceProcessing, ...) for a text within maxXmlNesting, its
// reason for a text that does not parse in the user's language (the toolkit's translation of its
// parser's texts, when installed). A deeper text is not handed to the DOM: the document is left
// empty and the answer is false, with "Elemente tiefer als 512 Ebenen verschachtelt" and the place
// of the first such element as the error.
bool setDomContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing,
                   QString* errorMessage = nullptr, int* errorLine = nullptr, int* errorColumn = nullptr);
bool setDomContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
                   QString* errorMessage = nullptr, int* errorLine = nullptr, int* errorColumn = nullptr);
