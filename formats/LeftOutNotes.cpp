/*
 * Buffers one object's notes and replays them in one block. The four noting methods go through
 * add, which keeps texts up to a limit and counts the rest; tell passes both to ObjectReadNotes
 * and resets the buffer for the next object.
 */
#include "formats/LeftOutNotes.h"

#include "geoobjects/ObjectReadNotes.h"

void LeftOutNotes::add(Note note)
{
    // A line of 10^5 damaged points keeps no 10^5 texts: the box shows the first few alone.
    if (static_cast<int>(kept.size()) < ObjectReadNotes::keptNotes)
        kept.push_back(std::move(note));
    else
        ++notKept;
}

void LeftOutNotes::pointLeftOut(int index, const QString& damaged, int line)
{
    add({ Kind::PointLeftOut, index, QString(), damaged, line });
}

void LeftOutNotes::pointValueDropped(int index, const QString& value, const QString& damaged, int line)
{
    add({ Kind::PointValue, index, value, damaged, line });
}

void LeftOutNotes::objectLeftOut(const QString& damaged, int line)
{
    // Set apart from the note, so that objectIsLeftOut holds even when the note itself is merely
    // counted.
    leftOut = true;
    add({ Kind::ObjectLeftOut, -1, QString(), damaged, line });
}

void LeftOutNotes::objectValueDropped(const QString& value, const QString& damaged, int line)
{
    add({ Kind::ObjectValue, -1, value, damaged, line });
}

void LeftOutNotes::tell(const KtGeoObject& object, bool noPointLeft)
{
    // An empty list also means nothing was counted, since notKept grows only once the list is
    // full.
    if (!kept.empty() || noPointLeft) {
        const int begun = ObjectReadNotes::beginObject();
        // First, so that it is among the notes the box shows however many points follow.
        if (noPointLeft)
            ObjectReadNotes::noPointLeft();
        for (const Note& note : kept) {
            switch (note.kind) {
            case Kind::PointLeftOut:
                ObjectReadNotes::pointLeftOut(note.index, note.damaged, note.line);
                break;
            case Kind::PointValue:
                ObjectReadNotes::pointValueDropped(note.index, note.value, note.damaged, note.line);
                break;
            case Kind::ObjectLeftOut:
                ObjectReadNotes::objectLeftOut(note.damaged, note.line);
                break;
            case Kind::ObjectValue:
                ObjectReadNotes::objectValueDropped(note.value, note.damaged, note.line);
                break;
            }
        }
        // The counted rest has to be told before endObject closes the block for this object.
        ObjectReadNotes::notesNotKept(notKept);
        ObjectReadNotes::endObject(begun, object);
    }
    // Reset even when nothing was told, so that the next object starts from an empty buffer.
    kept.clear();
    notKept = 0;
    leftOut = false;
}
