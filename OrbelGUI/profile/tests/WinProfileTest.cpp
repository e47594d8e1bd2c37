#include "ProfileTestSupport.h"

#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/ProfilePicker.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "OrbelGUI/profile/scrollzoomer.h"
#include "app/Prompt.h"
#include "app/config/ConfigHost.h"
#include "app/config/ConfigManager.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestDispManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <minizip/unzip.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace {

// Sends the settings, project, import and export folders to one folder that the fixture fills in.
// The tests append file names to it directly, so it has to end with a slash.
class TempConfigHost : public ConfigHost {
public:
    bool hasProduct() const override { return true; }
    QString userConfigFolder() const override { return folder; }
    QString userConfigFile() const override { return QStringLiteral("Ventora"); }
    QString defaultConfigFile() const override { return QString(); }
    int languageCount() const override { return 0; }
    const ProductLanguage* languageEntry(int) const override { return nullptr; }
    QString projectBase() const override { return folder; }
    QString importBase() const override { return folder; }
    QString exportBase() const override { return folder; }
    void showWarning(const QString&, const QString&) override { }
    QString folder;
};

// Answers every question of the window as scripted.
class ScriptedPrompter : public Prompter {
public:
    // Records the text and answers Ok, so a test can tell success from failure by comparing
    // messages with the exact list it expects, often the empty one.
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QString saveFileName(QWidget*, const QString&, const QString& path, const QString&) override
    {
        proposed << path;
        return saveAs;
    }
    QString item(QWidget*, const QString&, const QString&, const QStringList& items, int) override
    {
        // A null itemAnswer picks the first entry offered; a test that needs a certain chart sets
        // the entry's title instead.
        return itemAnswer.isNull() && !items.isEmpty() ? items.front() : itemAnswer;
    }
    bool textInput(QWidget*, const QString&, const QString&, QString& text) override
    {
        text = textAnswer;
        // A null textAnswer plays the cancelled input box. The text is assigned either way, so the
        // return value alone tells the caller whether to use it.
        return !textAnswer.isNull();
    }
    QString saveFileNameAndFilter(
        QWidget*, const QString&, const QString& path, const QString&, QString* selectedFilter) override
    {
        proposed << path;
        // Hands back the file type the user would have picked, which matters for names without an
        // extension: with the PNG filter "grafik" becomes grafik.png, with none "bild" becomes
        // bild.bmp.
        if (selectedFilter)
            *selectedFilter = filter;
        return saveAs;
    }
    // Instead of blocking in a modal loop, a print dialog is accepted at once with its printer
    // redirected to the PDF file in pdf. Any other dialog counts as cancelled.
    int execDialog(QDialog* dialog) override
    {
        if (auto* print = qobject_cast<QPrintDialog*>(dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    // Both lists only grow, so a test that looks at one step reads the last entry or clears the
    // list first.
    QStringList messages, proposed;
    QString saveAs, itemAnswer, textAnswer, pdf, filter;
};

// One entry of a zip file; empty when it is missing.
QByteArray unpacked(const std::string& zipFile, const char* entry)
{
    QByteArray data;
    unzFile zip = unzOpen(zipFile.c_str());
    if (!zip)
        return data;
    // The entry is closed only if it was opened, since the second condition runs only after the
    // entry was found. The archive itself is closed on either way out.
    if (unzLocateFile(zip, entry, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int n;
        // Zero marks the end of the entry and a negative value an error; both end the loop, and
        // the bytes read until then are returned.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// Gives each test a fresh temporary folder, known settings and no paths. Whatever SetUp replaces
// in a singleton is remembered in a field, so that TearDown can put it back.
class WinProfileTest : public ProfileFixture {
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // The expected texts use a decimal point and no digit grouping, such as "120.0"; under the
        // machine's own locale they could differ.
        QLocale::setDefault(QLocale::c());
        host.folder = QString::fromStdString(temp.path().string()) + QLatin1Char('/');
        config = ConfigManager::instance();
        previousHost = config->host();
        config->setHost(&host);
        // The configuration outlives a single test. Without these values a window would start with
        // the chart, axis, pace and smoothing that an earlier test left there.
        config->setProfileVisibleChart(1);
        config->setProfileTimeAxis(false);
        config->setProfilePace(false);
        config->setProfileFilterWidth(0);
        manager->setDispManager2D(&view2D);
        manager->setDispManager3D(&view3D);
        // setPrompter returns the prompter it replaces, which TearDown installs again before this
        // fixture's own one is destroyed.
        before = setPrompter(&prompter);
        prompter.pdf = QString::fromStdString(temp.file("print.pdf"));
    }
    void TearDown() override
    {
        // The window goes first, while the paths, views, prompter and config host it was working
        // with are still in place.
        window.reset();
        setPrompter(before);
        manager->clear();
        manager->setDispManager2D(nullptr);
        manager->setDispManager3D(nullptr);
        config->setHost(previousHost);
        QLocale::setDefault(QLocale::system());
        ProfileFixture::TearDown();
    }

    // A path in the document climbing 2 % eastwards over the model, of the given length.
    Path* addPath(const QString& name, double length, double y = 0)
    {
        // Handed to the manager below and deleted nowhere in the tests; the pointer returned is
        // for looking at and selecting the path, and is good only while the manager holds it.
        auto* path = new Path(Path::lineType);
        path->setName(name);
        // Sets five points, for 1000 m at 0, 250, 500, 750 and 1000. The length must be above
        // zero, as a step of zero would never pass the end. The points get no height, so the
        // profile takes its heights from the elevation model.
        for (double x = 0; x <= length; x += length / 4) {
            PathPoint p;
            p.setPosition(at(x, y));
            path->appendPoint(p, true);
        }
        manager->addObject(path);
        return path;
    }
    WinProfile& open()
    {
        // Opening again replaces the window: the new one is built before the old one is destroyed,
        // and references to the old one are invalid afterwards. The window is not shown here,
        // which is why the tests ask isVisibleTo(&w) rather than isVisible().
        window = std::make_unique<WinProfile>(nullptr, "WinProfile", Qt::Window);
        window->resize(900, 800);
        return *window;
    }
    std::string file(const char* name) const { return temp.file(name); }
    // The window on the chart page with the gradient chart of a 2 km path over the climbing model.
    WinProfile& openGradientChart()
    {
        planeModel(100, 0.02);
        addPath(QStringLiteral("A"), 2000);
        WinProfile& w = open();
        w.showProfile();
        w.tabWidget->setCurrentIndex(0);
        // The gradient box is checked before the height box is cleared, so that at no moment is
        // the chart choice empty.
        w.checkSteigung->setChecked(true);
        w.checkHoehen->setChecked(false);
        return w;
    }

    // Members are destroyed in reverse order, so the folder is the last to go, after everything
    // that may still refer to files in it.
    TempFolder temp { "profile" };
    TempConfigHost host;
    ConfigHost* previousHost = nullptr;
    ConfigManager* config = nullptr;
    GeoObjectManager* manager = GeoObjectManager::instance();
    TestDispManager view2D;
    TestDispManager view3D;
    ScriptedPrompter prompter;
    Prompter* before = nullptr;
    std::unique_ptr<WinProfile> window;
};

TEST_F(WinProfileTest, ChartsTheSelectedPathsOrAllOfThem)
{
    planeModel(100, 0.02);
    Path* a = addPath(QStringLiteral("A"), 1000);
    Path* b = addPath(QStringLiteral("B"), 2000, 100);
    addPath(QStringLiteral("C"), 500, 200);
    WinProfile& w = open();
    // Selected in the opposite order to their creation. Two selected paths give two selectors, and
    // the colour indexes run 0, 1 along the list.
    b->setSelected(true);
    a->setSelected(true);
    w.showProfile();
    ASSERT_EQ(w.selectorList().size(), 2);
    EXPECT_EQ(w.selectorList()[0]->colorIndex(), 0);
    EXPECT_EQ(w.selectorList()[1]->colorIndex(), 1);
    EXPECT_EQ(w.tabWidget->currentIndex(), 2);
    EXPECT_EQ(w.chart(0)->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 2);
    // With nothing selected, all three paths of the document are listed.
    a->setSelected(false);
    b->setSelected(false);
    w.showProfile();
    EXPECT_EQ(w.selectorList().size(), 3);

    // The chart shows the paths' colours when rendered (the second path's green over the first).
    QImage image(1024, 768, QImage::Format_RGB32);
    // The three paths climb the same plane, so their curves coincide at the start; beyond 1 km
    // only the 2 km path is left, and its colour has to show there. Only pixels of exactly that
    // green count, not blended edge pixels.
    image.fill(Qt::white);
    QwtPlotRenderer().renderTo(w.chart(0), image);
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += image.pixel(x, y) == qRgb(0, 160, 0);
    EXPECT_GT(green, 100);
}

TEST_F(WinProfileTest, DeletedPathLosesItsSelectorFirst)
{
    planeModel(100, 0.02);
    Path* a = addPath(QStringLiteral("A"), 1000);
    addPath(QStringLiteral("B"), 1000, 100);
    WinProfile& w = open();
    w.showProfile();
    ASSERT_EQ(w.selectorList().size(), 2);
    // Only the signal is sent; the path stays in the manager. That lets the refresh below find it
    // again, now at the end of the list and with colour index -1 because it has no curve.
    manager->emitDeletingPath(a); // mended: the window no longer keeps the path
    ASSERT_EQ(w.selectorList().size(), 1);
    EXPECT_EQ(w.selectorList()[0]->series()->pathName(), QStringLiteral("B"));
    w.refreshIfVisible();
    EXPECT_EQ(w.selectorList().size(), 2); // still in the document: listed again, not shown
    EXPECT_EQ(w.selectorList()[1]->colorIndex(), -1);
}

TEST_F(WinProfileTest, EnteringTheChartPageKeepsUnchangedZooms)
{
    planeModel(100, 0.02);
    addPath(QStringLiteral("A"), 2000);
    WinProfile& w = open();
    w.showProfile();
    ASSERT_TRUE(w.zoomer(0));
    // Kilometres across and metres up: 0.5 to 1.0 km and 100 to 120 m, a part of the 2 km path.
    const QRectF zoomed(0.5, 100, 0.5, 20);
    w.zoomer(0)->zoom(zoomed);
    // All charts share the x range.
    EXPECT_NEAR(w.zoomer(1)->zoomRect().left(), 0.5, 1e-9);
    // Leaves the chart page (tab 2) and comes back with nothing changed, so the zoom has to
    // survive.
    w.tabWidget->setCurrentIndex(0);
    w.tabWidget->setCurrentIndex(2);
    EXPECT_NEAR(w.zoomer(0)->zoomRect().left(), 0.5, 1e-9);
    EXPECT_NEAR(w.zoomer(0)->zoomRect().width(), 0.5, 1e-9);
    // A new smoothing width starts from the full range.
    w.tabWidget->setCurrentIndex(1);
    w.sliderFilter->setValue(3);
    // The slider holds a step, not the width itself: position 3 stands for a width of 165.
    EXPECT_EQ(w.smoothingWidth(), 165);
    w.tabWidget->setCurrentIndex(2);
    EXPECT_EQ(w.zoomer(0)->zoomRect(), w.zoomer(0)->zoomBase());
}

TEST_F(WinProfileTest, ReadOutAtTheMarkerAndTheMarkerOnTheMap)
{
    planeModel(100, 0.02);
    Path* a = addPath(QStringLiteral("A"), 2000);
    WinProfile& w = open();
    w.showProfile();
    w.buttonShow2D->setChecked(true);
    w.buttonCenter->setChecked(true);
    w.slot2DViewOn();
    // QSignalSpy can store an argument only if its type is known to the meta-object system, so
    // this has to come before the spy is used.
    qRegisterMetaType<P2D>("P2D");
    QSignalSpy marks(&w, &WinProfile::setMarkPoint2D);
    QSignalSpy camera(&w, &WinProfile::setCameraPosition);
    // 1 km along the path lies 1000 m east of the origin, so the plane gives 100 + 0.02 * 1000 =
    // 120.0 m at a gradient of 2.0 %. A quantity without a value reads "-", and with one path
    // charted the second row of fields stays hidden.
    w.showValuesAt(1.0);
    EXPECT_EQ(w.textV[0][0]->text(), QStringLiteral("120.0"));
    EXPECT_EQ(w.textV[0][1]->text(), QStringLiteral("2.0"));
    EXPECT_EQ(w.textV[0][3]->text(), QStringLiteral("-"));
    EXPECT_FALSE(w.textV[1][0]->isVisibleTo(&w));
    ASSERT_EQ(marks.count(), 1);
    // Near 32501000 neighbouring doubles lie about 4e-9 apart, so the map position gets a wider
    // tolerance than the path distance of 1000.
    EXPECT_NEAR(w.markerMapPosition().x, originX + 1000, 1e-6);
    EXPECT_NEAR(w.markerPathDistance(), 1000, 1e-9);
    EXPECT_TRUE(a->isProfileMarkerVisible());
    ASSERT_EQ(camera.count(), 1);
    EXPECT_EQ(camera.at(0).at(0).toInt(), static_cast<int>(originX + 1000));
    EXPECT_TRUE(w.buttonMarkPos->isEnabled());
    QSignalSpy added(&w, &WinProfile::sigAddMarker);
    w.slotMarkActPos();
    ASSERT_EQ(added.count(), 1);
    EXPECT_FLOAT_EQ(added.at(0).at(1).toFloat(), 1000.0f);
    // Beyond the end: every quantity "-".
    w.showValuesAt(2.001);
    EXPECT_EQ(w.textV[0][0]->text(), QStringLiteral("-"));
    EXPECT_EQ(w.textV[0][7]->text(), QStringLiteral("-"));
    // Emitting the window's own signal must both hide the marker on the path and disable the
    // button that would store its place.
    emit w.removeMarkPoint();
    EXPECT_FALSE(a->isProfileMarkerVisible());
    EXPECT_FALSE(w.buttonMarkPos->isEnabled());
}

// Numbers shown follow the default locale, which the start-up sets to the user's language; the
// numbers copied or saved as text keep the C form.
TEST_F(WinProfileTest, NumbersShownFollowTheUsersLanguageAndTextCopiesStayC)
{
    // The plane is level, so the highest point and the read-out at 1 km are the same number. It is
    // above 1000 to bring out the grouping sign, which differs in all three locales.
    planeModel(1223.3);
    addPath(QStringLiteral("A"), 12345.6);
    const struct {
        QLocale locale;
        const char* length;
        const char* highest;
        const char* readOut;
        const char* axisLabel; // whole kilometres on a 12 km axis
        const char* markerPlace; // beside the marker's line while it is dragged
    } cases[] = {
        { QLocale(QLocale::German, QLocale::Germany), "12,3 km", "1.223,3 m", "1.223,3", "1.234 km", "7,4348" },
        { QLocale(QLocale::German, QLocale::Switzerland), "12.3 km", "1’223.3 m", "1’223.3", "1’234 km", "7.4348" },
        { QLocale::c(), "12.3 km", "1223.3 m", "1223.3", "1234 km", "7.4348" },
    };
    for (const auto& c : cases) {
        // Set before the window is opened, so the texts it builds at the start already follow this
        // locale.
        QLocale::setDefault(c.locale);
        WinProfile& w = open();
        w.showProfile();
        const QString language = c.locale.name();
        EXPECT_EQ(w.pathData.textLength->text(), QString::fromUtf8(c.length)) << language.toStdString();
        EXPECT_EQ(w.pathData.textMaxHeight->text(), QString::fromUtf8(c.highest)) << language.toStdString();
        w.showValuesAt(1.0);
        EXPECT_EQ(w.textV[0][0]->text(), QString::fromUtf8(c.readOut)) << language.toStdString();
        const QwtScaleDraw* axis = w.chart(0)->axisScaleDraw(QwtPlot::xBottom);
        EXPECT_EQ(axis->label(1234).text(), QString::fromUtf8(c.axisLabel)) << language.toStdString();
        const auto* marker = dynamic_cast<const ProfilePicker*>(w.picker(0));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->trackerTextF(QPointF(7.43481, 1200)).text(), QString::fromUtf8(c.markerPlace))
            << language.toStdString();

        // The scripted list answer is the title of the height chart, whose values are then copied.
        prompter.itemAnswer = QStringLiteral("Höhenprofil");
        w.slotCopyASCII();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[1], QStringLiteral("0.00\t1223.3")) << language.toStdString();
    }
}

// The chart page at the window's size: the visible chart stands whole in its scroll area, its
// distance axis included.
TEST_F(WinProfileTest, TheChartAndItsDistanceAxisFitTheChartArea)
{
    planeModel(100, 0.02);
    addPath(QStringLiteral("A"), 2000);
    WinProfile& w = open();
    for (const QSize wanted : { QSize(704, 650), QSize(900, 800), QSize(1200, 1000), QSize(1600, 700) }) {
        // Not below what the window's controls need in this platform's font.
        const QSize size = wanted.expandedTo(w.minimumSizeHint());
        w.resize(size);
        w.show();
        w.showProfile();
        // The window system may apply a new size later than resize() returns. This waits for it in
        // steps of 10 ms, up to half a second, and the size is then asserted before anything is
        // measured.
        for (int i = 0; i < 50 && w.size() != size; ++i)
            QTest::qWait(10);
        ASSERT_EQ(w.size(), size);
        QTest::qWait(20);
        const QWidget* viewport = w.scrollViewDiagramme->viewport();
        const QWidget* axis = w.chart(0)->axisWidget(QwtPlot::xBottom);
        ASSERT_TRUE(axis->isVisibleTo(&w));
        // The axis is a child deep inside the scrolled chart, so its rectangle is first mapped to
        // the viewport's coordinates. One cut off at the bottom or side is then not contained.
        const QRect axisInViewport(axis->mapTo(viewport, QPoint(0, 0)), axis->size());
        EXPECT_TRUE(viewport->rect().contains(axisInViewport))
            << size.width() << "x" << size.height() << ": axis " << axisInViewport.top() << ".."
            << axisInViewport.bottom() << " in a viewport " << viewport->height() << " high";
    }
}

TEST_F(WinProfileTest, ChartChoiceSurvivesARestart)
{
    planeModel(100, 0.02);
    addPath(QStringLiteral("A"), 2000);
    {
        // The braces end only the reference; the window itself lives on in the fixture until
        // open() replaces it.
        WinProfile& w = open();
        w.showProfile();
        w.checkSteigung->setChecked(true);
        w.checkHoehen->setChecked(false);
        EXPECT_EQ(config->profileVisibleChart(), 2);
        w.radioZeit->setChecked(true);
        EXPECT_TRUE(config->profileTimeAxis());
        w.radioWeg->setChecked(true);
        // The choice is made again after the switch to time and back, so what is saved does not
        // depend on what the switch did to the boxes. The value 2 stands for the gradient chart
        // alone.
        w.checkSteigung->setChecked(true);
        w.checkHoehen->setChecked(false);
    }
    ASSERT_EQ(config->profileVisibleChart(), 2);
    ASSERT_TRUE(config->saveUserSettings(false));
    // Changes the value in memory, so that the 2 expected below can only come from the settings
    // file.
    config->setProfileVisibleChart(1);
    ASSERT_TRUE(config->loadUserSettings(false));
    ASSERT_EQ(config->profileVisibleChart(), 2);
    config->setProfileTimeAxis(true);
    WinProfile& again = open();
    // Mended: restoring the controls before any path is listed stores nothing.
    EXPECT_EQ(config->profileVisibleChart(), 2);
    EXPECT_TRUE(again.isTimeAxis());
    again.radioWeg->setChecked(true);
    again.showProfile();
    EXPECT_EQ(again.chosenCharts(), 2);
}

TEST_F(WinProfileTest, SpeedProfilesRoundTrip)
{
    {
        WinProfile& w = open();
        EXPECT_EQ(w.combo_Profile->count(), 1);
        EXPECT_EQ(w.edit_ebene->text(), QStringLiteral("10.0"));
        w.edit_ebene->setText(QStringLiteral("12.5"));
        w.slotSpeedEbeneIn();
        // The expected value divides by the float 3.6f on purpose: it differs from the double 3.6
        // enough to shift the result by about 9e-8, far more than the 1e-12 allowed.
        EXPECT_NEAR(w.currentSpeeds()[0], 12.5 / static_cast<double>(3.6f), 1e-12);
        w.edit_5steig->setText(QStringLiteral("700")); // refused
        // A value that is refused leaves the old speed in force, and the field is set back to show
        // it.
        w.slotSpeedSteig5In();
        EXPECT_EQ(w.edit_5steig->text(), QStringLiteral("8.0"));
        // Of the names entered here and below, two become profiles: "Wandern" once and "wandern".
        // The "-" and the repeated name add nothing, and upper and lower case count as different.
        for (const char* name : { "Wandern", "-", "", "Wandern" }) {
            prompter.textAnswer = QString::fromUtf8(name);
            w.slotNewProfile();
        }
        prompter.textAnswer = QStringLiteral("wandern");
        w.slotNewProfile();
        ASSERT_EQ(w.speedProfiles().size(), 2);
        EXPECT_TRUE(w.saveSpeedProfiles());
    }
    // The second window reads the file just saved: the current speeds come back as well as the
    // profiles, and the first profile carries the speed that was set when it was created.
    WinProfile& w = open();
    ASSERT_EQ(w.speedProfiles().size(), 2);
    EXPECT_EQ(w.speedProfiles()[1].name(), QStringLiteral("wandern"));
    EXPECT_EQ(w.edit_ebene->text(), QStringLiteral("12.5"));
    EXPECT_NEAR(w.speedProfiles()[0].speed0(), 12.5 / static_cast<double>(3.6f), 1e-6);
    w.radio_pace->setChecked(true);
    // Pace is the reciprocal of speed: 60 / 12.5 km/h = 4.80 minutes per kilometre.
    EXPECT_EQ(w.edit_ebene->text(), QStringLiteral("4.80"));
    EXPECT_EQ(w.textSpeedScale1->text(), QStringLiteral("Min/km"));
}

TEST_F(WinProfileTest, HostileSpeedProfilesGiveTheDefaultsAndStayOnDisk)
{
    // The first two load, but with a speed that is no number, a count far above the entries
    // present, a gap in the numbering and a doubled entry. The last two are not XML that can be
    // read.
    const QByteArray inputs[] = {
        "<Root><Current><Speed0>abc</Speed0></Current><count>2147483647</count></Root>",
        "<Root><count>3</count><Profile_0><Name>-</Name></Profile_0><Profile_2><Name>A</Name></Profile_2>"
        "<Profile_2><Name>A</Name></Profile_2></Root>",
        "<Root><Current>", // not well-formed
        QByteArray(4096, '\0'),
    };
    const QString path = host.folder + QStringLiteral("SpeedProfiles.xml");
    int index = 0;
    for (const QByteArray& input : inputs) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(input);
        out.close();
        WinProfile& w = open();
        EXPECT_NEAR(w.currentSpeeds()[0], 10 / static_cast<double>(3.6f), 1e-9) << index;
        // The first input promises a huge count but has no entries, and the second has a single
        // usable name, "A", given twice. So one profile is the most that may result.
        EXPECT_LE(w.speedProfiles().size(), 1) << index;
        const bool loaded = index < 2;
        EXPECT_EQ(w.saveSpeedProfiles(), loaded) << index;
        if (!loaded) { // mended: a file that did not load is never overwritten
            QFile in(path);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            EXPECT_EQ(in.readAll(), input) << index;
        }
        ++index;
    }
}

TEST_F(WinProfileTest, CopiesSavesAndPrints)
{
    WinProfile& w = openGradientChart();

    w.slotCopy();
    const QImage copied = QApplication::clipboard()->image();
    // The copied picture has its own fixed size and does not follow the window, which is 900 x 800
    // here.
    EXPECT_EQ(copied.size(), QSize(1024, 768));
    EXPECT_FALSE(w.chart(1)->legend()); // the legend went again

    prompter.itemAnswer = QStringLiteral("Steigungsprofil");
    w.slotCopyASCII();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.front(), QStringLiteral("km\tSteigung (%)"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0.00\t")));
    // Every sample has a line; the heading makes one more, and the line break at the end leaves an
    // empty last string.
    EXPECT_EQ(lines.size(), w.selectorList()[0]->series()->sampleCount() + 2);

    const struct {
        const char* name;
        const char* saved;
        QByteArray magic;
    } pictures[] = { { "chart.PNG", "chart.PNG", QByteArray("\x89PNG", 4) },
        { "profil.tour.png", "profil.tour.png", QByteArray("\x89PNG", 4) },
        { "chart.jpg", "chart.jpg", QByteArray("\xff\xd8\xff", 3) },
        { "grafik", "grafik.png", QByteArray("\x89PNG", 4) }, { "bild", "bild.bmp", QByteArray("BM") } };
    for (const auto& p : pictures) {
        // The comparison is case-sensitive, so "chart.PNG" is saved without a filter and its
        // extension alone has to decide, whatever its case. "grafik" relies on the filter, and
        // "bild" has neither and falls back to BMP.
        prompter.filter = QString::fromLatin1(p.saved).endsWith(QStringLiteral("png"))
            ? QStringLiteral("PNG-Image (*.png)")
            : QString();
        prompter.saveAs = QString::fromStdString(file(p.name));
        w.slotSave();
        QFile saved(QString::fromStdString(file(p.saved)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << p.name;
        // The first bytes show that the format written matches the extension, not just that a file
        // of that name exists.
        EXPECT_TRUE(saved.read(4).startsWith(p.magic)) << p.name;
    }
    // The overview picture proposes the place of the last chart picture.
    prompter.saveAs = QString::fromStdString(file("overview.png"));
    w.slotExportData();
    EXPECT_EQ(prompter.proposed.back(), QString::fromStdString(file("bild.bmp")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file("overview.png"))));
    w.slotCopyData();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1030, 540));

    prompter.saveAs = QString::fromStdString(file("werte"));
    w.slotSaveASCII();
    QFile text(QString::fromStdString(file("werte.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readLine().endsWith("\r\n"));

    w.slotPrint();
    QFile pdf(prompter.pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    pdf.close();
    // Removed so that the file found after the second print can only have come from slotPrintData.
    QFile::remove(prompter.pdf);
    w.slotPrintData();
    EXPECT_TRUE(QFile::exists(prompter.pdf));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A save that does not fit keeps the file that was there and says so, for pictures and texts alike.
TEST_F(WinProfileTest, AFullDiskKeepsTheOldFilesAndSaysSo)
{
    WinProfile& w = openGradientChart();
    prompter.itemAnswer = QStringLiteral("Steigungsprofil");

    const struct {
        const char* name;
        void (WinProfile::*save)();
        const char* failure;
    } saves[] = { { "chart.bmp", &WinProfile::slotSave, "Diagramm konnte nicht gespeichert werden!" },
        { "overview.bmp", &WinProfile::slotExportData, "Datenübersicht konnte nicht gespeichert werden!" },
        { "werte.txt", &WinProfile::slotSaveASCII, "Datei konnte nicht gespeichert werden!" } };
    // 120 bytes, clearly different from anything the window would write, so a partly replaced file
    // would show up in the comparison below.
    const QByteArray old = QByteArray("alte Datei\r\n").repeated(10);
    for (const auto& s : saves) {
        const QString name = QString::fromStdString(file(s.name));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        prompter.messages.clear();
        prompter.saveAs = name;
        {
            // The limit holds only inside these braces, so it strikes the save and neither the
            // preparation of the old file nor the checks after it. Each save needs more than 1024
            // bytes and therefore fails partway.
            const FileSizeLimit full(1024);
            ASSERT_TRUE(full.active());
            (w.*s.save)();
        }
        EXPECT_EQ(prompter.messages, QStringList { QString::fromUtf8(s.failure) }) << s.name;
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old) << s.name;
    }
    // A failed save must not leave its temporary file behind either.
    EXPECT_EQ(QDir(QString::fromStdString(temp.path().string())).entryList(QDir::Files).filter("_temp").size(), 0);
}

TEST_F(WinProfileTest, SpreadsheetStatementsAndSheet)
{
    // With no elevation model, the heights come from the points themselves, so every value is
    // 500.0.
    ElevationModel::instance()->clear();
    auto straight = [&](const QString& name, double length, double y) {
        auto* path = new Path(Path::lineType);
        path->setName(name);
        for (double x : { 0.0, length }) {
            PathPoint p;
            p.setPosition(at(x, y));
            p.setHeight(500);
            path->appendPoint(p, true);
        }
        manager->addObject(path);
        path->setName(name); // the manager makes names unique; a rename need not be
    };
    straight(QStringLiteral("Runde"), 10000, 0);
    straight(QStringLiteral("Kurz]; DROP"), 4000, 100);
    straight(QStringLiteral("Runde"), 10, 200);
    WinProfile& w = open();
    w.showProfile();
    const QList<QByteArray> statements = w.spreadsheetStatements(1);
    // One CREATE statement and 334 rows. The rows are 30 m apart, from 0.00 to 333 * 30 m = 9.99
    // km, so the end at 10 km gets no row of its own.
    ASSERT_EQ(statements.size(), 335);
    // Each path gives one column. A closing bracket inside a name is doubled, so it cannot end the
    // quoted name early, and the second "Runde" gets " (2)" because column names must differ.
    EXPECT_EQ(statements[0].toStdString(),
        std::string("CREATE TABLE Werte ([Strecke (km)] NUMBER, [Runde: Hoehe (m)] NUMBER, "
                    "[Kurz]]; DROP: Hoehe (m)] NUMBER, [Runde: Hoehe (m) (2)] NUMBER)"));
    EXPECT_EQ(statements[1].toStdString(),
        std::string("INSERT INTO Werte ([Strecke (km)],[Runde: Hoehe (m)],[Kurz]]; DROP: Hoehe (m)],"
                    "[Runde: Hoehe (m) (2)]) VALUES (0.00,500.0,500.0,500.0)"));
    // Statement n holds row n - 1: statement 134 is row 133 at 3.99 km, the last one on the 4 km
    // path. From 4.02 km on, its column is left out instead of being filled with a blank or zero.
    EXPECT_EQ(statements[134].toStdString(),
        std::string("INSERT INTO Werte ([Strecke (km)],[Runde: Hoehe (m)],[Kurz]]; DROP: Hoehe (m)]) "
                    "VALUES (3.99,500.0,500.0)"));
    EXPECT_EQ(statements[135].toStdString(),
        std::string("INSERT INTO Werte ([Strecke (km)],[Runde: Hoehe (m)]) VALUES (4.02,500.0)"));
    EXPECT_TRUE(statements.back().contains("VALUES (9.99,"));

    prompter.itemAnswer = QStringLiteral("Höhenprofil");
    prompter.saveAs = QString::fromStdString(file("diagramm"));
    w.slotSaveExcel();
    EXPECT_TRUE(prompter.messages.isEmpty());
    // Header and 334 rows; the 4 km path (column C) has values in data rows 0 to 133 only.
    const QByteArray xml = unpacked(file("diagramm.xlsx"), "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_EQ(xml.count("<row "), 335);
    EXPECT_TRUE(xml.contains("<c r=\"C135\""));
    EXPECT_FALSE(xml.contains("<c r=\"C136\""));
    EXPECT_TRUE(xml.contains("<c r=\"B335\""));
    EXPECT_FALSE(xml.contains("<c r=\"D3\""));
}

} // namespace
