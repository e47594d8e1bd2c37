#pragma once

#include "platform/media/MediaWatcher.h"

#include <QApplication>

#include <cstdint>
#include <memory>

class QTimer;

// The application object of the program. Besides the toolkit's work it reports a medium that
// comes into or leaves a drive as sigMediumInserted(int) or sigMediumRemoved(int) with the drive's
// index, each change once: the same report again for the same drive is dropped.
//
// The system's device-change messages are, here, the changes that platform::MediaWatcher finds
// when it polls the drives; the drive index is the drive's position in platform::listDrives(),
// limited to 26 as the drive masks of the design are.
class KtApplication : public QApplication {
    Q_OBJECT
public:
    KtApplication(int& argc, char** argv);
    ~KtApplication() override;

    // The index of the lowest set bit of the drive mask; 26 when none of the low 26 bits is set.
    static int driveIndex(std::uint32_t mask);

    // Emit the signal unless the last one emitted was the same kind for the same drive.
    void emitMediumInserted(int drive);
    void emitMediumRemoved(int drive);

    // Polls the watcher (owned) every interval from the event loop; null watches the machine's drives.
    void watchMedia(std::unique_ptr<platform::MediaWatcher> watcher = nullptr, int intervalMs = 2000);

public slots:
    // One poll of the watcher: every arrival and removal it reports becomes a signal.
    void pollMedia();

signals:
    void sigMediumRemoved(int drive);
    void sigMediumInserted(int drive);

private:
    int lastMediumEvent = -1; // 1 removed, 2 inserted, -1 none yet
    int lastMediumDrive = -1;
    std::unique_ptr<platform::MediaWatcher> mediaWatcher;
    QTimer* mediaTimer = nullptr;
};
