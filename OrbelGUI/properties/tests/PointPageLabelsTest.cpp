// The labels of the marker and picture point pages that tutorial pages and window layouts reach by
// their object names: each name finds one label with its text, beside the field it names.
#include "OrbelGUI/properties/tests/PropertyPagesTestSupport.h"

#include "OrbelGUI/properties/WinMarkerProperties.h"
#include "OrbelGUI/properties/WinPicPoiProperties.h"

#include <QGridLayout>
#include <QLabel>

#include <memory>

namespace point_page_labels_test {

// The row of the grid that holds the widget, -1 when none does.
int gridRowOf(const QWidget* widget, const QGridLayout* grid)
{
    const int index = grid->indexOf(const_cast<QWidget*>(widget));
    if (index < 0)
        return -1;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return row;
}

// The grid row of a widget that sits in a layout nested in a grid cell (the link field's row).
int nestedGridRowOf(const QWidget* widget, const QGridLayout* grid)
{
    for (int i = 0; i < grid->count(); ++i) {
        QLayout* nested = grid->itemAt(i)->layout();
        if (nested && nested->indexOf(const_cast<QWidget*>(widget)) >= 0) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            return row;
        }
    }
    return gridRowOf(widget, grid);
}

class PointPageLabelsTest : public PagesFixture { };

TEST_F(PointPageLabelsTest, NamedLabelsStandBesideTheirFields)
{
    enum class Page { Marker, Picture };
    struct Case {
        Page page;
        const char* name;
        const char* text;
        const char* field; // the field of the label's row; null for a section title
    };
    const Case cases[] = {
        { Page::Marker, "linkTextLabel", "Verknüpfung:", "linkLineEdit" },
        { Page::Marker, "txtMarker", "Marker:", nullptr },
        { Page::Marker, "markerColorTextLabel", "Farbe:", "frameColorPickFrame" },
        { Page::Picture, "linkTextLabel", "Verknüpfung:", "linkLineEdit" },
        { Page::Picture, "picLabel", "Bild:", "picLineEdit" },
    };
    const std::unique_ptr<QWidget> marker = std::make_unique<WinMarkerProperties>();
    const std::unique_ptr<QWidget> picture = std::make_unique<WinPicPoiProperties>();
    for (const Case& c : cases) {
        QWidget* page = c.page == Page::Marker ? marker.get() : picture.get();
        SCOPED_TRACE(page->objectName().toStdString() + " " + c.name);
        const QList<QLabel*> found = page->findChildren<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_EQ(found.size(), 1);
        const QLabel* label = found.first();
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        if (!c.field)
            continue;
        const auto* field = page->findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        const auto* grid = qobject_cast<const QGridLayout*>(label->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(gridRowOf(label, grid), nestedGridRowOf(field, grid));
    }
}

} // namespace point_page_labels_test
