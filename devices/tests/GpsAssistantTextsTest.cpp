// The GPS assistant's pages as they are seen: every text whole in the room it has, and the
// assistant's picture on the left of every page, for both device models.
#include "devices/WinGPS_Assistent.h"

#include "testsupport/WholeTexts.h"

#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace gps_assistant_texts_test {

class GpsAssistantTextsTest : public testing::TestWithParam<const char*> {
protected:
    // A port device whose name is as long as the machine's ports are named.
    void SetUp() override { ::setenv("VENTORA_COM2", "/dev/ttyUSB0", 1); }
    void TearDown() override { ::unsetenv("VENTORA_COM2"); }
};

TEST_P(GpsAssistantTextsTest, EveryPageShowsItsTextsWholeBesideThePicture)
{
    WinGPS_Assistent assistant(nullptr, "", Qt::WindowFlags());
    assistant.selectModel(QString::fromLatin1(GetParam()));
    assistant.currentModel()->setPort(2);
    assistant.selectModel(QString::fromLatin1(GetParam()));
    assistant.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&assistant));
    EXPECT_EQ(assistant.size(), QSize(400, 300));
    QStackedWidget* pages = assistant.pageStack();
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QString name = pages->currentWidget()->objectName();
        EXPECT_EQ(wholetexts::cutTexts(&assistant).join("\n").toStdString(), "") << "page " << page;

        // The picture: the label at the left, 131 x 251, showing the whole picture.
        QLabel* picture = nullptr;
        for (QLabel* label : pages->currentWidget()->findChildren<QLabel*>())
            if (label->geometry() == QRect(20, 20, 131, 251))
                picture = label;
        ASSERT_NE(picture, nullptr) << "page " << page;
        const QPixmap shown = picture->pixmap(Qt::ReturnByValue);
        EXPECT_FALSE(shown.isNull()) << "page " << page << ": the picture is missing";
        EXPECT_EQ(shown.size(), picture->size()) << "page " << page;
        EXPECT_TRUE(picture->isVisible()) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, GpsAssistantTextsTest, testing::Values("Garmin GPS", "Navibe GPS"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param).substr(0, 6); });

} // namespace gps_assistant_texts_test
