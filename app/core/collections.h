#pragma once

#include "app_export.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The three collections and how their ids are made. The database builder writes ids by
// these rules and the program (and the bookmarks users keep) reads them back, so the
// numbers never change.
namespace Collections {
Q_NAMESPACE_EXPORT(APP_EXPORT)
QML_NAMED_ELEMENT(Collection)

// The ids stored in collections.id and hadiths.collection_id. Unscoped, so that the
// places that carry an id as a plain number compare with it directly.
enum Collection : int { Bukhari = 1, Muslim = 2, Riyad = 3 };
Q_ENUM_NS(Collection)

constexpr bool isCollection(qint64 id)
{
    return id >= Bukhari && id <= Riyad;
}

// Book ids: collection 1, kitab 7 -> 1007.
constexpr qint64 kBooksPerCollection = 1'000;
constexpr qint64 bookId(Collection c, int bookNumber)
{
    return qint64(c) * kBooksPerCollection + bookNumber;
}

// Hadith ids: collection, standard number and the riwaya's place under that number, so
// al-Bukhari 1 is 10001000 and the second riwaya under Muslim 8 is 20008001.
constexpr qint64 kHadithsPerCollection = 10'000'000;
constexpr qint64 kRiwayatPerNumber = 1'000;
// Rows that overflow their number's room count on from here, above every number below 9000.
constexpr qint64 kOverflowBase = 9'000'000;

constexpr qint64 hadithId(Collection c, int number, int place = 0)
{
    return qint64(c) * kHadithsPerCollection + qint64(number) * kRiwayatPerNumber + place;
}
constexpr qint64 overflowHadithId(Collection c, int k)
{
    return qint64(c) * kHadithsPerCollection + kOverflowBase + k;
}
} // namespace Collections

using Collection = Collections::Collection;
