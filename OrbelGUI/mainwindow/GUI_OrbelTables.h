#pragma once

// The rows from which the main window's form is built and translated (inside the form's sources).

#include "OrbelGUI/mainwindow/GUI_Orbel.h"

#include <cstddef>

namespace orbelform {

struct ActionRow {
    QAction* Ui_GUI_Orbel::*member;
    const char* name;
    const char* text; // null: none set
    const char* iconText;
    const char* toolTip;
    const char* shortcut;
    bool checkable;
    const char* icon; // below ":/Orbel_Icons/Orbel_Icons/"
    bool applicationShortcut;
    bool nameProperty; // the dynamic property "name" holds the translated object name
};

struct TabRow {
    QWidget* Ui_GUI_Orbel::*member;
    const char* name;
    const char* title;
    int spacerWidth; // of the expanding spacer after the last group
};

struct GroupRow {
    KtGroup* Ui_GUI_Orbel::*member;
    int tab;
    const char* name;
    const char* title;
};

enum class ButtonState { Plain, Checkable, Checked, NotCheckable };

struct ButtonRow {
    KtButton* Ui_GUI_Orbel::*member;
    KtGroup* Ui_GUI_Orbel::*group;
    const char* name;
    const char* label;
    const char* shortcut; // portable notation; null: none
    const char* icon; // below ":/Zenova_Icons/ZenovaGUI/Icon/"; null: none
    ButtonState state;
    const char* slot; // the main window's slot of clicked(); null: none
};

enum class HelpKind { Plain, Rich };

struct ToolTipRow {
    KtButton* Ui_GUI_Orbel::*member;
    HelpKind kind;
    const char* paragraphs[3]; // a plain text uses the first only
};

struct PageRow {
    QWidget* Ui_GUI_Orbel::*member;
    const char* name;
    const char* icon; // below ":/Zenova_Icons/ZenovaGUI/Icon/"
    const char* text;
};

extern const ActionRow actions[];
extern const std::size_t actionCount;
extern const TabRow tabs[];
extern const std::size_t tabCount;
extern const GroupRow groups[];
extern const std::size_t groupCount;
extern const ButtonRow buttons[];
extern const std::size_t buttonCount;
extern const ToolTipRow toolTips[];
extern const std::size_t toolTipCount;
extern const PageRow pages[];
extern const std::size_t pageCount;

} // namespace orbelform
