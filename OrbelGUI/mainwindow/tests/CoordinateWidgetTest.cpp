#include "geoobjects/coords/CoordManager.h"
#include "searchrouting/windows/WinCoordinateWidget.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace coordinate_widget_test {

namespace {

// The fields show the stored position as the coordinate manager writes it, also after a change of
// the display system.
TEST(WinCoordinateWidget, ShowsTheStoredPositionInTheUsersFormat)
{
    WinCoordinateWidget widget(nullptr);
    widget.setCoordinates(13.7373, 51.0504);
    EXPECT_EQ(widget.longitude(), 13.7373);
    EXPECT_EQ(widget.latitude(), 51.0504);
    QString first, second;
    CoordManager::instance()->formatPosition(13.7373, 51.0504, first, second, false);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(widget.firstCoordinateText(), first);
    EXPECT_EQ(widget.secondCoordinateText(), second);
    QLineEdit* field = widget.findChild<QLineEdit*>(QStringLiteral("txtX"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), first);
    field->clear();
    widget.coordSystemChanged();
    EXPECT_EQ(field->text(), first);
}

} // namespace

} // namespace coordinate_widget_test
