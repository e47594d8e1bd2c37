#pragma once

#include <QString>

#include <vector>

class Path;
class QComboBox;

// A line offered by the line choosers of the path tools: its name when the list was filled.
struct PathListEntry {
    QString name;
    Path* path = nullptr; // not owned
};

// Fills the list and the combo box with the project's lines (draw type 5, depth first) and chooses
// the first selected line, else the first one. Returns the chosen index, -1 (empty list) when the
// project has no line. The combo box's signals are blocked while it is filled.
int fillLineList(std::vector<PathListEntry>& lines, QComboBox* combo);

// The entry at the index, or null when the index lies outside the list (or its line left the project).
Path* lineAt(const std::vector<PathListEntry>& lines, int index);
