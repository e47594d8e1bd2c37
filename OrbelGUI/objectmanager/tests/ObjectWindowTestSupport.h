/*
 * Runs the object manager window in tests with its surroundings replaced by fakes that record what
 * they are asked: property pages, host, message boxes and main window services. SetUp installs
 * them and makes the window; the helpers then select objects or rows and send keys, and a test
 * reads the fakes' public members. TearDown takes things apart in the opposite direction, because
 * window and global hooks were given pointers to members of the fixture.
 */
#pragma once

#include "OrbelGUI/objectmanager/tests/ObjectManagerTestSupport.h"

#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"
#include "OrbelGUI/objectmanager/ObjectWindowHost.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/tests/PickingServices.h"
#include "app/Prompt.h"
#include "app/WinConvertDialog.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>

#include <map>
#include <memory>

// The property stack: records the page shown and what the pages were given.
class FakePages : public ObjectPropertyPages {
public:
    int currentPage() const override { return page; }
    void showPage(int index) override { page = index; }
    // Kept by page and never erased, so an entry tells what a page was given last, not that it is
    // showing.
    void setPageObject(int index, KtGeoObject* object) override { objects[index] = object; }
    void setPageObjects(int index, const QList<KtGeoObject*>& list) override { lists[index] = list; }
    void startEditing(int index) override { editing.push_back(index); }
    void hidePointTables() override { ++hidden; }
    void refreshPointTables() override { ++refreshed; }
    // Accepted without a record, as are the other empty overrides.
    void stopPicking() override { }
    void releasePickButtons() override { }
    void showPointPosition() override { ++positions; }
    void deleteSelectedLinePoints() override { ++deletedPoints; }
    void labelSelectedLinePoint() override { }

    // No real page, so a test that expects page 0 proves that showPage was called.
    int page = -1;
    std::map<int, KtGeoObject*> objects;
    std::map<int, QList<KtGeoObject*>> lists;
    std::vector<int> editing;
    int hidden = 0;
    int refreshed = 0;
    int positions = 0;
    int deletedPoints = 0;
};

// Counts the calls instead of opening views.
class FakeHost : public ObjectWindowHost {
public:
    void show2DView() override { ++views2D; }
    void show3DView() override { ++views3D; }
    void focus3DOnPoint(const P3D& target) override { focus.push_back(target); }
    void removeSelectedRouteFlag() override { ++routeFlags; }
    QString productName() override { return "Testprodukt"; }
    int views2D = 0;
    int views3D = 0;
    int routeFlags = 0;
    std::vector<P3D> focus;
};

// Answers message boxes with Ok and records them; a convert dialog is answered with the kind set.
class AnsweringPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        // Tests compare this joined form, "title: text".
        messages << title + ": " + text;
        return QMessageBox::Ok;
    }
    int execDialog(QDialog* dialog) override
    {
        // Null for a dialog of another class, which is rejected, as is any dialog while convertTo
        // is negative.
        auto* convert = qobject_cast<WinConvertDialog*>(dialog);
        if (!convert || convertTo < 0)
            return QDialog::Rejected;
        auto* choice = convert->findChild<QComboBox*>();
        // indexOf gives -1 for a kind the dialog does not offer, and the dialog is then rejected.
        const int index = convert->targetKinds().indexOf(convertTo);
        if (!choice || index < 0)
            return QDialog::Rejected;
        // The dialog never runs; the choice is set directly, which relies on the box listing the
        // kinds in the order of targetKinds.
        choice->setCurrentIndex(index);
        return QDialog::Accepted;
    }
    QStringList messages;
    int convertTo = -1;
};

class ObjectWindowFixture : public ObjectManagerFixture {
protected:
    void SetUp() override
    {
        ObjectManagerFixture::SetUp();
        // Services and prompter are installed before the window is made, so that its constructor
        // already meets them.
        setMainWindowServices(&services);
        // The prompter in force until now, put back by TearDown.
        before = setPrompter(&prompter);
        window = std::make_unique<WinObject>();
        window->setPropertyPages(&pages);
        window->setHost(&host);
    }
    void TearDown() override
    {
        // The window goes first, while the fakes it was given are still installed.
        window.reset();
        // This shared instance outlives the test and would otherwise keep a line of its project.
        PathEditLogic::instance()->setCurrentObject(nullptr);
        setPrompter(before);
        setMainWindowServices(nullptr);
        ObjectManagerFixture::TearDown();
    }
    ObjectListView& tree() { return *window->objectTree; }
    // The project's list changed: the window rebuilds its tree.
    void announce() { manager->sendSigObjectListChanged(); }
    void select(std::initializer_list<KtGeoObject*> objects)
    {
        manager->setAllSelected(false);
        for (KtGeoObject* object : objects)
            object->setSelected(true);
        // Sent last, when all flags have their final value.
        manager->sendSigSelectionChanged();
    }
    std::string undoTexts() const
    {
        QStringList texts;
        for (int i = 0; i < stack->count(); ++i)
            texts << stack->undoStack()->text(i);
        return texts.join('|').toStdString();
    }
    // The user selects the rows: the first becomes current.
    void selectRows(std::initializer_list<KtGeoObject*> objects)
    {
        // The objects need rows, so announce must have run since they were added.
        tree().clearSelection();
        bool first = true;
        for (KtGeoObject* object : objects) {
            QTreeWidgetItem* row = tree().findItem(object);
            // Making a row current also selects it; the others join without moving the current
            // row.
            if (first)
                tree().setCurrentItem(row);
            else
                row->setSelected(true);
            first = false;
        }
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // Delivered at once and to the window itself, not to the tree.
        QCoreApplication::sendEvent(window.get(), &event);
    }
    QStringList menuTexts() const
    {
        QStringList texts;
        for (QAction* action : window->contextMenu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    PickingServices services;
    FakePages pages;
    FakeHost host;
    AnsweringPrompter prompter;
    Prompter* before = nullptr;
    // Declared after the fakes and so destroyed before them.
    std::unique_ptr<WinObject> window;
};
