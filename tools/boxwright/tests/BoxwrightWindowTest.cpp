// Boxwright's window as a user sees and drives it: the label in front of the field, the path typed
// in, the run button clicked, the box that answers.
#include "tools/boxwright/BoxwrightWindow.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace boxwright_window_test {

QByteArray readWindowFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWindowFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QPushButton* windowButton(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks the button and returns the text of the message box it opens (closing it).
QString clickAndReadBox(QPushButton* button)
{
    QString text;
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return text;
}

TEST(BoxwrightWindow, TheFieldSaysWhatItAsksFor)
{
    BoxwrightWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 1);
    const QLabel* label = nullptr;
    for (const QLabel* candidate : window.findChildren<QLabel*>())
        if (candidate->buddy() == fields.front())
            label = candidate;
    ASSERT_NE(label, nullptr) << "the path field has no label";
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("&POI document:"));
    // The label stands in front of the field, and its key reaches the field.
    EXPECT_LT(label->geometry().right(), fields.front()->geometry().left());
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(fields.front()->hasFocus());
    EXPECT_FALSE(windowButton(window, QStringLiteral("..."))->toolTip().isEmpty());
}

// The path typed into the field and Run: the box set beside the document, or the reason it is not
// written (a document named like its own box set is never overwritten).
TEST(BoxwrightWindow, RunWritesTheBoxSetBesideTheDocumentOrSaysWhyNot)
{
    TempFolder folder("boxwright-window");
    const QByteArray document = "<POIDocument>\n<POIElement><type>8101</type><names><name nameStr=\"t.jpg;1;2;3;4\"/>"
                                "</names></POIElement>\n</POIDocument>\n";
    const struct {
        const char* name;
        const char* documentName;
        const char* expectedStart; // of the box's text; %1 is the folder
        bool written;
    } cases[] = {
        { "a document", "data.xml", "Written: %1/data.bbs", true },
        { "a document named like its box set", "data.bbs", "%1/data.bbs:0: is the POI document itself", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = QString::fromStdString(folder.path().string());
        const QString documentPath = root + "/" + c.documentName;
        ASSERT_TRUE(writeWindowFile(documentPath, document));
        BoxwrightWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QLineEdit* field = window.findChild<QLineEdit*>();
        QTest::keyClicks(field, documentPath);
        const QString shown = clickAndReadBox(windowButton(window, QStringLiteral("Run")));
        EXPECT_TRUE(shown.startsWith(QString::fromLatin1(c.expectedStart).arg(root))) << shown.toStdString();
        if (c.written)
            EXPECT_TRUE(readWindowFile(root + "/data.bbs").startsWith("KBBS"));
        else
            EXPECT_EQ(readWindowFile(documentPath), document);
        QFile::remove(root + "/data.bbs");
    }
}

} // namespace boxwright_window_test
