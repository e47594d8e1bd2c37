#include "OrbelGUI/mainwindow/WinAssistant.h"
#include "testsupport/TempFolder.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tutorial_assistant_test {

namespace {

// A main window of a ribbon (two tabs, the view switch on the second) and a side panel of three tabs.
class TutorialAssistantTest : public testing::Test {
protected:
    void SetUp() override
    {
        main.setObjectName("GUI_Orbel");
        main.setWindowTitle("Hauptfenster");
        main.setGeometry(0, 0, 600, 400);
        auto* layout = new QVBoxLayout(&main);
        ribbon = new QTabWidget(&main);
        ribbon->setObjectName("Ribbon");
        ribbon->addTab(new QWidget, "Start");
        auto* look = new QWidget;
        auto* lookLayout = new QVBoxLayout(look);
        switchButton = new QPushButton("2D/3D", look);
        switchButton->setObjectName("tb_look_map_switch");
        lookLayout->addWidget(switchButton);
        ribbon->addTab(look, "Ansicht");
        layout->addWidget(ribbon);
        toolBox = new QTabWidget(&main);
        toolBox->setObjectName("toolBox");
        for (const char* name : { "Objekte", "Suche", "Route" })
            toolBox->addTab(new QWidget, name);
        layout->addWidget(toolBox);
        main.show();
        assistant = new WinAssistant(&main, Qt::Dialog);
        assistant->drawTimer()->stop();
        assistant->setToolBox(toolBox);
        assistant->setProfileVisible([] { return false; });
    }
    // Runs the queue's ticks until it is empty (at most limit ticks); the number of ticks.
    int glide(int limit = 200)
    {
        int ticks = 0;
        while (!assistant->pointerQueue().empty() && ticks < limit) {
            assistant->slotDraw();
            ++ticks;
        }
        return ticks;
    }
    QWidget main;
    QTabWidget* ribbon = nullptr;
    QTabWidget* toolBox = nullptr;
    QPushButton* switchButton = nullptr;
    WinAssistant* assistant = nullptr; // a child of main
};

TEST_F(TutorialAssistantTest, ARibbonElementGlidesToItsTabThenOntoTheButton)
{
    QString id;
    EXPECT_EQ(WinAssistant::tutorialIdOf(switchButton, id, toolBox), &main);
    EXPECT_EQ(id, "RIBBON:1/tb_look_map_switch");

    QCursor::setPos(0, 0);
    assistant->slotLinkClicked(QUrl("ID:RIBBON:1/tb_look_map_switch"));
    ASSERT_EQ(assistant->pointerQueue().size(), 2u);
    EXPECT_EQ(assistant->pointerQueue()[0].tabIndex, 1);
    EXPECT_TRUE(assistant->pointerQueue()[1].pendingWidget) << "its place is taken when its step starts";
    for (int i = 0; i < 40; ++i)
        assistant->slotDraw();
    EXPECT_EQ(ribbon->currentIndex(), 0) << "the tab switches after the 41st tick";
    assistant->slotDraw();
    EXPECT_EQ(ribbon->currentIndex(), 1);
    EXPECT_EQ(assistant->pointerQueue().size(), 1u);
    EXPECT_EQ(glide(), 41);
    const QRect target(switchButton->parentWidget()->mapToGlobal(switchButton->frameGeometry().topLeft()),
        switchButton->parentWidget()->mapToGlobal(switchButton->frameGeometry().bottomRight()));
    // On an X server the cursor ends on the button (the offscreen platform may not move it).
    if (QGuiApplication::platformName() == "xcb" || QCursor::pos() != QPoint(0, 0)) {
        EXPECT_TRUE(target.contains(QCursor::pos())) << QCursor::pos().x() << "," << QCursor::pos().y();
    }
}

TEST_F(TutorialAssistantTest, SidePanelTabsAndIgnoredElements)
{
    assistant->slotShowButtonClicked("TOOLS:2/qt_tabwidget_tabbar");
    ASSERT_EQ(assistant->pointerQueue().size(), 1u) << "the tab itself is the element";
    glide();
    EXPECT_EQ(toolBox->currentIndex(), 2);

    for (const char* element : { "RIBBON:1/tb_look_map_switch;x", "WINPROFILE/buttonPrint", "RIBBON:1/", "gibtsnicht" })
        assistant->slotShowButtonClicked(element);
    EXPECT_TRUE(assistant->pointerQueue().empty());
    assistant->slotShowButtonClicked("GUI_Orbel/nothing");
    EXPECT_TRUE(assistant->pointerQueue().empty());
}

TEST_F(TutorialAssistantTest, PagesAreBrowsedAndTheWindowIsPlaced)
{
    TempFolder folder;
    auto write = [&](const char* name, const char* html) {
        QFile file(QString::fromStdString(folder.file(name)));
        file.open(QIODevice::WriteOnly);
        file.write(html);
    };
    write("index.htm", "<html><body><a href=\"seite2.htm\">Weiter</a> Inhalt</body></html>");
    write("seite2.htm", "<html><body>Zweite Seite</body></html>");
    assistant->start(QString::fromStdString(folder.path().string()));
    EXPECT_TRUE(assistant->textBrowser->toPlainText().contains("Inhalt"));
    // Beside the main window when the desktop has room, else at the desktop's right edge.
    const int desktop = QApplication::desktop()->geometry().width();
    const int w = assistant->width();
    EXPECT_EQ(assistant->x(),
        main.frameGeometry().right() < desktop - w - 10 ? main.frameGeometry().right() + 5 : desktop - w - 5);
    assistant->slotLinkClicked(QUrl("seite2.htm"));
    EXPECT_TRUE(assistant->textBrowser->toPlainText().contains("Zweite Seite"));
    EXPECT_TRUE(assistant->buttonBack->isEnabled());
    assistant->buttonMain->click();
    EXPECT_TRUE(assistant->textBrowser->toPlainText().contains("Inhalt"));
    EXPECT_STREQ(assistant->metaObject()->className(), "WinAssistant");
    EXPECT_TRUE(assistant->qt_metacast("Ui_GUI_Assistant"));
}

} // namespace

} // namespace tutorial_assistant_test
