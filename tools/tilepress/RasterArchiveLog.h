#pragma once

#include <QString>

#include <string>
#include <utility>

// "Tilepress.log": its first line the progress in whole percent, right-aligned in three characters
// and "%", rewritten whenever the number grows; at the end the last percentage and a closing line.
// Every version is written whole to a fresh temporary beside the log and renamed onto it
// (platform/files), so the road that reads the log while Tilepress runs never meets a half-written
// line, and nothing planted under the log's name or a temporary name is written into.
//
// Errors: start and close give false with the reason ("cannot be written: ...", "is not a regular
// file (...)"); a progress line that cannot be written leaves the one before.
class RasterArchiveLog {
public:
    explicit RasterArchiveLog(QString path)
        : m_path(std::move(path))
    {
    }

    const QString& path() const { return m_path; }
    // The first version, "  0%".
    bool start(QString& reason);
    void showProgress(int percent);
    // A failed run: the percentage shown so far and the closing line.
    bool close(const QString& closingLine, QString& reason);
    // A run that is done: "100%" and the closing line.
    bool finish(const QString& closingLine, QString& reason);

private:
    bool replace(const QByteArray& text, QString* reason);

    QString m_path;
    int m_shownPercent = -1;
};
