/*
 * Creates two status bar labels on demand and switches their text between a message and a blank.
 * update() passes both through showIndicator(), which compares the wanted state with a remembered
 * flag, so a call that changes nothing leaves the label alone.
 */
#include "views/DataIndicators.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace {

QLabel* makeIndicator(QWidget* parent, const char* name, int minimumWidth)
{
    auto* label = new QLabel(QStringLiteral(" "), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(minimumWidth);
    label->setMinimumHeight(15);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

// Shows the text on the label when the state changed.
void showIndicator(QLabel* label, bool& shown, bool on, const QString& text)
{
    if (on == shown)
        return;
    shown = on;
    label->setText(on ? text : QStringLiteral(" "));
}

} // namespace

void DataIndicators::update(QWidget* window, QStatusBar* bar, bool control, bool loading, bool missing)
{
    if (!loadingLabel && control) {
        loadingLabel = makeIndicator(window, "DataLoading", 70);
        missingLabel = makeIndicator(window, "MissingData", 100);
        // New labels hold a blank, so both flags have to start as false; a flag left true would
        // make the first real "on" look unchanged.
        loadingShown = missingShown = false;
        bar->addPermanentWidget(loadingLabel, 0);
        bar->addPermanentWidget(missingLabel, 0);
    }
    if (!loadingLabel)
        return;
    const char* context = window->metaObject()->className();
    showIndicator(loadingLabel, loadingShown, control && loading, QCoreApplication::translate(context, "Lade Daten"));
    showIndicator(
        missingLabel, missingShown, control && missing, QCoreApplication::translate(context, "Detaildaten fehlen"));
}
