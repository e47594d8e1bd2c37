#include "formats/kml/KmlFormatQtXmlHandler.h"

#include "geoobjects/xml/XmlGate.h"

#include <QXmlStreamReader>

bool KmlFormatQtXmlHandler::startElement(QStringView qualifiedName, const QXmlStreamAttributes& attributes)
{
    const int parent = open.empty() ? -1 : open.back().node;
    const int index = tree.append(qualifiedName, parent, open.empty() ? -1 : open.back().lastChild);
    if (!open.empty())
        open.back().lastChild = index;
    open.push_back({ index, -1, QString() });
    for (const QXmlStreamAttribute& attribute : attributes)
        if (!tree.addAttribute(attribute.name(), attribute.value()))
            return false;
    return true;
}

bool KmlFormatQtXmlHandler::endElement()
{
    if (open.empty())
        return true;
    Open& element = open.back();
    openText -= element.text.size();
    if (!element.text.isEmpty() && !tree.setText(element.node, element.text))
        return false;
    tree.at(element.node)->finish(tree, element.node);
    open.pop_back();
    return true;
}

bool KmlFormatQtXmlHandler::characters(QStringView text)
{
    if (open.empty())
        return true;
    // The open elements' texts count against the tree's limit before they reach it.
    if (text.size() > tree.textLimit - tree.textSize() - openText)
        return false;
    open.back().text.append(text.data(), text.size());
    openText += text.size();
    return true;
}

bool KmlFormatQtXmlHandler::parse(const QByteArray& document)
{
    if (!XmlGate::check(document).passed)
        return false;
    QXmlStreamReader reader(document);
    return parse(reader);
}

bool KmlFormatQtXmlHandler::parse(QIODevice* document)
{
    // A FIFO's bytes are gone once the gate has read them: the parse takes them from memory.
    QByteArray kept;
    if (!XmlGate::check(*document, &kept).passed)
        return false;
    if (document->isSequential()) {
        QXmlStreamReader reader(kept);
        return parse(reader);
    }
    QXmlStreamReader reader(document);
    return parse(reader);
}

bool KmlFormatQtXmlHandler::parse(QXmlStreamReader& reader)
{
    // Names are taken as spelt, prefix included; an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (static_cast<int>(open.size()) >= maxXmlNesting)
                return false;
            if (!startElement(reader.qualifiedName(), reader.attributes()))
                return false;
            break;
        case QXmlStreamReader::EndElement:
            if (!endElement())
                return false;
            break;
        case QXmlStreamReader::Characters:
            if (!characters(reader.text()))
                return false;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}
