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
    piece.clear();
    for (;;) {
        if (!holding && !held.empty()) {
            piece = QString::fromUtf8(held.front());
            held.pop_front();
            heldChecked = heldChecked > 0 ? heldChecked - 1 : 0;
            break;
        }
        // The parser asks for more: it has read all that came before the held pieces.
        for (; holding && heldTextCheck && heldChecked < held.size() && !stopped; ++heldChecked)
            stopped = !heldTextCheck(QString::fromUtf8(held[heldChecked]));
        if (stopped)
            held.clear();
        if (ended || !gate.passed() || stopped)
            break;
        QString checked;
        if (!textOfDocument.isNull()) {
            const qsizetype size = std::min<qsizetype>(xmlSourcePiece, textOfDocument.size() - at);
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
                held.push_back(QStringView(checked).right(kept).toUtf8());
                holding = true;
                break;
            }
            held.push_back(checked.toUtf8());
            holding = true;
            continue;
        }
        holding = false;
        if (held.empty()) {
            piece = checked;
            break;
        }
        held.push_back(checked.toUtf8());
    }
    characters += piece.size();
    return !piece.isEmpty();
}

QXmlStreamReader::TokenType XmlSource::readNext(QXmlStreamReader& reader)
{
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::Invalid || reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return token;
        QString piece;
        if (!next(piece))
            return token;
        reader.addData(piece);
    }
}
