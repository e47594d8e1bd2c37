/*
 * Wraps a single QUndoStack behind one shared object that is made on the first request with a
 * non-zero flag, so callers that pass none must be ready for null.
 */
#include "geoobjects/QtUndoStack.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/QtCommand.h"

#include <QUndoStack>

namespace {
QtUndoStack* theStack = nullptr;
}

QtUndoStack::QtUndoStack()
    : stack(new QUndoStack)
{
}

QtUndoStack::~QtUndoStack()
{
    delete stack;
}

QtUndoStack* QtUndoStack::instance(int create)
{
    if (!theStack && create)
        theStack = new QtUndoStack;
    return theStack;
}

void QtUndoStack::push(QtCommand* command)
{
    stack->push(command);
}

void QtUndoStack::setUndoLimit(int limit)
{
    stack->setUndoLimit(limit);
}

int QtUndoStack::undoLimit() const
{
    return stack->undoLimit();
}

bool QtUndoStack::canUndo() const
{
    return stack->canUndo();
}

int QtUndoStack::count() const
{
    return stack->count();
}

bool QtUndoStack::lastStepCreated(const KtGUID& id) const
{
    // The cast gives null both for an empty history and for another kind of command, and the
    // answer is then false.
    const auto* last = dynamic_cast<const CmdGomChanged*>(lastStep());
    return last && !last->heldObject(id);
}

const QtCommand* QtUndoStack::lastStep() const
{
    // index() is the place of the next command to redo, not the count: with 5 commands and 3
    // undone it is 2, so the last step done is command 1.
    const int done = stack->index();
    return done > 0 ? dynamic_cast<const QtCommand*>(stack->command(done - 1)) : nullptr;
}

QAction* QtUndoStack::createUndoAction(QObject* parent)
{
    return stack->createUndoAction(parent, QString());
}

void QtUndoStack::undo()
{
    stack->undo();
}

void QtUndoStack::redo()
{
    stack->redo();
}

void QtUndoStack::clear()
{
    stack->clear();
}

void QtUndoStack::setClean()
{
    stack->setClean();
}
