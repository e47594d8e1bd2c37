#pragma once

#include <QString>

// The maker's support and update tool, installed apart from the program and registered under
// HKEY_LOCAL_MACHINE\SOFTWARE\Kartello\Support und Update. The program only asks its updater
// library whether an update is available and starts its program. Every failure is silent: no tool,
// no library, no function or no program counts as no update, or does nothing.
//
// The file names inside the tool's folder are settings: $VENTORA_UPDATER_LIBRARY (default
// "libKtUpdater.so") and $VENTORA_SUPPORT_PROGRAM (default "KartelloSystemInfo").

// The tool's folder (its INSTDIR value of string type), or an empty text when it is not registered.
QString supportToolFolder();

// True when the updater library answers 1 for the product key path.
bool offerUpdate(const QString& productKeyPath);

// Starts the tool's program, detached and without arguments.
void startSupportTool();
