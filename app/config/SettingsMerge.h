#pragma once

#include <QByteArray>

// The user settings file when another instance of the program writes it too: three forms of the
// document (root "Root" with GLOBAL_SETTINGS and WINDOW_SETTINGS) decide what this instance writes.
// base is this instance's settings as it last read or wrote the file, mine its settings now, theirs
// the file now. Each child of GLOBAL_SETTINGS (a key) and of WINDOW_SETTINGS (the part of one
// window) that mine has as base had it is taken from theirs; what this instance changed, and what
// theirs lacks, from mine; what only theirs has (and base had not) stays. When mine has no
// WINDOW_SETTINGS (a save without the window part), theirs' is kept.
//
// Answers the merged document in the settings writer's form (declaration, one blank of indentation
// per level); empty when theirs or mine is no settings document (the caller writes mine).
QByteArray mergeSettings(const QByteArray& base, const QByteArray& mine, const QByteArray& theirs);

// What base becomes once mine is written: mine, with base's WINDOW_SETTINGS when mine has none (the
// window part this instance did not write stays as it was). Empty when mine is no document.
QByteArray settingsAfterWrite(const QByteArray& base, const QByteArray& mine);
