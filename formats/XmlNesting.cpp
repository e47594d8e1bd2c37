/*
 * Walks the tokens in a loop without recursion, so the check itself cannot overflow the stack, and
 * stops at the first element too deep.
 */
#include "formats/XmlNesting.h"

#include <QXmlStreamReader>

bool xmlNestingWithin(const QByteArray& text, int maxDepth)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    return true;
}
