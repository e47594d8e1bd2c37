// The sun position window as it is seen: the group titles, labels and the four buttons whole in
// its fixed size.
#include "engine3d/sunlight/WSunlight.h"

#include "testsupport/WholeTexts.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

namespace sunlight_texts_test {

TEST(SunlightTextsTest, EveryTextStandsWholeInTheFixedSize)
{
    QDateTime moment;
    WSunlight window(nullptr, "wSunlight", Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    window.setup(nullptr, nullptr, &moment);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(400, 180));
    EXPECT_EQ(wholetexts::cutTexts(&window).join("\n").toStdString(), "");
}

} // namespace sunlight_texts_test
