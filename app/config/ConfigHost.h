#pragma once

#include "app/config/ProductLanguage.h"

#include <QString>

class XML_File;

// What the user settings need of the current product and of the program's message boxes. The
// settings sit below the product data, so the program installs an implementation
// (ConfigManager::setHost); without one the settings know no product: no languages, no folders,
// and warnings go to the error stream.
class ConfigHost {
public:
    virtual ~ConfigHost() = default;

    // Whether a current product exists; the language functions answer their "no product" values
    // while it does not.
    virtual bool hasProduct() const = 0;
    // The user configuration folder as a local path ending in "/" (Product::userConfigPath).
    virtual QString userConfigFolder() const = 0;
    // CFGUSERFILE and CFGFILE of the product, as stored.
    virtual QString userConfigFile() const = 0;
    virtual QString defaultConfigFile() const = 0;
    virtual int languageCount() const = 0;
    // The entry at the index, or null when there is none.
    virtual const ProductLanguage* languageEntry(int index) const = 0;
    // The product's project, import and export folders.
    virtual QString projectBase() const = 0;
    virtual QString importBase() const = 0;
    virtual QString exportBase() const = 0;
    // A warning box without parent with the one button Ok.
    virtual void showWarning(const QString& title, const QString& text) = 0;
};

// The main window's part of the settings file: the children of WINDOW_SETTINGS. The main window
// registers itself (ConfigManager::setWindowSettingsOwner) once it exists.
class WindowSettingsOwner {
public:
    virtual ~WindowSettingsOwner() = default;
    virtual void restoreWindowSettings(XML_File& section) = 0;
    virtual void saveWindowSettings(XML_File& section) = 0;
};
