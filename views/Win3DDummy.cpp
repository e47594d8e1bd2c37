/*
 * Wires the two buttons of a placeholder window and reports its showing and hiding through
 * visibilityChanged; the web button does nothing when the product has no address.
 */
#include "views/Win3DDummy.h"

#include "app/ShellUtilities.h"
#include "app/VersionControl.h"

#include <QPushButton>

Win3DDummy::Win3DDummy(QWidget* parent, const char*, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setupUi(this);
    connect(pushButtonClose, &QPushButton::clicked, this, &Win3DDummy::slotClose);
    connect(pushButtonKartello, &QPushButton::clicked, this, &Win3DDummy::slotKt);
}

void Win3DDummy::slotClose()
{
    hide();
    emit visibilityChanged(false);
}

void Win3DDummy::slotKt()
{
    // The local copy keeps the bytes alive while openInBrowser works with the raw pointer.
    const QByteArray address = VersionControl::instance()->urlName();
    if (!address.isEmpty())
        openInBrowser(address.constData(), 1);
}

void Win3DDummy::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void Win3DDummy::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}
