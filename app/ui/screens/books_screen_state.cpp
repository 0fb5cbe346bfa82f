/*
 * Feeds the three levels of the books section: collections, the books of one collection, and the
 * hadiths of one book. The last two reload when their database or id changes, so QML may set these
 * in either order and the read happens once both are there. Book titles are filtered in memory,
 * while hadiths are fetched page by page into a HadithListModel.
 */
#include "books_screen_state.h"

#include "core/arabic_norm.h"
#include "data/ornath_db.h"

void BooksScreenState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    emit databaseChanged();
}

QVariantList BooksScreenState::collections() const
{
    QVariantList out;
    if (!m_database)
        return out;
    try {
        for (const CollectionInfo &c : m_database->getCollections())
            out.append(QVariant::fromValue(c));
    } catch (const std::exception &) {
        // The list stays empty; the database is read-only and opened at start-up.
    }
    return out;
}

void BookIndexState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    emit databaseChanged();
    reload();
}

void BookIndexState::setCollectionId(int id)
{
    // The same id is read again while the list is empty, so a read that failed or came too early
    // can be repeated.
    if (m_collectionId == id && !m_allBooks.isEmpty())
        return;
    m_collectionId = id;
    reload();
}

void BookIndexState::reload()
{
    m_allBooks.clear();
    if (m_database && m_collectionId) {
        try {
            m_allBooks = m_database->getBooks(m_collectionId);
        } catch (const std::exception &) {
        }
    }
    // booksChanged also announces collectionId, and filterChanged is the signal the `books`
    // property listens to, so both are needed.
    emit booksChanged();
    emit filterChanged();
}

void BookIndexState::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    emit filterChanged();
}

QVariantList BookIndexState::books() const
{
    // The filter is normalised once, the titles on each call; a filter that normalises to nothing
    // lets every book through.
    const QString f = normalizeArabic(m_filter);
    QVariantList out;
    for (const BookInfo &b : m_allBooks) {
        if (f.isEmpty() || normalizeArabic(b.titleAr).contains(f))
            out.append(QVariant::fromValue(b));
    }
    return out;
}

BookHadithsState::BookHadithsState(QObject *parent)
    : QObject(parent)
{
    // The switch lives in the model, so its signal is passed on for showSanad to update however it
    // was changed.
    connect(&m_hadiths, &HadithListModel::sanadOnChanged, this,
            &BookHadithsState::showSanadChanged);
}

void BookHadithsState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    emit databaseChanged();
    reload();
}

void BookHadithsState::setBookId(double id)
{
    if (qint64(id) == m_bookId)
        return;
    m_bookId = qint64(id);
    // bookId has no signal of its own; its property is notified through databaseChanged.
    emit databaseChanged();
    reload();
}

void BookHadithsState::reload()
{
    // Emptying the model also takes the offset back to 0, because loadMore() uses the row count as
    // its offset.
    m_hadiths.setHadiths({});
    m_moreToLoad = true;
    if (m_database && m_bookId)
        loadMore();
    else
        emit loaded();
}

QString BookHadithsState::loadMoreLabel() const
{
    return QStringLiteral("تحميل المزيد (%1/%2)").arg(m_hadiths.count()).arg(m_bookHadithCount);
}

void BookHadithsState::loadMore()
{
    if (!m_moreToLoad || !m_database)
        return;
    try {
        const auto page = m_database->getHadithsByBook(m_bookId, m_hadiths.count());
        m_hadiths.append(page);
        // A short page is the last one. With pages of sixty, 130 hadiths load as 60, 60 and 10;
        // 120 need a third, empty page before the end is known.
        if (page.size() < OrnathDatabase::kHadithPageSize)
            m_moreToLoad = false;
    } catch (const std::exception &e) {
        // The rows and m_moreToLoad are left alone, so the next call asks for the same page again.
        emit failed(QString::fromUtf8(e.what()));
        return;
    }
    emit loaded();
}

void BookHadithsState::toggleSanad()
{
    setShowSanad(!showSanad());
}
