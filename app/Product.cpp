/*
 * Sets up a map product and answers questions about its languages and data bases. initialize()
 * reads the description first, because it supplies the name of the data configuration, and then
 * copies the loaded data bases into a current set. applyLanguage() translates that current set and
 * the product's own texts. The data basis indexes choose a record of the current set, and
 * selectDataBasis2D() and selectDataBasis3D() copy its values into the product's fields.
 */
#include "app/Product.h"

#include "app/ProductServices.h"
#include "app/SpecialFolders.h"

#include <QDir>

const char* const Region::ownEntryId = "Ventora";

Product::Product() = default;

bool Product::initialize()
{
    if (!loadDescription())
        return false;
    // A product without a readable data configuration is still used, without data bases.
    readDataConfig(m_loadedDataBases, m_dataConfigFileName, QDir::currentPath() + QLatin1Char('/'));
    // applyLanguage() writes into this copy, so the loaded set keeps the texts as they were read.
    m_currentDataBases = m_loadedDataBases;
    return readInstallPath();
}

QString Product::userConfigPath() const
{
    // No separator is inserted, so one of the two parts has to bring it.
    return appDataPath() + m_userConfigRelativePath;
}

QString Product::productKeyPath() const
{
    // For example, "abcdefghi/x" with the suffix "2" becomes "\x\Ventora2". A path of nine
    // characters or fewer leaves just "\Ventora" and the suffix.
    QString path = m_registryPath.mid(9) + QStringLiteral("\\Ventora") + m_registryVersionSuffix;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

const ProductLanguage* Product::languageEntry(int index) const
{
    return index >= 0 && index < m_languages.size() ? &m_languages[index] : nullptr;
}

int Product::languageIndex(int languageId) const
{
    // The higher bits are dropped: 0x10407 looks for 0x0407. languageShortName() compares the
    // identifier unmasked.
    const quint16 id = static_cast<quint16>(languageId & 0xffff);
    for (int i = 0; i < m_languages.size(); ++i)
        if (m_languages[i].id == id)
            return i;
    return -1;
}

QString Product::languageShortName(int languageId) const
{
    for (const ProductLanguage& language : m_languages)
        if (language.id == languageId)
            return language.shortName;
    return QString();
}

const DataBasis2D* Product::dataBasis2D(int index) const
{
    // The pointer leads into the current set and must not be kept across a change of that set.
    return index >= 0 && index < m_currentDataBases.bases2D.size() ? &m_currentDataBases.bases2D[index] : nullptr;
}

const DataBasis3D* Product::dataBasis3D(int index) const
{
    return index >= 0 && index < m_currentDataBases.bases3D.size() ? &m_currentDataBases.bases3D[index] : nullptr;
}

QString Product::dataBasisFolder2D() const
{
    const DataBasis2D* basis = dataBasis2D(m_dataBasis2DIndex);
    return basis ? basis->folder : QString();
}

QString Product::dataBasisFolder3D() const
{
    const DataBasis3D* basis = dataBasis3D(m_dataBasis3DIndex);
    return basis ? basis->folder : QString();
}

bool Product::selectDataBasis2D()
{
    const DataBasis2D* basis = dataBasis2D(m_dataBasis2DIndex);
    if (!basis)
        return false;
    m_mapMinX = basis->west;
    m_mapMinY = basis->south;
    m_mapMaxX = basis->east;
    m_mapMaxY = basis->north;
    m_mapFile = basis->mapFile.toUtf8();
    m_metersPerPixel2D = basis->metersPerPixel;
    m_minDist = basis->minDist;
    m_maxDist = basis->maxDist;
    m_deviceExportLevel = basis->exportLevel;
    m_deviceExportMetersPerPixel = basis->exportMetersPerPixel;
    m_drawCopyright2D = basis->showCopyright;
    m_backgroundRed = basis->backgroundRed;
    m_backgroundGreen = basis->backgroundGreen;
    m_backgroundBlue = basis->backgroundBlue;
    return true;
}

bool Product::selectDataBasis3D()
{
    const DataBasis3D* basis = dataBasis3D(m_dataBasis3DIndex);
    if (!basis)
        return false;
    // The map extent and the background colour come from the 2D basis alone.
    m_metersPerPixel3D = basis->metersPerPixel;
    m_minHeight = basis->minHeight;
    return true;
}

const char* Product::copyrightText2D()
{
    const DataBasis2D* basis = dataBasis2D(m_dataBasis2DIndex);
    if (!basis)
        return m_copyright.constData();
    // The member keeps the bytes alive after the return; a pointer into the temporary from
    // toUtf8() would dangle. The 3D text has its own cache, so asking for one leaves the other
    // valid.
    m_copyrightCache2D = basis->copyright.toUtf8();
    return m_copyrightCache2D.constData();
}

const char* Product::copyrightText3D()
{
    const DataBasis3D* basis = dataBasis3D(m_dataBasis3DIndex);
    if (!basis)
        return m_copyright.constData();
    m_copyrightCache3D = basis->copyright.toUtf8();
    return m_copyrightCache3D.constData();
}

namespace {

// Every name and copyright translation of the language replaces the basis's own text (the last one
// of that language wins).
template<typename Basis> void translateBasis(Basis& basis, int languageId)
{
    for (const Translation& t : basis.nameTranslations)
        if (t.languageId == languageId)
            basis.name = t.text;
    for (const Translation& t : basis.copyrightTranslations)
        if (t.languageId == languageId)
            basis.copyright = t.text;
}

} // namespace

void Product::applyLanguage()
{
    ProductServices* services = productServices();
    const int languageId = services ? services->userLanguage() : 0;
    const int index = languageIndex(languageId);
    // A language missing from the table leaves the product's texts as they are, yet the data bases
    // below are still searched for translations.
    if (index >= 0) {
        // Both tables share one index, so m_languageTexts needs an entry for each one in
        // m_languages.
        const ProductLanguageTexts& texts = m_languageTexts[index];
        m_dataText = texts.dataText;
        m_productName = texts.productName.toUtf8();
        m_productNameInLanguage = texts.productNameInLanguage.toUtf8();
        m_copyright = texts.copyright.toUtf8();
        m_routingNetName = texts.routingNetName;
    }
    // A basis without a translation for this language keeps its present text.
    for (DataBasis2D& basis : m_currentDataBases.bases2D)
        translateBasis(basis, languageId);
    for (DataBasis3D& basis : m_currentDataBases.bases3D)
        translateBasis(basis, languageId);
}
