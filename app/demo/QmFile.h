#pragma once

#include <QString>

#include <vector>

// One translated text of a translation file.
struct QmMessage {
    QString context;
    QString source;
    QString translation;
};

// Writes a translation file in the toolkit's binary form (".qm") that QTranslator loads: the hash
// table of the source texts and the messages with context, source and translation. False when the
// file can't be written.
bool writeQmFile(const QString& path, const std::vector<QmMessage>& messages);
