#pragma once

#include "app/Product.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

// The installed products and the current one. Reads the product list "ProductsList.xml", keeps
// every listed product that initialises and whose data version fits the software, and makes the
// product installed in the start folder current; later switches to another product on the user's
// request. Its Product part is the current product, which the rest of the program reads.
//
// A process-wide object of the GUI thread, created on first use without a lock and never destroyed.
// Failures of reading the list: false and an error text (takeErrorMessage); failures of a switch: no
// switch, nothing changed. Boxes go through the prompt layer.
class VersionControl : public QObject, public Product {
    Q_OBJECT
public:
    // One entry of the product list, for a kept product.
    struct ProductEntry {
        QString name; // NAME of the product list
        QString registryPath; // REGISTRYPATH
        QString folder; // the installation folder from the registry, with "/" separators
    };

    static VersionControl* instance();
    VersionControl();
    ~VersionControl() override;

    // Reads the product list (path relative to the current directory) and makes the product of the
    // current directory current; false, with an error text, when no product could be made current.
    bool readProductList(const QString& path);

    void setErrorMessage(const QString& text);
    void clearErrorMessage();
    // The error text, clearing the error; a null text when there is no error.
    QString takeErrorMessage();
    bool hasError() const { return errorFlag; }

    int productCount() const { return static_cast<int>(products.size()); }
    // The product at the index, or null when out of range.
    Product* product(int index) const;
    const ProductEntry* productEntry(int index) const;
    // PRODNAME of the product: empty for a null product, null when the index is out of range.
    QString productName(int index) const;
    int currentProductIndex() const { return currentIndex; }

    // Makes the product current without reloading services; the index is kept even when there is
    // no product at it.
    void selectProduct(int index);
    // The user's switch to the product at the index: asks for its data DVD while its data can't be
    // reached, announces the switch, makes it current, reloads the services and keeps the user's
    // language and vector settings. Nothing happens for an unknown index, the current product, or
    // when the user cancels the DVD prompt. True when the product was switched, so that the
    // product menu can keep the previous entry checked otherwise.
    bool switchProduct(int index);
    // Makes the product current: its folder becomes the current directory, its file mappings are
    // registered, and it is assigned to the Product part. Nothing for null.
    void applyProduct(const Product* product);
    void reloadCurrentProduct();

    static QString softwareVersion();
    // The software paragraph of the about box.
    QString aboutText() const;
    // The installation folder of the product named by SELECTEDTOURSPRODUCT, else the current directory.
    QString selectedToursFolder() const;

    // Whether data of the version fits software of the version: the first two parts, split at
    // ".", compared as numbers (as texts where a part is no number); older major versions fit, and
    // within one major version minor versions up to the software's.
    static bool versionCompatible(const QString& dataVersion, const QString& softwareVersion);

signals:
    void sigPreSwitchProduct();
    void sigSwitchProduct();

private:
    int currentIndex = -1;
    std::vector<std::unique_ptr<Product>> products;
    QVector<ProductEntry> entries;
    QString errorText;
    bool errorFlag = false;
    int savedLanguage = 0;
    QString savedVectorSettings;
};
