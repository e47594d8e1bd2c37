#pragma once

#include "geoobjects/xml/XmlGate.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <deque>
#include <functional>

class QIODevice;

// The most bytes of a document that a reader holding it whole (a DOM, the KML element tree) takes:
// the DOM holds about 17 times its text (bench/track_formats), so 64 MiB come to about 1.1 GB.
constexpr qint64 maxXmlDocumentBytes = 64 << 20;

// The one way an XML document reaches a parser: its bytes are read once, in pieces, decoded once by
// the gate's decision of the encoding, checked by the gate (XmlGate.h, the size limit among its
// limits), and only the characters the gate has passed go on to the parser, as text. A parser given
// text decides no encoding of its own (QXmlStreamReader::addData(QString), a QXmlInputSource's
// setData(QString)), so the gate and the parser read the same characters whatever the bytes
// declare. A refused document stops where the gate refused it: the parser has seen none of the
// piece that held the refusal, and a document the size limit refuses up front (a file's size) is
// not read at all. A text longer than a megabyte of characters is held back (as UTF-8) until it
// ends: a parser holds a text whole until it ends, so one that passes the gate's text limit is
// refused without the parser's two bytes a character and its time.
class XmlSource {
public:
    // The device from its position on. A device that can seek tells its size up front: one past the
    // limit is refused before it is read.
    explicit XmlSource(QIODevice& device, qint64 maxBytes = maxXmlDocumentBytes);
    // A document given as bytes (a reply, an archive entry) or as text (its characters count as
    // bytes for the limit).
    explicit XmlSource(const QByteArray& document, qint64 maxBytes = maxXmlDocumentBytes);
    explicit XmlSource(const QString& document, qint64 maxBytes = maxXmlDocumentBytes);
    XmlSource(const XmlSource&) = delete;
    XmlSource& operator=(const XmlSource&) = delete;

    // The next characters of the document that the gate has passed; false at its end, once it is
    // refused and on a read error of the device.
    bool next(QString& piece);
    // The stream reader's next token, the reader given the document's next characters whenever it
    // needs more (it must have been made without a device or data). At the document's end, on a
    // refusal and on a read error the reader stops with PrematureEndOfDocumentError, unless the
    // document was complete.
    QXmlStreamReader::TokenType readNext(QXmlStreamReader& reader);
    // Called with each piece of a long open text as it is held back, once the parser has read all
    // that comes before it (so a reader knows which element the text is of): false ends the
    // document there (stoppedByReader), so that a reader bounding what a text holds refuses it
    // before the parser takes the text in.
    void setHeldTextCheck(std::function<bool(QStringView)> check) { heldTextCheck = std::move(check); }
    bool stoppedByReader() const { return stopped; }

    // Passed, or why and where the gate refused the document.
    const XmlGateVerdict& verdict() const { return gate.result(); }
    bool refused() const { return !gate.passed(); }
    // Whether bytes read so far were not of the document's encoding: they reach the parser as U+FFFD,
    // where a parser decoding the bytes itself would stop at them.
    bool badBytes() const { return gate.decodingFailed(); }
    // The device's error when reading it failed; empty otherwise.
    const QString& readError() const { return deviceError; }
    // What went to the parser so far: the characters, and the bytes they were decoded from.
    qint64 charactersGiven() const { return characters; }
    qint64 bytesRead() const { return bytes; }

private:
    // The next piece as text or in UTF-8 (one of them asked for).
    bool take(QString* text, QByteArray* utf8);

    XmlGate gate;
    QIODevice* device = nullptr;
    QByteArray bytesOfDocument;
    QString textOfDocument;
    qint64 at = 0; // in the document given as bytes or text
    bool ended = false;
    // Checked characters not yet given to the parser, in order: those of a long open text while
    // holding, the ones after it once it has ended.
    struct Held {
        QByteArray bytes; // UTF-8
        qsizetype characters;
    };
    std::deque<Held> held;
    std::size_t heldChecked = 0; // the first of held the check has seen
    bool holding = false;
    std::function<bool(QStringView)> heldTextCheck;
    bool stopped = false;
    bool readerStarted = false;
    QString deviceError;
    qint64 characters = 0;
    qint64 bytes = 0;
};
