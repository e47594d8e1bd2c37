#pragma once

#include <QByteArray>

// The reversible step that the photo portal's user data (LOCRDATA1 and LOCRDATA2) goes through in
// the settings file: each byte is XORed with a key stream (SHA-256 of the key material and a block
// counter), so the result has as many bytes as the input and the same call undoes it.
//
// The key material is a setting, $VENTORA_LOCRDATA_KEY; without it the program's own default is
// used, so files written by other installations stay readable. This keeps the values from being
// read at a glance, nothing more: whoever has the setting or the program can undo it.
QByteArray locrDataKey();
QByteArray applyLocrCipher(const QByteArray& bytes, const QByteArray& key = locrDataKey());
