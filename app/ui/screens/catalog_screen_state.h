#pragma once

#include "app_export.h"
#include "data/catalog_repository.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PlatformServices;

// The books of the catalogue that the filter lets through, for a ListView.
class APP_EXPORT CatalogBookListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the catalogue screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { BookRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_books.size()); }
    const QList<CatalogBook> &books() const { return m_books; }
    void setBooks(QList<CatalogBook> books);

signals:
    void countChanged();

private:
    QList<CatalogBook> m_books;
};

// What the book guide lists: the typed text and the category chip over the
// catalogue, refiltered on every keystroke.
class APP_EXPORT CatalogScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        CatalogRepository *repository READ repository WRITE setRepository NOTIFY repositoryChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // "" while every category is listed.
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY
                   selectedCategoryChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips CONSTANT)
    Q_PROPERTY(CatalogBookListModel *books READ books CONSTANT)

public:
    explicit CatalogScreenState(QObject *parent = nullptr);

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString &category);
    // [{key, label}] in chip order; "الكل" has the key "".
    static QVariantList categoryChips();
    CatalogBookListModel *books() { return &m_books; }

    // The positions of the books that `query` and `category` ("" for all) let through.
    static QList<qsizetype> filterBooks(const QList<CatalogBook> &books, const QString &query,
                                        const QString &category);

signals:
    void repositoryChanged();
    void queryChanged();
    void selectedCategoryChanged();

private:
    void refilter();

    QPointer<CatalogRepository> m_repository;
    QString m_query;
    QString m_selectedCategory;
    CatalogBookListModel m_books;
};

// The texts of a book's card and page, and the opening of a distributor's address.
class APP_EXPORT CatalogFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "≈ 12 USD" from the first priced edition, in that edition's currency, else
    // "حسب الطبعة".
    Q_INVOKABLE static QString priceText(const CatalogBook &book);
    // "12 USD", or "" when the edition has no price.
    Q_INVOKABLE static QString editionPriceText(const CatalogEdition &edition);
    // The French title, else the English one, else "".
    Q_INVOKABLE static QString cardLocalizedTitle(const CatalogBook &book);
    Q_INVOKABLE static QString categoryLabel(const QString &key);
    Q_INVOKABLE static QString languageLabel(const QString &code);
    // The number of editions with its noun.
    Q_INVOKABLE static QString editionCountText(qint64 count);
    // "الوفاة: 256 هـ / 870 م", as far as the years are known; "" without a hijri year.
    Q_INVOKABLE static QString deathLine(const CatalogAuthor &author);
};

// Hands a distributor's address to the URL opener. Only web addresses go out; for
// anything else, or an address the opener could not open, it reports the refusal.
class APP_EXPORT UrlLauncher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlatformServices *platform MEMBER m_platform NOTIFY platformChanged)

public:
    using QObject::QObject;

    // Returns whether the address went out; an unparsable address does nothing.
    Q_INVOKABLE bool openUrl(const QString &address);

signals:
    void platformChanged();
    void refused(const QString &message);

private:
    QPointer<PlatformServices> m_platform;
};
