#pragma once

#include <cstddef>
#include <cstdint>

struct sqlite3;

// The two collations that the map databases declare on their name columns and indexes. They work on
// 8-bit Latin-1 bytes (although SQLite is told the text is UTF-8), fold A-Z and the upper-case umlauts
// Ä, Ö, Ü to lower case, and match by prefix, so that an equality test on a name column is a
// case-insensitive prefix search. The orders are those in which the stored indexes are sorted, first
// byte rule included: they must never change.

// Folds one byte: A-Z to a-z, 0xC4 to 0xE4, 0xD6 to 0xF6, 0xDC to 0xFC; every other byte stays.
uint8_t foldCollationByte(uint8_t byte);
// Folds a key in place, byte by byte.
void foldCollationKey(uint8_t* key, size_t length);

// "KtDAL_STRING_NOLEN": the folded first bytes compare as signed 8-bit numbers (so a name starting
// with a byte of 0x80 or more sorts before ASCII); then A is equal to B when B, folded, is a prefix of
// A, folded. Not symmetric. The user argument is ignored.
int compareNoLen(void* user, int lengthA, const void* a, int lengthB, const void* b);
// "KtDAL_STRING_NOLEN_INDEX": the folded first bytes compare as unsigned bytes; then A equals B when
// either, folded, is a prefix of the other.
int compareNoLenIndex(void* user, int lengthA, const void* a, int lengthB, const void* b);

// Registers both collations, NOLEN first, for UTF-8 text on the database. SQLite's result code.
int registerTextCollations(sqlite3* database, void* user);
