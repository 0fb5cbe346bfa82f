#pragma once

#include <QString>

// The fourteen columns every hadith query selects, in this order, for _mapHadithRow.
inline const QString kHadithColumnList = QStringLiteral(
    "h.id, h.collection_id, c.slug AS collection_slug, c.title_ar AS collection_title_ar, "
    "h.book_id, b.title_ar AS book_title_ar, h.hadith_number, h.hadith_order, h.sanad_ar, "
    "h.matn_ar, h.has_tashkil, h.primary_companion_id, h.source_citation_ar, "
    "h.linked_sahih_hadith_id");

// The joins that bring a hadith row its collection and book titles.
inline const QString kHadithJoins = QStringLiteral(
    "JOIN collections c ON c.id = h.collection_id JOIN books b ON b.id = h.book_id ");
