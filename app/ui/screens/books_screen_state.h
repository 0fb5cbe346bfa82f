#pragma once

#include "app_export.h"
#include "data/models.h"
#include "ui/hadith_list_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OrnathDatabase;

// The collections of the books section, read afresh on every request.
class APP_EXPORT BooksScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged)
    // Read afresh each time the view asks.
    Q_PROPERTY(QVariantList collections READ collections NOTIFY databaseChanged)

public:
    using QObject::QObject;
    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    QVariantList collections() const;

signals:
    void databaseChanged();

private:
    QPointer<OrnathDatabase> m_database;
};

// The books of one collection, read once both the database and the collection are
// given, and the title filter over them.
class APP_EXPORT BookIndexState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(int collectionId READ collectionId WRITE setCollectionId NOTIFY booksChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QVariantList books READ books NOTIFY filterChanged)

public:
    using QObject::QObject;
    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    int collectionId() const { return m_collectionId; }
    void setCollectionId(int id);
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    // The books whose normalised title holds the normalised filter.
    QVariantList books() const;
    const QList<BookInfo> &allBooks() const { return m_allBooks; }

signals:
    void databaseChanged();
    void booksChanged();
    void filterChanged();

private:
    void reload();

    QPointer<OrnathDatabase> m_database;
    int m_collectionId = 0;
    QList<BookInfo> m_allBooks;
    QString m_filter;
};

// The hadiths of one book, sixty at a time (the first page as soon as the database and the
// book are given), and the page's own sanad switch.
class APP_EXPORT BookHadithsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged)
    // Numbers for QML, which has no 64-bit integer type (exact far beyond any id).
    Q_PROPERTY(double bookId READ bookId WRITE setBookId NOTIFY databaseChanged)
    Q_PROPERTY(
        double bookHadithCount READ bookHadithCount WRITE setBookHadithCount NOTIFY databaseChanged)
    Q_PROPERTY(HadithListModel *hadiths READ hadiths CONSTANT)
    Q_PROPERTY(bool moreToLoad READ moreToLoad NOTIFY loaded)
    Q_PROPERTY(bool showSanad READ showSanad WRITE setShowSanad NOTIFY showSanadChanged)
    Q_PROPERTY(QString loadMoreLabel READ loadMoreLabel NOTIFY loaded)

public:
    explicit BookHadithsState(QObject *parent = nullptr);
    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    double bookId() const { return double(m_bookId); }
    void setBookId(double id);
    double bookHadithCount() const { return double(m_bookHadithCount); }
    void setBookHadithCount(double count)
    {
        m_bookHadithCount = qint64(count);
        emit databaseChanged();
        emit loaded(); // the label counts against it
    }
    HadithListModel *hadiths() { return &m_hadiths; }
    bool moreToLoad() const { return m_moreToLoad; }
    QString loadMoreLabel() const;
    bool showSanad() const { return m_hadiths.sanadOn(); }
    void setShowSanad(bool show) { m_hadiths.setSanadOn(show); }
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void toggleSanad();

signals:
    void databaseChanged();
    void loaded();
    void showSanadChanged();
    void failed(const QString &message);

private:
    void reload();

    QPointer<OrnathDatabase> m_database;
    qint64 m_bookId = 0;
    qint64 m_bookHadithCount = 0;
    HadithListModel m_hadiths;
    bool m_moreToLoad = true;
};
