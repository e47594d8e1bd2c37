/*
 * Keeps a small progress log by replacing the whole file each time. A run calls start, then
 * showProgress as often as it likes, then close or finish. m_shownPercent remembers the progress
 * for the next version.
 */
#include "tools/tilepress/RasterArchiveLog.h"

#include "platform/files/FileReplacement.h"
#include "tools/common/ReplacementText.h"

#include <QFile>

#include <algorithm>

namespace {

QByteArray rasterLogPercentLine(int percent)
{
    return QStringLiteral("%1%\n").arg(percent, 3).toLatin1();
}

} // namespace

bool RasterArchiveLog::replace(const QByteArray& text, QString* reason)
{
    const std::string path = QFile::encodeName(m_path).toStdString();
    platform::FileReplacement log(path);
    if (log.open() && log.write(text.constData(), std::size_t(text.size())) && log.commit())
        return true;
    if (reason)
        *reason = QString::fromStdString(tools::replacementFailureText(path, log));
    return false;
}

bool RasterArchiveLog::start(QString& reason)
{
    m_shownPercent = 0;
    return replace(rasterLogPercentLine(0), &reason);
}

void RasterArchiveLog::showProgress(int percent)
{
    // The stored value moves only after a successful write, so a percentage that failed is tried
    // again when it is next reported.
    if (percent <= m_shownPercent)
        return;
    if (replace(rasterLogPercentLine(percent), nullptr))
        m_shownPercent = percent;
}

bool RasterArchiveLog::close(const QString& closingLine, QString& reason)
{
    // Before start the stored value is -1; max turns that into 0.
    return replace(rasterLogPercentLine(std::max(m_shownPercent, 0)) + closingLine.toLocal8Bit() + "\n", &reason);
}

bool RasterArchiveLog::finish(const QString& closingLine, QString& reason)
{
    m_shownPercent = 100;
    return close(closingLine, reason);
}
