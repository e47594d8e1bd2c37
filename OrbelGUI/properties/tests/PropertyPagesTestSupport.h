#pragma once

// The fixture of the property pages' tests: the geo objects of the test area, the undo stack, the
// main window's services (recording the picking switches) and a prompter that answers the boxes.
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/tests/PickingServices.h"
#include "app/Prompt.h"
#include "geoobjects/QtUndoStack.h"

#include <QUndoStack>

#include <deque>

// Records the boxes (Ok unless an answer is queued) and file choices (the queued name).
class PagesPrompter : public Prompter {
public:
    PagesPrompter() { before = setPrompter(this); }
    ~PagesPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        titles << title;
        texts << text;
        if (answers.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString openFileName(QWidget*, const QString&, const QString& folder, const QString&) override
    {
        folders << folder;
        return chosen;
    }
    QStringList titles;
    QStringList texts;
    QStringList folders;
    std::deque<QMessageBox::StandardButton> answers;
    QString chosen;

private:
    Prompter* before = nullptr;
};

class PagesFixture : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        setMainWindowServices(&services);
        PathEditLogic::instance()->setCurrentObject(nullptr);
        PathEditLogic::instance()->resetAddModes();
    }
    void TearDown() override
    {
        PathEditLogic::instance()->resetAddModes();
        setMainWindowServices(nullptr);
        GeoFixture::TearDown();
    }
    // The texts of the undo steps, oldest first.
    QStringList undoTexts() const
    {
        QStringList texts;
        for (int i = 0; i < stack->undoStack()->count(); ++i)
            texts << stack->undoStack()->text(i);
        return texts;
    }

    PickingServices services;
    PagesPrompter prompter;
};
