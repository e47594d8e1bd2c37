/*
 * Builds the widget tree of a dialog by hand and fills in its texts. setupUi creates the widgets
 * and layouts, stores them in the object's public pointers and calls retranslateUi at its end.
 * retranslateUi only sets texts, so it can run again after a language change, but not before
 * setupUi. Qt's parent ownership frees the widgets with the dialog, and the pointers are then no
 * longer valid. No signal is connected here, so a line edit and the dial beside it don't follow
 * each other through this code.
 */
#include "views/GuiCamera.h"

#include <QCoreApplication>
#include <QDial>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The font is changed as a copy and set again, because a label's own font can't be edited in
// place. The explicit size and weight win over what the label would inherit from its group box.
QLabel* compassLetter(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

// The range stands for one full turn, so 1000 units are one degree and the page step of 10000
// turns the dial by 10 degrees. Wrapping lets the pointer run on from 360000 to 0 instead of
// stopping there.
QDial* angleDial(QWidget* parent, const char* name)
{
    auto* dial = new QDial(parent);
    dial->setObjectName(QString::fromLatin1(name));
    dial->setRange(0, 360000);
    dial->setPageStep(10000);
    dial->setWrapping(true);
    dial->setNotchesVisible(true);
    dial->setNotchTarget(22500);
    return dial;
}

// The object name equals the member that takes the pointer, which lets findChild and style sheets
// reach the edit.
QLineEdit* field(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The label stays without text until retranslateUi sets it.
QLabel* label(QWidget* parent, const char* name)
{
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

// Meant to run once per dialog: a second call would overwrite the pointers, and Qt refuses a
// second top-level layout. The order of creation also sets the default tab order, so moving a
// block changes how the Tab key travels.
void Ui::GuiCamera::setupUi(QDialog* dialog)
{
    // A name that the caller has already given is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("GuiCamera"));
    dialog->resize(185, 619);
    dialog->setMinimumSize(0, 0);
    hboxLayout = new QHBoxLayout(dialog);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    // Made without a parent because hboxLayout is already the dialog's top-level layout; nothing
    // owns it until addLayout near the end.
    vboxLayout = new QVBoxLayout();
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));

    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    xan = label(groupBox, "xan");
    LineEdit_ex = field(groupBox, "LineEdit_ex");
    yan = label(groupBox, "yan");
    LineEdit_ey = field(groupBox, "LineEdit_ey");
    zan = label(groupBox, "zan");
    LineEdit_ez = field(groupBox, "LineEdit_ez");
    gridLayout->addWidget(xan, 0, 0);
    gridLayout->addWidget(LineEdit_ex, 0, 1);
    gridLayout->addWidget(yan, 1, 0);
    gridLayout->addWidget(LineEdit_ey, 1, 1);
    gridLayout->addWidget(zan, 2, 0);
    gridLayout->addWidget(LineEdit_ez, 2, 1);
    vboxLayout->addWidget(groupBox);

    groupBox_2 = new QGroupBox(dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    hboxLayout1 = new QHBoxLayout(groupBox_2);
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    button_markPos = new QPushButton(groupBox_2);
    button_markPos->setObjectName(QStringLiteral("button_markPos"));
    hboxLayout1->addWidget(button_markPos);
    vboxLayout->addWidget(groupBox_2);

    groupBox_3 = new QGroupBox(dialog);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    // The group box passes this font on to children that set none, such as LineEdit_dir, while the
    // compass letters keep their own 13 points.
    QFont small = groupBox_3->font();
    small.setPointSize(8);
    groupBox_3->setFont(small);
    vboxLayout1 = new QVBoxLayout(groupBox_3);
    vboxLayout1->setObjectName(QStringLiteral("vboxLayout1"));
    hboxLayout2 = new QHBoxLayout();
    hboxLayout2->setObjectName(QStringLiteral("hboxLayout2"));
    label_4 = label(groupBox_3, "label_4");
    label_4->setFont(small);
    LineEdit_dir = field(groupBox_3, "LineEdit_dir");
    hboxLayout2->addWidget(label_4);
    hboxLayout2->addWidget(LineEdit_dir);
    vboxLayout1->addLayout(hboxLayout2);
    hboxLayout3 = new QHBoxLayout();
    hboxLayout3->setObjectName(QStringLiteral("hboxLayout3"));
    // The letters form a cross around the dial: label_7 left, label_5 above, label_9 below,
    // label_8 right. The side letters are aligned inwards so that they stay close to the dial.
    label_7 = compassLetter(groupBox_3, "label_7", Qt::AlignRight | Qt::AlignVCenter);
    hboxLayout3->addWidget(label_7);
    vboxLayout2 = new QVBoxLayout();
    vboxLayout2->setObjectName(QStringLiteral("vboxLayout2"));
    label_5 = compassLetter(groupBox_3, "label_5", Qt::AlignCenter);
    Slider_dir = angleDial(groupBox_3, "Slider_dir");
    label_9 = compassLetter(groupBox_3, "label_9", Qt::AlignCenter);
    vboxLayout2->addWidget(label_5);
    vboxLayout2->addWidget(Slider_dir);
    vboxLayout2->addWidget(label_9);
    hboxLayout3->addLayout(vboxLayout2);
    label_8 = compassLetter(groupBox_3, "label_8", Qt::AlignLeft | Qt::AlignVCenter);
    hboxLayout3->addWidget(label_8);
    vboxLayout1->addLayout(hboxLayout3);
    vboxLayout->addWidget(groupBox_3);

    groupBox_4 = new QGroupBox(dialog);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    vboxLayout3 = new QVBoxLayout(groupBox_4);
    vboxLayout3->setObjectName(QStringLiteral("vboxLayout3"));
    hboxLayout4 = new QHBoxLayout();
    hboxLayout4->setObjectName(QStringLiteral("hboxLayout4"));
    label_6 = label(groupBox_4, "label_6");
    LineEdit_decl = field(groupBox_4, "LineEdit_decl");
    hboxLayout4->addWidget(label_6);
    hboxLayout4->addWidget(LineEdit_decl);
    vboxLayout3->addLayout(hboxLayout4);
    Slider_decl = angleDial(groupBox_4, "Slider_decl");
    vboxLayout3->addWidget(Slider_decl);
    vboxLayout->addWidget(groupBox_4);

    // The expanding spacer takes up the spare height, so the group boxes stay together at the top
    // when the dialog grows.
    spacerItem = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vboxLayout->addItem(spacerItem);
    hboxLayout->addLayout(vboxLayout);
    // Has to come last, since it dereferences the labels, boxes and the button created above.
    retranslateUi(dialog);
}

void Ui::GuiCamera::retranslateUi(QDialog* dialog)
{
    // Without a matching translation, translate returns the source text, so the German literals
    // also serve as the fallback.
    const auto tr = [](const char* text) { return QCoreApplication::translate("GuiCamera", text); };
    dialog->setWindowTitle(tr("Dialog"));
    groupBox->setTitle(tr("Position der Kamera"));
    xan->setText(tr("Rechts:"));
    yan->setText(tr("Hoch:"));
    zan->setText(tr("Höhe:"));
    groupBox_2->setTitle(tr("Kameraposition markieren"));
    button_markPos->setText(tr("Textpunkt an dieser Position"));
    groupBox_3->setTitle(tr("Blickrichtung"));
    label_4->setText(tr("Richtung:"));
    label_7->setText(tr("W"));
    label_5->setText(tr("N"));
    label_9->setText(tr("S"));
    label_8->setText(tr("O"));
    // This box has no heading, so there is nothing to translate.
    groupBox_4->setTitle(QString());
    label_6->setText(tr("Neigungswinkel:"));
}
