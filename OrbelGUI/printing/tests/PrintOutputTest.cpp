// What the print windows show of the printer and say when a print cannot begin, the place of the
// copyright line, and the buttons of the page-series windows.
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WPrintPoster.h"
#include "OrbelGUI/printing/WinPrintDialog.h"
#include "OrbelGUI/printing/tests/PrintTestSupport.h"
#include "app/VersionControl.h"
#include "testsupport/TempFolder.h"
#include "testsupport/UnprivilegedUser.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace printtest;

namespace print_output_test {

QPushButton* buttonNamed(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QStringList collectedMessages;
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    collectedMessages << message;
}

// After "Einstellungen" and a PDF file chosen, the printer box names it, in the two page-series
// windows and in the print dialog.
TEST(PrinterBox, NamesThePdfFileChosenInTheSetUp)
{
    TempFolder folder("printerbox");
    const QString pdf = QString::fromStdString(folder.file("Karte.pdf"));
    const QString shown = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)") + ": Karte.pdf";
    struct Window {
        const char* name;
        std::function<QWidget*(QPrinter*)> make;
        std::function<QLabel*(QWidget*)> printerLabel;
    };
    WPrintPoster poster(nullptr, "PrintPosterDialog", Qt::Dialog);
    WPrintPath path(nullptr, "PrintPathDialog", Qt::Dialog);
    const auto pagesLabel = [](QWidget* w) {
        auto* box = w->findChild<QGroupBox*>();
        return box ? box->findChild<QLabel*>() : nullptr;
    };
    const Window windows[] = {
        { "poster",
            [&](QPrinter* p) {
                poster.setup(p, nullptr, nullptr);
                return &poster;
            },
            pagesLabel },
        { "path",
            [&](QPrinter* p) {
                path.setup(p, nullptr, nullptr);
                return &path;
            },
            pagesLabel },
        { "print dialog",
            [](QPrinter* p) {
                WinPrintDialog* dialog = WinPrintDialog::instance();
                dialog->attachPrinter(p);
                return dialog;
            },
            [](QWidget* w) { return static_cast<WinPrintDialog*>(w)->textPrinterName; } },
    };
    for (const Window& window : windows) {
        QPrinter printer(QPrinter::PrinterResolution);
        QWidget* w = window.make(&printer);
        QLabel* label = window.printerLabel(w);
        ASSERT_NE(label, nullptr) << window.name;
        PdfChoosingPrompter prompter(pdf);
        QPushButton* settings = buttonNamed(w, QStringLiteral("Einstellungen"));
        ASSERT_NE(settings, nullptr) << window.name;
        QTest::mouseClick(settings, Qt::LeftButton);
        ASSERT_TRUE(prompter.chosen) << window.name << ": the set-up offers printing into a PDF file";
        EXPECT_EQ(printer.outputFileName(), pdf) << window.name;
        EXPECT_EQ(label->text(), shown) << window.name;
        EXPECT_EQ(label->toolTip(), pdf) << window.name;
    }
    // The printer is shared: the other window names what the set-up in one of them chose.
    QPrinter shared(QPrinter::PrinterResolution);
    WPrintPoster other(nullptr, "PrintPosterDialog", Qt::Dialog);
    other.setup(&shared, nullptr, nullptr);
    QLabel* otherLabel = pagesLabel(&other);
    shared.setOutputFormat(QPrinter::PdfFormat);
    shared.setOutputFileName(pdf);
    other.show();
    EXPECT_EQ(otherLabel->text(), shown);
    other.hide();
}

// A file that cannot be written: the box says so, the console hears nothing, and the printer can
// print into another file at once.
TEST(BeginPrinting, AFileThatCannotBeWrittenIsToldInTheBoxOnly)
{
    TempFolder folder("beginprint");
    QPrinter printer(QPrinter::PrinterResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString unwritable = QString::fromStdString(folder.file("gone/Karte.pdf"));
    printer.setOutputFileName(unwritable);
    RecordingPrompter prompts;
    collectedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    QPainter painter;
    const bool begun = beginPrinting(painter, &printer);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(begun);
    EXPECT_TRUE(collectedMessages.isEmpty()) << collectedMessages.join('\n').toStdString();
    EXPECT_EQ(prompts.texts,
        QStringList { "Der Druck konnte nicht begonnen werden. Die Datei \"" + unwritable
            + "\" kann nicht geschrieben werden." });
    EXPECT_FALSE(QFile::exists(unwritable));

    // A PDF the user may not write, in a folder where the user may make files: the same box, the file
    // as it was (as root the print begins as a user without root's rights).
    const QString readOnly = QString::fromStdString(folder.file("Alt.pdf"));
    {
        QFile old(readOnly);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 old");
    }
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(folder.path().string()));
    ASSERT_TRUE(UnprivilegedUser::giveToUser(folder.file("Alt.pdf")));
    ASSERT_EQ(::chmod(folder.file("Alt.pdf").c_str(), 0444), 0);
    printer.setOutputFileName(readOnly);
    prompts.texts.clear();
    bool begunReadOnly = true;
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.active());
        begunReadOnly = beginPrinting(painter, &printer);
    }
    EXPECT_FALSE(begunReadOnly);
    EXPECT_EQ(prompts.texts,
        QStringList {
            "Der Druck konnte nicht begonnen werden. Die Datei \"" + readOnly + "\" kann nicht geschrieben werden." });
    QFile kept(readOnly);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("%PDF-1.4 old"));

    const QString writable = QString::fromStdString(folder.file("Karte.pdf"));
    printer.setOutputFileName(writable);
    ASSERT_TRUE(beginPrinting(painter, &printer));
    EXPECT_TRUE(endPrinting(painter, &printer));
    EXPECT_GT(QFileInfo(writable).size(), 0);
}

// The box of the copyright line holds every pixel drawCopyright paints and no more than its
// outline; a line too long for its width takes no box and paints nothing.
TEST(CopyrightLineBox, HoldsWhatTheLineDraws)
{
    VersionControl::instance()->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten, frei verwendbar"));
    const struct {
        int width;
        int pageNumber;
        bool drawn;
    } cases[] = { { 400, 0, true }, { 400, 3, true }, { 160, 12, true }, { 30, 1, false } };
    for (const auto& c : cases) {
        QImage page(420, 120, QImage::Format_RGB32);
        page.fill(QColor(0, 128, 0));
        const QImage blank = page.copy();
        QPainter painter(&page);
        QFont font = painter.font();
        font.setPointSize(11);
        painter.setFont(font);
        const QRect box = copyrightLineBox(&painter, 10, 110, c.width, c.pageNumber, CopyrightKind::Product);
        drawCopyright(&painter, 10, 110, c.width, c.pageNumber, CopyrightKind::Product);
        painter.end();
        QRect painted;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != blank.pixel(x, y))
                    painted |= QRect(x, y, 1, 1);
        EXPECT_EQ(!box.isEmpty(), c.drawn) << c.width;
        EXPECT_EQ(!painted.isEmpty(), c.drawn) << c.width;
        if (!c.drawn)
            continue;
        EXPECT_TRUE(box.contains(painted))
            << c.width << ": box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
            << ", painted " << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
        EXPECT_LE(box.width() - painted.width(), 8) << c.width;
        EXPECT_LE(box.height() - painted.height(), 8) << c.width;
    }
    VersionControl::instance()->setValue(QStringLiteral("CLVA"), QString());
}

// The buttons as each window has them: the path window "Drucken" first, the poster window
// "Abbruch" first; "Drucken" is the default button in both.
TEST(PageSeriesButtons, StandInEachWindowsOrderWithDruckenTheDefault)
{
    QPrinter printer(QPrinter::PrinterResolution);
    WPrintPoster poster(nullptr, "PrintPosterDialog", Qt::Dialog);
    WPrintPath path(nullptr, "PrintPathDialog", Qt::Dialog);
    poster.setup(&printer, nullptr, nullptr);
    path.setup(&printer, nullptr, nullptr);
    const struct {
        WPrintPages* window;
        const char* first;
        const char* second;
    } cases[] = { { &path, "Drucken", "Abbruch" }, { &poster, "Abbruch", "Drucken" } };
    for (const auto& c : cases) {
        QGridLayout* grid = nullptr;
        for (QGridLayout* g : c.window->findChildren<QGridLayout*>())
            if (g->count() == 2)
                grid = g;
        ASSERT_NE(grid, nullptr) << c.window->objectName().toStdString();
        auto* first = qobject_cast<QPushButton*>(grid->itemAtPosition(0, 0)->widget());
        auto* second = qobject_cast<QPushButton*>(grid->itemAtPosition(0, 1)->widget());
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(second->text(), QString::fromLatin1(c.second));
        EXPECT_TRUE(buttonNamed(c.window, QStringLiteral("Drucken"))->isDefault());
    }
}

} // namespace print_output_test
