// The line page on a line of the test area: what it shows, the undo steps of its changes, the
// points picked on the map, the tools behind its slots, the link it opens; and the line-to-POI link
// question.
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/objectmanager/WinLinePOIConnect.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/pathtools/tests/PanelTestSupport.h"
#include "OrbelGUI/pathtools/tests/PickingServices.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "app/Prompt.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "testsupport/TempFolder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <cstdlib>
#include <deque>
#include <fstream>

namespace {

// Member order counts here: the panel is declared last, so it is built after the prompter has
// installed itself and destroyed while prompter, services and objects still exist.
class PathPropertiesTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        // Set before the services are registered, so nobody can ask them for the object window and
        // get none.
        services.objects = &objects;
        setMainWindowServices(&services);
        logic->setCurrentObject(nullptr);
        logic->resetAddModes();
    }
    void TearDown() override
    {
        // The panel lets go of its line first, then the logic, and only then does the base class
        // take the project away; otherwise both would hold a pointer to a line that is gone.
        panel.setPath(nullptr);
        logic->resetAddModes();
        logic->setCurrentObject(nullptr);
        setMainWindowServices(nullptr);
        GeoFixture::TearDown();
    }
    // A line along x through the offsets, named "Linie".
    Path* addLine(std::initializer_list<double> xs)
    {
        auto* path = new Path(Path::lineType);
        manager->addObject(path);
        for (double x : xs) {
            PathPoint point;
            point.setPosition(at(x, 0));
            path->appendPoint(point, true);
        }
        path->updateGeometry(false);
        return path;
    }
    // Turns map positions back into the offsets given to addLine, so results can be written as
    // small numbers.
    std::vector<double> xs(const Path& path) const
    {
        std::vector<double> result;
        for (int i = 0; i < path.pointCount(); ++i)
            result.push_back(path.pointAt(i)->position().x - originX);
        return result;
    }

    WinObject objects;
    PickingServices services;
    PanelPrompter prompter;
    PathEditLogic* logic = PathEditLogic::instance();
    WinPathProperties panel;
};

TEST_F(PathPropertiesTest, LengthsAreMetresBelowOneKilometre)
{
    struct Case {
        double length;
        const char* value;
        const char* unit;
    };
    // Below 1000 m the value has three decimals, from there on it is in kilometres with one: 999.5
    // stays "999.500" m, 1000 becomes "1.0" km and 12345 is 12.345, shown as "12.3".
    for (const Case& c : { Case { 999.5, "999.500", "m" }, Case { 1000, "1.0", "km" }, Case { 0.25, "0.250", "m" },
             Case { 12345, "12.3", "km" } }) {
        Path* path = addLine({ 0, c.length });
        panel.setPath(path);
        EXPECT_EQ(panel.ui.pathLengthValue->text(), c.value) << c.length;
        EXPECT_EQ(panel.ui.pathLengthUnit->text(), c.unit) << c.length;
        EXPECT_EQ(panel.ui.countWaypointValue->text(), "2");
    }
    // The marked section: both end points of a segment selected.
    Path* path = addLine({ 0, 10, 1500, 1520 });
    // Points 1 and 2 lie at 10 and 1500, so the marked section is 1490 m long, which rounds to 1.5
    // km.
    path->selectPointRange(1, 2);
    panel.setPath(path);
    EXPECT_EQ(panel.ui.selectionLengthValue->text(), "1.5");
    EXPECT_EQ(panel.ui.selectionLengthUnit->text(), "km");
}

TEST_F(PathPropertiesTest, FillingWritesNothingAndChangesAreUndoSteps)
{
    Path* path = addLine({ 0, 100 });
    // Index 2 writes both values at once: the checks below read the alpha back through 0 and 1 and
    // the colour through 1.
    path->setAlpha(2, 0.25);
    path->setWidthFactor(0.57);
    path->setPathColor(2, RGBAColor(0.3f, 0.6f, 0.9f));
    // Cleared after the setters, so that a modified flag seen later can only come from showing the
    // line.
    path->setModified(false);
    QSignalSpy update(&panel, &WinPathProperties::sigUpdate);
    panel.setPath(path);
    // The box shows transparency, the opposite of alpha: 0.25 gives 75, and 40 typed below gives
    // an alpha of 0.6.
    EXPECT_EQ(panel.ui.transparencySpinBox->value(), 75);
    // The slider counts hundredths. In floating point 0.57 * 100 falls just short of 57, so
    // cutting off the decimals would show 56.
    EXPECT_EQ(panel.ui.sliderPathWidth->value(), 57);
    // Of a full 255 the parts 0.3, 0.6 and 0.9 are 76.5, 153 and 229.5, shown as 77, 153 and 230.
    EXPECT_EQ(panel.ui.pathColorPickFrame->color(), QColor(77, 153, 230));
    // Filling sets the same widgets a user would change, and those changes must not be written
    // back as edits.
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(update.count(), 0);
    EXPECT_FALSE(path->isModified()) << "showing a line changes nothing in it";
    bool ok = false;
    EXPECT_FLOAT_EQ(path->pathColor(1, ok).r, 0.3f);
    EXPECT_DOUBLE_EQ(path->widthFactor(), 0.57);

    panel.ui.transparencySpinBox->setValue(40);
    EXPECT_NEAR(path->alpha(0, ok), 0.6, 1e-6);
    EXPECT_NEAR(path->alpha(1, ok), 0.6, 1e-6);
    panel.ui.sliderPathWidth->setValue(120);
    EXPECT_DOUBLE_EQ(path->widthFactor(), 1.2);
    panel.ui.waypointColorPickFrame->setColor(QColor(255, 0, 0));
    EXPECT_FLOAT_EQ(path->pointColor(1, ok).g, 0.0f);
    // Transparency, width and point colour are three different changes and do not merge.
    EXPECT_EQ(stack->count(), 3);
    EXPECT_EQ(update.count(), 3);
    stack->undo();
    stack->undo();
    stack->undo();
    EXPECT_NEAR(path->alpha(0, ok), 0.25, 1e-6);

    // A width outside 0.2..2.5 shows as 100 and stays as it is.
    path->setWidthFactor(3.0);
    panel.setPath(path);
    // 3.0 would be 300 on the slider. The stand-by position 100 is display only; written back, it
    // would turn the width into 1.0 just by looking at the line.
    EXPECT_EQ(panel.ui.sliderPathWidth->value(), 100);
    EXPECT_DOUBLE_EQ(path->widthFactor(), 3.0);
}

TEST_F(PathPropertiesTest, NameIsMadeUniqueAndLockMarksTheLineModified)
{
    Path* other = addLine({ 0, 1 });
    other->setName("Tour");
    Path* path = addLine({ 0, 1 });
    panel.setPath(path);
    QSignalSpy changed(&panel, &WinPathProperties::sigObjectChanged);
    panel.ui.nameLineEdit->setText("Tour");
    // setText does not count as finishing the input, so Enter is signalled by hand; the panel
    // takes the name over on it.
    emit panel.ui.nameLineEdit->returnPressed();
    // "Tour" already belongs to the other line, so a number is added, and the field must show the
    // name really given.
    EXPECT_EQ(path->name(), "Tour (1)");
    EXPECT_EQ(panel.ui.nameLineEdit->text(), "Tour (1)");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(stack->canUndo());

    // The rename may have marked the line too; cleared here so that the flag below speaks for the
    // lock alone.
    path->setModified(false);
    panel.ui.lockButton->click();
    EXPECT_TRUE(path->isLocked());
    EXPECT_TRUE(path->isModified()) << "the lock change is saved with the project";
    EXPECT_FALSE(panel.ui.linkLineEdit->isEnabled());
    EXPECT_FALSE(panel.ui.linkPushButton->isEnabled());
    // One for the new name and one for the lock.
    EXPECT_EQ(changed.count(), 2);

    // A locked line shown later checks the button although nobody clicked it.
    panel.setPath(other);
    // The button follows the line shown, not the last click: the other line was never locked.
    EXPECT_FALSE(panel.ui.lockButton->isChecked());
    panel.setPath(path);
    EXPECT_TRUE(panel.ui.lockButton->isChecked());
    EXPECT_FALSE(panel.ui.sliderPathWidth->isEnabled());
}

TEST_F(PathPropertiesTest, PickedPointsGoWhereTheAddModeSays)
{
    struct Case {
        const char* mode;
        int current;
        std::vector<double> result;
        int selected;
    };
    // The line is 0, 10, 20 and the picked point lies at 5. With point 1 (at 10) current, "before"
    // puts it at index 1 and "after" at index 2; without a current point these two modes have no
    // place to insert and do nothing. An inserted point becomes the current one.
    const Case cases[] = {
        { "end", -1, { 0, 10, 20, 5 }, 3 },
        { "begin", -1, { 5, 0, 10, 20 }, 0 },
        { "before", 1, { 0, 5, 10, 20 }, 1 },
        { "after", 1, { 0, 10, 5, 20 }, 2 },
        { "before", -1, { 0, 10, 20 }, -1 },
        { "after", -1, { 0, 10, 20 }, -1 },
        { "none", 1, { 0, 10, 20 }, 1 },
    };
    for (const Case& c : cases) {
        Path* path = addLine({ 0, 10, 20 });
        panel.setPath(path);
        // Comes after setPath, as do the mode switches below, because showing a line turns the add
        // modes off.
        path->selectPoint(c.current, true);
        const std::string mode = c.mode;
        // All four slots are called, one with true and the others with false. For "begin" two
        // switch-offs follow the switch-on, so turning off a mode that is not on must leave the
        // active one alone.
        logic->slotAddPointAtEnd(mode == "end");
        logic->slotAddPointAtBegin(mode == "begin");
        logic->slotAddPointBeforeCurrent(mode == "before");
        logic->slotAddPointAfterCurrent(mode == "after");
        const int steps = stack->count();
        panel.slotProcess2DPickPoint(at(5, 0));
        EXPECT_EQ(xs(*path), c.result) << c.mode << " " << c.current;
        EXPECT_EQ(path->currentPointIndex(), c.selected) << c.mode << " " << c.current;
        // The stack is carried over from row to row, so only the growth counts: a result of four
        // points means one inserted point and one step, three points mean none.
        EXPECT_EQ(stack->count(), steps + (c.result.size() == 4 ? 1 : 0)) << c.mode;
        EXPECT_EQ(panel.ui.countWaypointValue->text(), QString::number(c.result.size())) << c.mode;
    }
    // Showing a line switched the modes and the map picking off; without picking no point comes.
    EXPECT_FALSE(services.picking.empty());
    EXPECT_FALSE(services.picking.back());
    Path* path = addLine({ 0 });
    panel.setPath(path);
    logic->slotAddPointAtEnd(true);
    // The add mode was switched on just before; after this call a pick must be ignored all the
    // same.
    panel.stopPicking();
    panel.slotProcess2DPickPoint(at(5, 0));
    EXPECT_EQ(path->pointCount(), 1);
}

TEST_F(PathPropertiesTest, ResamplingAddsPointsOnLongSegmentsAsOneUndoStep)
{
    struct Case {
        std::vector<double> line;
        std::vector<double> result;
    };
    // A segment of 30 stays whole, also at the end of a longer line. One of 31 is cut into two
    // parts of 15.5 and one of 100 into five of 20, so the parts are equal and the old points are
    // kept.
    const Case cases[] = {
        { { 0, 30 }, { 0, 30 } },
        { { 0, 31 }, { 0, 15.5, 31 } },
        { { 0, 100, 130 }, { 0, 20, 40, 60, 80, 100, 130 } },
    };
    for (const Case& c : cases) {
        // addLine takes an initializer_list, which cannot be made from the vector in the table, so
        // its steps are repeated here.
        auto* path = new Path(Path::lineType);
        manager->addObject(path);
        for (double x : c.line) {
            PathPoint point;
            point.setPosition(at(x, 0));
            path->appendPoint(point, true);
        }
        path->updateGeometry(false);
        panel.setPath(path);
        // Cleared after the line is shown, so the count below is that of the resampling alone.
        stack->clear();
        panel.slotRaster();
        const std::vector<double> result = xs(*path);
        ASSERT_EQ(result.size(), c.result.size()) << c.line.size();
        for (std::size_t i = 0; i < result.size(); ++i)
            EXPECT_NEAR(result[i], c.result[i], 1e-6) << i;
        // Heights go to the old points as well. That is why the line of 30, which gets no new
        // point, still makes an undo step.
        for (int i = 0; i < path->pointCount(); ++i)
            EXPECT_TRUE(path->pointAt(i)->hasHeight()) << i;
        EXPECT_EQ(stack->count(), 1);
        stack->undo();
        EXPECT_EQ(path->pointCount(), static_cast<int>(c.line.size()));
    }

    // Beyond 50 km it asks first; a cancel changes nothing.
    Path* longLine = addLine({ 0, 60000 });
    panel.setPath(longLine);
    // Has to be queued, since the prompter answers Ok when its queue is empty.
    prompter.answers = { QMessageBox::Cancel };
    panel.slotRaster();
    // The titles were not cleared since the start, so a single one also shows that the short lines
    // above were resampled without a question.
    ASSERT_EQ(prompter.titles.size(), 1);
    EXPECT_EQ(prompter.titles[0], "Linie mit Höhenwerten aufrastern");
    // 60000 m in steps of 20 m make the 3000 points named in the question.
    EXPECT_TRUE(prompter.texts[0].startsWith("Die Linie ist ca. 60 km lang, so daß sie nach dem Aufrastern rund 3000 "
                                             "Punkte enthalten wird."));
    EXPECT_EQ(longLine->pointCount(), 2);
}

TEST_F(PathPropertiesTest, GpsHeightsGoOnlyAfterOk)
{
    Path* path = addLine({ 0, 10 });
    path->pointAt(0)->setHeight(412);
    panel.setPath(path);
    // Taken from the front: the first call is cancelled and must leave the height, the second one
    // removes it.
    prompter.answers = { QMessageBox::Cancel, QMessageBox::Ok };
    panel.slotDelHeight();
    EXPECT_TRUE(path->pointAt(0)->hasHeight());
    panel.slotDelHeight();
    EXPECT_FALSE(path->pointAt(0)->hasHeight());
    EXPECT_EQ(prompter.titles, QStringList({ "GPS-Höhen entfernen.", "GPS-Höhen entfernen." }));
    stack->undo();
    // The removal is an undo step, so the height comes back.
    EXPECT_TRUE(path->pointAt(0)->hasHeight());
}

TEST_F(PathPropertiesTest, TextPointAtTheSelectedPointIsMadeThenEdited)
{
    Path* path = addLine({ 0, 10, 20 });
    panel.setPath(path);
    // Needs exactly one selected point that is the current one.
    path->selectPointRange(0, 1);
    panel.slotTextAtPoint();
    EXPECT_TRUE(prompter.titles.isEmpty());

    path->selectPoint(1, true);
    prompter.input = "Hütte";
    panel.slotTextAtPoint();
    ASSERT_EQ(manager->topLevelCount(), 2);
    // The line is the first top-level object and the new text point was added behind it.
    auto* label = dynamic_cast<POI*>(manager->topLevelAt(1));
    ASSERT_NE(label, nullptr);
    bool ok = false;
    EXPECT_EQ(label->text(0, ok), "Hütte");
    EXPECT_EQ(label->drawType2D(), 1);
    EXPECT_NEAR(label->mapPosition().x, originX + 10, 1e-6);
    ASSERT_TRUE(path->pointAt(1)->isLinked());
    // The line point keeps the id of the text point, not its name; the next call finds the text
    // point again through it.
    EXPECT_EQ(path->pointAt(1)->linkID(), label->id.toUInt64());
    EXPECT_EQ(prompter.titles.last(), "Schnellverknüpfung mit Textpunkt für Linienpunkt");
    EXPECT_EQ(prompter.texts.last(), "Text an diesem Linienpunkt");

    // The point is linked now, so the same slot edits: it proposes the old text, changes both text
    // entries and adds no second object.
    prompter.input = "Alte Hütte";
    panel.slotTextAtPoint();
    EXPECT_EQ(prompter.titles.last(), "Verknüpften Textpunkt bearbeiten");
    EXPECT_EQ(prompter.proposals.last(), "Hütte");
    EXPECT_EQ(label->text(0, ok), "Alte Hütte");
    EXPECT_EQ(label->text(1, ok), "Alte Hütte");
    EXPECT_EQ(manager->topLevelCount(), 2);

    // Cancelled or empty: nothing.
    prompter.input = QString();
    panel.slotTextAtPoint();
    prompter.input = "";
    panel.slotTextAtPoint();
    EXPECT_EQ(label->text(0, ok), "Alte Hütte");
}

TEST_F(PathPropertiesTest, LinksOpenOnlyAsWebPagesDocumentsOrInTheViewer)
{
    TempFolder folder("links");
    // The script stands in for the program that opens links and writes down what it was given.
    // Opening is detached, which is why recordedLink waits for the file.
    const std::string script = linkRecorder(folder);
    ::setenv("VENTORA_OPEN_PROGRAM", script.c_str(), 1);
    const QString document = QString::fromStdString(folder.file("Tour.pdf"));
    std::ofstream(document.toStdString()) << "%PDF";
    ConfigManager* config = ConfigManager::instance();
    Path* path = addLine({ 0, 10 });
    panel.setPath(path);

    struct Case {
        QString link;
        QString opened; // empty: refused with a box naming it
    };
    // The second link has blanks around it, which must be gone when the document is opened.
    const Case cases[] = {
        { "https://example.org/tour", "https://example.org/tour" },
        { "  " + document + " ", document },
        { QString::fromStdString(folder.file("run.sh")), QString() },
        { "smb://host/share/tour.exe", QString() },
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that one text means one box for this link.
        prompter.texts.clear();
        // No Enter follows: opening has to take the text from the field itself, as the check after
        // the loop shows.
        panel.ui.linkLineEdit->setText(c.link);
        panel.slotOpenLink();
        if (c.opened.isEmpty()) {
            ASSERT_EQ(prompter.texts.size(), 1) << c.link.toStdString();
            EXPECT_TRUE(prompter.texts[0].contains("wird nicht geöffnet")) << c.link.toStdString();
        } else {
            EXPECT_TRUE(prompter.texts.isEmpty()) << c.link.toStdString();
            // Reading also removes the file, so a later row cannot pass on an old result.
            EXPECT_EQ(recordedLink(folder), c.opened);
        }
    }
    EXPECT_EQ(path->link(), "smb://host/share/tour.exe") << "the field is taken first";

    // The viewer gets the link as its one argument, whatever it holds.
    config->picViewerValue = QString::fromStdString(script);
    // The recorder writes one argument a line, so a link split at its blanks would come back on
    // several lines, and one run through a shell would be cut at the semicolon.
    panel.ui.linkLineEdit->setText("a b; rm -rf x");
    panel.slotOpenLink();
    EXPECT_EQ(recordedLink(folder), "a b; rm -rf x");
    // The configuration is shared by the whole test program, so the viewer must not stay set for
    // later tests.
    config->picViewerValue.clear();
    ::unsetenv("VENTORA_OPEN_PROGRAM");

    prompter.titles.clear();
    // Blanks alone are no link: a box with the failure text appears.
    panel.ui.linkLineEdit->setText("   ");
    panel.slotOpenLink();
    EXPECT_EQ(prompter.titles, QStringList { "Verknüpfung öffnen" });
    EXPECT_EQ(prompter.texts.last(), "Die Verknüpfung konnte nicht geöffnet werden!");
}

TEST(LinePoiConnectTest, DoubleClickIsOkWithThatNameAndCancelIsNot)
{
    WinLinePOIConnect question;
    for (const char* name : { "Gipfel", "Hütte", "Quelle" })
        question.addName(QString::fromUtf8(name));
    question.selectFirst();
    question.show();
    // The row's rectangle and the mouse events below need a window that is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    QListWidget* list = question.ui.listWidgetLinePOIConnect;
    // Item 1 is the second name; the rectangle is in viewport coordinates, so the clicks go to the
    // viewport and not to the list.
    const QRect row = list->visualItemRect(list->item(1));
    // A real double click begins with a single one, which moves the selection from the first name
    // to this row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(question.result(), QDialog::Accepted);
    EXPECT_EQ(question.chosenName(), QString::fromUtf8("Hütte"));
    EXPECT_FALSE(question.keepLinePosition());

    // Preset to the opposite, so that the Rejected below must come from the Cancel button.
    question.setResult(QDialog::Accepted);
    question.show();
    question.ui.checkBoxFixPathpointPosition->setChecked(true);
    question.ui.buttonBoxLinePOIConnect->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(question.result(), QDialog::Rejected);
    // The tick can still be read after Cancel, so a caller has to look at the result first.
    EXPECT_TRUE(question.keepLinePosition());
}

} // namespace
