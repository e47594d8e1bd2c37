#pragma once

#include <QDialog>
#include <QSize>

// A dialog that reports its own hiding, resizing and key presses as signals, like EnhWidget. Key
// presses travel on to the parent after the signal: the dialog's own Enter (default button) and
// Escape (reject) handling does not take place.
class EnhDialog : public QDialog {
    Q_OBJECT
public:
    explicit EnhDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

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
