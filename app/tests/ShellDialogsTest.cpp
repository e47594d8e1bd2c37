// The about box on the demo installation and the object conversion dialog, on Qt's offscreen
// platform.
#include "ProductTestSupport.h"

#include "app/VersionControl.h"
#include "app/WinAbout.h"
#include "app/WinConvertDialog.h"
#include "app/demo/DemoInstallation.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace producttest;

namespace {

// Adds nothing to ProductTest; it only gives the test below a suite name of its own.
class AboutBoxTest : public ProductTest { };

TEST_F(AboutBoxTest, ShowsTheCurrentProductsTextsAndHidesOnAnyButton)
{
    demo::InstallationOptions options;
    options.folder = QString::fromStdString(tmp.file("Ventora"));
    options.registryKey = QString::fromStdString(registryBase) + "\\Demo";
    std::string error;
    ASSERT_TRUE(demo::writeInstallation(options, testRegistry(), error)) << error;
    // The product list is read by its bare file name, so the installation folder has to be the
    // current one before that.
    ASSERT_TRUE(QDir::setCurrent(options.folder));
    // This is the shared instance, not a copy: the regions appended further down stay in it until
    // they are removed again.
    VersionControl* product = VersionControl::instance();
    ASSERT_TRUE(product->readProductList(QStringLiteral("ProductsList.xml")))
        << product->takeErrorMessage().toStdString();

    WinAbout about;
    EXPECT_FALSE(about.isVisible()) << "made hidden";
    about.showAbout();
    EXPECT_TRUE(about.isVisible());
    // The qualified call takes the name from the base class Product, whatever VersionControl
    // itself declares under that name.
    const QString name = QString::fromUtf8(product->Product::productName());
    // An empty name has to stop the test here, since every text contains the empty string and the
    // check of the label for the name would then prove nothing.
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Über ") + name);
    EXPECT_EQ(about.kartelloLabel->text(), product->aboutText());
    EXPECT_TRUE(about.kartelloLabel->text().contains(name));
    EXPECT_EQ(about.dataLabel->text(), QStringLiteral("Synthetische Demodaten"));
    EXPECT_EQ(about.installedProductsLabel()->text(), product->installedRegionsText());
    EXPECT_TRUE(about.installedProductsLabel()->text().contains(QStringLiteral("Installierte Regionen")));

    // Any mouse button hides it.
    for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        // Each click hides the box, so it is shown anew before every one of the six clicks, two
        // per button.
        about.showAbout();
        QTest::mouseClick(&about, button, Qt::NoModifier, QPoint(20, 20));
        EXPECT_FALSE(about.isVisible()) << button;
        about.showAbout();
        // Without a position QTest clicks the middle of the label. The press lands on a child
        // widget, so this covers clicks that do not hit the box's own surface.
        QTest::mouseClick(about.dataLabel, button);
        EXPECT_FALSE(about.isVisible()) << "a click on a label, button " << button;
    }

    // Shown again after the regions changed: the same box, the new list, scrolling in its fixed
    // area while the box keeps its size.
    about.showAbout();
    // Lets pending show and layout events run, so that the size read next is the settled one to
    // compare with later.
    QApplication::processEvents();
    const QSize size = about.size();
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "a fixed size";
    // The entries are numbered 0 to 29; finding number 29 in the label later proves that the list
    // was taken over to its end.
    for (int i = 0; i < 30; ++i) {
        Region region;
        region.id = QStringLiteral("R%1").arg(i);
        region.name = QStringLiteral("Region mit einem recht langen Namen %1").arg(i);
        region.available = true;
        product->regions().append(region);
    }
    // The box is still open from the call before the loop, so this one has to renew the list of a
    // box that is already visible.
    about.showAbout();
    QApplication::processEvents();
    EXPECT_TRUE(about.installedProductsLabel()->text().contains(QStringLiteral("langen Namen 29")));
    EXPECT_EQ(about.size(), size);
    EXPECT_EQ(about.installedProductsScrollView->size(), QSize(455, 80));
    // A maximum above 0 means that the label is taller than the 80 pixels of the area, so there is
    // something to scroll.
    EXPECT_GT(about.installedProductsScrollView->verticalScrollBar()->maximum(), 0) << "the long list scrolls";
    // Cuts off exactly the 30 regions appended above. They are the last ones, so the regions read
    // from the demo list remain.
    product->regions().resize(product->regions().size() - 30);

    // Puts back the form's own texts: the title loses the product name and the product text
    // becomes empty.
    about.languageChange();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Über ..."));
    EXPECT_TRUE(about.kartelloLabel->text().isEmpty());
}

// Runs the dialog for the object; while it is open, inspect sees it and answer closes it.
int convertWith(KtGeoObject* object, const std::function<void(WinConvertDialog&)>& answer)
{
    bool seen = false;
    // Has to be queued before convert, which returns only once the dialog is closed. The timer
    // fires in the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        // The cast gives null when there is no modal widget or one of another class; the answer is
        // then not called and the check after convert reports it.
        auto* dialog = qobject_cast<WinConvertDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog)
            answer(*dialog);
    });
    const int result = WinConvertDialog::convert(object, nullptr, "ConvertDialog", true);
    EXPECT_TRUE(seen) << "no dialog was shown";
    return result;
}

// Kinds 0 to 3 turn into one another, 5 and 6 into each other, and 7 only into 5. Kinds 4 and 9
// have neither a source text nor targets. Some names differ by role: kind 2 is "Marker" as source
// but "Markierung" as target.
TEST(ConvertDialogTest, TargetsOfEachKind)
{
    // The lists targets and kinds run in parallel: the entry at position i of the combo box stands
    // for the kind at position i.
    struct Case {
        int kind;
        QString source;
        QStringList targets;
        QVector<int> kinds;
    };
    const Case cases[] = {
        { 0, "Bildpunkt", { "Textpunkt", "Markierung", "Beschriftung" }, { 1, 2, 3 } },
        { 1, "Textpunkt", { "Bildpunkt", "Markierung", "Beschriftung" }, { 0, 2, 3 } },
        { 2, "Marker", { "Bildpunkt", "Textpunkt", "Beschriftung" }, { 0, 1, 3 } },
        { 3, "Annotation", { "Bildpunkt", "Textpunkt", "Markierung" }, { 0, 1, 2 } },
        { 5, "Linie", { "Fläche" }, { 6 } },
        { 6, "Fläche", { "Linie" }, { 5 } },
        { 7, "Routing", { "Linie" }, { 5 } },
        { 4, "", {}, {} },
        { 9, "", {}, {} },
    };
    for (const Case& c : cases) {
        WinConvertDialog dialog;
        dialog.setUpForKind(c.kind);
        EXPECT_EQ(dialog.srcLabel->text(), c.source) << c.kind;
        QStringList shown;
        for (int i = 0; i < dialog.destinationComboBox->count(); ++i)
            shown << dialog.destinationComboBox->itemText(i);
        EXPECT_EQ(shown, c.targets) << c.kind;
        EXPECT_EQ(dialog.targetKinds(), c.kinds) << c.kind;
        // Nothing has been picked yet, so the first target counts as chosen; without targets the
        // answer is -1.
        EXPECT_EQ(dialog.chosenKind(), c.kinds.isEmpty() ? -1 : c.kinds.first()) << c.kind;
        if (!c.source.isEmpty()) {
            // QPixmap has no comparison by content, so both sides are compared as images.
            EXPECT_EQ(dialog.srcPicLabel->pixmap(Qt::ReturnByValue).toImage(), dialog.kindIcon(c.kind).toImage());
            EXPECT_FALSE(dialog.kindIcon(c.kind).isNull()) << "the icon of kind " << c.kind;
        }
    }
}

TEST(ConvertDialogTest, TheFormAndItsChoice)
{
    WinConvertDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ConvertDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konvertieren"));
    EXPECT_EQ(dialog.buttonOk->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(dialog.buttonOk->isDefault());
    EXPECT_EQ(dialog.buttonCancel->text(), QStringLiteral("&Abbrechen"));
    EXPECT_EQ(dialog.buttonCancel->shortcut(), QKeySequence(QStringLiteral("Alt+A")));
    EXPECT_EQ(dialog.srcPicLabel->size(), QSize(32, 32));
    EXPECT_FALSE(dialog.arrowLabel->pixmap(Qt::ReturnByValue).isNull());

    // The first target is current, its icon shown only once an entry is picked.
    dialog.setUpForKind(2);
    EXPECT_TRUE(dialog.destPicLabel->pixmap(Qt::ReturnByValue).isNull());
    // Setting the index from code does not emit activated, which Qt keeps for choices by the user,
    // so the signal is emitted by hand. For kind 2 the targets are 0, 1 and 3, hence index 2 means
    // kind 3.
    dialog.destinationComboBox->setCurrentIndex(2);
    emit dialog.destinationComboBox->activated(2);
    EXPECT_EQ(dialog.destPicLabel->pixmap(Qt::ReturnByValue).toImage(), dialog.kindIcon(3).toImage());
    EXPECT_EQ(dialog.chosenKind(), 3);
}

// Global because a Qt message handler is a plain function and cannot carry a capture; a test
// clears it before use.
QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        capturedWarnings << text;
}

// The bare form only warns when an entry is picked; the conversion dialog shows the icon instead.
TEST(ConvertDialogTest, TheBareFormOnlyWarns)
{
    ConvertDialog form;
    form.destinationComboBox->addItems({ QStringLiteral("Linie"), QStringLiteral("Fläche") });
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    // Two warnings are expected in this order: one from the signal here, one from the direct slot
    // call. Picking in WinConvertDialog must add none, or the comparison of the whole list fails.
    emit form.destinationComboBox->activated(1);
    form.slotChooseSource(0);
    WinConvertDialog dialog;
    dialog.setUpForKind(5);
    emit dialog.destinationComboBox->activated(0);
    // Puts the former handler back before the checks, so that later messages of the process take
    // their usual way again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(capturedWarnings,
        QStringList({ QStringLiteral("ConvertDialog::slotChooseDestination(int): Not implemented yet"),
            QStringLiteral("ConvertDialog::slotChooseSource(int): Not implemented yet") }));
    EXPECT_TRUE(form.destPicLabel->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(dialog.destPicLabel->pixmap(Qt::ReturnByValue).toImage(), dialog.kindIcon(6).toImage());

    // Blanks the texts first; otherwise the checks would pass on those set at construction even if
    // languageChange did nothing.
    form.setWindowTitle(QString());
    form.buttonOk->setText(QString());
    form.languageChange();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Konvertieren"));
    EXPECT_EQ(form.buttonOk->text(), QStringLiteral("&OK"));
}

// The result is a kind, not a position in the combo box: for the route the only entry, at position
// 0, answers 5. Cancel answers -1, which is no kind in the table above.
TEST(ConvertDialogTest, ConvertAnswersTheChosenKindMinusOneOnCancelAndFourAtOnce)
{
    POI marker(2, 2);
    ASSERT_EQ(marker.drawType2D(), 2);
    EXPECT_EQ(convertWith(&marker, [](WinConvertDialog& d) { QTest::mouseClick(d.buttonOk, Qt::LeftButton); }), 0)
        << "OK without a choice: the first target";
    EXPECT_EQ(convertWith(&marker,
                  [](WinConvertDialog& d) {
                      d.destinationComboBox->setCurrentIndex(1);
                      QTest::mouseClick(d.buttonOk, Qt::LeftButton);
                  }),
        1);
    EXPECT_EQ(convertWith(&marker, [](WinConvertDialog& d) { QTest::mouseClick(d.buttonCancel, Qt::LeftButton); }), -1);
    EXPECT_EQ(marker.drawType2D(), 2) << "the dialog converts nothing itself";

    Path route(Path::routingType);
    EXPECT_EQ(convertWith(&route,
                  [](WinConvertDialog& d) {
                      EXPECT_EQ(d.targetKinds(), QVector<int> { 5 });
                      d.accept();
                  }),
        5);

    // A point without 2D sign: 4 at once, no dialog.
    POI bare(4, 2);
    ASSERT_EQ(bare.drawType2D(), 4);
    bool shown = false;
    // Should a dialog appear after all, this closes it, so that the test fails instead of waiting
    // forever.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() != nullptr;
        if (shown)
            QApplication::activeModalWidget()->close();
    });
    EXPECT_EQ(WinConvertDialog::convert(&bare, nullptr, "ConvertDialog", true), 4);
    // With no dialog there was no event loop to run the timer. It has to fire here, while the
    // variable it writes to still exists and before that is checked.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

} // namespace
