#pragma once

#include "app_export.h"

#include <QString>

// The forms an Arabic noun takes after a number: "حديث واحد", "حديثان",
// "3 أحاديث", "11 حديثاً", "100 حديث".
struct ArabicNounForms
{
    QString one;        // the whole phrase for one: "حديث واحد"
    QString two;        // the dual: "حديثان"
    QString plural;     // after 3–10: "أحاديث"
    QString accusative; // after 11–99: "حديثاً"
    QString singular;   // after 0, 100, 1000 …: "حديث"
};

// A count glued to its noun by the rules of the Arabic numeral: the last two digits
// decide, so 103 takes the plural and 111 the accusative; 1 and 2 alone are said by
// the noun itself.
APP_EXPORT QString countAr(qint64 n, const ArabicNounForms &forms);

// The usual nouns of the interface.
namespace ArabicNouns {
APP_EXPORT const ArabicNounForms &hadith();   // حديث
APP_EXPORT const ArabicNounForms &narrator(); // راوٍ
APP_EXPORT const ArabicNounForms &result();   // نتيجة
APP_EXPORT const ArabicNounForms &entry();    // مادة
APP_EXPORT const ArabicNounForms &book();     // كتاب
APP_EXPORT const ArabicNounForms &chain();    // سند (طريق)
APP_EXPORT const ArabicNounForms &edition();  // طبعة
} // namespace ArabicNouns
