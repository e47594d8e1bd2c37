/*
 * Gathers notes on values that could not be read and turns them into one text for the user. The
 * static functions reach the living notes object through a file-level pointer, which the outermost
 * constructor sets and its destructor clears; while it is null they note nothing. beginObject
 * empties the pending notes, the value functions add to them, and endObject folds them into one
 * line under the object's name. Totals run on past the kept texts, so that the remainder can be
 * stated.
 */
#include "geoobjects/ObjectReadNotes.h"

#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/xml/XML_File.h"

namespace {

ObjectReadNotes* currentObjectReadNotes = nullptr;

// What did not read of a position; an older routing point may have neither of its positions.
QString damagedPosition(const QString& damaged)
{
    return damaged.isEmpty() ? ObjectReadNotes::tr("GeoPosition fehlt") : damaged;
}

// The damaged text with the line it stands on, where the reader knows it.
QString onLine(const QString& damaged, int line)
{
    return line > 0 ? ObjectReadNotes::tr("%1 in Zeile %2").arg(damaged).arg(line) : damaged;
}

// Whatever is not a path is called a point. The type check comes first because it makes the cast
// valid.
QString objectKind(const KtGeoObject& object)
{
    if (object.type() != GEO_PATH)
        return ObjectReadNotes::tr("Punkt");
    switch (static_cast<const Path&>(object).drawType()) {
    case Path::areaType:
        return ObjectReadNotes::tr("Fläche");
    case Path::routingType:
        return ObjectReadNotes::tr("Route");
    default:
        return ObjectReadNotes::tr("Linie");
    }
}

} // namespace

// An inner object does not take over the pointer, so its own entries stay empty and its text() is
// empty.
ObjectReadNotes::ObjectReadNotes()
    : outermost(currentObjectReadNotes == nullptr)
{
    if (outermost)
        currentObjectReadNotes = this;
}

ObjectReadNotes::~ObjectReadNotes()
{
    if (outermost && currentObjectReadNotes == this)
        currentObjectReadNotes = nullptr;
}

// Begin and end pairs must not nest: a second begin discards what was noted for the first object.
int ObjectReadNotes::beginObject()
{
    if (!currentObjectReadNotes)
        return 0;
    ObjectReadNotes& n = *currentObjectReadNotes;
    n.pending.clear();
    n.pendingTotal = 0;
    return 1;
}

void ObjectReadNotes::endObject(int begun, const KtGeoObject& object)
{
    if (!begun || !currentObjectReadNotes)
        return;
    ObjectReadNotes& n = *currentObjectReadNotes;
    if (n.pendingTotal == 0)
        return;
    // Counts objects with at least one note, also beyond keptObjects, which text() needs for its
    // remainder.
    ++n.objectCount;
    if (n.entries.size() < keptObjects) {
        QString line = objectKind(object) + QStringLiteral(" \u201e") + object.name() + QStringLiteral("\u201c: ")
            + n.pending.join(QStringLiteral("; "));
        // With 7 notes, 4 stand as text and the line ends with the count of 3 more.
        if (n.pendingTotal > n.pending.size())
            line += tr("; %n weitere", nullptr, n.pendingTotal - n.pending.size());
        n.entries << line + QLatin1Char('.');
    }
    n.pending.clear();
    n.pendingTotal = 0;
}

// On false the note has already been counted here; on true note() counts it. A caller must
// therefore call note() after true and not after false, or the total is wrong. The fifth note of
// an object raises the total to 5 while pending stays at 4.
bool ObjectReadNotes::textWanted()
{
    if (!currentObjectReadNotes)
        return false;
    ObjectReadNotes& n = *currentObjectReadNotes;
    if (n.pending.size() < keptNotes)
        return true;
    // Counted only: a line of 10^5 damaged points makes no 10^5 texts.
    ++n.pendingTotal;
    return false;
}

void ObjectReadNotes::note(const QString& text)
{
    if (!currentObjectReadNotes)
        return;
    ObjectReadNotes& n = *currentObjectReadNotes;
    ++n.pendingTotal;
    if (n.pending.size() < keptNotes)
        n.pending << text;
}

void ObjectReadNotes::pointLeftOut(int index, const QString& damaged, int line)
{
    // The index counts from 0 and the text from 1. The test comes before any text is built, so
    // surplus notes cost no formatting.
    if (textWanted())
        note(tr("Punkt %1 ausgelassen, Position unlesbar: %2")
                 .arg(index + 1)
                 .arg(onLine(damagedPosition(damaged), line)));
}

void ObjectReadNotes::objectLeftOut(const QString& damaged, int line)
{
    if (textWanted())
        note(tr("ausgelassen, Position unlesbar: %1").arg(onLine(damagedPosition(damaged), line)));
}

void ObjectReadNotes::noPointLeft()
{
    if (textWanted())
        note(tr("ausgelassen, kein Punkt mit lesbarer Position"));
}

void ObjectReadNotes::routingPointLeftOut(int index, const QString& damaged)
{
    if (textWanted())
        note(tr("Routenpunkt %1 ausgelassen, Position unlesbar: %2").arg(index + 1).arg(damagedPosition(damaged)));
}

void ObjectReadNotes::pointValueDropped(int index, const QString& value, const QString& damaged, int line)
{
    // The two-argument arg fills both places at once, so a percent sign and digit inside value are
    // not taken for a place to fill.
    if (textWanted())
        note(tr("Punkt %1: %2 verworfen, unlesbar oder außerhalb des Wertebereichs: %3")
                 .arg(index + 1)
                 .arg(value, onLine(damaged, line)));
}

void ObjectReadNotes::objectValueDropped(const QString& value, const QString& damaged, int line)
{
    if (textWanted())
        note(tr("%1 verworfen, unlesbar oder außerhalb des Wertebereichs: %2").arg(value, onLine(damaged, line)));
}

void ObjectReadNotes::notesNotKept(int count)
{
    // Only the total grows, so these notes show up in the count of further ones. Zero and negative
    // counts are ignored.
    if (currentObjectReadNotes && count > 0)
        currentObjectReadNotes->pendingTotal += count;
}

RGBAColor ObjectReadNotes::readColor(XML_File& element, const QString& key, const RGBAColor& current)
{
    RGBAColor color = current;
    QString damaged;
    // textWanted() must stay last: it may count a note, which is right only once damage is
    // established.
    if (element.readColorChannels(key, color, &damaged) == XML_File::ValueState::Damaged && textWanted())
        note(tr("Farbe %1: %2 unlesbar, dieser Anteil bleibt beim Standardwert").arg(key, damaged));
    return color;
}

QString ObjectReadNotes::text(const QString& fileName) const
{
    if (entries.isEmpty())
        return QString();
    QString text = tr("In der Datei %1 waren Werte unlesbar; sie wurden nicht übernommen:").arg(fileName);
    for (const QString& entry : entries)
        text += QLatin1Char('\n') + entry;
    // With 15 noted objects, 12 have lines and this adds that 3 more follow.
    if (objectCount > entries.size())
        text += QLatin1Char('\n') + tr("Dazu %n weitere Objekte.", nullptr, objectCount - entries.size());
    return text;
}
