#pragma once

#include <QString>

#include <vector>

class Path;
class QComboBox;

// The lines (paths) of the project as the slideshow and flight panels list them: in the object
// manager's order, by name.
std::vector<Path*> projectLines(const Path* except = nullptr);
// The last line of that name in the object order (names need not be unique); null for none.
Path* lastLineNamed(const QString& name, const Path* except = nullptr);
// Fills the box with the names of the lines; shows the single selected line's entry when
// preferSelection and it is listed, else the entry of keep when listed, else the first entry.
// Answers the name shown (empty without lines).
QString fillLineBox(QComboBox* box, bool preferSelection, const QString& keep, const Path* except = nullptr);
