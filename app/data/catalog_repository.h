#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>

class PreferenceStore;

// The guide to printed books: immutable records parsed once from the catalogue JSON.
// Every fromJson throws FormatError for a value of the wrong JSON type, naming the key.

struct APP_EXPORT CatalogDistributor
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString region MEMBER region CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
public:
    QString name;
    QString region;
    QString url;

    static CatalogDistributor fromJson(const QJsonObject &json);
};

struct APP_EXPORT CatalogEdition
{
    Q_GADGET
    Q_PROPERTY(QString publisher MEMBER publisher CONSTANT)
    Q_PROPERTY(QString muhaqqiqOrTranslator MEMBER muhaqqiqOrTranslator CONSTANT)
    Q_PROPERTY(qint64 volumes MEMBER volumes CONSTANT)
    Q_PROPERTY(QVariant year READ yearVariant CONSTANT)
    Q_PROPERTY(QVariant isbn READ isbnVariant CONSTANT)
    Q_PROPERTY(QVariant indicativePrice READ indicativePriceVariant CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(QVariantList distributors READ distributorsVariant CONSTANT)
public:
    QString publisher;
    QString muhaqqiqOrTranslator;
    qint64 volumes = 1;
    std::optional<qint64> year;
    std::optional<QString> isbn;
    std::optional<double> indicativePrice;
    QString currency = QStringLiteral("USD");
    QList<CatalogDistributor> distributors;

    static CatalogEdition fromJson(const QJsonObject &json);

    QVariant yearVariant() const { return detail::toVariant(year); }
    QVariant isbnVariant() const { return detail::toVariant(isbn); }
    QVariant indicativePriceVariant() const { return detail::toVariant(indicativePrice); }
    QVariantList distributorsVariant() const;
};

struct APP_EXPORT CatalogAuthor
{
    Q_GADGET
    Q_PROPERTY(QString nameAr MEMBER nameAr CONSTANT)
    Q_PROPERTY(QVariant deathHijri READ deathHijriVariant CONSTANT)
    Q_PROPERTY(QVariant deathGregorian READ deathGregorianVariant CONSTANT)
    Q_PROPERTY(QString bioAr MEMBER bioAr CONSTANT)
    Q_PROPERTY(QString nameLatin MEMBER nameLatin CONSTANT)
public:
    QString nameAr;
    std::optional<qint64> deathHijri;
    std::optional<qint64> deathGregorian;
    QString bioAr;
    // The name in Latin letters ("name_latin"), for searches typed in Latin script.
    QString nameLatin;

    static CatalogAuthor fromJson(const QJsonObject &json);

    QVariant deathHijriVariant() const { return detail::toVariant(deathHijri); }
    QVariant deathGregorianVariant() const { return detail::toVariant(deathGregorian); }
};

struct APP_EXPORT CatalogBook
{
    Q_GADGET
    Q_PROPERTY(QString titleAr MEMBER titleAr CONSTANT)
    Q_PROPERTY(QVariantList titleLocalized READ titleLocalizedVariant CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(CatalogAuthor author MEMBER author CONSTANT)
    Q_PROPERTY(QString summaryAr MEMBER summaryAr CONSTANT)
    Q_PROPERTY(QVariantList editions READ editionsVariant CONSTANT)
public:
    QString titleAr;
    // (language code, title) in the order of the file.
    QList<std::pair<QString, QString>> titleLocalized;
    QString language = QStringLiteral("ar");
    QString category = QStringLiteral("hadith_collection");
    CatalogAuthor author;
    QString summaryAr;
    QList<CatalogEdition> editions;

    // A QJsonObject keeps its keys sorted, so the file order of "title_localized" comes
    // separately, from the source text; codes missing from it follow in key order.
    static CatalogBook fromJson(const QJsonObject &json, const QStringList &titleOrder = {});

    // [{code, title}, ...] for QML.
    QVariantList titleLocalizedVariant() const;
    QVariantList editionsVariant() const;
};

struct APP_EXPORT CatalogData
{
    Q_GADGET
    Q_PROPERTY(QVariantList books READ booksVariant CONSTANT)
public:
    QList<CatalogBook> books;

    // titleOrders[i] is the file order of the "title_localized" codes of book i.
    static CatalogData fromJson(const QJsonObject &json,
                                const QList<QStringList> &titleOrders = {});
    // Decodes a whole catalogue document (UTF-8), keeping the file order of the titles.
    // Throws FormatError for bad JSON, a top level that is not an object, or bad values.
    static CatalogData fromJsonText(const QByteArray &utf8);

    QVariantList booksVariant() const;
};

// The catalogue, loaded once at start-up and only read afterwards.
class APP_EXPORT CatalogRepository : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created at start-up")
    Q_PROPERTY(QVariantList books READ books CONSTANT)
public:
    static constexpr QLatin1StringView kCacheKey{"ornath_books_catalog_cache_v1"};

    explicit CatalogRepository(CatalogData data, QObject *parent = nullptr);

    // The catalogue stored under kCacheKey when it is usable, otherwise the packaged one
    // at <assetDirectory>/catalog/ornath_books_catalog.json. Throws TypeError when the
    // stored value is not a text, FileError when the asset cannot be read, FormatError
    // when the asset does not follow the catalogue format.
    static std::unique_ptr<CatalogRepository> load(const PreferenceStore *store,
                                                   const QString &assetDirectory);

    const CatalogData &data() const { return m_data; }
    QVariantList books() const { return m_data.booksVariant(); }

private:
    const CatalogData m_data;
};
