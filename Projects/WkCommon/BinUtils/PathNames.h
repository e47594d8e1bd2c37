#pragma once

#include "ZtString/ZtString.h"

#include <string>
#include <vector>

// Paths of the compiler are texts in Windows form; both the backslash and the slash separate
// folders. These helpers keep the Windows rules as pure text functions and convert a path for the
// system (UTF-8, slashes) at the edge.

// True when the path is a drive root path (a colon and a separator as its second and third
// characters, "D:\x") or starts with a separator ("\\server\share", "/home").
bool IsAbsolutePath(const ZtString& path);

// True for a backslash or a slash.
bool IsPathSeparator(char16_t unit);

// The path for the system: UTF-8 with every backslash turned into a slash. A byte that PathFromNative
// kept as U+DC80 ... U+DCFF is that byte again, so a name that is no UTF-8 is opened as it was given.
std::string NativePath(const ZtString& path);

// A path (or argument) from the system: its UTF-8, where each byte that is no part of valid UTF-8
// (a Latin-1 name from an old archive) becomes U+DC00 + byte, which NativePath turns back into the
// byte and the logger shows as \xNN.
ZtString PathFromNative(const std::string& bytes);

// Appends the UTF-8 bytes of the code point.
void AppendUtf8(std::string& out, uint32_t c);

// A path for an 8-bit (Latin-1) message: a byte kept by PathFromNative and a control character (a
// line feed in a name) show as \xNN, a character beyond Latin-1 as a question mark. A path of more
// than 1000 characters shows its first and last 480 with "..." between them, so that the message's
// reason after it fits in the logger's line (both message forms).
std::string PathForMessage(const ZtString& path);

// A path for a wide message: a control character shows as \xNN, so that the message stays one line;
// a byte kept by PathFromNative stays as it is, for the logger to show as \xNN.
ZtString PathForWideMessage(const ZtString& path);

// A name for a file that stores it as Latin-1 text (the QVX header, the statistics): a byte that
// PathFromNative kept (a Latin-1 name from an old archive) is that Latin-1 character again.
ZtString NameAsLatin1Text(const ZtString& name);

// The folders that creating the path makes, in order: the prefix up to every separator and the
// whole path (without a trailing separator). The walk starts after two leading separators
// (position 2), after one (1), after a drive root "X:\" (3), else at 0.
std::vector<ZtString> PathCreationSteps(const ZtString& path);
