#include "OrbelGUI/mainwindow/KtButton.h"

#include "OrbelGUI/mainwindow/OpenEditorCommit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>

namespace {

QString trButton(const char* text)
{
    return QCoreApplication::translate("KtButton", text);
}

// The key sequence in German key names, each key framed in escaped angle brackets:
// Ctrl+Alt++ becomes "&lt;AltGr&gt;+&lt;Plus&gt;".
QString germanKeys(const QKeySequence& key)
{
    QString keys = key.toString(QKeySequence::PortableText);
    static const char* const replacements[][2] = {
        { "Ctrl+Alt", "AltGr" },
        { "Strg+Alt", "AltGr" },
        { "Alt+Ctrl", "AltGr" },
        { "Alt+Strg", "AltGr" },
        { "Ctrl", "Strg" },
        { "Shift", "Umschalt" },
        { "Return", "Eingabetaste" },
        { "Space", "Leertaste" },
        { "Home", "Pos1" },
        { "End", "Ende" },
        { "Del", "Entf" },
        { "++", "+Plus" },
        { "+-", "+Minus" },
        { "+.", "+Punkt" },
        { "+,", "+Komma" },
    };
    for (const auto& pair : replacements)
        keys.replace(QLatin1String(pair[0]), trButton(pair[1]));
    keys.replace(QLatin1String("+"), QLatin1String("&gt;+&lt;"));
    return QLatin1String("&lt;") + keys + QLatin1String("&gt;");
}

} // namespace

KtButton::KtButton(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFixedHeight(68);
}

KtButton::~KtButton() = default;

void KtButton::setText(const QString& text)
{
    QToolButton::setText(text);
    label = text;
    const QFontMetrics metrics(font());
    const int lineBreak = text.indexOf(QLatin1Char('\n'));
    int width = 0;
    if (lineBreak >= 0)
        width = std::max(
            metrics.horizontalAdvance(text.left(lineBreak)), metrics.horizontalAdvance(text.mid(lineBreak + 1)));
    else
        width = metrics.horizontalAdvance(text);
    widthWanted = std::max(width, 32) + 12;
}

void KtButton::setShortcut(const QKeySequence& key)
{
    if (!shortcutObject) {
        shortcutObject = new QShortcut(window());
        shortcutObject->setKey(key);
        shortcutObject->setContext(Qt::ApplicationShortcut);
        connect(shortcutObject, &QShortcut::activated, this, &KtButton::slotKeyTriggered);
        connect(shortcutObject, &QShortcut::activatedAmbiguously, this, &KtButton::slotKeyTriggered);
        return;
    }
    shortcutObject->setKey(key);
}

void KtButton::slotKeyTriggered()
{
    // A disabled command neither runs nor changes its checked state: a toggle without its command
    // would leave the button out of step with the mode it stands for. The shortcut has taken the key
    // from the widget with the focus all the same; it goes on there as the key press it was, so that
    // Delete with a disabled "Löschen" still deletes what the map, the object list or the main window
    // delete with it.
    if (!isEnabled()) {
        passKeyToFocus();
        return;
    }
    commitOpenEditor();
    if (isCheckable())
        setChecked(!isChecked());
    emit clicked(false);
}

void KtButton::passKeyToFocus()
{
    const QKeySequence key = shortcutObject ? shortcutObject->key() : QKeySequence();
    if (key.count() != 1)
        return;
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = window();
    // A key press sent inside the process asks the shortcuts again: this one lets go of its key
    // meanwhile. Unaccepted, the press goes up the target's parents as any key press does.
    const int combined = key[0];
    QKeyEvent press(QEvent::KeyPress, combined & ~Qt::KeyboardModifierMask,
        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    const QPointer<QShortcut> shortcut = shortcutObject;
    shortcut->setKey(QKeySequence());
    QCoreApplication::sendEvent(target, &press);
    if (shortcut)
        shortcut->setKey(key);
}

QSize KtButton::sizeHint() const
{
    const QSize own = QToolButton::sizeHint();
    if (widthWanted > 0)
        return QSize(widthWanted, own.height());
    return own;
}

QString KtButton::composedToolTip() const
{
    QString headTitle = title;
    if (headTitle.isEmpty()) {
        headTitle = label;
        headTitle.remove(QLatin1String("-\n"));
        headTitle.replace(QLatin1Char('\n'), QLatin1Char(' '));
        headTitle.replace(QLatin1String("&&"), QLatin1String("&"));
    }
    QString head = QLatin1String("<B>") + headTitle + QLatin1String("</B><BR>");
    if (shortcutObject && !shortcutObject->key().isEmpty())
        head = trButton("Schnelltaste") + QLatin1String(" : <B>") + germanKeys(shortcutObject->key())
            + QLatin1String("</B><BR><BR>") + head;

    QString tip = toolTip();
    const int body = tip.indexOf(QLatin1String("<body "));
    if (body >= 0) {
        const int close = tip.indexOf(QLatin1Char('>'), body);
        if (close >= 0) {
            tip.insert(close + 1, head);
            return tip;
        }
    }
    return head + QLatin1String("<BR>") + tip;
}

void KtButton::elideToWidth(int width)
{
    const bool narrow = width < widthWanted - 8;
    if (narrow && !elided) {
        elided = true;
        QToolButton::setText(QStringLiteral("...\n"));
    } else if (!narrow && elided) {
        elided = false;
        QToolButton::setText(label);
    }
}

bool KtButton::event(QEvent* event)
{
    if (!event)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // Before the command runs on the release, or the button's menu opens.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled())
            commitOpenEditor();
    } else if (event->type() == QEvent::Resize) {
        elideToWidth(static_cast<QResizeEvent*>(event)->size().width());
    } else if (event->type() == QEvent::ToolTip) {
        QWidget* parent = parentWidget();
        if (parent) {
            const QPoint below(geometry().left(), geometry().top() + geometry().height() + 10);
            QToolTip::showText(parent->mapToGlobal(below), composedToolTip(), this);
        }
        return true;
    }
    return QToolButton::event(event);
}
