/*
 * Joins a count to the form of the noun that Arabic grammar asks for. countAr makes the choice,
 * and the functions in ArabicNouns supply the forms as tables built on first use and kept until
 * the program ends, so the returned references stay valid.
 */
#include "arabic_plural.h"

QString countAr(qint64 n, const ArabicNounForms &forms)
{
    // Compared with the whole number, not its last two digits: 1 and 2 give a phrase without a
    // numeral, while 201 goes on to the singular below.
    if (n == 1)
        return forms.one;
    if (n == 2)
        return forms.two;
    // The remainder of a negative number is negative in C++, so the sign is dropped first: -5
    // counts as 5 and takes the plural, while the printed number keeps its minus.
    const qint64 lastTwo = (n < 0 ? -n : n) % 100;
    const QString number = QString::number(n);
    if (lastTwo >= 3 && lastTwo <= 10)
        return number + QLatin1Char(' ') + forms.plural;
    // lastTwo is at most 99, so this covers 11 to 99: 250 leaves 50 and takes the accusative.
    if (lastTwo >= 11)
        return number + QLatin1Char(' ') + forms.accusative;
    // 0, and the hundreds and thousands with 0, 1 or 2 after them: the genitive singular.
    return number + QLatin1Char(' ') + forms.singular;
}

namespace ArabicNouns {

const ArabicNounForms &hadith()
{
    // The initialisers follow the field order: one, two, plural, accusative, singular. All are
    // strings, so a swapped pair would still compile.
    static const ArabicNounForms forms{QStringLiteral("حديث واحد"), QStringLiteral("حديثان"),
                                       QStringLiteral("أحاديث"), QStringLiteral("حديثاً"),
                                       QStringLiteral("حديث")};
    return forms;
}

const ArabicNounForms &narrator()
{
    static const ArabicNounForms forms{QStringLiteral("راوٍ واحد"), QStringLiteral("راويان"),
                                       QStringLiteral("رواة"), QStringLiteral("راوياً"),
                                       QStringLiteral("راوٍ")};
    return forms;
}

const ArabicNounForms &result()
{
    // The accusative equals the singular here, since a noun ending in ة takes no extra alef.
    static const ArabicNounForms forms{QStringLiteral("نتيجة واحدة"), QStringLiteral("نتيجتان"),
                                       QStringLiteral("نتائج"), QStringLiteral("نتيجة"),
                                       QStringLiteral("نتيجة")};
    return forms;
}

const ArabicNounForms &entry()
{
    static const ArabicNounForms forms{QStringLiteral("مادة واحدة"), QStringLiteral("مادتان"),
                                       QStringLiteral("مواد"), QStringLiteral("مادة"),
                                       QStringLiteral("مادة")};
    return forms;
}

const ArabicNounForms &book()
{
    static const ArabicNounForms forms{QStringLiteral("كتاب واحد"), QStringLiteral("كتابان"),
                                       QStringLiteral("كتب"), QStringLiteral("كتاباً"),
                                       QStringLiteral("كتاب")};
    return forms;
}

const ArabicNounForms &chain()
{
    static const ArabicNounForms forms{QStringLiteral("طريق واحد"), QStringLiteral("طريقان"),
                                       QStringLiteral("طرق"), QStringLiteral("طريقاً"),
                                       QStringLiteral("طريق")};
    return forms;
}

const ArabicNounForms &edition()
{
    static const ArabicNounForms forms{QStringLiteral("طبعة واحدة"), QStringLiteral("طبعتان"),
                                       QStringLiteral("طبعات"), QStringLiteral("طبعة"),
                                       QStringLiteral("طبعة")};
    return forms;
}

} // namespace ArabicNouns
