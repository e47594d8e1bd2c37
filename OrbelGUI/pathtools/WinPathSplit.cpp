/*
 * Asks for a gap length and cuts the selected line with it. The constructor shows the threshold
 * kept in `lastThreshold`. OK looks up the selection at that moment, stores the number typed and
 * hands line and threshold to splitPathAtGaps. Cancel, or OK with no single line selected, closes
 * the dialog and leaves the stored threshold as it was.
 */
#include "OrbelGUI/pathtools/WinPathSplit.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "OrbelGUI/pathtools/PathGapSplit.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The threshold used last, for the whole run of the program.
double lastThreshold = 10000;
} // namespace

void Ui_GUI_PathSplit::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_PathSplit"));
    dialog->resize(180, 116);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kticon.png")));
    auto* layout = new QVBoxLayout(dialog);
    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    // The group box has no layout of its own: label, field and unit sit side by side at fixed
    // positions and do not move when the dialog is resized.
    label->setGeometry(11, 21, 64, 20);
    lineEditThreshold = new QLineEdit(groupBox);
    lineEditThreshold->setObjectName(QStringLiteral("lineEditThreshold"));
    lineEditThreshold->setGeometry(81, 21, 51, 20);
    lineEditThreshold->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_2 = new QLabel(groupBox);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(140, 20, 16, 20);
    layout->addWidget(groupBox);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    buttonAccept = new QPushButton(dialog);
    buttonAccept->setObjectName(QStringLiteral("buttonAccept"));
    buttonAccept->setDefault(true);
    buttonCancel = new QPushButton(dialog);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    horizontalLayout->addWidget(buttonAccept);
    horizontalLayout->addWidget(buttonCancel);
    layout->addLayout(horizontalLayout);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_GUI_PathSplit::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("GUI_PathSplit", text); };
    dialog->setWindowTitle(tr("Linie aufteilen"));
    groupBox->setTitle(tr("Aufteilung"));
    label->setText(tr("Schwellwert: "));
    label_2->setText(tr("m"));
    buttonAccept->setText(tr("Ok"));
    buttonCancel->setText(tr("Abbrechen"));
}

WinPathSplit::WinPathSplit(QWidget*)
    : QDialog(nullptr)
{
    setupUi(this);
    // Six significant digits are shown: 10000 stays "10000", while 1234567 becomes "1.23457e+06".
    // OK reads that text back, so the stored value is then 1234570.
    lineEditThreshold->setText(QString::number(lastThreshold, 'g', 6));
    connect(buttonAccept, &QPushButton::clicked, this, &WinPathSplit::slotAccept);
    connect(buttonCancel, &QPushButton::clicked, this, &WinPathSplit::slotReject);
}

double WinPathSplit::threshold()
{
    // This is the number from the last OK on a line, not the text being typed in an open dialog.
    return lastThreshold;
}

void WinPathSplit::slotAccept()
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    KtGeoObject* object = selected.size() == 1 ? selected.front() : nullptr;
    // The order of the tests matters: the cast to Path is valid only once the type is GEO_PATH,
    // and drawType then rules out paths that are not lines, such as areas.
    if (object && object->type() == GEO_PATH && static_cast<Path*>(object)->drawType() == Path::lineType) {
        // Text that is no number reads as 0; the number is read in the C locale like every number here.
        lastThreshold = lineEditThreshold->text().trimmed().toDouble();
        // The step is pushed before the split adds its pieces. By now the threshold is stored: "
        // 12.5 " gives 12.5, while "12,5" with a comma gives 0.
        pushObjectListStep(QCoreApplication::translate("Objektfenster", "Linie aufgeteilt"));
        splitPathAtGaps(*static_cast<Path*>(object), lastThreshold);
    }
    QDialog::accept();
}

void WinPathSplit::slotReject()
{
    QDialog::reject();
}
