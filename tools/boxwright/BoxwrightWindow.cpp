/*
 * Turns the path in the text field, typed or picked in the file dialog, into one conversion by
 * BoxSetWriter. The field is the only state, read afresh at each run. The conversion runs inside
 * the slot, so the window does not respond until it returns and a message box reports the result.
 */
#include "tools/boxwright/BoxwrightWindow.h"

#include "tools/boxwright/BoxSetWriter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

BoxwrightWindow::BoxwrightWindow(QWidget* parent)
    : QWidget(parent)
    , pathField(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Boxwright"));
    auto* layout = new QHBoxLayout(this);
    auto* pathLabel = new QLabel(QStringLiteral("&POI document:"), this);
    // Ties the label's Alt+P to the field; without a buddy the key would not move the focus there.
    pathLabel->setBuddy(pathField);
    pathField->setObjectName(QStringLiteral("documentPath"));
    pathField->setPlaceholderText(QStringLiteral("path of the POI document (.xml)"));
    auto* browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setToolTip(QStringLiteral("Choose the POI document"));
    auto* runButton = new QPushButton(QStringLiteral("Run"), this);
    layout->addWidget(pathLabel);
    layout->addWidget(pathField, 1);
    layout->addWidget(browseButton);
    layout->addWidget(runButton);
    connect(browseButton, &QPushButton::clicked, this, &BoxwrightWindow::browse);
    connect(runButton, &QPushButton::clicked, this, &BoxwrightWindow::run);
}

void BoxwrightWindow::browse()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("POI document"), pathField->text(), QStringLiteral("XML (*.xml)"));
    // A cancelled dialog returns an empty string, and the path already typed must survive that.
    if (!path.isEmpty())
        pathField->setText(path);
}

void BoxwrightWindow::run()
{
    const QFileInfo document(pathField->text());
    // Only the last suffix is replaced: "/maps/a.b.xml" gives "/maps/a.b.bbs". A document already
    // ending in ".bbs" yields its own path, which convert refuses.
    const QString target = document.absolutePath() + '/' + document.completeBaseName() + ".bbs";
    QString error;
    if (BoxSetWriter().convert(document.filePath(), target, error))
        QMessageBox::information(this, QStringLiteral("Boxwright"), QStringLiteral("Written: ") + target);
    else
        QMessageBox::warning(this, QStringLiteral("Boxwright"), error);
}
