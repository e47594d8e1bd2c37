#pragma once

#include <QLabel>

// One entry of the type-ahead popup: a rich-text label, lit (white on blue) under the mouse and when
// chosen, that reports clicks and keys to its popup.
class WinFastSearchLabel : public QLabel {
    Q_OBJECT
public:
    explicit WinFastSearchLabel(QWidget* parent);

    // Wraps the fragment in a one-paragraph rich-text document.
    void setRichText(const QString& fragment);
    void setPlainText(const QString& text) { plainTextValue = text; }
    QString plainText() const { return plainTextValue; }
    void setData(int value) { dataValue = value; }
    int data() const { return dataValue; }

    bool isSelected() const { return selected; }
    void setSelected(bool on) { selected = on; }
    // Lit or normal colours; `selected` is the caller's business.
    void setLit(bool lit);
    bool isLit() const { return lit; }

signals:
    void onSelected(WinFastSearchLabel* label);
    void onHardSelect(WinFastSearchLabel* label);
    void onSelectNext();
    void onSelectPrevious();
    void onEscape();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool selected = false;
    bool lit = false;
    QString plainTextValue;
    int dataValue = 0;
};
