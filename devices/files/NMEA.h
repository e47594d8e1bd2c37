#pragma once

#include "platform/serial/SerialPort.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// NMEA 0183: the sentence parser (GGA, RMC, GLL) and a receiver that reads sentences from a serial
// port in a thread of its own. The log import uses the parser alone: setSentence, parseSentence,
// then the getters. Parsed values are sticky: a value keeps the last one parsed until a later
// sentence brings a new one. The values and their flags are guarded by a mutex (the receiver thread
// writes, the GUI thread reads); `sentence` belongs to the one thread that parses.
class NMEA : public QThread {
public:
    NMEA() = default;
    // Stops the thread and closes the port.
    ~NMEA() override;

    void setSentence(const QString& text) { sentence = text; }
    QString currentSentence() const { return sentence; }
    // 0 when the checksum test fails; else 1, whether or not the sentence was of a parsed type and
    // whether or not its fields parsed.
    int parseSentence();
    // After parseSentence: true when the sentence was a GGA, RMC or GLL whose number of fields does
    // not fit its type, so that nothing was taken from it.
    bool wasRejected() const { return rejected; }
    // After parseSentence, what the sentence itself gave of a position. None: it was no GGA, RMC
    // or GLL taken, or both its latitude and longitude fields are empty (a receiver without a
    // fix). Read: both read within 90 and 180 degrees. Damaged: one is empty, no number or off its
    // range; the values kept are then not this sentence's position. The fields as they stood,
    // latitude first, tell a damaged one.
    enum class SentencePosition { None, Read, Damaged };
    SentencePosition sentencePosition() const { return positionFields; }
    const QString& sentenceLatitude() const { return latitudeField; }
    const QString& sentenceLongitude() const { return longitudeField; }
    // XOR of the characters between "$" and "*" against the two digits after "*" (upper-case hex
    // only, as receivers send it); a sentence without "*" passes.
    bool checksumValid() const;
    // The three characters after the talker (positions 3 to 5).
    QString sentenceType() const;

    // True when the value is present; the out-parameters are filled only then.
    bool getTime(int& hour, int& minute, int& second) const;
    bool getDate(int& day, int& month, int& year) const;
    bool getLongitude(double& value) const;
    bool getLatitude(double& value) const;
    bool getAltitude(double& value) const;
    // km/h.
    bool getSpeed(double& value) const;
    // The fix status of the last GGA, GLL or RMC sentence: false after a GGA of fix quality 0 or
    // an RMC or GLL of status "V" (their positions are still kept as the last values); true before
    // any such sentence and when the status field is empty.
    bool isFixValid() const;

    // The receiver. Stop bits 0 one, 1 one and a half, 2 two; parity 0 none, 1 odd, 2 even. A port
    // open already is stopped and closed first. False when the port cannot be opened or set.
    bool openPort(int portNumber, int baud, int dataBits, int stopBits, int parity);
    bool closePort();
    void startReading();
    void requestStop() { running = false; }
    bool isReading() const { return running && isRunning(); }
    // Reads one byte after another until a sentence ended (true) or a read failed or timed out or
    // the receiver was stopped (false).
    bool readSentence();

protected:
    void run() override;

private:
    bool parseGGA();
    bool parseGLL();
    bool parseRMC();
    // Under the mutex, which the caller holds.
    void storeTime(int h, int m, int s);
    void storePosition(double lat, double lon, bool latOk, bool lonOk);
    // Notes what the sentence gave of a position (sentencePosition).
    void notePositionFields(const QString& latText, const QString& lonText, bool latOk, bool lonOk);

    double longitude = 0;
    bool hasLongitude = false;
    double latitude = 0;
    bool hasLatitude = false;
    int hour = 0, minute = 0, second = 0;
    bool hasTime = false;
    int day = 0, month = 0, year = 0;
    bool hasDate = false;
    double altitude = 0;
    bool hasAltitude = false;
    double speed = 0;
    bool hasSpeed = false;
    bool fixValid = true;
    bool rejected = false;
    SentencePosition positionFields = SentencePosition::None;
    QString latitudeField, longitudeField;
    QString sentence; // this and the fields above belong to the one thread that parses
    platform::SerialPort port;
    mutable QMutex mutex; // guards the values above and their flags
    int sleepTime = 200;
    std::atomic<bool> running { false };
    QByteArray collecting;
    bool inside = false;
};
