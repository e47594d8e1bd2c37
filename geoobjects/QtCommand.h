#pragma once

#include <QObject>
#include <QUndoCommand>

// Base of the edit commands on the undo stack. Commands are never merged by the stack; runs of
// changes of one property are merged through the objects' edit kinds instead.
class QtCommand : public QObject, public QUndoCommand {
    Q_OBJECT

public:
    explicit QtCommand(const QString& text);
    ~QtCommand() override;
};
