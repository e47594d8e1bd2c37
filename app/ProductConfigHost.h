#pragma once

#include "app/config/ConfigHost.h"

class Product;

// The user settings' view of the current product (VersionControl, or the product given), with
// warnings through the prompt layer. The program installs one at start-up.
class ProductConfigHost : public ConfigHost {
public:
    // Null: the current product of VersionControl.
    explicit ProductConfigHost(const Product* product = nullptr)
        : fixedProduct(product)
    {
    }

    bool hasProduct() const override { return true; }
    QString userConfigFolder() const override;
    QString userConfigFile() const override;
    QString defaultConfigFile() const override;
    int languageCount() const override;
    const ProductLanguage* languageEntry(int index) const override;
    QString projectBase() const override;
    QString importBase() const override;
    QString exportBase() const override;
    void showWarning(const QString& title, const QString& text) override;

private:
    const Product* product() const;

    const Product* fixedProduct;
};
