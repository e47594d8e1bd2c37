#include "OrbelGUI/mainwindow/OpenEditorCommit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

// The item view that shows the widget in its viewport (an open editor), or null.
QAbstractItemView* viewOfEditor(QWidget* focus)
{
    for (QWidget* child = focus; child; child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        auto* view = parent ? qobject_cast<QAbstractItemView*>(parent->parentWidget()) : nullptr;
        if (view && parent == view->viewport())
            return view;
    }
    return nullptr;
}

} // namespace

void commitOpenEditor()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    const QPointer<QAbstractItemView> view = viewOfEditor(focus);
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (!view && (!field || field->isReadOnly() || !field->isModified()))
        return;
    // Losing the focus is what commits: the view's delegate writes its editor's text into the item
    // and closes the editor; a line edit reports editingFinished.
    const QPointer<QWidget> back = focus;
    focus->clearFocus();
    if (back && back->isVisible())
        back->setFocus(Qt::OtherFocusReason);
    else if (view)
        view->setFocus(Qt::OtherFocusReason);
}
