/*
 * Turns what a MediaWatcher finds into Qt signals: a timer calls pollMedia(), which passes each
 * event to one of two emit methods. Both share one record of the last signal, so a repeat is
 * dropped only when it follows directly.
 */
#include "app/KtApplication.h"

#include "platform/media/MediaWatcher.h"

#include <QTimer>

KtApplication::KtApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

KtApplication::~KtApplication() = default;

int KtApplication::driveIndex(std::uint32_t mask)
{
    int index = 0;
    while (index < 26 && !(mask & 1u)) {
        mask >>= 1;
        ++index;
    }
    return index;
}

void KtApplication::emitMediumInserted(int drive)
{
    // Inserted 3, inserted 3 gives one signal; inserted 3, inserted 4, inserted 3 gives three.
    if (lastMediumEvent == 2 && lastMediumDrive == drive)
        return;
    lastMediumEvent = 2;
    lastMediumDrive = drive;
    emit sigMediumInserted(drive);
}

void KtApplication::emitMediumRemoved(int drive)
{
    if (lastMediumEvent == 1 && lastMediumDrive == drive)
        return;
    lastMediumEvent = 1;
    lastMediumDrive = drive;
    emit sigMediumRemoved(drive);
}

void KtApplication::watchMedia(std::unique_ptr<platform::MediaWatcher> watcher, int intervalMs)
{
    // A later call replaces the watcher but keeps the timer, so pollMedia() stays connected once.
    mediaWatcher = watcher ? std::move(watcher) : std::make_unique<platform::MediaWatcher>();
    if (!mediaTimer) {
        mediaTimer = new QTimer(this);
        connect(mediaTimer, &QTimer::timeout, this, &KtApplication::pollMedia);
    }
    mediaTimer->start(intervalMs);
}

void KtApplication::pollMedia()
{
    if (!mediaWatcher)
        return;
    for (const platform::MediaWatcher::Event& e : mediaWatcher->poll()) {
        // The check keeps the shift within 32 bits. An index outside it gives mask 0 and is
        // reported as 26, as are 26 to 31.
        const std::uint32_t mask = e.driveIndex >= 0 && e.driveIndex < 32 ? 1u << e.driveIndex : 0u;
        if (e.change == platform::MediaWatcher::Change::Arrival)
            emitMediumInserted(driveIndex(mask));
        else
            emitMediumRemoved(driveIndex(mask));
    }
}
