#pragma once

#include <QByteArray>

// XML documents that cost the toolkit's parsers far more than their size, each around one element
// named item below a root, so that it looks like the file type a reader expects
// ("<gpx>"/"<wpt lat=... lon=...>", "<kml>"/"<Placemark>", "<Root>"/"<Content>", ...). The tests of
// the readers and the fuzz targets' fault inputs use them.
namespace hostilexml {

// root: the start tag of the root (with its attributes); its end tag is made from the name.
inline QByteArray endTag(const QByteArray& startTag)
{
    const int end = startTag.indexOf(' ');
    return "</" + (end < 0 ? startTag : startTag.left(end)) + ">";
}

// One internal entity of 4,000 characters referenced 50,000 times in the item's name: 154 KB that
// expand to 200 million characters (the DOM parser took 3.8 s and 1.2 GB for it).
inline QByteArray amplification(const QByteArray& root, const QByteArray& item, int references = 50000)
{
    const QByteArray rootName = endTag(root).mid(2).chopped(1);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + rootName + " [\n<!ENTITY e \""
        + QByteArray(4000, 'x') + "\">\n]>\n<" + root + ">\n<" + item + "><name>"
        + QByteArray("&e;").repeated(references) + "</name></" + endTag(item).mid(2) + "\n" + endTag(root) + "\n";
}

// One element of 80,000 attributes (869 KB): the stream parser checks each against the ones
// before it (25 s for a KML placemark).
inline QByteArray attributeFlood(const QByteArray& root, const QByteArray& item, int attributes = 80000)
{
    QByteArray flood;
    flood.reserve(attributes * 11);
    for (int i = 0; i < attributes; ++i)
        flood += " a" + QByteArray::number(i) + "=\"1\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n<" + item + flood + "><name>Flut</name></"
        + endTag(item).mid(2) + "\n" + endTag(root) + "\n";
}

// A name of the given number of characters in one text (pass the text limit plus one).
inline QByteArray hugeText(const QByteArray& root, const QByteArray& item, qsizetype characters)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n<" + item + "><name>";
    const QByteArray tail = "</name></" + endTag(item).mid(2) + "\n" + endTag(root) + "\n";
    document.reserve(document.size() + static_cast<int>(characters) + tail.size());
    document.append(QByteArray(static_cast<int>(characters), 'x'));
    return document + tail;
}

} // namespace hostilexml
