// The ribbon's widgets on their own: the button's label measure and ellipsis, its composed tool tip,
// its application-wide shortcut, the hover group and the link between a button and an action.
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "OrbelGUI/mainwindow/Link2ToggleAction.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace ribbon_widgets_test {

namespace {

// A window holding buttons, shown and active so that application-wide shortcuts fire.
struct ButtonWindow {
    ButtonWindow()
    {
        window.resize(400, 100);
        // A layout created with the widget as its parent installs itself there; add() relies on
        // that when it asks the window for its layout.
        new QHBoxLayout(&window);
    }
    KtButton* add(const QString& label)
    {
        // The window is the parent and deletes the button, so callers keep the pointer without
        // owning it.
        auto* button = new KtButton(&window);
        window.layout()->addWidget(button);
        button->setText(label);
        return button;
    }
    // Returns void because it uses ASSERT. A failure there leaves this function but not the
    // calling test, which carries on with an inactive window.
    void activate()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
};

// A text of the button's font that measures exactly the width, made of 'm', 'n' and 'i'.
QString textOfWidth(const QFont& font, int width)
{
    // Tries the combinations of up to 11 wide, 11 middle and 15 narrow letters and measures each
    // text as a whole, since the width of a text need not be the sum of its letters' widths. The
    // first exact match is returned. If the font allows none the result is empty, so callers have
    // to check it before they use it.
    const QFontMetrics metrics(font);
    for (int wide = 0; wide < 12; ++wide)
        for (int middle = 0; middle < 12; ++middle)
            for (int narrow = 0; narrow < 16; ++narrow) {
                const QString text = QString(wide, QLatin1Char('m')) + QString(middle, QLatin1Char('n'))
                    + QString(narrow, QLatin1Char('i'));
                if (metrics.horizontalAdvance(text) == width)
                    return text;
            }
    return QString();
}

TEST(KtButton, HeadOfTheToolTipFromLabelOrFullTitle)
{
    struct Case {
        const char* label;
        const char* fullTitle;
        const char* head;
    };
    // A hyphen before the line break is dropped together with the break, so "Hinzu-\nladen"
    // becomes one word. A break without a hyphen turns into a space, also at the end, which is why
    // "Laden " keeps one. The doubled ampersand of a button label is shown as a single one. A full
    // title takes the place of the label.
    const Case cases[] = {
        { "Hinzu-\nladen", "", "<B>Hinzuladen</B><BR>" },
        { "Laden\n", "", "<B>Laden </B><BR>" },
        { "Straßen\n&& POI", "", "<B>Straßen & POI</B><BR>" },
        { "Höhen-\nprofil", "Höhenprofil", "<B>Höhenprofil</B><BR>" },
        { "ID holen", "", "<B>ID holen</B><BR>" },
    };
    for (const Case& c : cases) {
        KtButton button(nullptr);
        button.setText(QString::fromUtf8(c.label));
        button.setFullTitle(QString::fromUtf8(c.fullTitle));
        // Without a tool tip of its own the button shows the head and a line break.
        EXPECT_EQ(button.composedToolTip(), QString::fromUtf8(c.head) + "<BR>") << c.label;
    }
}

TEST(KtButton, ShortcutLineInGermanKeyNames)
{
    struct Case {
        const char* key;
        const char* shown;
    };
    // Ctrl and Alt together are shown as the one key AltGr. A plus or minus that is the key itself
    // is written as a word, so "Ctrl++" ends in Plus and is not mistaken for a separator. The
    // angle brackets are entities because the tool tip is rich text and would otherwise take the
    // key names for tags.
    const Case cases[] = {
        { "Ctrl+O", "&lt;Strg&gt;+&lt;O&gt;" },
        { "Ctrl+Alt++", "&lt;AltGr&gt;+&lt;Plus&gt;" },
        { "Ctrl+Alt+K", "&lt;AltGr&gt;+&lt;K&gt;" },
        { "Ctrl+-", "&lt;Strg&gt;+&lt;Minus&gt;" },
        { "Ctrl++", "&lt;Strg&gt;+&lt;Plus&gt;" },
        { "Shift+Del", "&lt;Umschalt&gt;+&lt;Entf&gt;" },
        { "Alt+Return", "&lt;Alt&gt;+&lt;Eingabetaste&gt;" },
        { "Ctrl+Home", "&lt;Strg&gt;+&lt;Pos1&gt;" },
        { "Ctrl+End", "&lt;Strg&gt;+&lt;Ende&gt;" },
        { "Shift+F12", "&lt;Umschalt&gt;+&lt;F12&gt;" },
        { "F4", "&lt;F4&gt;" },
    };
    ButtonWindow window;
    for (const Case& c : cases) {
        KtButton* button = window.add(QStringLiteral("Laden\n"));
        // The portable format reads names such as Ctrl and Del the same way whatever the language
        // of the system.
        button->setShortcut(QKeySequence(QString::fromLatin1(c.key), QKeySequence::PortableText));
        EXPECT_EQ(button->composedToolTip(),
            QStringLiteral("Schnelltaste : <B>") + QString::fromLatin1(c.shown)
                + QStringLiteral("</B><BR><BR><B>Laden </B><BR><BR>"))
            << c.key;
    }
}

TEST(KtButton, HeadGoesIntoTheBodyOfARichToolTipAndBeforeAPlainOne)
{
    ButtonWindow window;
    KtButton* rich = window.add(QStringLiteral("2D / 3D\n"));
    rich->setFullTitle(QStringLiteral("Zwischen 2D und 3D umschalten"));
    rich->setShortcut(QKeySequence(QStringLiteral("Alt+Return")));
    rich->setToolTip(QStringLiteral("<html><head></head><body style=\" font-size:8pt;\"><p>Hilfe</p></body></html>"));
    // The head is inserted right behind the opening body tag, attributes included, so the markup
    // stays well formed and the body's style covers the head too. One line break follows the title
    // here, as the help text starts its own paragraph; the plain text below gets two.
    EXPECT_EQ(rich->composedToolTip(),
        QStringLiteral("<html><head></head><body style=\" font-size:8pt;\">"
                       "Schnelltaste : <B>&lt;Alt&gt;+&lt;Eingabetaste&gt;</B><BR><BR>"
                       "<B>Zwischen 2D und 3D umschalten</B><BR><p>Hilfe</p></body></html>"));

    KtButton* plain = window.add(QStringLiteral("Laden\n"));
    plain->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    plain->setToolTip(QStringLiteral("Lädt ein Projekt."));
    EXPECT_EQ(plain->composedToolTip(),
        QStringLiteral("Schnelltaste : <B>&lt;Strg&gt;+&lt;O&gt;</B><BR><BR><B>Laden </B><BR><BR>Lädt ein Projekt."));
}

TEST(KtButton, ToolTipEventShowsTheComposedTextBelowTheButtonUnlessItHasNoParent)
{
    ButtonWindow window;
    KtButton* button = window.add(QStringLiteral("Laden\n"));
    button->setToolTip(QStringLiteral("Lädt."));
    window.activate();
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    EXPECT_TRUE(QApplication::sendEvent(button, &event));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<B>Laden </B><BR><BR>Lädt."));
    QToolTip::hideText();
    // Qt hides a tool tip with a short delay. Without waiting, the check that the orphan shows
    // nothing could still see the tip of the first button.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));

    KtButton orphan(nullptr);
    orphan.setText(QStringLiteral("Laden\n"));
    QHelpEvent orphanEvent(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
    // Called through QObject, where event() is public. The button without a parent reports the
    // event as handled but shows no tip.
    EXPECT_TRUE(static_cast<QObject&>(orphan).event(&orphanEvent));
    EXPECT_FALSE(QToolTip::isVisible());
    // A null event is answered with false instead of being read.
    EXPECT_FALSE(static_cast<QObject&>(orphan).event(nullptr));
}

TEST(KtButton, PreferredWidthAndEllipsis)
{
    ButtonWindow window;
    KtButton* narrow = window.add(QStringLiteral("A\nB"));
    // Labels this short do not go below 44. The size hint has to agree with the preferred width,
    // since the layout works with the hint.
    EXPECT_EQ(narrow->preferredWidth(), 44);
    EXPECT_EQ(narrow->sizeHint().width(), 44);

    KtButton* wide = window.add(QString());
    // Exact widths are needed because the checks below turn on single pixels. They depend on the
    // font of the machine, so the texts are searched for rather than written down.
    const QString sixty = textOfWidth(wide->font(), 60);
    const QString eighty = textOfWidth(wide->font(), 80);
    ASSERT_FALSE(sixty.isEmpty());
    ASSERT_FALSE(eighty.isEmpty());
    wide->setText(sixty + "\n" + eighty);
    // The wider of the two lines counts, whichever comes first: 80 plus 12 gives 92.
    EXPECT_EQ(wide->preferredWidth(), 92);
    wide->setText(eighty + "\n" + sixty);
    EXPECT_EQ(wide->preferredWidth(), 92);

    // Resized outside a layout, in a shown window.
    QWidget holder;
    holder.resize(200, 100);
    // The new parent takes the button out of the window's layout, which would otherwise override
    // the sizes set below. The holder now owns the button and deletes it.
    wide->setParent(&holder);
    holder.show();
    const QString label = eighty + "\n" + sixty;
    // The limit lies 4 pixels above the widest line: with 80 the label fits at 84 and is shortened
    // at 83. The shortened text replaces text() only; labelText() keeps the full label, from which
    // the wider button restores it.
    wide->resize(83, 68);
    EXPECT_TRUE(wide->isElided());
    EXPECT_EQ(wide->text(), QStringLiteral("...\n"));
    EXPECT_EQ(wide->labelText(), label);
    wide->resize(84, 68);
    EXPECT_FALSE(wide->isElided());
    EXPECT_EQ(wide->text(), label);
}

TEST(KtButton, ShortcutTogglesAndClicksOnEveryTabButNotWhenDisabled)
{
    ButtonWindow window;
    KtButton* grid = window.add(QStringLiteral("Koordinaten-\ngitter"));
    grid->setCheckable(true);
    grid->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    KtButton* open = window.add(QStringLiteral("Laden\n"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    // The button on a hidden ribbon tab still answers its key.
    open->hide();
    window.activate();
    QSignalSpy gridClicks(grid, &QAbstractButton::clicked);
    QSignalSpy openClicks(open, &QAbstractButton::clicked);

    // The key goes to the window and not to the button, so it can reach the button only through
    // the shortcut.
    QTest::keyClick(&window.window, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(grid->isChecked());
    ASSERT_EQ(gridClicks.count(), 1);
    // The click signal carries false although the button has just been checked. Receivers have to
    // ask the button for its state.
    EXPECT_EQ(gridClicks.at(0).at(0).toBool(), false);
    QTest::keyClick(&window.window, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(grid->isChecked());
    EXPECT_EQ(gridClicks.count(), 2);
    QTest::keyClick(&window.window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(openClicks.count(), 1);

    // A disabled button: no toggle, no click (a toggle without its command would put the button
    // out of step with its mode).
    grid->setEnabled(false);
    QTest::keyClick(&window.window, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(grid->isChecked());
    EXPECT_EQ(gridClicks.count(), 2);
}

TEST(KtButton, AKeySharedByTwoButtonsRunsOneOfThemAndASecondSetShortcutKeepsOneObject)
{
    ButtonWindow window;
    KtButton* first = window.add(QStringLiteral("Höhen-\nprofil"));
    KtButton* second = window.add(QStringLiteral("Höhen-\nprofil"));
    first->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
    second->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
    // Setting the shortcut again must reuse the existing object. A second object with the same key
    // on the same button would make the key ambiguous for Qt.
    QShortcut* shortcut = first->keyShortcut();
    first->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
    EXPECT_EQ(first->keyShortcut(), shortcut);
    EXPECT_EQ(shortcut->parent(), &window.window);
    // The button's inherited shortcut property stays empty, so Qt's own button shortcut does not
    // compete with the separate object for the key.
    EXPECT_EQ(first->shortcut(), QKeySequence());
    window.activate();
    QSignalSpy firstClicks(first, &QAbstractButton::clicked);
    QSignalSpy secondClicks(second, &QAbstractButton::clicked);
    QTest::keyClick(&window.window, Qt::Key_P, Qt::AltModifier);
    // Which of the two buttons answers is left open; the sum checks that the key is neither lost
    // nor runs both.
    EXPECT_EQ(firstClicks.count() + secondClicks.count(), 1);
}

TEST(KtGroup, FlatWhileTheMouseIsOver)
{
    QWidget window;
    auto* group = new KtGroup(&window);
    EXPECT_TRUE(group->testAttribute(Qt::WA_Hover));
    EXPECT_TRUE(group->hasMouseTracking());
    // Enter and leave are sent by hand, so the test does not depend on where the real mouse
    // pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(group, &enter);
    EXPECT_TRUE(group->isFlat());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(group, &leave);
    EXPECT_FALSE(group->isFlat());
}

TEST(Link2ToggleAction, KeepsButtonAndActionInStepWithoutLoops)
{
    QWidget window;
    auto* button = new KtButton(&window);
    button->setCheckable(true);
    QAction action(nullptr);
    action.setCheckable(true);
    // Declared after the action, so the link is destroyed first and never outlives the action it
    // points to.
    Link2ToggleAction link(button, &action);
    QSignalSpy toggled(&link, &Link2ToggleAction::sigToggled);
    QSignalSpy changed(&link, &Link2ToggleAction::sigChanged);
    QSignalSpy actionToggled(&action, &QAction::toggled);

    // A click on the button sets the action once; the action's notice finds the button in step.
    button->click();
    EXPECT_TRUE(action.isChecked());
    EXPECT_EQ(actionToggled.count(), 1);
    // A change that starts at the button is not announced by the link; sigToggled is kept for
    // changes that come from the action.
    EXPECT_EQ(toggled.count(), 0);

    // The action changed elsewhere sets the button, and the link tells it once.
    action.setChecked(false);
    EXPECT_FALSE(button->isChecked());
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toBool(), false);
    EXPECT_EQ(changed.count(), 1);

    // A disabled button keeps its state.
    button->setEnabled(false);
    // Button and action are out of step from here on: the action is checked, the button is not.
    // The link stays silent because the button did not change.
    action.setChecked(true);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(toggled.count(), 1);
}

} // namespace

} // namespace ribbon_widgets_test
