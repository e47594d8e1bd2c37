/*
 * Builds the bearing dialog and keeps its two text fields in step with the dial and the slider.
 * The constructor builds the widgets, sets the start values and only then connects the signals.
 * From there a drag writes the text and valid typing moves the dial or slider; the echo this
 * causes dies out because setting an equal value emits no signal. The caller gets the result from
 * getValues, which reads the dial and slider alone, so unusable text in a field does not reach it.
 */
#include "OrbelGUI/pathtools/WinBearing.h"

#include "OrbelGUI/pathtools/ToolDialogForm.h"

#include <QCoreApplication>
#include <QDial>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace ToolDialogForm;

namespace {
// "GUI_Bearing" is the translation context. Without a matching translation, translate returns the
// German source text itself.
QString trForm(const char* text)
{
    return QCoreApplication::translate("GUI_Bearing", text);
}

} // namespace

void Ui_GUI_Bearing::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_Bearing"));
    dialog->resize(538, 388);
    auto* layout = new QVBoxLayout(dialog);
    label = namedLabel(dialog, "label", true);
    layout->addWidget(label);

    auto* groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* angleRow = new QHBoxLayout(groupBox);
    auto* left = new QVBoxLayout();
    labelAngle = namedLabel(groupBox, "labelAngle", true);
    left->addWidget(labelAngle);
    editAngle = valueField(left, groupBox, "editAngle", "labelGrad");
    angleRow->addLayout(left);
    auto* cross = new QHBoxLayout();
    cross->addWidget(namedLabel(groupBox, "labelWest", false));
    auto* middle = new QVBoxLayout();
    QLabel* north = namedLabel(groupBox, "labelNord", false);
    north->setAlignment(Qt::AlignCenter);
    middle->addWidget(north);
    dial = new QDial(groupBox);
    dial->setObjectName(QStringLiteral("dial"));
    // The dial has 360 steps and wrapping joins its ends, so a turn through south (dial 0, bearing
    // 180) runs from 359 straight on to 0.
    dial->setRange(0, 359);
    dial->setWrapping(true);
    dial->setNotchTarget(10);
    dial->setNotchesVisible(true);
    dial->setOrientation(Qt::Vertical);
    dial->setInvertedAppearance(false);
    dial->setInvertedControls(false);
    middle->addWidget(dial);
    QLabel* south = namedLabel(groupBox, "labelSued", false);
    south->setAlignment(Qt::AlignCenter);
    middle->addWidget(south);
    cross->addLayout(middle);
    cross->addWidget(namedLabel(groupBox, "labelOst", false));
    angleRow->addLayout(cross);
    layout->addWidget(groupBox);

    auto* groupBox_2 = new QGroupBox(dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* distColumn = new QVBoxLayout(groupBox_2);
    labelDist = namedLabel(groupBox_2, "labelDist", true);
    distColumn->addWidget(labelDist);
    editDist = valueField(distColumn, groupBox_2, "editDist", "labelMeter");
    auto* sliderRow = new QHBoxLayout();
    sliderRow->addWidget(namedLabel(groupBox_2, "labelMin", false));
    sliderDist = new QSlider(Qt::Horizontal, groupBox_2);
    sliderDist->setObjectName(QStringLiteral("sliderDist"));
    // The upper bound appears again in slotDistEdited and in the text of labelMax; the three have
    // to change together.
    sliderDist->setRange(0, 10000);
    sliderDist->setPageStep(100);
    sliderRow->addWidget(sliderDist);
    sliderRow->addWidget(namedLabel(groupBox_2, "labelMax", false));
    distColumn->addLayout(sliderRow);
    layout->addWidget(groupBox_2);

    addButtonRow(layout, dialog, button_Cancel, buttonOK);
    // Has to come last: retranslateUi looks widgets up by object name and uses the results without
    // a null test.
    retranslateUi(dialog);
}

// The texts go through translate on each call, so calling this again after a translator change
// renews them. The names passed to findChild must match those given in setupUi.
void Ui_GUI_Bearing::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(trForm("Ort anpeilen"));
    label->setText(trForm("Mit dieser Funktion wird ein POI erzeugt, der zum aktuellen POI eine vorgegebene "
                          "Entfernung und Peilung aufweist. Die Peilung erfolgt rechtweisend (true bearing, TB) "
                          "vom aktuellen POI ausgehend."));
    dialog->findChild<QGroupBox*>(QStringLiteral("groupBox"))->setTitle(trForm("Peilung"));
    labelAngle->setText(trForm("Winkel gegen die Nordrichtung im Uhrzeigersinn vom aktuellen POI aus gesehen:"));
    dialog->findChild<QLabel*>(QStringLiteral("labelGrad"))->setText(trForm("Grad"));
    dialog->findChild<QLabel*>(QStringLiteral("labelWest"))->setText(trForm("West"));
    dialog->findChild<QLabel*>(QStringLiteral("labelNord"))->setText(trForm("Nord"));
    dialog->findChild<QLabel*>(QStringLiteral("labelSued"))->setText(trForm("Süd"));
    dialog->findChild<QLabel*>(QStringLiteral("labelOst"))->setText(trForm("Ost"));
    dialog->findChild<QGroupBox*>(QStringLiteral("groupBox_2"))->setTitle(trForm("Entfernung"));
    labelDist->setText(trForm("Abstand des gesuchten Punktes vom aktuellen POI:"));
    dialog->findChild<QLabel*>(QStringLiteral("labelMeter"))->setText(trForm("Meter"));
    dialog->findChild<QLabel*>(QStringLiteral("labelMin"))->setText(trForm("0 m"));
    dialog->findChild<QLabel*>(QStringLiteral("labelMax"))->setText(trForm("10.000 m"));
    button_Cancel->setText(trForm("Abbruch"));
    buttonOK->setText(trForm("Punkt erzeugen"));
}

WinBearing::WinBearing(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    // Dial 180 is bearing 0, matching the text set next. The values are set before the connects,
    // so no slot runs during construction.
    dial->setValue(180);
    editAngle->setText(QStringLiteral("0"));
    editDist->setText(QStringLiteral("100"));
    sliderDist->setValue(100);
    // sliderMoved comes from dragging, not from setValue. A typed angle can therefore move the
    // dial without its text being rewritten: 450 stays in the field while the dial goes to 270,
    // which is bearing 90.
    connect(dial, &QDial::sliderMoved, this, &WinBearing::slotAngle);
    connect(editAngle, &QLineEdit::textChanged, this, &WinBearing::slotAngleEdited);
    connect(sliderDist, &QSlider::valueChanged, this, &WinBearing::slotDist);
    connect(editDist, &QLineEdit::textChanged, this, &WinBearing::slotDistEdited);
    connect(button_Cancel, &QPushButton::clicked, this, &WinBearing::slotCancel);
    connect(buttonOK, &QPushButton::clicked, this, &WinBearing::slotOK);
}

void WinBearing::getValues(int& bearing, int& distance) const
{
    // Turns the dial by half a circle: 180 gives 0 (north), 270 gives 90 (east), 0 gives 180
    // (south).
    bearing = (dial->value() + 180) % 360;
    distance = sliderDist->value();
}

// Neither calls the base handler: the accepted close event hides the dialog, which ends exec with
// the result it has (Rejected unless OK was pressed).
void WinBearing::closeEvent(QCloseEvent*)
{
    emit sigClose(false);
}
void WinBearing::showEvent(QShowEvent*)
{
    emit sigShow(true);
}

void WinBearing::slotAngleEdited(const QString& text)
{
    bool ok = false;
    int n = text.toInt(&ok, 10);
    // toInt also fails for empty text and for numbers beyond the int range; the dial then keeps
    // its last valid angle.
    if (!ok || n < 0)
        return;
    // Brings larger angles into 1 to 360: 361 becomes 1, 450 becomes 90, 720 becomes 360.
    if (n > 360)
        n = ((n - 361) % 360) + 1;
    // The reverse of getValues: 90 sets dial 270, 270 sets dial 90, and both 0 and 360 set dial
    // 180. The result stays within the dial's range of 0 to 359.
    dial->setValue(n >= 180 ? n - 180 : n + 180);
}

void WinBearing::slotAngle(int value)
{
    // Setting the text calls slotAngleEdited, which works out the same dial value again, so the
    // exchange settles: dial 200 writes 20, and 20 leads back to 200.
    editAngle->setText(QString::number((value + 180) % 360));
}

// Out-of-range distances are ignored, not bounded, so an entry such as 20000 leaves the slider
// where it was.
void WinBearing::slotDistEdited(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (ok && n >= 0 && n <= 10000)
        sliderDist->setValue(n);
}

void WinBearing::slotDist(int value)
{
    // Runs for typed distances too, which brings the text into plain form: a typed 0250 that moves
    // the slider to 250 is rewritten as 250.
    editDist->setText(QString::number(value));
}
void WinBearing::slotCancel()
{
    done(QDialog::Rejected);
}
void WinBearing::slotOK()
{
    // done hides the dialog and sets the result code. The dial and slider keep their values, so
    // getValues can be called after exec has returned.
    done(QDialog::Accepted);
}
