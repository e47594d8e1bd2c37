#pragma once

#include <QByteArray>

// Whether no element of the XML text lies deeper than maxDepth. The toolkit's DOM builds and frees
// its tree recursively, so a document nested deeply enough overflows the stack; the readers that
// use it refuse such documents first. Text that is not well-formed counts as within (the DOM
// parser reports it).
bool xmlNestingWithin(const QByteArray& text, int maxDepth);

// The nesting no track, route or overlay document of ours or of other programs comes near.
constexpr int maxXmlNesting = 512;
