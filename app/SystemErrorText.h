#pragma once

#include <QString>

// The system's words for an error number (errno), in the language of the user's messages (the
// default QLocale, set with the user's language): the C library's own translation where it has one
// installed, else, for the errors a file or a drive meets, a sentence of our own in that language;
// the C library's English words for the others and for an English or C user. Safe from any thread.
QString systemErrorText(int error);
