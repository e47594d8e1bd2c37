#pragma once

#include <QSize>
#include <QWidget>

// A panel or tool window that reports its own hiding, resizing and key presses as signals, so that
// a parent window can follow it without subclassing it. Key presses travel on to the parent after
// the signal; the base class's key, resize, focus and show handling does not run.
class EnhWidget : public QWidget {
    Q_OBJECT
public:
    // The name is accepted and not used.
    explicit EnhWidget(
        QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void sigWidgetHide();
    void sigWidgetResize(QSize size);
    // Declared only; nothing emits it.
    void sigGotFocus(QWidget* widget);
    void sigKeyEvent(QEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
