/*
 * Checks the shared undo stack together with the link command of TestObject: when the stack comes
 * into being, what a push does, how edits merge into one step, and how many steps are kept. The
 * stack and the object manager are single instances that outlive each test, so the fixture empties
 * both before and after every case. Edits go through changeLink, and the results are read from the
 * stack, the object and the manager's undo signal.
 */
#include "TestObjects.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Runs in a process of its own under CTest: nothing has created the stack yet.
TEST(UndoStackInstanceTest, IsCreatedOnlyOnRequestAndOnce)
{
    // The argument 0 only asks for the stack, while 1 creates it if needed. This check must
    // therefore come before the first call with 1.
    EXPECT_EQ(QtUndoStack::instance(0), nullptr);
    QtUndoStack* stack = QtUndoStack::instance(1);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(QtUndoStack::instance(1), stack);
    EXPECT_EQ(QtUndoStack::instance(), stack);
}

class UndoTest : public testing::Test {
protected:
    void SetUp() override
    {
        stack = QtUndoStack::instance(1);
        // QUndoStack accepts a new limit only while it is empty, so clearing comes first.
        stack->clear();
        stack->setUndoLimit(0);
        stack->setUndoLimit(25);
        manager->clear();
    }
    void TearDown() override
    {
        stack->clear();
        manager->clear();
    }

    QtUndoStack* stack = nullptr;
    GeoObjectManager* manager = GeoObjectManager::instance();
};

TEST_F(UndoTest, PushingACommandChangesNothingByItself)
{
    auto* object = new TestObject("P");
    manager->addObject(object);
    object->setLink("before");
    object->changeLink("after");
    EXPECT_EQ(object->link(), "after");
    ASSERT_EQ(stack->count(), 1);
    auto* command = static_cast<const TestLinkCommand*>(stack->undoStack()->command(0));
    // The push ran redo once, but redo only counts. The new link was set by changeLink.
    EXPECT_EQ(command->redoCalls, 1);
    EXPECT_EQ(command->id, object->id); // bound only after the push
    EXPECT_EQ(command->text(), QString::fromUtf8("P: Link geändert"));
}

TEST_F(UndoTest, ConsecutiveChangesOfOnePropertyAreOneStep)
{
    auto* object = new TestObject("P");
    manager->addObject(object);
    object->setLink("original");
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    // The first pass pushes a command holding "original"; the other four find the edit kind set
    // and only replace the link.
    for (int i = 0; i < 5; ++i)
        object->changeLink(QString("link %1").arg(i));
    EXPECT_EQ(stack->count(), 1);
    ASSERT_TRUE(stack->canUndo());
    stack->undo();
    EXPECT_EQ(object->link(), "original");
    EXPECT_FALSE(stack->canUndo());
    ASSERT_EQ(undone.count(), 1);
    EXPECT_EQ(undone.at(0).at(0).value<KtGUID>(), object->id);

    // After the undo the edit kind is reset, so the next change is a new step.
    object->changeLink("again");
    EXPECT_TRUE(stack->canUndo());
}

TEST_F(UndoTest, UndoOfAnObjectThatLeftTheTreeStillSignals)
{
    auto* object = new TestObject("P");
    manager->addObject(object);
    object->changeLink("x");
    // Copied now because the object is deleted on the next line, while its command stays on the
    // stack.
    const KtGUID id = object->id;
    delete manager->takeObject(object);
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    stack->undo();
    ASSERT_EQ(undone.count(), 1);
    EXPECT_EQ(undone.at(0).at(0).value<KtGUID>(), id);
}

TEST_F(UndoTest, StackKeepsAtMostItsLimit)
{
    // Steps 0 to 25 are 26 pushes, so the oldest drops out and "step 1" becomes the first entry.
    // Undone commands stay on the stack, which is why its text can still be read at the end.
    for (int i = 0; i < 26; ++i)
        stack->push(new QtCommand(QString("step %1").arg(i)));
    EXPECT_EQ(stack->count(), 25);
    int undone = 0;
    while (stack->canUndo()) {
        stack->undo();
        ++undone;
    }
    EXPECT_EQ(undone, 25);
    EXPECT_EQ(stack->undoStack()->text(0), "step 1");
}

TEST_F(UndoTest, UndoActionAndTypeQueries)
{
    QObject parent;
    QAction* action = stack->createUndoAction(&parent);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    stack->push(new QtCommand("step"));
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->text().contains("step"));

    QtCommand command("x");
    EXPECT_EQ(command.qt_metacast("QtCommand"), static_cast<void*>(&command));
    // The base part may lie at another address than the whole object, so the cast goes through
    // QUndoCommand before void.
    EXPECT_EQ(command.qt_metacast("QUndoCommand"), static_cast<void*>(static_cast<QUndoCommand*>(&command)));
}

} // namespace
