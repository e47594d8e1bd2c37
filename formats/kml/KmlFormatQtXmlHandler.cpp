#include "formats/kml/KmlFormatQtXmlHandler.h"

#include "geoobjects/xml/XmlSource.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <array>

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
    inTupleRun = false;
    inHeldRun = false;
    heldTuples = 0;
    openText -= element.text.size();
    if (!element.text.isEmpty() && !tree.setText(element.node, element.text))
        return false;
    tree.at(element.node)->finish(tree, element.node);
    open.pop_back();
    return true;
}

bool KmlFormatQtXmlHandler::countTuples(QStringView text, qint64& count, bool& inRun) const
{
    // A tuple is a run of the tuple characters, as the line's reading splits the text; one cut
    // between two pieces (a CDATA section) counts once. A table: strchr for each character took a
    // fifth of a long line's import.
    static const auto tupleCharacter = [] {
        std::array<bool, 128> member {};
        for (const char* c = KmlNumberTokenizer::tupleCharacters; *c; ++c)
            member[static_cast<unsigned char>(*c)] = true;
        return member;
    }();
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        const bool member = c < 128 && tupleCharacter[c];
        if (member && !inRun && ++count > tupleLimit)
            return false;
        inRun = member;
    }
    return true;
}

bool KmlFormatQtXmlHandler::characters(QStringView text)
{
    if (open.empty())
        return true;
    if (tree.name(open.back().node) == QLatin1String("coordinates") && !countTuples(text, tuples, inTupleRun)) {
        tooManyTuples = true;
        return false;
    }
    // The open elements' texts count against the tree's limit before they reach it.
    if (text.size() > tree.textLimit - tree.textSize() - openText)
        return false;
    open.back().text.append(text.data(), text.size());
    openText += text.size();
    return true;
}

bool KmlFormatQtXmlHandler::parse(const QByteArray& document)
{
    XmlSource source(document);
    return parse(source);
}

bool KmlFormatQtXmlHandler::parse(QIODevice* document)
{
    XmlSource source(*document);
    return parse(source);
}

bool KmlFormatQtXmlHandler::parse(XmlSource& source)
{
    // The tuples of a long line count from the part of its text held back, with those before it.
    source.setHeldTextCheck([this](QStringView text) {
        if (open.empty() || tree.name(open.back().node) != QLatin1String("coordinates"))
            return true;
        qint64 count = tuples + heldTuples;
        const bool within = countTuples(text, count, inHeldRun);
        heldTuples = count - tuples;
        tooManyTuples = !within;
        return within;
    });
    QXmlStreamReader reader;
    const bool parsed = parse(source, reader);
    const XmlGateVerdict& verdict = source.verdict();
    if (!verdict.passed) {
        failed = { verdict.reason, static_cast<int>(verdict.line), static_cast<int>(verdict.column), true };
        return false;
    }
    if (!source.readError().isEmpty()) {
        failed = { source.readError(), 0, 0, false };
        return false;
    }
    if (tooManyTuples) {
        failed = { QString(), static_cast<int>(reader.lineNumber()), 0, true };
        return false;
    }
    // Bytes not of the document's encoding (a Latin-1 name in a UTF-8 file) make no KML document,
    // as they never did.
    if (parsed && source.badBytes()) {
        failed = { QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content."), 0, 0, false };
        return false;
    }
    if (!parsed) {
        failed = { reader.hasError()
                ? reader.errorString()
                : QCoreApplication::translate("KmlFormatQtXmlHandler", "mehr Text, als das Programm aufnehmen kann"),
            static_cast<int>(reader.lineNumber()), static_cast<int>(reader.columnNumber()), !reader.hasError() };
        return false;
    }
    return true;
}

bool KmlFormatQtXmlHandler::parse(XmlSource& source, QXmlStreamReader& reader)
{
    // Names are taken as spelt, prefix included; an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (source.readNext(reader)) {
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
