#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

// One training (ride) of a HAC4 memory image: its records and the sums of the walk over them.
struct TrainingData {
    std::int32_t number = 0;
    QDateTime start;
    std::array<std::uint32_t, 4> startRecord {};
    std::int32_t startIndex = 0;
    QList<QByteArray> sampleRecords; // the six-sample records, 16 bytes each, in ring order
    std::array<std::uint32_t, 4> partialRecord {};
    std::array<std::uint32_t, 4> endRecord {};
    std::int32_t endIndex = 0;
    std::int32_t descent = 0;
    std::int32_t ascent = 0;
    std::int32_t duration = 0;
    std::int32_t movingTime = 0;
    std::int32_t distance = 0;
    std::int32_t maxPulse = 0;
    std::int32_t averagePulse = 0;
    std::int32_t variant = 0;
    std::int32_t interval = 0;
    bool valid = false;
};

// Reads the raw data file of a HAC4 cycling computer (an image of its training memory, in one of three
// variants), checks it and decodes its trainings; then answers the height, pulse or cadence of a
// training at an elapsed time or distance. Every read of the image is bounds-checked: a short, corrupt
// or crafted file yields fewer or no trainings, never a read outside the image. A file that cannot be
// opened is reported through reportError; a damaged training shows a message box (prompt layer).
class CicloHac : public QObject {
    Q_OBJECT
public:
    static constexpr int heightKind = 0;
    static constexpr int pulseKind = 2;
    static constexpr int cadenceKind = 6;
    static constexpr qint64 maxFileSize = 524288;

    explicit CicloHac(const QString& fileName);

    int trainingCount() const { return trainings.size(); }
    // Out of range: a default record whose valid flag is clear.
    TrainingData training(int index) const;
    // The start in the system locale's date-time format; empty for an invalid record.
    QString trainingLabel(int index) const;
    // The value at x seconds (or, by distance, x metres) from the start, interpolated between the
    // samples; -1 where there is none.
    int trainingValueAt(int index, int kind, bool byDistance, int x) const;

    int variant() const { return variantValue; }
    int subType() const { return subTypeValue; }

private:
    bool readImage(const QByteArray& file);
    void walkRing(int firstRecord, int ringEnd);
    void completeTraining(TrainingData& training);
    int heightStep(int v) const;
    int pulseFactor() const { return variantValue == 3 ? 1 : 2; }
    // The sample words of a partial record, at most the six it holds.
    int partialSampleCount(const std::array<std::uint32_t, 4>& record, int interval) const;
    int partialSecondsByte(const std::array<std::uint32_t, 4>& record) const;

    QString fileName;
    int variantValue = 0;
    int subTypeValue = 0;
    QByteArray image;
    QList<TrainingData> trainings;
    int carry = 0;
};
