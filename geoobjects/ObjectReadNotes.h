#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class KtGeoObject;
struct RGBAColor;
class XML_File;

// What a read of objects from a file left out or could not take over, object by object, so that
// a damaged value never changes the user's data without a word. A project's opening keeps one
// while it reads; the objects' readers note into it. Reads of objects without one (the clipboard,
// undo) note nothing. GUI thread only; a notes object made while another lives notes into the
// outer one.
class ObjectReadNotes {
    Q_DECLARE_TR_FUNCTIONS(ObjectReadNotes)
public:
    ObjectReadNotes();
    ~ObjectReadNotes();
    ObjectReadNotes(const ObjectReadNotes&) = delete;
    ObjectReadNotes& operator=(const ObjectReadNotes&) = delete;

    // For the object list reader: notes made between begin and end belong to the object, which
    // end names (read or not: a left-out object still has its name and kind once it was read).
    // begin answers 0 when no notes object lives.
    static int beginObject();
    static void endObject(int begun, const KtGeoObject& object);

    // For the readers of the objects' values. `damaged` is what did not read, as `X="nan"`; `line`,
    // where the reader knows it, the line of the file it stands on (counted from 1; 0 for none).
    static void pointLeftOut(int index, const QString& damaged, int line = 0);
    static void objectLeftOut(const QString& damaged, int line = 0);
    static void noPointLeft();
    static void routingPointLeftOut(int index, const QString& damaged);
    static void pointValueDropped(int index, const QString& value, const QString& damaged, int line = 0);
    static void objectValueDropped(const QString& value, const QString& damaged, int line = 0);
    // Notes of the object that a reader counted without keeping them (it kept keptNotes or more).
    static void notesNotKept(int count);
    // An object's colour, channel by channel: a channel that does not read keeps the current
    // colour's, and is noted.
    static RGBAColor readColor(XML_File& element, const QString& key, const RGBAColor& current);

    bool isEmpty() const { return entries.isEmpty(); }
    // A paragraph for the box after opening: what was left out, an object a line (the first
    // keptObjects, then how many more), each with its first keptNotes notes and how many more.
    QString text(const QString& fileName) const;

    static constexpr int keptObjects = 12;
    static constexpr int keptNotes = 4;

private:
    // Whether a note's text is to be made; a note beyond the kept ones is counted instead.
    static bool textWanted();
    static void note(const QString& text);

    bool outermost = false;
    QStringList pending; // the first notes of the object being read
    int pendingTotal = 0; // all its notes
    QStringList entries; // one line per object, at most keptObjects
    int objectCount = 0;
};
