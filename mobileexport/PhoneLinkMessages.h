#pragma once

#include "mobileexport/KtBlobType.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

class Path;

// The phone link's messages: JSON lines. The desktop writes its own (members in fixed order, strings
// with only '"' and '\' escaped, names as UTF-8 bytes one per character); what a phone sends is
// parsed strictly as a JSON object. A tour's points travel in three coded texts (KtBlob).
namespace phonelink {

// The three codings; the type name is also the JSON member.
KtBlobType latLngsType();
KtBlobType altitudesType();
KtBlobType timestampsType();

QString escapeJSON(const QString& text);
QString bytesToString(const std::vector<char>& bytes);
std::vector<char> stringToBytes(const QString& text);

// The fixed desktop messages, line feed included.
QString tourListRequest();
QString goodbyeMessage();

// The "SaveTourMessage" line of the path, line feed included.
QString saveTourMessage(const Path& path);

// A received line: its object and its "cmd" upper-cased. A line that is no JSON object has an
// empty command.
struct PhoneMessage {
    QJsonObject object;
    QString command;
};
PhoneMessage parseMessage(const QString& text);

// "password" as a 32-bit number (a numeric string also counts); 0 when missing or not a number.
int passwordOf(const PhoneMessage& message);

// The most points a tour from a phone may have: a larger one is refused before it is decoded.
// Measured 2026-12-28 (Xvfb with llvmpipe, load 12): a line of 10^6 points takes 580 MB of the
// program (its segment index included) and 2.5 s to draw selected on the map, and imports in 3.6 s
// (bench/phone_tour_import); the 3.3 x 10^6 points of a tour recorded for five weeks would take
// 1.9 GB and about 8 s a frame.
constexpr int maxTourPoints = 1000000;

// Builds paths (draw type 5) of the message's "tourList" and adds them to the project at top level
// after one undo step "Linien importiert" that undoes the whole import, and announces the object list.
// A tour none of whose positions decode, or one whose coded text ends inside a record, is left out;
// so is a tour of more than maxTourPoints points, whose name goes to tooLarge.
// Answers the number of paths added.
int importTourList(const PhoneMessage& message, QStringList* tooLarge = nullptr);

} // namespace phonelink
