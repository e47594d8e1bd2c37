#pragma once

#include <QByteArray>
#include <QString>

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

// What follows the document's XML declaration (the whole document when it has none).
inline QByteArray afterDeclaration(const QByteArray& document)
{
    return document.startsWith("<?xml") ? document.mid(document.indexOf("?>") + 2) : document;
}

// The document (which starts with its XML declaration, or has none) behind a declaration of an
// encoding its bytes are not in, padded with spaces: the gate decoded the rest in the declared
// encoding (UTF-16LE, UTF-32, IBM500) and saw no markup in it, while the DOM parser, which looks for
// a declaration in its first kilobyte only, read the bytes as UTF-8 and expanded what they declare.
inline QByteArray misdeclared(const QByteArray& document, const QByteArray& encoding, int padding = 1010)
{
    return "<?xml version=\"1.0\"" + QByteArray(padding, ' ') + " encoding=\"" + encoding + "\"?>"
        + afterDeclaration(document);
}

// The UTF-8 document in UTF-16 (little-endian, with its mark), its declaration naming UTF-16.
inline QByteArray inUtf16(const QByteArray& document)
{
    const QString text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + QString::fromUtf8(afterDeclaration(document));
    QByteArray out("\xff\xfe", 2);
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xff);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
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

// An entity of 4,096 characters referenced `references` times, in ASCII, behind an XML declaration
// padded with blanks to 1,050 bytes that names another encoding ("UTF-16LE", "UTF-32", "IBM500"):
// a parser that looks for the declaration in a shorter first read takes the bytes for UTF-8 and
// expands the entity (100,000 references: 300 KB to 410 million characters).
inline QByteArray paddedDeclarationBomb(
    const QByteArray& encoding, const QByteArray& root, const QByteArray& item, int references = 100000)
{
    const QByteArray rootName = endTag(root).mid(2).chopped(1);
    const QByteArray bomb = "\n<!DOCTYPE " + rootName + " [<!ENTITY a \"" + QByteArray(4096, 'x') + "\">]>\n<" + root
        + "><" + item + "><name>" + QByteArray("&a;").repeated(references) + "</name></" + endTag(item).mid(2)
        + endTag(root) + "\n";
    // The declaration and its line feed take 1,050 bytes: 34 of their own, the encoding's name, blanks.
    return misdeclared(bomb, encoding, 1050 - 34 - encoding.size());
}

// The markup characters of ASCII text written as UTF-7 writes them ("+ADw-" for "<"), the rest as
// they are.
inline QByteArray utf7Markup(const QByteArray& ascii)
{
    const QByteArray marks = "<>&\"!;[]";
    const char* const codes[] = { "+ADw-", "+AD4-", "+ACY-", "+ACI-", "+ACE-", "+ADs-", "+AFs-", "+AF0-" };
    QByteArray out;
    out.reserve(ascii.size() * 2);
    for (const char c : ascii) {
        const int k = marks.indexOf(c);
        out += k < 0 ? QByteArray(1, c) : QByteArray(codes[k]);
    }
    return out;
}

// The entity bomb written in UTF-7 behind a declaration that names UTF-7 after 70,000 blanks: read
// as UTF-8 it holds no markup but the declaration, read as UTF-7 it expands.
inline QByteArray utf7Bomb(const QByteArray& root, const QByteArray& item, int references = 25000)
{
    const QByteArray rootName = endTag(root).mid(2).chopped(1);
    return "<?xml version=\"1.0\"" + QByteArray(70000, ' ') + "encoding=\"UTF-7\"?>"
        + utf7Markup("<!DOCTYPE " + rootName + " [<!ENTITY a \"" + QByteArray(4096, 'x') + "\">]><" + root + "><" + item
            + "><name>" + QByteArray("&a;").repeated(references) + "</name></" + endTag(item).mid(2) + endTag(root));
}

// Defaults of `attributes` attributes declared in the internal subset for the element `element`,
// and `elements` such elements written without any (4,000 of each: 79 KB that gave the stream
// parser 16 million attributes to check).
inline QByteArray attributeDefaults(
    const QByteArray& root, const QByteArray& element, int attributes = 4000, int elements = 4000)
{
    const QByteArray rootName = endTag(root).mid(2).chopped(1);
    QByteArray list;
    for (int i = 0; i < attributes; ++i)
        list += " a" + QByteArray::number(i) + " CDATA 'x'";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE " + rootName + " [<!ATTLIST " + element + list + ">]>\n<" + root + ">"
        + ("<" + element + "/>").repeated(elements) + endTag(root) + "\n";
}

// `elements` items of `attributes` attributes each, every one within the limit of one element
// (1,000 items of 4,096: a 40 MB GPX that took the stream parser 50 s).
inline QByteArray manyAttributes(const QByteArray& root, const QByteArray& item, int attributes, int elements)
{
    QByteArray list;
    for (int i = 0; i < attributes; ++i)
        list += " a" + QByteArray::number(i) + "=\"1\"";
    const QByteArray one = "<" + item + list + "/>\n";
    return "<?xml version=\"1.0\"?>\n<" + root + ">\n" + one.repeated(elements) + endTag(root) + "\n";
}

} // namespace hostilexml
