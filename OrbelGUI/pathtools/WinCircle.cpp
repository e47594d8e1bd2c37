/*
 * Builds the dialog for a circular area and turns its two sliders into a radius and a precision.
 * The constructor builds the form, sets the start values and then connects the signals. Typed
 * radii go to the radius slider, whose range bounds them, and a changed slider value goes back
 * into the field. The precision has no text field. radius() and detail() read the sliders on
 * demand, so they reflect the current positions whether or not the dialog is still visible.
 */
#include "OrbelGUI/pathtools/WinCircle.h"

#include "OrbelGUI/pathtools/ToolDialogForm.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace ToolDialogForm;

namespace {
// "GUI_Circle" is the translation context; the German source text is returned when no translation
// matches.
QString trForm(const char* text)
{
    return QCoreApplication::translate("GUI_Circle", text);
}

// label, slider, label in one row.
QSlider* sliderRow(QBoxLayout* column, QWidget* parent, const char* name, const char* minName, const char* maxName)
{
    auto* row = new QHBoxLayout();
    row->addWidget(namedLabel(parent, minName));
    // The slider still has Qt's default range of 0 to 99 when it is returned; the caller sets the
    // real range.
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    row->addWidget(slider);
    row->addWidget(namedLabel(parent, maxName));
    column->addLayout(row);
    return slider;
}
} // namespace

void Ui_GUI_Circle::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_Circle"));
    dialog->resize(529, 338);
    auto* layout = new QVBoxLayout(dialog);
    label = namedLabel(dialog, "label", true);
    layout->addWidget(label);

    auto* groupBox_2 = new QGroupBox(dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* radiusColumn = new QVBoxLayout(groupBox_2);
    labelRadius = namedLabel(groupBox_2, "labelRadius", true);
    radiusColumn->addWidget(labelRadius);
    editRadius = valueField(radiusColumn, groupBox_2, "editRadius", "labelMeter");
    sliderRadius = sliderRow(radiusColumn, groupBox_2, "sliderRadius", "labelMin", "labelMax");
    // The range must be set before the value: within the default range of 0 to 99, the 1000 below
    // would be cut to 99. The bounds also appear as text in labelMin and labelMax.
    sliderRadius->setRange(10, 100000);
    sliderRadius->setPageStep(1000);
    sliderRadius->setValue(1000);
    layout->addWidget(groupBox_2);

    auto* groupBox_3 = new QGroupBox(dialog);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto* detailColumn = new QVBoxLayout(groupBox_3);
    labelDetail = namedLabel(groupBox_3, "labelDetail", true);
    detailColumn->addWidget(labelDetail);
    sliderDetail = sliderRow(detailColumn, groupBox_3, "sliderDetail", "labelGrob", "labelFein");
    // Thousandths of the precision: the start value 300 stands for 0.3, and detail() does the
    // division.
    sliderDetail->setRange(0, 1000);
    sliderDetail->setPageStep(100);
    sliderDetail->setValue(300);
    layout->addWidget(groupBox_3);

    addButtonRow(layout, dialog, button_Cancel, buttonOK);
    // Needs the finished form, since the labels and group boxes are found by object name and used
    // without a null test.
    retranslateUi(dialog);
}

// Texts of widgets that have no member are set through findChild, which searches nested children
// too. A renamed widget must be renamed here as well, or the lookup yields null.
void Ui_GUI_Circle::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(trForm("Umkreisfläche um aktuellen POI"));
    label->setText(trForm("Mit dieser Funktion können Sie ein Flächenobjekt erzeugen, welches den (Luftlinie-) "
                          "Umkreis um den aktuell ausgewählten POI mit dem gewählten Abstand annähert. Über den "
                          "zweiten Regler können Sie beeinflussen, mit wievielen Punkten im Flächenobjekt dies "
                          "getan werden soll, d.h. wie genau die Kreisform werden wird."));
    dialog->findChild<QGroupBox*>(QStringLiteral("groupBox_2"))->setTitle(trForm("Radius der Fläche"));
    labelRadius->setText(trForm("Radius der Fläche um den gewählten POI (halber Durchmesser) in Meter :"));
    dialog->findChild<QLabel*>(QStringLiteral("labelMeter"))->setText(trForm("Meter"));
    dialog->findChild<QLabel*>(QStringLiteral("labelMin"))->setText(trForm("10 m"));
    dialog->findChild<QLabel*>(QStringLiteral("labelMax"))->setText(trForm("100.000 m"));
    dialog->findChild<QGroupBox*>(QStringLiteral("groupBox_3"))->setTitle(trForm("Genauigkeit"));
    labelDetail->setText(trForm("Wie genau soll das Flächenobjekt den Umkreis annähern? Je genauer, um so mehr "
                                "Punkte werden benötigt und um so aufwendiger wird die Fläche, d.h. die "
                                "Darstellung wird langsamer und es wird mehr Platz verbraucht. Die Voreinstellung "
                                "sollte meist ein geeigneter Kompromiß sein."));
    dialog->findChild<QLabel*>(QStringLiteral("labelGrob"))->setText(trForm("Grob"));
    dialog->findChild<QLabel*>(QStringLiteral("labelFein"))->setText(trForm("Fein"));
    button_Cancel->setText(trForm("Abbruch"));
    buttonOK->setText(trForm("Fläche erzeugen"));
}

WinCircle::WinCircle(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    // Text and slider get the same 1000 before the connects, so they agree from the start and no
    // slot runs yet.
    editRadius->setText(QStringLiteral("1000"));
    sliderRadius->setValue(1000);
    sliderDetail->setValue(300);
    connect(editRadius, &QLineEdit::textChanged, this, &WinCircle::slotRadiusEdited);
    connect(sliderRadius, &QSlider::valueChanged, this, &WinCircle::slotRadius);
    connect(sliderDetail, &QSlider::valueChanged, this, &WinCircle::slotDetail);
    connect(button_Cancel, &QPushButton::clicked, this, &WinCircle::slotCancel);
    connect(buttonOK, &QPushButton::clicked, this, &WinCircle::slotOK);
}

// The slider's range keeps the result within 10 to 100000, so a caller never gets zero or a
// negative radius.
double WinCircle::radius() const
{
    return static_cast<double>(sliderRadius->value());
}
float WinCircle::detail() const
{
    // Dividing by 1000.0 keeps the fraction: 300 gives 0.3, where an integer division would give 0
    // for values below 1000.
    return static_cast<float>(sliderDetail->value() / 1000.0);
}

// QDialog's own handler is not called. The event stays accepted, so the window is hidden, which
// ends exec; the result is Rejected unless OK has set another.
void WinCircle::closeEvent(QCloseEvent*)
{
    emit sigClose(false);
}
void WinCircle::showEvent(QShowEvent*)
{
    emit sigShow(true);
}

void WinCircle::slotRadiusEdited(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // Skips empty text, non-numbers, numbers beyond the int range, zero and negative values; the
    // slider then keeps its radius. Positive values outside the range pass on to the slider to be
    // bounded.
    if (!ok || n <= 0)
        return;
    // The slider bounds the value and writes a changed value back through slotRadius.
    sliderRadius->setValue(n);
}

void WinCircle::slotRadius(int value)
{
    // With the slider at 1000, a typed 500000 moves it to 100000 and this writes 100000 into the
    // field. That calls slotRadiusEdited once more, but the slider already has the value and emits
    // nothing, so the loop ends.
    editRadius->setText(QString::number(value));
}
void WinCircle::slotDetail(int)
{
}
void WinCircle::slotCancel()
{
    done(QDialog::Rejected);
}
void WinCircle::slotOK()
{
    // The sliders keep their positions after done hides the dialog, so radius() and detail() can
    // be read once exec returns Accepted.
    done(QDialog::Accepted);
}
