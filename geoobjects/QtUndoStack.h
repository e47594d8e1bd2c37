#pragma once

#include <QObject>

struct KtGUID;
class QAction;
class QUndoStack;
class QtCommand;

// The process-wide undo stack of the geo object edits. The main window creates it; everyone else
// asks for it without creating it.
class QtUndoStack : public QObject {
    Q_OBJECT

public:
    // The stack; with a non-zero flag it is created when it does not exist yet, else null then.
    static QtUndoStack* instance(int create = 0);

    // The stack takes the command and runs its redo once.
    void push(QtCommand* command);
    void setUndoLimit(int limit);
    int undoLimit() const;
    bool canUndo() const;
    int count() const;
    QAction* createUndoAction(QObject* parent);
    QUndoStack* undoStack() const { return stack; }
    // Whether the last step done (the one the next undo reverts) is a change of the object list
    // that brought the object in: the object was not in the list before it.
    bool lastStepCreated(const KtGUID& id) const;
    // The last step done (the one the next undo reverts); null when there is none.
    const QtCommand* lastStep() const;

public slots:
    void undo();
    void redo();
    void clear();
    void setClean();

private:
    QtUndoStack();
    ~QtUndoStack() override;

    QUndoStack* stack;
};
