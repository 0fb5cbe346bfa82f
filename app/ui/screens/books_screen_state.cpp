#include "books_screen_state.h"

#include "core/arabic_norm.h"
#include "data/ornath_db.h"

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

void BookIndexState::setCollectionId(qint64 id)
{
    if (m_collectionId == id && !m_allBooks.isEmpty())
        return;
    m_collectionId = id;
    m_allBooks.clear();
    if (m_database) {
        try {
            m_allBooks = m_database->getBooks(id);
        } catch (const std::exception &) {
        }
    }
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
    const QString f = normalizeArabic(m_filter);
    QVariantList out;
    for (const BookInfo &b : m_allBooks) {
        if (f.isEmpty() || normalizeArabic(b.titleAr).contains(f))
            out.append(QVariant::fromValue(b));
    }
    return out;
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
        if (page.size() < OrnathDatabase::kHadithPageSize)
            m_moreToLoad = false;
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
        return;
    }
    emit loaded();
}

void BookHadithsState::toggleSanad()
{
    m_showSanad = !m_showSanad;
    emit showSanadChanged();
}
