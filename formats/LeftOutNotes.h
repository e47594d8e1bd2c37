#pragma once

#include <QString>

#include <vector>

class KtGeoObject;

// What a track reader left out of one object it makes, or dropped from it, kept until the object
// is done and then told to the import's ObjectReadNotes under the object's kind and name: a reader
// may meet other objects meanwhile (a waypoint inside a track), and a reader that hands its file to
// another reading forgets what it noted. The first notes keep their texts, the rest are counted.
// Indices count every point the file gives the object, left out or not, from 0; lines count from 1
// (0 where the reader does not know them). `damaged` is the text read, as damagedValueText gives it.
class LeftOutNotes {
public:
    void pointLeftOut(int index, const QString& damaged, int line);
    void pointValueDropped(int index, const QString& value, const QString& damaged, int line);
    void objectLeftOut(const QString& damaged, int line);
    void objectValueDropped(const QString& value, const QString& damaged, int line);

    bool isEmpty() const { return kept.empty(); }
    // Whether the object itself was left out (objectLeftOut).
    bool objectIsLeftOut() const { return leftOut; }
    // Whether a path a reader made of the file's points stays: unless the file gave it points and
    // every one was left out (it is then left out too, told with tell's noPointLeft).
    static bool pathStays(int pointsRead, int pointsInFile) { return pointsRead > 0 || pointsInFile == 0; }

    // Tells the notes as the object's, headed by one that the object was left out for want of a
    // point when noPointLeft, and forgets them.
    void tell(const KtGeoObject& object, bool noPointLeft = false);

private:
    enum class Kind { PointLeftOut, PointValue, ObjectLeftOut, ObjectValue };
    struct Note {
        Kind kind;
        int index;
        QString value;
        QString damaged;
        int line;
    };
    void add(Note note);

    std::vector<Note> kept;
    int notKept = 0;
    bool leftOut = false;
};
