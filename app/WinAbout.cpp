#include "app/WinAbout.h"

#include "app/VersionControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

WinAbout::WinAbout(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : GUI_About(parent, name, modal, flags)
{
    // The region list is the scrolled widget; it takes the area's width and grows downwards.
    auto* content = new QWidget();
    installedLayout = new QVBoxLayout(content);
    installedLayout->setObjectName(QStringLiteral("installedProductScrollViewLayout"));
    installedLayout->setContentsMargins(0, 0, 0, 0);
    installedLayout->setSpacing(0);
    installedLabel = new QLabel(content);
    installedLabel->setObjectName(QStringLiteral("InstalledProductsLabel"));
    installedLabel->setMargin(3);
    installedLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    installedLabel->setWordWrap(true);
    installedLayout->addWidget(installedLabel);
    content->setAutoFillBackground(false);
    installedProductsScrollView->setWidget(content);
    installedProductsScrollView->setWidgetResizable(true);
    installedProductsScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installedProductsScrollView->setFrameShape(QFrame::NoFrame);
    installedProductsScrollView->setFrameShadow(QFrame::Plain);
    hide();
}

void WinAbout::showAbout()
{
    VersionControl* product = VersionControl::instance();
    setWindowTitle(
        QCoreApplication::translate("WinAbout", "Über ") + QString::fromUtf8(product->Product::productName()));
    kartelloLabel->setText(product->aboutText());
    dataLabel->setText(product->dataText());
    installedLabel->setText(product->installedRegionsText());
    // A word-wrapped label reports no height of its own to the scrolled area: the list gets the
    // height its text needs at the width left beside the scroll bar.
    const int width
        = installedProductsScrollView->width() - installedProductsScrollView->verticalScrollBar()->sizeHint().width();
    installedProductsScrollView->widget()->setMinimumHeight(installedLabel->heightForWidth(width));
    show();
}

void WinAbout::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::NoButton)
        hide();
}
