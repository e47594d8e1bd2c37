#pragma once

#include <QString>

// The undo step of the list pages: the first change of a property in a row records the object list
// (text: the property's name and the page's suffix); a change of the same property joins it.
class ListPageUndo {
public:
    explicit ListPageUndo(const char* suffix)
        : suffix(suffix)
    {
    }

    // Whether a change reported by a widget applies: not while the page fills, nor from a widget in
    // the mixed state. When it does, pushes the step unless the property is the last one recorded.
    bool begin(bool filling, bool mixed, int property, const QString& name);
    // A new list: the next change records again.
    void reset() { last = 0; }

private:
    const char* suffix;
    int last = 0;
};
