#include "geoobjects/xml/XmlSource.h"

#include <QIODevice>

#include <algorithm>

namespace {

// The bytes read and decoded at a time: the parser holds a piece beside what it has made of the
// ones before.
constexpr qint64 xmlSourcePiece = 1 << 16;
// The characters of one open text that go on to the parser before the rest is held back: more than
// any text of a track point or a setting, far less than the gate's text limit.
constexpr qint64 xmlSourceHoldBack = 1 << 20;

} // namespace

XmlSource::XmlSource(QIODevice& device, qint64 maxBytes)
    : device(&device)
{
    gate.setSizeLimit(maxBytes);
    if (!device.isSequential())
        gate.expect(std::max<qint64>(0, device.size() - device.pos()));
}

XmlSource::XmlSource(const QByteArray& document, qint64 maxBytes)
    : bytesOfDocument(document)
{
    gate.setSizeLimit(maxBytes);
    gate.expect(document.size());
}

XmlSource::XmlSource(const QString& document, qint64 maxBytes)
    : textOfDocument(document)
{
    gate.setSizeLimit(maxBytes);
    gate.expect(document.size());
}

bool XmlSource::next(QString& piece)
{
    return take(&piece, nullptr);
}

bool XmlSource::take(QString* text, QByteArray* utf8)
{
    QString piece;
    QByteArray pieceUtf8;
    qsizetype pieceCharacters = 0;
    for (;;) {
        if (!holding && !held.empty()) {
            pieceUtf8 = held.front().bytes;
            pieceCharacters = held.front().characters;
            held.pop_front();
            heldChecked = heldChecked > 0 ? heldChecked - 1 : 0;
            break;
        }
        // The parser asks for more: it has read all that came before the held pieces.
        for (; holding && heldTextCheck && heldChecked < held.size() && !stopped; ++heldChecked)
            stopped = !heldTextCheck(QString::fromUtf8(held[heldChecked].bytes));
        if (stopped)
            held.clear();
        if (ended || !gate.passed() || stopped)
            break;
        QString checked;
        if (!textOfDocument.isNull()) {
            qsizetype size = std::min<qsizetype>(xmlSourcePiece, textOfDocument.size() - at);
            // A pair of surrogates stays in one piece: a piece may go on in UTF-8.
            if (size > 0 && at + size < textOfDocument.size() && textOfDocument.at(at + size - 1).isHighSurrogate())
                ++size;
            if (size <= 0) {
                ended = true;
                holding = false;
                continue;
            }
            const QStringView text = QStringView(textOfDocument).mid(at, size);
            if (gate.feed(text))
                checked = text.toString();
            at += size;
            bytes += size;
        } else {
            QByteArray chunk;
            if (device) {
                chunk.resize(static_cast<int>(xmlSourcePiece));
                const qint64 got = device->read(chunk.data(), xmlSourcePiece);
                if (got < 0) {
                    deviceError = device->errorString();
                    ended = true;
                    break;
                }
                chunk.resize(static_cast<int>(got));
            } else {
                chunk = bytesOfDocument.mid(static_cast<int>(at), static_cast<int>(xmlSourcePiece));
                at += chunk.size();
            }
            if (chunk.isEmpty()) {
                // The end: bytes the gate held back to find the encoding come now, and so does a
                // text held back here.
                ended = true;
                holding = false;
                gate.finish(&checked);
            } else {
                bytes += chunk.size();
                gate.feed(chunk.constData(), chunk.size(), &checked);
            }
        }
        if (!gate.passed() || checked.isEmpty())
            continue;
        const qint64 open = ended ? 0 : gate.openTextRun();
        if (open > xmlSourceHoldBack) {
            // What comes before the open text goes on; the text waits for its end or its refusal.
            const qsizetype kept = static_cast<qsizetype>(std::min<qint64>(open, checked.size()));
            if (!holding && kept < checked.size()) {
                piece = checked.left(checked.size() - kept);
                pieceCharacters = piece.size();
                held.push_back({ QStringView(checked).right(kept).toUtf8(), kept });
                holding = true;
                break;
            }
            held.push_back({ checked.toUtf8(), checked.size() });
            holding = true;
            continue;
        }
        holding = false;
        if (held.empty()) {
            piece = checked;
            pieceCharacters = piece.size();
            break;
        }
        held.push_back({ checked.toUtf8(), checked.size() });
    }
    characters += pieceCharacters;
    // A held piece is kept in UTF-8, a new one as text: each is converted only where asked for.
    if (text)
        *text = pieceUtf8.isNull() ? piece : QString::fromUtf8(pieceUtf8);
    if (utf8)
        *utf8 = pieceUtf8.isNull() ? piece.toUtf8() : pieceUtf8;
    return pieceCharacters > 0;
}

QXmlStreamReader::TokenType XmlSource::readNext(QXmlStreamReader& reader)
{
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::Invalid || reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return token;
        QByteArray piece;
        if (!take(nullptr, &piece))
            return token;
        // The first text a reader is given locks its encoding against the declaration, but the
        // reader still picks its decoder by the first bytes it holds, in UTF-8: it would read a text
        // that begins "<\0" as UTF-16LE, markup the gate never saw. A byte-order mark in front makes
        // them UTF-8's, and the decoder takes it out again.
        if (!readerStarted) {
            reader.addData(QString(QChar(0xfeff)));
            readerStarted = true;
        }
        reader.addData(piece);
    }
}
