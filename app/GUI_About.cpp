/*
 * Builds a form of two text labels above a scrolled area and leaves all of them empty for a
 * subclass to fill. The constructor sets the object name and modality and then calls setupUi,
 * which creates the widgets and finishes with retranslateUi. That same method serves
 * languageChange, and because it empties the labels, whoever filled them has to do so again after
 * a language change.
 */
#include "app/GUI_About.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The flat light-grey panel of the classic desktop scheme, for the scrolled region list.
QPalette classicPanelPalette()
{
    const QColor black(0, 0, 0);
    const QColor face(212, 208, 200);
    const QColor white(255, 255, 255);
    const QColor midlight(233, 229, 220);
    const QColor shadow(128, 128, 128);
    const QColor darkShadow(64, 64, 64);
    QPalette palette;
    // All three groups are set, so the panel keeps its colours when the window loses the focus;
    // only the text turns grey when it is disabled.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor text = group == QPalette::Disabled ? shadow : black;
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, midlight);
        palette.setColor(group, QPalette::Dark, shadow);
        palette.setColor(group, QPalette::Mid, QColor(167, 166, 170));
        palette.setColor(group, QPalette::Shadow, darkShadow);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        palette.setColor(group, QPalette::HighlightedText, white);
    }
    return palette;
}

QLabel* formLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::NoFrame);
    label->setMargin(3);
    // The text is always read as markup, so a literal "<" or "&" in it has to be escaped by
    // whoever sets it.
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Long paragraphs wrap instead of widening the dialog, whose size follows the layout.
    label->setWordWrap(true);
    return label;
}

} // namespace

void Ui::GUI_About::setupUi(QDialog* dialog)
{
    // Only an unnamed dialog gets the default; the constructor sets a given name before this call.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("GUI_About"));
    dialog->resize(479, 259);
    vboxLayout = new QVBoxLayout(dialog);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(5);
    vboxLayout->setContentsMargins(5, 5, 5, 5);
    // The dialog takes the layout's size hint and the user cannot resize it. The scrolled area
    // makes it at least 465 pixels wide: 455 and a margin of 5 on each side.
    vboxLayout->setSizeConstraint(QLayout::SetFixedSize);
    // Has no parent yet; vboxLayout becomes its owner through addLayout below.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    kartelloLabel = formLabel(dialog, "kartelloLabel");
    hboxLayout->addWidget(kartelloLabel);
    dataLabel = formLabel(dialog, "dataLabel");
    dataLabel->setFrameShadow(QFrame::Plain);
    dataLabel->setLineWidth(1);
    // No content widget is set here, so the area shows nothing until one is given to it.
    installedProductsScrollView = new QScrollArea(dialog);
    installedProductsScrollView->setObjectName(QStringLiteral("installedProductsScrollView"));
    installedProductsScrollView->setFixedSize(455, 80);
    // The palette also passes to child widgets that set no colours of their own, so the content
    // placed in the area takes on the same look.
    installedProductsScrollView->setPalette(classicPanelPalette());
    installedProductsScrollView->setAutoFillBackground(true);
    // The order of these three calls is the order from top to bottom.
    vboxLayout->addLayout(hboxLayout);
    vboxLayout->addWidget(dataLabel);
    vboxLayout->addWidget(installedProductsScrollView);
    retranslateUi(dialog);
    // Connects slots named after the pattern on_object_signal, so the children and their object
    // names must exist by now. When called from the constructor below, it sees the slots of
    // GUI_About but not those of a subclass, which has to connect its own.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui::GUI_About::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("GUI_About", "Über ..."));
    // Both labels are emptied rather than translated, as their texts come from outside the form.
    kartelloLabel->setText(QString());
    dataLabel->setText(QString());
}

GUI_About::GUI_About(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    setupUi(this);
}

void GUI_About::languageChange()
{
    // An override that fills the labels has to call this first and set its texts afterwards, or
    // they are wiped.
    retranslateUi(this);
}
