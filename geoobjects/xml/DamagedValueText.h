#pragma once

#include <QString>

// A stored value that did not read as the boxes show it: `name="text"` (`"text"` without a name),
// a text longer than a box line holds cut after its first 24 characters. Every reader that tells what it left out names
// the value so.
QString damagedValueText(const QString& name, const QString& text);
