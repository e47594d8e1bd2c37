#include "OrbelGUI/printing/WinPrintDialog.h"

#include "app/Prompt.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

WinPrintDialog* WinPrintDialog::instance()
{
    static WinPrintDialog* dialog = new WinPrintDialog;
    return dialog;
}

WinPrintDialog::WinPrintDialog()
{
    setObjectName(QStringLiteral("WinPrintDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    preview = new QLabel(this);
    layout->addWidget(preview);
}

void WinPrintDialog::printImage(const QImage& image, int mode, const BBox2D& area)
{
    printed = image;
    printMode = mode;
    pageProportion = area.getHeight() > 0 ? area.getWidth() / area.getHeight() : 1.0;
    preview->setPixmap(QPixmap::fromImage(image.scaled(400, 300, Qt::KeepAspectRatio)));
    promptExecDialog(this);
}
