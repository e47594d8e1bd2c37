#include "mobileexport/PhoneLinkWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

PhoneLinkWindow::PhoneLinkWindow(QWidget* parent, Qt::WindowFlags flags, const QString& formName,
                                 const QString& title, const QString& text)
    : QWidget(parent, flags), searchText(text), stateLabel(new QLabel), searchLabel(new QLabel(text)),
      pages(new QStackedWidget), buttonContinue(new QPushButton(tr("Fortfahren")))
{
    setObjectName(formName);
    setWindowTitle(title);
    setFixedSize(300, 300);
    auto* layout = new QVBoxLayout(this);
    auto* stateRow = new QHBoxLayout;
    stateRow->addWidget(new QLabel(tr("Zustand der Verbindung:")));
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* frameLayout = new QHBoxLayout(frame);
    QFont bold = stateLabel->font();
    bold.setBold(true);
    stateLabel->setFont(bold);
    stateLabel->setText(text);
    frameLayout->addWidget(stateLabel);
    stateRow->addWidget(frame);
    layout->addLayout(stateRow);

    searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLabel->setAlignment(Qt::AlignCenter);
    searchLayout->addWidget(searchLabel);
    auto* busy = new QProgressBar;
    busy->setMaximum(0);
    busy->setValue(-1);
    busy->setTextVisible(false);
    searchLayout->addWidget(busy);
    pages->addWidget(searchPage);
    pages->setMinimumHeight(145);
    layout->addWidget(pages);

    auto* buttons = new QHBoxLayout;
    buttonContinue->setEnabled(false);
    buttons->addWidget(buttonContinue);
    auto* cancel = new QPushButton(tr("Abbrechen"));
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void PhoneLinkWindow::addToSearchPage(QWidget* widget)
{
    searchPage->layout()->addWidget(widget);
}

void PhoneLinkWindow::startSearch()
{
    pages->setCurrentIndex(0);
    buttonContinue->setEnabled(false);
    setStateText(searchText);
    searchLabel->setText(searchText);
    show();
}

void PhoneLinkWindow::setStateText(const QString& text)
{
    stateLabel->setText(text);
}

QString PhoneLinkWindow::stateText() const
{
    return stateLabel->text();
}

int PhoneLinkWindow::currentPage() const
{
    return pages->currentIndex();
}

WinIPhoneConnect::WinIPhoneConnect(QWidget* parent, Qt::WindowFlags flags)
    : PhoneLinkWindow(parent, flags, QStringLiteral("GUI_IPhoneConnect"), tr("Verbindung zum iPhone"),
                      tr("Suche iPhone"))
{
}

WinAndroidConnect::WinAndroidConnect(QWidget* parent, Qt::WindowFlags flags)
    : PhoneLinkWindow(parent, flags, QStringLiteral("GUI_AndroidConnect"), tr("Verbindung zu Android"),
                      tr("Suche Smartphone"))
{
    auto* noConnect = new QPushButton(tr("Keine Verbindung?"));
    noConnect->setObjectName(QStringLiteral("buttonNoConnect"));
    addToSearchPage(noConnect);
}
