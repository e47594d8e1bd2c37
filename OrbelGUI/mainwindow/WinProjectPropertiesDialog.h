#pragma once

#include <QDialog>

class QColorPickFrame;
class QComboBox;
class QFont;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// The project properties "Projekteigenschaften": the project's name and number of objects, and its
// description, edited in place as rich text with a small tool bar of its own. The dialog keeps no
// project data: the main window fills it and reads name and description back on OK.
class WinProjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    WinProjectPropertiesDialog(QWidget* parent, Qt::WindowFlags flags);

    // Puts the HTML into the editor, which takes the keyboard focus.
    void setDescription(const QString& html);
    // The editor's content in its own HTML form.
    QString description() const;
    void setProjectName(const QString& name);
    QString projectName() const;
    void setObjectCount(int count);

protected slots:
    void setupTextActions();
    void slotUndo();
    void slotRedo();
    void slotCopy();
    void slotCut();
    void slotPaste();
    void slotFontChanged(const QString& family);
    void slotBold(bool on);
    void slotItalic(bool on);
    void slotUnderline(bool on);
    void slotFontsizeChanged(const QString& size);
    void slotAlignChanged(bool);
    // Sets the controls from a font and the editor's alignment.
    void fontChanged(const QFont& font);
    void slotTextColorChanged();

private:
    QPushButton* toolButton(const char* name, const char* icon, bool checkable);
    void refocus();

    QLineEdit* projectNameLineEdit;
    QLabel* coutOfObjectsValueLabel;
    QFontComboBox* fontComboBox;
    QComboBox* fontSizeComboBox;
    QPushButton* undoButton;
    QPushButton* redoButton;
    QPushButton* copyButton;
    QPushButton* cutButton;
    QPushButton* pasteButton;
    QPushButton* boldButton;
    QPushButton* italicButton;
    QPushButton* underlineButton;
    QPushButton* leftAlignButton;
    QPushButton* centerAlignButton;
    QPushButton* rightAlignButton;
    QPushButton* justifyAlignButton;
    QColorPickFrame* textcolorPickFrame;
    QTextBrowser* projectDescriptionTextBrowser;
};
