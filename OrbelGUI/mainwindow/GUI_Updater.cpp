/*
 * Lays out the update dialog in fixed pixel positions; only the list in the upper group box is
 * sized by a layout. setupUi creates the widgets, filling the caption and value labels from tables
 * in one loop, and then calls retranslateUi for the fixed texts. The value labels start empty and
 * wait for the form's user.
 */
#include "OrbelGUI/mainwindow/GUI_Updater.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The place is relative to the parent and holds only because groupBox2 has no layout, which would
// move the label.
QLabel* updaterLabel(QWidget* parent, const char* name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

} // namespace

void Ui_GUI_Updater::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_Updater"));
    dialog->setMinimumSize(435, 400);
    dialog->setMaximumSize(435, 400);
    dialog->resize(435, 400);

    groupBox1 = new QGroupBox(dialog);
    groupBox1->setObjectName(QStringLiteral("groupBox1"));
    // A QRect made from two points includes both corners: 10 to 419 is 410 pixels wide, and 10 to
    // 169 is 160 high.
    groupBox1->setGeometry(QRect(QPoint(10, 10), QPoint(419, 169)));
    gridLayout = new QGridLayout(groupBox1);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(11, 11, 11, 11);
    gridLayout->setSpacing(6);
    lbUpdates = new QListWidget(groupBox1);
    lbUpdates->setObjectName(QStringLiteral("lbUpdates"));
    gridLayout->addWidget(lbUpdates, 0, 0);

    groupBox2 = new QGroupBox(dialog);
    groupBox2->setObjectName(QStringLiteral("groupBox2"));
    groupBox2->setGeometry(QRect(QPoint(10, 180), QPoint(419, 339)));
    // The tables hold the addresses of the member pointers, so the loop can store each new label
    // in its member. Names and members are paired by position and must be kept in the same order.
    QLabel** captions[] = { &textLabel1, &textLabel2, &textLabel3, &textLabel4, &textLabel5, &textLabel6 };
    const char* captionNames[] = { "textLabel1", "textLabel2", "textLabel3", "textLabel4", "textLabel5", "textLabel6" };
    QLabel** values[] = { &tlName, &tlDescription, &tlVersion, &tlFileName, &tlSize };
    const char* valueNames[] = { "tlName", "tlDescription", "tlVersion", "tlFileName", "tlSize" };
    for (int row = 0; row < 6; ++row) {
        // Rows are 20 pixels high without a gap: row 0 covers y 20 to 39, row 5 covers 120 to 139.
        const int y = 20 + 20 * row;
        *captions[row] = updaterLabel(groupBox2, captionNames[row], QRect(QPoint(10, y), QPoint(129, y + 19)));
        // There are six captions but five values; the check keeps row 5 from reading past the end
        // of the tables.
        if (row < 5)
            *values[row] = updaterLabel(groupBox2, valueNames[row], QRect(QPoint(140, y), QPoint(399, y + 19)));
    }
    pbLink = new QPushButton(groupBox2);
    pbLink->setObjectName(QStringLiteral("pbLink"));
    pbLink->setFlat(false);
    // Takes the value place of row 5, at x 140 and y 120, beside the last caption.
    pbLink->setGeometry(QRect(QPoint(140, 120), QPoint(221, 145)));

    pbInstall = new QPushButton(dialog);
    pbInstall->setObjectName(QStringLiteral("pbInstall"));
    // Starts disabled, so the form's user has to enable it once an installation is possible.
    pbInstall->setEnabled(false);
    pbInstall->setGeometry(QRect(QPoint(150, 350), QPoint(299, 375)));
    pbClose = new QPushButton(dialog);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setGeometry(QRect(QPoint(320, 350), QPoint(401, 375)));
    retranslateUi(dialog);
}

// Leaves the value labels alone, so a call for a new language keeps the details on display.
void Ui_GUI_Updater::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("GUI_Updater", text); };
    dialog->setWindowTitle(tr("Update"));
    groupBox1->setTitle(tr("Verfügbare Updates"));
    groupBox2->setTitle(tr("Update Details"));
    textLabel1->setText(tr("Name:"));
    textLabel2->setText(tr("Beschreibung:"));
    textLabel3->setText(tr("Version:"));
    textLabel4->setText(tr("Dateiname:"));
    textLabel5->setText(tr("Größe:"));
    textLabel6->setText(tr("Detailierte Beschreibung:"));
    pbLink->setText(tr("Link"));
    pbInstall->setText(tr("Download und Installieren"));
    pbClose->setText(tr("Schließen"));
}
