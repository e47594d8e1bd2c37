/*
 * Builds a command from its text, without a parent in either base.
 */
#include "geoobjects/QtCommand.h"

QtCommand::QtCommand(const QString& text)
    : QObject(nullptr)
    , QUndoCommand(text, nullptr)
{
}

QtCommand::~QtCommand() = default;
