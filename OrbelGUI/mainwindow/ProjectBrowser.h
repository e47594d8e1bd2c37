#pragma once

#include <QWidget>

class QTextDocument;

// The description page of a tour project, painted on white at a fixed page size (600 wide, 1800
// high, 800 for the lite product).
class ProjectBrowser : public QWidget {
    Q_OBJECT
public:
    explicit ProjectBrowser(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Shows the page (relative to base unless absolute; a leading "./" is dropped); an empty page
    // when it can't be read. True when the file could be read.
    bool loadDescription(const QString& base, const QString& page);
    QString descriptionPath() const { return description; }
    const QTextDocument* pageDocument() const { return document; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextDocument* document = nullptr; // owned (a child)
    QString description;
    QString basePath;
};
