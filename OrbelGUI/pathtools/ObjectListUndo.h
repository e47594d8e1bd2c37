#pragma once

#include <QString>

// Records the whole object list as one undo step with the text, before a command changes the list
// or a path in several plain steps. Does nothing when the program has no undo stack.
void pushObjectListStep(const QString& text);
