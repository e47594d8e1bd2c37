#pragma once

#include <QString>

// A file name made of an object's name: every character outside letters, digits, the German
// umlauts and ß, blank and -.#~'$!_()[]{}@ becomes "_" (no separators, no drive colon); white
// space simplified. Object names come from imported files, so they never reach a path unchanged.
QString safeFileName(const QString& name);
