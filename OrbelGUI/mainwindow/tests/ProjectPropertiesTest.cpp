/*
 * Builds the project properties dialog without a parent and works it through its setters and its
 * child widgets. The first test sends name, object count and description in and reads them back.
 * The second presses the formatting buttons and reads the effect from the description field's
 * alignment and text cursor; its steps build on the selection made at the start, so their order
 * matters.
 */
#include "OrbelGUI/mainwindow/WinProjectPropertiesDialog.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace project_properties_test {

namespace {

TEST(ProjectPropertiesTest, NameCountAndDescriptionGoInAndComeBackInTheEditorsForm)
{
    WinProjectPropertiesDialog dialog(nullptr, Qt::Dialog);
    EXPECT_EQ(dialog.objectName(), "GUI_ProjectPropertiesDialog");
    EXPECT_EQ(dialog.windowTitle(), "Projekteigenschaften");
    dialog.setProjectName("Alb");
    dialog.setObjectCount(42);
    dialog.setDescription("<b>Rundweg</b>");
    EXPECT_EQ(dialog.projectName(), "Alb");
    EXPECT_EQ(dialog.findChild<QLabel*>("coutOfObjectsValueLabel")->text(), "42");
    const QString html = dialog.description();
    // The description passes through the editor's document, which writes its own HTML. The text is
    // therefore not returned as given, but the words and the bold weight survive.
    EXPECT_NE(html, "<b>Rundweg</b>");
    EXPECT_TRUE(html.contains("Rundweg"));
    EXPECT_TRUE(html.contains("font-weight:600")) << html.toStdString();
    EXPECT_FALSE(dialog.findChild<QTextBrowser*>()->isReadOnly());
}

TEST(ProjectPropertiesTest, ToolBarFormatsTheDescription)
{
    WinProjectPropertiesDialog dialog(nullptr, Qt::Dialog);
    dialog.setDescription("Text");
    auto* editor = dialog.findChild<QTextBrowser*>("projectDescriptionTextBrowser");
    // The formats below apply to the selected text, and the selection has to stay in place for all
    // the clicks that follow.
    editor->selectAll();
    auto* left = dialog.findChild<QPushButton*>("leftAlignButton");
    auto* center = dialog.findChild<QPushButton*>("centerAlignButton");
    left->click();
    EXPECT_EQ(editor->alignment(), Qt::AlignLeft);
    center->click();
    EXPECT_FALSE(left->isChecked()) << "the alignment buttons exclude each other";
    EXPECT_EQ(editor->alignment(), Qt::AlignHCenter);

    // Bold toggles: the first click sets the weight, the second returns it to normal.
    dialog.findChild<QPushButton*>("boldButton")->click();
    EXPECT_EQ(editor->textCursor().charFormat().fontWeight(), QFont::Bold);
    dialog.findChild<QPushButton*>("boldButton")->click();
    EXPECT_EQ(editor->textCursor().charFormat().fontWeight(), QFont::Normal);
    dialog.findChild<QPushButton*>("italicButton")->click();
    EXPECT_TRUE(editor->textCursor().charFormat().fontItalic());

    // A colour chosen in the field applies at once.
    dialog.findChild<QColorPickFrame*>("textcolorPickFrame")->setColor(QColor(200, 10, 10));
    EXPECT_EQ(editor->textCursor().charFormat().foreground().color(), QColor(200, 10, 10));

    // Undo takes the last change back.
    dialog.findChild<QPushButton*>("undoButton")->click();
    EXPECT_NE(editor->textCursor().charFormat().foreground().color(), QColor(200, 10, 10));
}

} // namespace

} // namespace project_properties_test
