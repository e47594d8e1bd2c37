#pragma once

#include <QString>
#include <QToolButton>

class QShortcut;

// A command button of the ribbon: an icon above a label of two lines. Its label measures the button
// (the wider of its two lines, at least 32 pixels, plus 12) and collapses to "..." while the button
// is narrower than that width minus 8. Its shortcut is a separate application-wide QShortcut under
// the top-level window (the button itself has none), so the key reaches the button on every ribbon
// tab; the key toggles a checkable button and emits clicked(false), but does nothing while the
// button is disabled. Its tool tip puts a bold head in front of the help text: the full title (or
// the label on one line) and a line naming the shortcut in German key names.
class KtButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString fullTitle READ fullTitle WRITE setFullTitle DESIGNABLE true SCRIPTABLE true STORED true)
public:
    explicit KtButton(QWidget* parent);
    ~KtButton() override;

    // Shows the label (line breaks included) and measures the button anew. Hides the toolkit's
    // setText for callers holding a KtButton.
    void setText(const QString& text);
    // The label last given to setText (also while "..." is shown).
    QString labelText() const { return label; }
    // The first call creates the shortcut under the button's top-level window, later calls change
    // its key. Hides the toolkit's setShortcut: the button gets no shortcut of its own.
    void setShortcut(const QKeySequence& key);
    QShortcut* keyShortcut() const { return shortcutObject; }

    QString fullTitle() const { return title; }
    void setFullTitle(const QString& text) { title = text; }

    int preferredWidth() const { return widthWanted; }
    bool isElided() const { return elided; }
    // The tool tip as a tool-tip event shows it.
    QString composedToolTip() const;

    QSize sizeHint() const override;

public slots:
    // The shortcut was pressed (also when other owners share its key).
    void slotKeyTriggered();

protected:
    bool event(QEvent* event) override;

private:
    void elideToWidth(int width);
    // The shortcut's key as a key press to the widget with the focus (or to the window).
    void passKeyToFocus();

    QString label;
    QShortcut* shortcutObject = nullptr; // owned by the top-level window it was made under
    int widthWanted = 0;
    bool elided = false;
    QString title;
};
