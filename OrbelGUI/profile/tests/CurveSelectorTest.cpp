/*
 * Tests the form that picks how a path appears on the profile charts, from its initial entries to
 * the curves it creates. Most tests build a small path, hand it to a selector with setPath and
 * then read the widgets or count the curves on the charts. The question for a single chart is
 * tested apart from the form, with a prompter that answers from a script.
 */
#include "ProfileTestSupport.h"

#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/ProfileCurve.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/ProfileStatisticsLabels.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "app/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>

#include <qwt_plot_curve.h>

namespace {

// The locale is set after the base fixture's setup and put back before its teardown. It matters
// because the length texts contain a decimal point.
class CurveSelectorTest : public ProfileFixture {
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        ProfileFixture::TearDown();
    }
};

TEST_F(CurveSelectorTest, FormStartsWithItsFirstEntriesAndHeightsTicked)
{
    GUI_ProfileSelektor unnamed;
    EXPECT_EQ(unnamed.objectName(), QStringLiteral("GUI_ProfileSelektor"));
    GUI_ProfileSelektor named(nullptr, "Selector");
    EXPECT_EQ(named.objectName(), QStringLiteral("Selector"));
    // The first colour entry means that the path is not drawn, so a new form shows no curve until
    // a colour is picked.
    EXPECT_EQ(named.comboColor->currentText(), QStringLiteral("Nicht anzeigen"));
    EXPECT_EQ(named.comboWidth->currentText(), QStringLiteral("1 Punkt"));
    EXPECT_EQ(named.comboMarker->currentText(), QStringLiteral("Ohne"));
    EXPECT_TRUE(named.checkHoehen->isChecked());
    EXPECT_FALSE(named.checkRPM->isChecked());
    EXPECT_EQ(named.textMaxKMH->alignment(), Qt::AlignCenter);
    EXPECT_EQ(named.textMinKMH->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // Exactly one label may carry this name, since a lookup by name would be ambiguous with two.
    EXPECT_EQ(named.findChildren<QLabel*>(QStringLiteral("textSteigMin")).size(), 1);
}

TEST_F(CurveSelectorTest, ColourWidthAndMarkerChoices)
{
    auto path
        = line({ point(0, [](PathPoint& p) { p.setHeight(1); }), point(100, [](PathPoint& p) { p.setHeight(2); }) });
    WinProfileSelektor selector(nullptr, "Selector");
    selector.setPath(path.get(), 0);
    // Until a colour is chosen the path counts as not shown and its colour is invalid, so callers
    // have to test for that before drawing.
    EXPECT_FALSE(selector.isShown());
    EXPECT_FALSE(selector.color().isValid());
    selector.setColorIndex(3);
    EXPECT_EQ(selector.color(), QColor(230, 215, 0));
    // An index outside the list is ignored and not clamped: 3 stays selected. Widths behave
    // differently and are clamped to 1 to 5, so 0 becomes 1 and 7 becomes 5.
    for (int ignored : { 12, -2 }) {
        selector.setColorIndex(ignored);
        EXPECT_EQ(selector.colorIndex(), 3);
    }
    const struct {
        int given, width;
    } widths[] = { { 0, 1 }, { 3, 3 }, { 7, 5 } };
    for (const auto& w : widths) {
        selector.setLineWidth(w.given);
        EXPECT_EQ(selector.lineWidth(), w.width);
    }
    QSignalSpy changed(&selector, &WinProfileSelektor::sigColorChanged);
    selector.setColorIndex(5);
    EXPECT_EQ(changed.count(), 0); // only a pick by the user reports
    // Qt emits activated only for a choice made by the user, so the test invokes it to stand in
    // for one. The signal's second argument is the colour's index, 5 as set above.
    QMetaObject::invokeMethod(selector.comboColor, "activated", Q_ARG(QString, selector.comboColor->currentText()));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 5);
}

TEST_F(CurveSelectorTest, LengthAndDurationTexts)
{
    // Below a kilometre the text is in metres; above it the decimals shrink as the number grows,
    // so that three digits remain: 1.50, 15.0, 150.
    const struct {
        double length;
        const char* text;
    } lengths[] = { { 900, "900 m" }, { 1500, "1.50 km" }, { 15000, "15.0 km" }, { 150000, "150 km" } };
    for (const auto& c : lengths) {
        auto path = line({ point(0), point(c.length) });
        WinProfileSelektor selector;
        selector.setPath(path.get(), 0);
        EXPECT_EQ(selector.textLength->text(), QString::fromLatin1(c.text)) << c.length;
    }
    // Mended: no "60" seconds.
    EXPECT_EQ(profileDurationText(3599.6), QStringLiteral("1 : 0 : 0"));
    // 3661 s is 3600 + 60 + 1. The fields are not padded with zeros, so one minute reads 1 and not
    // 01.
    EXPECT_EQ(profileDurationText(3661), QStringLiteral("1 : 1 : 1"));
    EXPECT_EQ(profileDurationText(7533), QStringLiteral("2 : 5 : 33"));
    EXPECT_EQ(profileDurationText(59), QStringLiteral("0 : 0 : 59"));
}

TEST_F(CurveSelectorTest, PathWithoutHeightsDisablesItsHeightChoices)
{
    auto path = line({ point(0, {}, 1000000), point(50, {}, 1000000) }); // south of 10 degrees, no model
    WinProfileSelektor selector;
    selector.setPath(path.get(), 0);
    EXPECT_FALSE(selector.checkHoehen->isEnabled());
    EXPECT_FALSE(selector.checkHoehen->isChecked());
    EXPECT_FALSE(selector.textMaxHeight->isEnabled());
    EXPECT_FALSE(selector.textHeight1->isEnabled());
    // The length needs only positions, so it stays enabled when everything about heights is
    // switched off.
    EXPECT_TRUE(selector.textLength->isEnabled());
    EXPECT_EQ(selector.availableCharts(true), 0);
    EXPECT_FALSE(selector.showsChart(allProfileCharts, true));
}

TEST_F(CurveSelectorTest, CurvesOnTheChartsWithAndWithoutMarkers)
{
    // The path's points have no heights of their own; the model supplies them, and the gradients
    // and speeds are derived from there.
    planeModel(200, 0.02);
    auto path = line({ point(0), point(300), point(600) });
    WinProfileSelektor selector;
    selector.setPath(path.get(), 0);
    selector.setColorIndex(0);
    // The mask has one bit for each chart: 1 + 2 + 4 are the first three, the same charts that
    // receive a curve below.
    EXPECT_EQ(selector.checkedCharts(), 7); // heights, gradients, speeds from the profile
    // The vector owns the charts; the array beside it holds plain pointers because createCurves
    // takes its charts that way.
    std::vector<std::unique_ptr<NQwtPlot>> owned;
    NQwtPlot* charts[6];
    for (int k = 0; k < 6; ++k) {
        owned.push_back(std::make_unique<NQwtPlot>(QwtText(), nullptr));
        charts[k] = owned.back().get();
    }
    selector.createCurves(charts, false, false, true);
    const struct {
        int chart;
        int curves;
    } plain[] = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 0 }, { 4, 0 }, { 5, 0 } };
    for (const auto& c : plain)
        EXPECT_EQ(charts[c.chart]->itemList(QwtPlotItem::Rtti_PlotCurve).size(), c.curves) << c.chart;
    auto* height = static_cast<ProfileCurve*>(charts[0]->itemList(QwtPlotItem::Rtti_PlotCurve).front());
    EXPECT_TRUE(height->hasGradientFill());
    // The curve is drawn from the resampled profile, not from the three points of the path.
    EXPECT_EQ(height->dataSize(), static_cast<size_t>(selector.series()->sampleCount()));
    EXPECT_EQ(height->pen().color(), QColor(255, 0, 10));

    for (NQwtPlot* chart : charts)
        chart->detachItems(QwtPlotItem::Rtti_PlotCurve);
    selector.setMarker(2);
    selector.createCurves(charts, false, false, false);
    EXPECT_EQ(charts[0]->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 2);
    // The marker adds a second curve that holds just the path's own three points, so the symbols
    // stand on them and not on every sample.
    EXPECT_EQ(static_cast<QwtPlotCurve*>(charts[0]->itemList(QwtPlotItem::Rtti_PlotCurve).back())->dataSize(), 3u);

    // No time stamps of its own but synthesized ones: over time it charts as well.
    for (NQwtPlot* chart : charts)
        chart->detachItems(QwtPlotItem::Rtti_PlotCurve);
    selector.createCurves(charts, true, true, false);
    EXPECT_EQ(charts[2]->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 2);
}

// Stands in for the dialogs: it remembers the entries it was offered and returns the prepared
// answer at once, so a test can check both without a window opening.
class ChoosingPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Ok;
    }
    QString item(QWidget*, const QString&, const QString&, const QStringList& items, int) override
    {
        offered = items;
        return answer;
    }
    QStringList offered;
    QString answer;
};

TEST_F(CurveSelectorTest, ChartQuestionOnlyWhenMoreThanOne)
{
    ChoosingPrompter prompter;
    // The prompter is shared by the whole program and this one lives on the stack, so the earlier
    // one is kept and put back at the end.
    Prompter* before = setPrompter(&prompter);
    // No chart or a single one leaves nothing to ask: the mask comes straight back, and the empty
    // list afterwards shows that no question was put.
    EXPECT_EQ(chooseProfileChart(0, nullptr), 0);
    EXPECT_EQ(chooseProfileChart(8, nullptr), 8);
    EXPECT_TRUE(prompter.offered.isEmpty());
    prompter.answer = QStringLiteral("Pulsprofil");
    // The mask has three bits set, so three names are offered in ascending order of their bits.
    // The answer names the second of them, and its bit, 8, is returned.
    EXPECT_EQ(chooseProfileChart(1 | 8 | 32, nullptr), 8);
    EXPECT_EQ(prompter.offered,
        (QStringList { QStringLiteral("Höhenprofil"), QStringLiteral("Pulsprofil"),
            QStringLiteral("Trittfrequenz- / Drehzahlprofil") }));
    prompter.answer = QString();
    // Two charts do raise the question, and an empty answer gives 0, the same result as having no
    // chart to choose.
    EXPECT_EQ(chooseProfileChart(3, nullptr), 0);
    setPrompter(before);
}

} // namespace
