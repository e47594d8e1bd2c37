/*
 * Loads an HTML page into a text document and paints it on a white widget. Each load replaces the
 * document and resizes the widget; painting only reads the document, so before the first load the
 * widget is plain white.
 */
#include "OrbelGUI/mainwindow/ProjectBrowser.h"

#include "app/VersionControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

ProjectBrowser::ProjectBrowser(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

bool ProjectBrowser::loadDescription(const QString& base, const QString& page)
{
    delete document;
    document = nullptr;
    basePath = base;
    description = page;
    if (description.startsWith(QLatin1String("./")))
        description.remove(0, 2);
    // With base "/p" the page "./a.html" becomes "/p/a.html".
    if (QFileInfo(description).isRelative())
        description = base + QLatin1Char('/') + description;
    document = new QTextDocument(this);
    const VersionControl* product = VersionControl::instance();
    const int pageHeight = product && product->ventoraLite() ? 800 : 1800;
    resize(600, pageHeight);
    QFile file(description);
    // The test is on page, not on description, which for an empty page is by now the base folder
    // with a slash.
    const bool read = !page.isEmpty() && file.open(QIODevice::ReadOnly);
    // Pictures the page names by relative paths are found beside it through the document's base
    // address; the process's working folder is never changed (loaders in other threads use it).
    document->setBaseUrl(QUrl::fromLocalFile(QFileInfo(description).absolutePath() + QLatin1Char('/')));
    // The bytes are decoded as Latin-1, whatever character set the page itself declares.
    document->setHtml(read ? QString::fromLatin1(file.readAll()) : QString());
    document->setDefaultFont(font());
    document->setPageSize(QSizeF(600, pageHeight));
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    option.setUseDesignMetrics(false);
    document->setDefaultTextOption(option);
    document->setTextWidth(600);
    document->setUseDesignMetrics(false);
    update();
    return read;
}

void ProjectBrowser::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (document)
        document->drawContents(&painter, QRectF(rect()));
}
