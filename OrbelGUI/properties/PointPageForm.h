#pragma once

#include <QString>

struct PointPageWidgets;
class QColorPickFrame;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QTabWidget;
class QWidget;
class WinSliderEx;

// The pieces of the point pages' forms: the shared tab "Allgemeines", the rows of the tab
// "Darstellung" and its value fields, with the object names the pages and their tests use.
namespace PointPageForm {

// The page's layout with its tab widget (object name tabName) and the general tab, "Allgemeines",
// filled into w; kind is the bold kind name, openLinkName the object name of the open-link button.
QTabWidget* buildGeneralTab(QWidget* page, PointPageWidgets& w, const char* tabName, const QString& kind,
    const char* openLinkName, const QString& chooseTip);
// The appearance tab "Darstellung" (object name tabAppearance) and its grid.
QGridLayout* addAppearanceTab(QTabWidget* tab);
// A bold section title, and a labelled field; both return the label.
QLabel* addSection(QGridLayout* grid, const QString& title);
QLabel* addField(QGridLayout* grid, const QString& label, QWidget* field);
// The defaults label and button "übernehmen" at the bottom of the grid.
void addDefaultsRow(QGridLayout* grid, PointPageWidgets& w);

// The sections that several pages share, filling w: a text with its colour; the background's
// transparency and (withColour) colour; the border's type and colour; the arrow's type, colour and
// height (title "Pfeil:" or "Pfeil :"), which returns the height's label.
void addTextSection(QGridLayout* grid, PointPageWidgets& w, const QString& title);
void addBackgroundSection(QGridLayout* grid, PointPageWidgets& w, bool withColour);
void addBorderSection(QGridLayout* grid, PointPageWidgets& w);
QLabel* addArrowSection(QGridLayout* grid, PointPageWidgets& w, const QString& title);

QSpinBox* transparencyField(QWidget* parent);
QColorPickFrame* colourField(QWidget* parent, const char* name);
QComboBox* borderList(QWidget* parent);
QComboBox* arrowList(QWidget* parent);
WinSliderEx* sliderField(QWidget* parent, const char* name, int min, int max, bool logScale);

} // namespace PointPageForm
