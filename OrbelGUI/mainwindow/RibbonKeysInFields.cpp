/*
 * Qt sends a ShortcutOverride event to the focused widget before it looks for a shortcut, and a
 * widget that accepts the event gets the key as ordinary input. The filter sits on the
 * application, sees the event before the field does, and stops it unaccepted when an enabled
 * ribbon button carries the key.
 */
#include "OrbelGUI/mainwindow/RibbonKeysInFields.h"

#include "OrbelGUI/mainwindow/KtButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

RibbonKeysInFields::RibbonKeysInFields(QWidget* window)
    : QObject(window)
    , window(window)
{
    qApp->installEventFilter(this);
}

RibbonKeysInFields::~RibbonKeysInFields()
{
    qApp->removeEventFilter(this);
}

bool RibbonKeysInFields::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || field->window() != window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag would spoil the comparison below: Ctrl+1 typed on the keypad has to equal a
    // button's Ctrl+1.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    for (const QKeySequence::StandardKey editing : { QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll })
        if (key->matches(editing))
            return false;
    const QKeySequence pressed(static_cast<int>(modifiers) | key->key());
    for (const KtButton* button : window->findChildren<KtButton*>()) {
        const QShortcut* shortcut = button->keyShortcut();
        if (shortcut && shortcut->isEnabled() && button->isEnabled() && shortcut->key() == pressed) {
            // Not taken by the field: the shortcut map asks the ribbon's keys next.
            key->ignore();
            return true;
        }
    }
    return false;
}
