// The sun position window: the sun's place for a date and time, its controls, and the sun light of
// the 3D scene that it moves.
#include "View3DTestSupport.h"

#include "engine3d/core/Light.h"
#include "engine3d/sunlight/WSunlight.h"

#include "testsupport/TempFolder.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <fstream>

namespace sunlight_test {

using namespace view3dtest;

namespace {

constexpr double pi = 3.141592654;

struct Sun {
    double x, y, z;
    // The angle of the noon sun from the vertical, and the day's angle T, from the position.
    double aDegrees() const
    {
        const double cosT = std::cos(t());
        return std::atan2((y + 423908435.77787197) / (cosT * 1e13), -z / (cosT * 1e13)) * 180 / pi;
    }
    // T of a moment near noon lies between pi / 2 and 3 pi / 2 (modulo 2 pi).
    double t() const { return pi - std::asin(x / 1e13); }
};

Sun sunAt(const QDateTime& moment)
{
    Sun s {};
    WSunlight::sunPositionAt(moment, s.x, s.y, s.z);
    return s;
}

TEST(SunlightTest, TheSunOfADateAndTime)
{
    const int year = 2023;
    // 21 March at noon: the equinox, A = 41 degrees, sin T about 0.146, z about 0.75 x 10^13.
    const Sun equinox = sunAt(QDateTime(QDate(year, 3, 21), QTime(12, 0)));
    EXPECT_NEAR(equinox.x / 1e13, std::sin(2 * pi * 1.4766667), 1e-6);
    EXPECT_NEAR(equinox.x / 1e13, 0.146, 0.001);
    EXPECT_NEAR(equinox.z / 1e13, 0.75, 0.01);
    EXPECT_NEAR(equinox.aDegrees(), 41.0, 1e-6);
    // Earlier the same day: E lies after the moment by time only; the truncated day count is 0.
    const Sun morning = sunAt(QDateTime(QDate(year, 3, 21), QTime(10, 0)));
    EXPECT_NEAR(morning.aDegrees(), 41.0, 1e-6);
    // Seconds do not count.
    const Sun withSeconds = sunAt(QDateTime(QDate(year, 3, 21), QTime(12, 0, 59)));
    EXPECT_EQ(withSeconds.x, equinox.x);
    // A quarter and three quarters of a year later: 17.5 and 64.5 degrees, about.
    EXPECT_NEAR(sunAt(QDateTime(QDate(year, 6, 21), QTime(12, 0))).aDegrees(), 17.5, 0.1);
    EXPECT_NEAR(sunAt(QDateTime(QDate(year, 12, 21), QTime(12, 0))).aDegrees(), 64.5, 0.1);
    // 1 March counts from 21 March of the year before: 345 whole days.
    const double d = 345;
    const double expectedA = 90 - (23.5 * std::sin(2 * pi * d / (365 + 0.25)) + 49);
    EXPECT_NEAR(sunAt(QDateTime(QDate(year, 3, 1), QTime(12, 0))).aDegrees(), expectedA, 1e-6);
    // At 6 in the morning the sun stands far in the east.
    EXPECT_GT(sunAt(QDateTime(QDate(year, 3, 21), QTime(6, 0))).x, 0.9e13);
}

class SunlightDialog : public testing::Test {
protected:
    void SetUp() override { dialog.setup(nullptr, nullptr, &moment); }

    void type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        edit->deselect();
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QDateTime moment { QDate(2000, 3, 21), QTime(15, 0) };
    WSunlight dialog { nullptr, "wSunlight", Qt::Dialog };
};

TEST_F(SunlightDialog, StartsAtTheStandardDateAndTime)
{
    EXPECT_EQ(moment.date(), QDate(QDate::currentDate().year(), 6, 21));
    EXPECT_EQ(moment.time(), QTime(12, 0));
    EXPECT_EQ(dialog.size(), QSize(400, 180));
    EXPECT_EQ(dialog.monthEdit->text(), "6");
    EXPECT_EQ(dialog.dayEdit->text(), "21");
    EXPECT_EQ(dialog.hourEdit->text(), "12");
    EXPECT_EQ(dialog.minuteEdit->text(), "0");
    EXPECT_EQ(dialog.dateSlider->value(), moment.date().dayOfYear());
    EXPECT_EQ(dialog.dateSlider->maximum(), moment.date().daysInYear());
    EXPECT_EQ(dialog.timeSlider->value(), 720);
    EXPECT_EQ(dialog.timeSlider->maximum(), 1439);
    double x, y, z;
    WSunlight::sunPositionAt(moment, x, y, z);
    EXPECT_EQ(dialog.sunX, x);
    EXPECT_EQ(dialog.sunZ, z);
}

TEST_F(SunlightDialog, EditsAndSliders)
{
    const int year = moment.date().year();
    // A month outside 1..12 is selected and changes nothing.
    type(dialog.monthEdit, "13");
    EXPECT_EQ(moment.date(), QDate(year, 6, 21));
    EXPECT_TRUE(dialog.monthEdit->hasSelectedText());
    type(dialog.monthEdit, "x");
    EXPECT_TRUE(dialog.monthEdit->hasSelectedText());
    type(dialog.monthEdit, "5");
    EXPECT_EQ(moment.date(), QDate(year, 5, 21));
    type(dialog.dayEdit, "31");
    EXPECT_EQ(moment.date(), QDate(year, 5, 31));
    EXPECT_EQ(dialog.dateSlider->value(), QDate(year, 5, 31).dayOfYear());
    // 31 April does not exist: nothing changes and nothing is selected.
    type(dialog.monthEdit, "4");
    EXPECT_EQ(moment.date(), QDate(year, 5, 31));
    EXPECT_FALSE(dialog.monthEdit->hasSelectedText());
    type(dialog.hourEdit, "24");
    EXPECT_EQ(moment.time(), QTime(12, 0));
    type(dialog.hourEdit, "7");
    type(dialog.minuteEdit, "45");
    EXPECT_EQ(moment.time(), QTime(7, 45));
    EXPECT_EQ(dialog.timeSlider->value(), 7 * 60 + 45);

    dialog.timeSlider->setValue(1439);
    EXPECT_EQ(moment.time(), QTime(23, 59));
    EXPECT_EQ(dialog.hourEdit->text(), "23");
    dialog.dateSlider->setValue(60);
    EXPECT_EQ(moment.date(), QDate(year, 1, 1).addDays(59));
    EXPECT_EQ(dialog.monthEdit->text(), QString::number(moment.date().month()));

    dialog.slotNrmDate();
    dialog.slotNrmTime();
    EXPECT_EQ(moment, QDateTime(QDate(year, 6, 21), QTime(12, 0)));
    dialog.slotCurDate();
    EXPECT_EQ(moment.date(), QDate::currentDate());
}

// In the 3D scene the sun light moves to the sun's place; without a light block in the settings
// file, or without an omni sun light, a new date only repaints.
TEST_F(View3DTest, TheSunWindowMovesTheSunLight)
{
    QDateTime moment(QDate(2000, 3, 21), QTime(15, 0));
    WSunlight dialog(nullptr, "wSunlight", Qt::Dialog);
    ASSERT_TRUE(display()->headlight);
    dialog.setup(display(), view.get(), &moment);
    const float* p = display()->headlight->position;
    EXPECT_EQ(p[0], static_cast<float>(dialog.sunX));
    EXPECT_EQ(p[1], static_cast<float>(dialog.sunY));
    EXPECT_EQ(p[2], static_cast<float>(dialog.sunZ));
    EXPECT_EQ(p[3], 1.0f);
    dialog.timeSlider->setValue(6 * 60);
    EXPECT_GT(display()->headlight->position[0], 0.9e13f);

    TempFolder tmp("sun");
    const std::string file = tmp.file("nolights.cfg");
    std::ofstream(file) << "QTHFMODEL data\\demo3d.qthf\nMATERIALNAME Ohne Licht\nENDMATERIAL\n";
    ASSERT_NE(view->reloadScene(nullptr, file.c_str(), QDir::currentPath() + "/", viewWidth, viewHeight, 1), nullptr);
    EXPECT_TRUE(view->lightRecords().empty());
    EXPECT_EQ(display()->headlight, nullptr);
    dialog.timeSlider->setValue(8 * 60);
    EXPECT_EQ(moment.time(), QTime(8, 0));
}

} // namespace

} // namespace sunlight_test
