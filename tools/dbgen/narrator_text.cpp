/*
 * Cleans OpenITI text into lines, splits lines into tokens that pair the written word with its
 * normalised form, and reads numbers, book sigla and spelling notes from such tokens. The raw form
 * serves output, the normalised one comparison. The word lists go through the same normalizeArabic
 * as the tokens, so the yes-or-no tests expect an already normalised word. The lists are built on
 * first use and not changed afterwards.
 */
#include "narrator_text.h"

#include "core/arabic_norm.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

QStringList openItiLines(const QString &text)
{
    static const QRegularExpression markers(
        QStringLiteral("PageV\\d+P\\d+|\\bms\\d+\\b|\\|"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The header's end marker is 17 characters long, hence the + 17. A text without it is read
    // from its first character.
    qsizetype start = text.indexOf(QLatin1String("#META#Header#End#"));
    start = start < 0 ? 0 : start + 17;

    QStringList lines;
    const QStringList raw = text.mid(start).split(QLatin1Char('\n'));
    for (const QString &l : raw) {
        if (l.startsWith(QLatin1String("~~"))) {
            // A "~~" line carries on the line before it; with none before it, it is dropped. Blank
            // lines are still in the list here, so a continuation after a blank one joins that
            // blank.
            if (!lines.isEmpty())
                lines.last().append(QLatin1Char(' ') + l.mid(2));
            continue;
        }
        lines.append(l);
    }
    for (QString &l : lines) {
        // Headings ("### |") keep their bar; it is the only one that means something.
        const bool heading =
            l.startsWith(QLatin1String("### |")) || l.startsWith(QLatin1String("# |"));
        if (!heading)
            l.replace(markers, QStringLiteral(" "));
        // Markers became spaces so that the words around them do not fuse; runs of white space now
        // shrink to one plain space, which tokenizeEntry splits on.
        l = l.replace(spaces, QStringLiteral(" ")).trimmed();
    }
    // Done last, since a line that held nothing but a page mark is empty only now.
    lines.removeAll(QString());
    return lines;
}

QStringList readOpenItiLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return openItiLines(QString::fromUtf8(f.readAll()));
}

NarratorTokens tokenizeEntry(const QString &text)
{
    // A word whose normal form is empty is left out, so a token's index can be lower than its
    // word's place in the text.
    NarratorTokens out;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.reserve(words.size());
    for (const QString &w : words) {
        QString n = normalizeArabic(w);
        if (!n.isEmpty())
            out.append({w, n});
    }
    return out;
}

QString joinRaw(const NarratorTokens &tokens, qsizetype from, qsizetype to)
{
    QString out;
    // The range is half open and clamped at both ends: 2 to 9 over five tokens joins tokens 2, 3
    // and 4, and an empty range gives an empty string.
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min(to, tokens.size()); ++i) {
        if (!out.isEmpty())
            out.append(QLatin1Char(' '));
        out.append(tokens.at(i).raw);
    }
    return out;
}

QString joinNorm(const NarratorTokens &tokens, qsizetype from, qsizetype to)
{
    QString out;
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min(to, tokens.size()); ++i) {
        if (!out.isEmpty())
            out.append(QLatin1Char(' '));
        out.append(tokens.at(i).norm);
    }
    return out;
}

QSet<QString> normalizedWords(std::initializer_list<const char *> words)
{
    QSet<QString> out;
    for (const char *w : words)
        out.insert(normalizeArabic(QString::fromUtf8(w)));
    return out;
}

namespace {

const QHash<QString, int> &numberWords()
{
    static const QHash<QString, int> words = [] {
        const std::initializer_list<std::pair<const char *, int>> list = {
            {"واحد", 1}, {"واحدة", 1}, {"إحدى", 1}, {"احدى", 1},
            {"اثنتين", 2}, {"اثنين", 2}, {"اثنتي", 2}, {"اثني", 2}, {"ثنتين", 2},
            {"اثنتا", 2}, {"اثنا", 2}, {"اثنان", 2},
            {"ثلاث", 3}, {"ثلاثة", 3}, {"أربع", 4}, {"أربعة", 4}, {"خمس", 5}, {"خمسة", 5},
            {"ست", 6}, {"ستة", 6}, {"سبع", 7}, {"سبعة", 7}, {"ثمان", 8}, {"ثماني", 8},
            {"ثمانية", 8}, {"تسع", 9}, {"تسعة", 9}, {"عشر", 10}, {"عشرة", 10},
            {"عشرين", 20}, {"ثلاثين", 30}, {"أربعين", 40}, {"خمسين", 50}, {"ستين", 60},
            {"سبعين", 70}, {"ثمانين", 80}, {"تسعين", 90},
            {"مائة", 100}, {"مئة", 100}, {"مائتين", 200}, {"مئتين", 200},
            {"ثلاثمائة", 300}, {"ثلاثمئة", 300}};
        QHash<QString, int> h;
        for (const auto &[w, v] : list)
            h.insert(normalizeArabic(QString::fromUtf8(w)), v);
        return h;
    }();
    return words;
}

// The value of one number word, with its leading "و" and "ال" allowed.
int numberWordValue(QString norm)
{
    // The "و" goes first, so that "والعشرين" can then lose its "ال" and give 20. The lookup guards
    // "واحد", whose "و" belongs to the word.
    if (norm.size() > 2 && norm.startsWith(QChar(u'و')) && !numberWords().contains(norm))
        norm = norm.mid(1);
    if (norm.size() > 3 && norm.startsWith(QStringLiteral("ال")) && !numberWords().contains(norm))
        norm = norm.mid(2);
    // 0 means no number word; readWrittenNumber stops on it, so the table must hold no zero.
    return numberWords().value(norm, 0);
}

} // namespace

WrittenNumber readWrittenNumber(const NarratorTokens &tokens, qsizetype from)
{
    WrittenNumber out;
    // An end equal to from tells the caller that nothing was read.
    out.end = from;
    if (from >= tokens.size())
        return out;
    bool digits = false;
    const int d = tokens.at(from).norm.toInt(&digits);
    if (digits) {
        out.value = d;
        out.hundredsWritten = d >= 100;
        out.end = from + 1;
        return out;
    }
    int total = 0;
    int last = 0;
    qsizetype i = from;
    // Words add up until the first that is no number: "خمس وعشرين ومائة" is 5 + 20 + 100 = 125.
    for (; i < tokens.size(); ++i) {
        const int v = numberWordValue(tokens.at(i).norm);
        if (v == 0)
            break;
        if (v == 10 && last > 0 && last < 10) {
            total += 10; // "إحدى عشرة", "ثلاث عشرة"
        } else if (v == 100 && last > 2 && last < 10 && i > from
                   && !tokens.at(i).norm.startsWith(QChar(u'و'))) {
            // The 3 is already in the total, so 300 - 3 is added. With a "و", as in "ثلاث ومائة",
            // the hundred is simply added and gives 103. A 2 does not multiply; 200 has its own
            // words in the table.
            total += last * 100 - last; // "ثلاث مائة"
            out.hundredsWritten = true;
        } else {
            // "أربع وتسعين" is 4 + 90 = 94 and leaves hundredsWritten false, which tells a year
            // without its century from a full one.
            total += v;
            if (v >= 100)
                out.hundredsWritten = true;
        }
        last = v;
    }
    out.value = total;
    out.end = i;
    return out;
}

bool isSiglum(const QString &norm)
{
    // Whole tokens are compared. fillNameForms relies on this to keep a bare siglum out of a man's
    // search names.
    static const QSet<QString> sigla = normalizedWords(
        {"خ", "خت", "بخ", "عخ", "ر", "ي", "ز", "م", "مق", "د", "مد", "صد", "خد", "قد", "ف",
         "ل", "كد", "ت", "تم", "س", "عس", "كن", "سي", "ص", "ق", "فق", "ع", "4", "تمييز"});
    return sigla.contains(norm);
}

QSet<QString> sixBookSigla(const QStringList &sigla)
{
    // The order matters: "4" takes the books from index 2 on, which leaves out "خ" and "م".
    static const QStringList six = {QStringLiteral("خ"), QStringLiteral("م"), QStringLiteral("د"),
                                    QStringLiteral("ت"), QStringLiteral("س"), QStringLiteral("ق")};
    // A set, so overlapping sigla count once: "4" with "د" gives four books, "4" with "خ" five.
    // Sigla outside the six, such as "بخ", add nothing.
    QSet<QString> out;
    for (const QString &s : sigla) {
        const QString n = normalizeArabic(s);
        if (n == QStringLiteral("ع")) {
            for (const QString &b : six)
                out.insert(b);
        } else if (n == QLatin1String("4")) {
            for (qsizetype i = 2; i < six.size(); ++i)
                out.insert(six.at(i));
        } else if (six.contains(n)) {
            out.insert(n);
        }
    }
    return out;
}

bool startsSpellingNote(const QString &norm)
{
    static const QSet<QString> starts = normalizedWords(
        {"بفتح", "بضم", "بكسر", "بسكون", "بالتصغير", "بمهملة", "بمهملتين", "بمهملات", "بمعجمة",
         "بمعجمتين", "بمعجمات", "بالمهملة", "بالمعجمة", "بالنون", "بالجيم", "بنون", "بنونين",
         "بتشديد", "بالتشديد", "بتخفيف", "بالتخفيف", "بموحدة", "بموحدتين", "بالموحدة",
         "بتحتانية", "بتحتانيتين", "بالتحتانية", "بفوقانية", "بالفوقانية", "بفتحتين",
         "بضمتين", "بقاف", "بالقاف", "بوزن", "بمثناة", "بالمثناة", "بجيم", "بجيمين", "بالضم",
         "بالفتح", "بالكسر", "بالسكون", "بالمثلثة", "بمثلثة", "بالزاي", "بزاي", "براء",
         "بالراء", "بالفاء", "بفاء", "بالضاد", "بالمد", "بالقصر", "بالخاء", "بخاء", "بالحاء",
         "بحاء", "بتقديم", "بهمزة", "بالهمزة", "بكسرأوله", "بالدال", "بالذال", "بالسين",
         "بالشين", "بالصاد", "بالطاء", "بالظاء", "بالعين", "بالغين", "بالكاف", "باللام",
         "بالميم", "بالهاء", "بالواو", "بالياء", "باسم", "بلفظ", "بصيغة", "بزيادة", "مصغر",
         "مصغرا", "مصغرة", "مثقل", "مثقلا", "مثقلة", "وزن"});
    return starts.contains(norm);
}

bool continuesSpellingNote(const QString &norm)
{
    // A spelling note runs on until the name resumes: a link of the nasab, a kunya, a
    // patron, or a nisba that is not the name of a letter.
    static const QSet<QString> resume = normalizedWords(
        {"بن", "ابن", "بنت", "أبو", "أبي", "أبا", "أم", "مولى", "مولاهم", "نزيل", "يكنى",
         "لقبه", "ويقال", "وقيل", "قيل", "يقال"});
    static const QSet<QString> letterTerms = normalizedWords(
        {"المهملة", "المعجمة", "الموحدة", "التحتانية", "الفوقانية", "المثلثة", "المثناة", "النون",
         "الجيم", "الراء", "الزاي", "الميم", "القاف", "الفاء", "الهمزة", "الياء", "الواو", "اللام",
         "الكاف", "الحاء", "الخاء", "الدال", "الذال", "السين", "الشين", "الصاد", "الضاد", "الطاء",
         "الظاء", "العين", "الغين", "الهاء", "الباء", "التاء", "الثاء", "الألف", "الأولى",
         "الثانية", "الثالثة", "المشددة", "المفتوحة", "المكسورة", "المضمومة", "الساكنة",
         "التصغير", "الموحدتين", "المهملتين", "المعجمتين", "المهملات", "المعجمات", "الأول",
         "الثاني", "الثالث", "الأخيرة", "الحيوان", "التحتانيتين", "النونين", "المد", "التثقيل",
         "التخفيف", "التشديد", "الفتح", "الضم", "الكسر", "السكون", "الخفيفة", "الثقيلة",
         "المخففة", "المثقلة", "الخفيفتين", "الساكنتين", "المفتوحتين"});
    // The default is to go on, so an unlisted word without "ال" stays in the note. The answer
    // means something only after startsSpellingNote has found a beginning.
    if (resume.contains(norm))
        return false;
    // "المهملة" describes a letter and goes on; "البصري" is not in letterTerms and ends the note
    // as a nisba.
    if (norm.startsWith(QStringLiteral("ال")) && !letterTerms.contains(norm))
        return false;
    return true;
}
