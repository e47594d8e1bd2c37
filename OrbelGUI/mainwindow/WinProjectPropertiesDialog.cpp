/*
 * Builds the project properties form in code: the name, the object count, a bar of format buttons
 * and an editable rich-text description. The bar's slots act on the editor's selection or, without
 * one, on the text typed next; fontChanged() goes the other way and sets the bar from a font and
 * the editor's alignment. The dialog changes no project itself: a caller fills it through the
 * setters, and after OK reads projectName() and description() back. Widgets are all made before
 * the signals are connected.
 */
#include "OrbelGUI/mainwindow/WinProjectPropertiesDialog.h"

#include "OrbelGUI/properties/widgets/QColorPickFrame.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

WinProjectPropertiesDialog::WinProjectPropertiesDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GUI_ProjectPropertiesDialog"));
    setWindowTitle(tr("Projekteigenschaften"));
    setMinimumSize(640, 275);
    resize(642, 275);
    auto* vbox = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Projektname:"), this));
    projectNameLineEdit = new QLineEdit(this);
    projectNameLineEdit->setObjectName(QStringLiteral("projectNameLineEdit"));
    nameRow->addWidget(projectNameLineEdit);
    vbox->addLayout(nameRow);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(tr("Anzahl an Objekten:"), this));
    coutOfObjectsValueLabel = new QLabel(this);
    coutOfObjectsValueLabel->setObjectName(QStringLiteral("coutOfObjectsValueLabel"));
    countRow->addWidget(coutOfObjectsValueLabel);
    vbox->addLayout(countRow);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(590, 32);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* bar = new QHBoxLayout(frame);
    bar->setSpacing(6);
    bar->setContentsMargins(0, 0, 0, 0);
    undoButton = toolButton("undoButton", "undo.png", false);
    redoButton = toolButton("redoButton", "redo.png", false);
    copyButton = toolButton("copyButton", "copy.png", false);
    cutButton = toolButton("cutButton", "cut.png", false);
    pasteButton = toolButton("pasteButton", "paste.png", false);
    fontComboBox = new QFontComboBox(this);
    fontComboBox->setObjectName(QStringLiteral("fontComboBox"));
    fontComboBox->setMinimumSize(100, 20);
    fontComboBox->setMaximumSize(150, 20);
    fontSizeComboBox = new QComboBox(this);
    fontSizeComboBox->setObjectName(QStringLiteral("fontSizeComboBox"));
    fontSizeComboBox->setMinimumSize(50, 20);
    fontSizeComboBox->setMaximumSize(60, 20);
    // The form's boxes are 20 pixels high: their texts in a size that the height holds.
    for (QComboBox* box : { static_cast<QComboBox*>(fontComboBox), fontSizeComboBox }) {
        QFont small = box->font();
        small.setPointSize(8);
        box->setFont(small);
    }
    boldButton = toolButton("boldButton", "bold.png", true);
    italicButton = toolButton("italicButton", "italics.png", true);
    underlineButton = toolButton("underlineButton", "underlined.png", true);
    // The four alignment buttons get a parent of their own, because auto-exclusive buttons form
    // their group from the buttons of one parent.
    auto* alignGroup = new QFrame(this);
    alignGroup->setObjectName(QStringLiteral("alignButtonGroup"));
    auto* alignLayout = new QHBoxLayout(alignGroup);
    // Without margins of its own the group leaves the font box room for a family's whole name.
    alignLayout->setSpacing(6);
    alignLayout->setContentsMargins(0, 0, 0, 0);
    leftAlignButton = toolButton("leftAlignButton", "leftAligned.png", true);
    centerAlignButton = toolButton("centerAlignButton", "centerAligned.png", true);
    rightAlignButton = toolButton("rightAlignButton", "rightAligned.png", true);
    justifyAlignButton = toolButton("justifyAlignButton", "blockAligned.png", true);
    for (QPushButton* button : { leftAlignButton, centerAlignButton, rightAlignButton, justifyAlignButton }) {
        button->setParent(alignGroup);
        // Checking one button releases the one checked before, and a click on the checked one does
        // not release it. None is checked at the start.
        button->setAutoExclusive(true);
        alignLayout->addWidget(button);
    }
    textcolorPickFrame = new QColorPickFrame(this, "textcolorPickFrame");
    textcolorPickFrame->setObjectName(QStringLiteral("textcolorPickFrame"));
    textcolorPickFrame->setFixedSize(30, 30);
    textcolorPickFrame->setFrameShape(QFrame::StyledPanel);
    textcolorPickFrame->setFrameShadow(QFrame::Raised);
    // The order here is the order in the bar from left to right. The widgets were made as children
    // of the dialog; adding them to the bar's layout makes the frame their parent.
    for (QWidget* w :
        std::initializer_list<QWidget*> { undoButton, redoButton, copyButton, cutButton, pasteButton, fontComboBox,
            fontSizeComboBox, boldButton, italicButton, underlineButton, alignGroup, textcolorPickFrame })
        bar->addWidget(w);
    vbox->addWidget(frame);

    vbox->addWidget(new QLabel(tr("Projektbeschreibung:"), this));
    projectDescriptionTextBrowser = new QTextBrowser(this);
    projectDescriptionTextBrowser->setObjectName(QStringLiteral("projectDescriptionTextBrowser"));
    // A QTextBrowser starts read-only and without an undo history. Serving as an editor it needs
    // both settings changed, or typing and the undo and redo buttons would do nothing.
    projectDescriptionTextBrowser->setReadOnly(false);
    projectDescriptionTextBrowser->setUndoRedoEnabled(true);
    vbox->addWidget(projectDescriptionTextBrowser);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    vbox->addWidget(buttonBox);

    setupTextActions();
    // The start colour is set before the connection below, so it does not run
    // slotTextColorChanged() on the text.
    textcolorPickFrame->setColor(QColor(0, 0, 0));
    connect(
        textcolorPickFrame, &QColorPickFrame::sigColorChanged, this, &WinProjectPropertiesDialog::slotTextColorChanged);
    connect(undoButton, &QPushButton::clicked, this, &WinProjectPropertiesDialog::slotUndo);
    connect(redoButton, &QPushButton::clicked, this, &WinProjectPropertiesDialog::slotRedo);
    connect(copyButton, &QPushButton::clicked, this, &WinProjectPropertiesDialog::slotCopy);
    connect(pasteButton, &QPushButton::clicked, this, &WinProjectPropertiesDialog::slotPaste);
    connect(cutButton, &QPushButton::clicked, this, &WinProjectPropertiesDialog::slotCut);
    // toggled follows a change of state made by setChecked() as well as by a click. fontChanged()
    // therefore reaches these slots too, but only for buttons whose state really changes.
    connect(boldButton, &QPushButton::toggled, this, &WinProjectPropertiesDialog::slotBold);
    connect(italicButton, &QPushButton::toggled, this, &WinProjectPropertiesDialog::slotItalic);
    connect(underlineButton, &QPushButton::toggled, this, &WinProjectPropertiesDialog::slotUnderline);
    // Going from left to right emits toggled twice, off for the left button and on for the right
    // one. Both run the same slot, which looks at the buttons instead of the flag.
    for (QPushButton* button : { leftAlignButton, centerAlignButton, rightAlignButton, justifyAlignButton })
        connect(button, &QPushButton::toggled, this, &WinProjectPropertiesDialog::slotAlignChanged);
}

// Only a checkable button emits toggled; the others are connected by clicked. The icon name is a
// file in the program's resources.
QPushButton* WinProjectPropertiesDialog::toolButton(const char* name, const char* icon, bool checkable)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(30, 30);
    button->setIconSize(QSize(24, 24));
    button->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromLatin1(icon)));
    button->setCheckable(checkable);
    return button;
}

void WinProjectPropertiesDialog::refocus()
{
    // Gives the keyboard back to the editor after a use of the bar, so that the user can type on
    // at once in the format just chosen.
    projectDescriptionTextBrowser->viewport()->setFocus(Qt::OtherFocusReason);
}

void WinProjectPropertiesDialog::setDescription(const QString& html)
{
    // setHtml() replaces the whole text and resets the undo history, so undo cannot go back to
    // before the loaded description.
    projectDescriptionTextBrowser->setHtml(html);
    projectDescriptionTextBrowser->viewport()->setFocus();
}

QString WinProjectPropertiesDialog::description() const
{
    // toHtml() writes a complete HTML document, even for an empty text. The result is thus not
    // empty for an empty description, nor letter for letter what setDescription() got.
    return projectDescriptionTextBrowser->toHtml();
}

void WinProjectPropertiesDialog::setProjectName(const QString& name)
{
    projectNameLineEdit->setText(name);
}

QString WinProjectPropertiesDialog::projectName() const
{
    return projectNameLineEdit->text();
}

void WinProjectPropertiesDialog::setObjectCount(int count)
{
    coutOfObjectsValueLabel->setText(QString::number(count));
}

void WinProjectPropertiesDialog::setupTextActions()
{
    // Clearing the sizes and connecting with Qt::UniqueConnection let this run again without
    // double entries or double calls of the slots.
    fontSizeComboBox->clear();
    for (int size : QFontDatabase::standardSizes())
        fontSizeComboBox->addItem(QString::number(size));
    // textActivated comes only from the user's choice, so the values that fontChanged() puts into
    // the two boxes are not written back to the text.
    connect(fontSizeComboBox, &QComboBox::textActivated, this, &WinProjectPropertiesDialog::slotFontsizeChanged,
        Qt::UniqueConnection);
    connect(fontComboBox, &QComboBox::textActivated, this, &WinProjectPropertiesDialog::slotFontChanged,
        Qt::UniqueConnection);
}

void WinProjectPropertiesDialog::slotUndo()
{
    projectDescriptionTextBrowser->undo();
}

void WinProjectPropertiesDialog::slotRedo()
{
    projectDescriptionTextBrowser->redo();
}

void WinProjectPropertiesDialog::slotCopy()
{
    projectDescriptionTextBrowser->copy();
}

void WinProjectPropertiesDialog::slotCut()
{
    projectDescriptionTextBrowser->cut();
}

void WinProjectPropertiesDialog::slotPaste()
{
    projectDescriptionTextBrowser->paste();
}

void WinProjectPropertiesDialog::slotFontChanged(const QString& family)
{
    // With a selection the family changes there; without one it holds for the text typed next. The
    // same goes for weight, slant, underline, size and colour below.
    projectDescriptionTextBrowser->setFontFamily(family);
    refocus();
}

void WinProjectPropertiesDialog::slotBold(bool on)
{
    projectDescriptionTextBrowser->setFontWeight(on ? QFont::Bold : QFont::Normal);
    refocus();
}

void WinProjectPropertiesDialog::slotItalic(bool on)
{
    projectDescriptionTextBrowser->setFontItalic(on);
    refocus();
}

void WinProjectPropertiesDialog::slotUnderline(bool on)
{
    projectDescriptionTextBrowser->setFontUnderline(on);
    refocus();
}

void WinProjectPropertiesDialog::slotFontsizeChanged(const QString& size)
{
    // The box is not editable and holds only numbers written by setupTextActions(), so the
    // conversion succeeds: "12" gives 12.
    projectDescriptionTextBrowser->setFontPointSize(size.toInt());
    refocus();
}

void WinProjectPropertiesDialog::slotAlignChanged(bool)
{
    // The state of the buttons decides, not the signal's flag, so the call for a released button
    // does no harm. With none checked the paragraph keeps its alignment.
    if (justifyAlignButton->isChecked())
        projectDescriptionTextBrowser->setAlignment(Qt::AlignJustify);
    else if (leftAlignButton->isChecked())
        projectDescriptionTextBrowser->setAlignment(Qt::AlignLeft);
    else if (rightAlignButton->isChecked())
        projectDescriptionTextBrowser->setAlignment(Qt::AlignRight);
    else if (centerAlignButton->isChecked())
        projectDescriptionTextBrowser->setAlignment(Qt::AlignHCenter);
}

void WinProjectPropertiesDialog::fontChanged(const QFont& font)
{
    // Changes only the text shown in the box, not its current entry.
    fontComboBox->setEditText(font.family());
    // A size of 12 selects the entry "12". A size that is not listed, or the -1 of a font sized in
    // pixels, finds nothing; index -1 then leaves the box blank.
    fontSizeComboBox->setCurrentIndex(fontSizeComboBox->findText(QString::number(font.pointSize()), Qt::MatchExactly));
    // Weights between Normal and Bold, such as DemiBold, also show as bold.
    boldButton->setChecked(font.weight() > QFont::Normal);
    // Oblique counts as italic here.
    italicButton->setChecked(font.style() != QFont::StyleNormal);
    underlineButton->setChecked(font.underline());
    // The alignment belongs to the paragraph at the cursor and not to the font passed in, so it is
    // asked of the editor. It is a set of flags, hence the tests by bit. Checking one button
    // releases the others.
    const Qt::Alignment alignment = projectDescriptionTextBrowser->alignment();
    if (alignment & Qt::AlignLeft)
        leftAlignButton->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        centerAlignButton->setChecked(true);
    else if (alignment & Qt::AlignRight)
        rightAlignButton->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        justifyAlignButton->setChecked(true);
}

void WinProjectPropertiesDialog::slotTextColorChanged()
{
    projectDescriptionTextBrowser->setTextColor(textcolorPickFrame->color());
}
