#include "mobileexport/SyncWidget.h"

#include "app/Prompt.h"
#include "mobileexport/RapiLibrary.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SyncWidget::SyncWidget(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      leftToRightButton(new QPushButton(QStringLiteral(">>"))),
      rightToLeftButton(new QPushButton(QStringLiteral("<<"))),
      refreshButton(new QPushButton(QStringLiteral("Aktualisieren")))
{
    auto* mainLayout = new QHBoxLayout(this);
    auto* buttonColumn = new QWidget(this);
    auto* buttonLayout = new QVBoxLayout(buttonColumn);
    for (QPushButton* button : {leftToRightButton, rightToLeftButton, refreshButton})
        buttonLayout->addWidget(button);
    mainLayout->addWidget(buttonColumn);
    connect(leftToRightButton, &QPushButton::clicked, this, &SyncWidget::btLeftToRightClicked);
    connect(rightToLeftButton, &QPushButton::clicked, this, &SyncWidget::btRightToLeftClicked);
    connect(refreshButton, &QPushButton::clicked, this, &SyncWidget::btRefresh);
}

bool SyncWidget::showIfConnected()
{
    if (!RapiLibrary::instance()->isConnected()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                      tr("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden."));
        return false;
    }
    show();
    return true;
}
