/*
 * Builds the mobile target chooser from two constant tables, one for the brand columns and one for
 * the pages. Each table entry names a member of the form by pointer to member, so the loops in
 * setupUi can create a widget, store it in its member and give it its object name without a block
 * of code per brand. The order of the page table fixes the page indexes in the stacked widget.
 * Captions and texts pass through mobileFormText while the widgets are built, so a translator has
 * to be installed before setupUi runs.
 */
#include "mobileexport/GUI_MobileSelect.h"

#include "mobileexport/FormWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

using MobileForm = Ui_GUI_MobileSelect;

// The table strings are themselves the translation keys: changing one letter of a text detaches it
// from its translation, and Qt then shows the text as written here.
QString mobileFormText(const char* text)
{
    return QCoreApplication::translate("GUI_MobileSelect", text);
}

// Holds pointers to members rather than to widgets, so the constant table exists before any form
// does and serves every form instance; setupUi resolves them with this->*.
struct MobileFormBrand {
    QLabel* MobileForm::*label;
    const char* labelName;
    // May carry its own line break when there is no second line, as the iPhone caption does; it is
    // then shown as plain text.
    const char* firstLine;
    const char* secondLine; // null: a plain caption
    QToolButton* MobileForm::*button;
    const char* buttonName;
    const char* icon;
};

// The two brand rows, left to right.
const MobileFormBrand mobileFormBrands[2][6] = {
    {
        { &MobileForm::label_IPHONE, "label_IPHONE", "Kartello Trovel\nfür iPhone", nullptr, &MobileForm::buttonIPhone,
            "buttonIPhone", ":/Orbel_Icons/Orbel_Icons/IPhoneButton.png" },
        { &MobileForm::label_PDA, "label_PDA", "Kartello2Go", "f. PDA & Smartphones", &MobileForm::buttonPDA,
            "buttonPDA", ":/Orbel_Icons/Orbel_Icons/PDAButton.png" },
        { &MobileForm::label_Lowrance, "label_Lowrance", "Kartello Trovel", "für Lowrance", &MobileForm::buttonLowrance,
            "buttonLowrance", ":/Orbel_Icons/Orbel_Icons/LowranceButton.png" },
        { &MobileForm::label_Becker, "label_Becker", "Kartello Trovel", "für Becker", &MobileForm::buttonBecker,
            "buttonBecker", ":/Orbel_Icons/Orbel_Icons/BeckerButton.png" },
        { &MobileForm::label_Vantel, "label_Vantel", "Kartello Trovel", "für Vantel", &MobileForm::buttonVantel,
            "buttonVantel", ":/Orbel_Icons/Orbel_Icons/VantelButton.png" },
        { &MobileForm::label_IBEX, "label_IBEX", "Vantel IBEX / LUX GPS", nullptr, &MobileForm::buttonIBEX,
            "buttonIBEX", ":/Orbel_Icons/Orbel_Icons/VantelIBEXButton.png" },
    },
    {
        { &MobileForm::label_Android, "label_Android", "Kartello Trovel", "für Android", &MobileForm::buttonAndroid,
            "buttonAndroid", ":/Zenova_Icons/Orbel_Icons/AndroidButton.png" },
        { &MobileForm::label_GPS, "label_GPS", "Garmin GPS", nullptr, &MobileForm::buttonGPS, "buttonGPS",
            ":/Orbel_Icons/Orbel_Icons/GPSButton.png" },
        { &MobileForm::label_Xplova, "label_Xplova", "Xplova", nullptr, &MobileForm::buttonXPlova, "buttonXPlova",
            ":/Orbel_Icons/Orbel_Icons/XplovaButton.png" },
        { &MobileForm::label_MyNav, "label_MyNav", "MyNav / VDO", nullptr, &MobileForm::buttonMyNav, "buttonMyNav",
            ":/Orbel_Icons/Orbel_Icons/MyNavButton.png" },
        { &MobileForm::label_Mando, "label_Mando", "Mando", nullptr, &MobileForm::buttonMando, "buttonMando",
            ":/Orbel_Icons/Orbel_Icons/MandoButton.png" },
        { &MobileForm::label_NAVIBE, "label_NAVIBE", "Navibe GPS", nullptr, &MobileForm::buttonNAVIBE, "buttonNAVIBE",
            ":/Orbel_Icons/Orbel_Icons/NavibeButton.png" },
    },
};

// One entry of a page row: a button, or a label.
struct MobileFormEntry {
    // Typed as the common base class because the page decides whether a tool button or a push
    // button is stored. Null in a label entry.
    QAbstractButton* MobileForm::*button;
    // Not null makes the entry a label; setupUi tests this pointer first and leaves the button
    // pointer alone then.
    QLabel* MobileForm::*label;
    const char* name;
    const char* text;
};

// Leaves the label pointer null, which is what marks the entry as a button for setupUi.
MobileFormEntry mobileFormButton(QAbstractButton* MobileForm::*button, const char* name, const char* text)
{
    return { button, nullptr, name, text };
}

struct MobileFormPage {
    QWidget* MobileForm::*page;
    const char* name;
    // Applies to all buttons of the page: true creates QToolButton, false QPushButton.
    bool toolButtons;
    // The outer list runs from top to bottom, the inner one from left to right.
    std::vector<std::vector<MobileFormEntry>> rows;
};

// The table is built at the first call and lives until the program ends, so the reference stays
// valid. An entry's position is its index in the stacked widget: p_Kt2Go is 0, p_Mando 6 and
// p_IBEX 10. Inserting a page in the middle shifts the indexes of those after it.
const std::vector<MobileFormPage>& mobileFormPages()
{
    using F = MobileForm;
    static const std::vector<MobileFormPage> pages = {
        { &F::p_Kt2Go, "p_Kt2Go", true,
            { { mobileFormButton(&F::b_Kt2Go_Map2PDA, "b_Kt2Go_Map2PDA", "Kartenexport zum PDA"),
                  mobileFormButton(&F::b_Kt2Go_Map2PC, "b_Kt2Go_Map2PC", "Kartenexport zum PC") },
                { mobileFormButton(&F::b_Kt2Go, "b_Kt2Go", "Projekt / Dateiaustausch mit dem PDA") } } },
        { &F::p_Vantel, "p_Vantel", true,
            { { mobileFormButton(&F::b_Vantel_Map2Mobile, "b_Vantel_Map2Mobile", "Karte zum Vantelgerät exportieren"),
                  mobileFormButton(&F::b_Vantel_Map2PC, "b_Vantel_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_Vantel_Export, "b_Vantel_Export", "Touren zum Vantel exportieren"),
                    mobileFormButton(&F::b_Vantel_Import, "b_Vantel_Import", "Touren vom Vantel importieren") } } },
        { &F::p_Rutego, "p_Rutego", true,
            { { mobileFormButton(&F::b_Rutego_Map2PC, "b_Rutego_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_Rutego_Export, "b_Rutego_Export", "Touren zum Rutego Exportieren"),
                    mobileFormButton(&F::b_Rutego_Import, "b_Rutego_Import", "Touren vom Rutego importieren") } } },
        { &F::p_MyGuide, "p_MyGuide", true,
            { { mobileFormButton(&F::b_MyGuide_Map2PC, "b_MyGuide_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_MyGuide_Export, "b_MyGuide_Export", "Touren zum MyGuide Exportieren"),
                    mobileFormButton(&F::b_MyGuide_Import, "b_MyGuide_Import", "Touren vom MyGuide importieren") } } },
        { &F::p_Lowrance, "p_Lowrance", false,
            { { mobileFormButton(&F::b_Lowrance_Map2Mobile, "b_Lowrance_Map2Mobile", "Karte zum Lowrance exportieren"),
                  mobileFormButton(&F::b_Lowrance_Map2PC, "b_Lowrance_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_Lowrance_Export, "b_Lowrance_Export", "Touren zum Lowrance exportieren"),
                    mobileFormButton(
                        &F::b_Lowrance_Import, "b_Lowrance_Import", "Touren vom Lowrance importieren") } } },
        { &F::p_XPlova, "p_XPlova", false,
            { { mobileFormButton(&F::b_Xplova_Map2Mobile, "b_Xplova_Map2Mobile", "Karte zum Xplova exportieren"),
                  mobileFormButton(&F::b_Xplova_Map2PC, "b_Xplova_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_Xplova_Export, "b_Xplova_Export", "Touren zum Xplova exportieren"),
                    mobileFormButton(&F::b_Xplova_Import, "b_Xplova_Import", "Touren vom Xplova importieren") } } },
        { &F::p_Mando, "p_Mando", false,
            { { mobileFormButton(&F::b_Mando_Map2Mobile, "b_Mando_Map2Mobile", "Karte zu Mando exportieren"),
                  mobileFormButton(&F::b_Mando_Map2PC, "b_Mando_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_Mando_Export, "b_Mando_Export", "Touren zu Mando exportieren"),
                    mobileFormButton(&F::b_Mando_Import, "b_Mando_Import", "Touren von Mando importieren") } } },
        { &F::p_GPS, "p_GPS", false,
            { { mobileFormButton(&F::b_Garmin_Map2Mobile, "b_Garmin_Map2Mobile", "Karte zu Garmin GPS exportieren") },
                { mobileFormButton(
                    &F::b_GPS_AssistentGarmin, "b_GPS_AssistentGarmin", "Garmin GPS Assistent starten") } } },
        { &F::p_MyNav, "p_MyNav", false,
            { { mobileFormButton(&F::b_MyNav_Map2PC, "b_MyNav_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(
                      &F::b_MyNav_Map2Mobile, "b_MyNav_Map2Mobile", "Karte exportieren zum MyNav per ActiveSync"),
                    { nullptr, &F::label_2, "label_2", "(Z.B. MyNav 600, ab Version 6.3.0.0)" } },
                { mobileFormButton(&F::b_MyNav_Map2MobileUSB, "b_MyNav_Map2MobileUSB",
                      "Karte exportieren zum MyNav als externem Massenspeicher"),
                    { nullptr, &F::label_3, "label_3", "(Z.B. MyNav 500, MyNav 700, VDO GP7)" } } } },
        { &F::p_Becker, "p_Becker", true,
            { { mobileFormButton(&F::b_Becker_Map2Mobile, "b_Becker_Map2Mobile", "Karte zum Beckergerät exportieren"),
                  mobileFormButton(&F::b_Becker_Map2PC, "b_Becker_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_Becker_Export, "b_Becker_Export", "Touren zum Beckergerät exportieren"),
                    mobileFormButton(
                        &F::b_Becker_Import, "b_Becker_Import", "Touren vom Beckergerät importieren") } } },
        { &F::p_IBEX, "p_IBEX", false,
            { { mobileFormButton(&F::b_IBEX_Map2Mobile, "b_IBEX_Map2Mobile", "Karte zum Vantel IBEX exportieren"),
                  mobileFormButton(&F::b_IBEX_Map2PC, "b_IBEX_Map2PC", "Karte zum PC exportieren") },
                { mobileFormButton(&F::b_IBEX_Export, "b_IBEX_Export", "Ausgewählte Touren zum IBEX übertragen") } } },
    };
    return pages;
}

// Returns plain text for a caption without a second line and an HTML document with two centred
// paragraphs otherwise. setupUi picks the label's text format by the same test on secondLine, so
// the two must change together.
QString mobileFormCaption(const MobileFormBrand& brand)
{
    if (!brand.secondLine)
        return mobileFormText(brand.firstLine);
    const QString paragraph = QStringLiteral("<p align=\"center\" style=\"margin:0; font-size:8pt;\">%1</p>");
    // Each line is translated first and escaped afterwards, so that characters such as the
    // ampersand in "f. PDA & Smartphones" show as text and are not read as markup.
    return QStringLiteral("<html><body>") + paragraph.arg(mobileFormText(brand.firstLine).toHtmlEscaped())
        + paragraph.arg(mobileFormText(brand.secondLine).toHtmlEscaped()) + QStringLiteral("</body></html>");
}

} // namespace

// Fills the members and hands the widgets to the form through Qt's parent tree, so the form
// deletes them and the members are only borrowed pointers. Expects a form that has no layout yet,
// since a widget takes just one.
void Ui_GUI_MobileSelect::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("GUI_MobileSelect"));
    form->setWindowTitle(mobileFormText("Mobile Geräte & GPS"));
    form->resize(830, 642);
    auto* layout = new QVBoxLayout(form);
    label = namedFormWidget(
        new QLabel(mobileFormText("Bitte wählen Sie das gewünschte Ziel für den Datenaustausch :")), "label");
    layout->addWidget(label);

    // Starts from the form's own font to keep its family. The two-line captions set 8pt in their
    // markup, so for them the size of this font does not count.
    QFont bold = form->font();
    bold.setWeight(75);
    for (const auto& row : mobileFormBrands) {
        auto* rowLayout = new QHBoxLayout;
        for (const MobileFormBrand& brand : row) {
            auto* column = new QVBoxLayout;
            // One expression stores the label in the form's member and keeps a typed local pointer
            // for the settings below.
            QLabel* caption = this->*brand.label
                = namedFormWidget(new QLabel(mobileFormCaption(brand)), brand.labelName);
            caption->setFont(bold);
            caption->setAlignment(Qt::AlignCenter);
            // Set explicitly, as QLabel would otherwise guess from the text whether it is markup.
            caption->setTextFormat(brand.secondLine ? Qt::RichText : Qt::PlainText);
            column->addWidget(caption);
            QToolButton* button = this->*brand.button = namedFormWidget(new QToolButton, brand.buttonName);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button->setIcon(QIcon(QString::fromLatin1(brand.icon)));
            button->setIconSize(QSize(120, 168));
            column->addWidget(button);
            rowLayout->addLayout(column);
        }
        // Takes up the spare width, so the columns stay together at the left.
        rowLayout->addStretch();
        // The captions and buttons get their parent here, when the row joins the layout installed
        // on the form; until then they have none.
        layout->addLayout(rowLayout);
    }

    line_2 = sunkenFormLine("line_2");
    layout->addWidget(line_2);
    // The first page added becomes the current one, so p_Kt2Go shows until another page is
    // selected.
    stackedWidget = namedFormWidget(new QStackedWidget, "stackedWidget");
    for (const MobileFormPage& page : mobileFormPages()) {
        QWidget* widget = this->*page.page = namedFormWidget(new QWidget, page.name);
        QVBoxLayout* rows = nullptr;
        // Compares pointers to members, not widgets, so the test holds before the page's content
        // exists.
        const bool placed = page.page == &MobileForm::p_Mando;
        if (placed) {
            // This page holds its rows in a placed child without a page layout.
            layoutWidget = namedFormWidget(new QWidget(widget), "layoutWidget");
            // No layout manages this child, so it keeps this place and size when the page is
            // resized.
            layoutWidget->setGeometry(10, 10, 897, 82);
            rows = new QVBoxLayout(layoutWidget);
            rows->setContentsMargins(0, 0, 0, 0);
        } else {
            rows = new QVBoxLayout(widget);
        }
        for (const auto& row : page.rows) {
            auto* rowLayout = new QHBoxLayout;
            for (const MobileFormEntry& entry : row) {
                QWidget* item = nullptr;
                // Has to come before the button branches, because the button pointer of a label
                // entry is null and must not be applied to the form.
                if (entry.label) {
                    item = this->*entry.label = new QLabel(mobileFormText(entry.text));
                } else if (page.toolButtons) {
                    auto* button = new QToolButton;
                    // QToolButton has no constructor that takes a text, unlike QPushButton below.
                    button->setText(mobileFormText(entry.text));
                    item = this->*entry.button = button;
                } else {
                    item = this->*entry.button = new QPushButton(mobileFormText(entry.text));
                }
                rowLayout->addWidget(namedFormWidget(item, entry.name));
            }
            rowLayout->addStretch();
            rows->addLayout(rowLayout);
        }
        // Pushes the rows to the top of the page. The placed page has no layout of its own, and
        // its child's fixed height already bounds the rows.
        if (!placed)
            rows->addStretch();
        // Gives the page its parent and appends it, which keeps the stack in table order.
        stackedWidget->addWidget(widget);
    }
    layout->addWidget(stackedWidget);
    line = sunkenFormLine("line");
    layout->addWidget(line);
    auto* closeRow = new QHBoxLayout;
    // The stretch comes before the button and so moves it to the right edge.
    closeRow->addStretch();
    buttonClose = namedFormWidget(new QPushButton(mobileFormText("Zurück")), "buttonClose");
    closeRow->addWidget(buttonClose);
    layout->addLayout(closeRow);
}
