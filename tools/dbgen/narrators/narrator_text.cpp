/*
 * Turns the raw text of a book into clean entry lines, splits a line into words, and answers small
 * questions about those words: whether they form a written year, a siglum or a remark on spelling.
 * openItiLines has to come first, since tokenizeEntry splits at plain spaces only and relies on
 * the whitespace being collapsed. Each token keeps the word as written for output beside a
 * normalised form, and the lookups in the rijal_words tables need the normalised form.
 */
#include "narrators/narrator_text.h"

#include "narrators/rijal_words.h"

#include "core/arabic_norm.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

QStringList openItiLines(const QString &text)
{
    static const QRegularExpression markers(QStringLiteral("PageV\\d+P\\d+|\\bms\\d+\\b|\\|"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    qsizetype start = text.indexOf(QLatin1String("#META#Header#End#"));
    // 17 is the length of the marker, so reading starts right behind it; a text without the marker
    // is read from its first character.
    start = start < 0 ? 0 : start + 17;

    QStringList lines;
    const QStringList raw = text.mid(start).split(QLatin1Char('\n'));
    for (const QString &l : raw) {
        if (l.startsWith(QLatin1String("~~"))) {
            // A continuation with no line before it has nothing to join and is dropped. Joining
            // comes before the cleaning, so double spaces at the seam are collapsed too.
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
        l = l.replace(spaces, QStringLiteral(" ")).trimmed();
    }
    // Runs last, because a line that held nothing but a page marker becomes empty only through the
    // cleaning above.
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

// Both ends are clamped, so a range that reaches outside the tokens is cut to fit, and an empty or
// reversed range gives an empty string.
QString joinRaw(const NarratorTokens &tokens, qsizetype from, qsizetype to)
{
    QString out;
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

// The value of one number word, with its leading "و" and "ال" allowed.
int numberWordValue(QString norm)
{
    const QHash<QString, int> &numberWords = rijal_words::numberWords();
    // A word that is in the table stays whole: "واحد" starts with a "و" of its own. Otherwise
    // "والعشرين" loses its "و", then its "ال", and is found as "عشرين", 20.
    if (norm.size() > 2 && norm.startsWith(QChar(u'و')) && !numberWords.contains(norm))
        norm = norm.mid(1);
    if (norm.size() > 3 && norm.startsWith(QStringLiteral("ال")) && !numberWords.contains(norm))
        norm = norm.mid(2);
    // No word in the table is worth 0, so 0 can stand for "not a number word".
    return numberWords.value(norm, 0);
}

} // namespace

// Adds up number words until the first word that is none: "ثمان وتسعين" gives 8 + 90 = 98. When no
// number starts at from, value stays 0 and end stays at from.
WrittenNumber readWrittenNumber(const NarratorTokens &tokens, qsizetype from)
{
    WrittenNumber out;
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
    for (; i < tokens.size(); ++i) {
        const int v = numberWordValue(tokens.at(i).norm);
        // Digits are read only as the first token, so a siglum behind a year is not added to it:
        // "مائة 4" gives 100, and end points at the "4".
        if (v == 0)
            break;
        if (v == 10 && last > 0 && last < 10) {
            total += 10; // "إحدى عشرة", "ثلاث عشرة"
        } else if (v == 100 && last > 2 && last < 10 && i > from &&
                   !tokens.at(i).norm.startsWith(QChar(u'و'))) {
            // The 3 is already in the total and is taken out again: 3 + 300 - 3 = 300. With a "و",
            // as in "ثلاث ومائة", the words are added instead: 103.
            total += last * 100 - last; // "ثلاث مائة"
            out.hundredsWritten = true;
        } else {
            total += v;
            if (v >= 100)
                out.hundredsWritten = true;
        }
        // Only the previous word is multiplied, not the running total: "خمس وثلاث مائة" goes 5,
        // then 8, then 8 + 300 - 3 = 305.
        last = v;
    }
    out.value = total;
    out.end = i;
    return out;
}

bool isSiglum(const QString &norm)
{
    const QSet<QString> &sigla = rijal_words::siglaWords();
    return sigla.contains(norm);
}

QSet<QString> sixBookSigla(const QStringList &sigla)
{
    static const QStringList six = {QStringLiteral("خ"), QStringLiteral("م"), QStringLiteral("د"),
                                    QStringLiteral("ت"), QStringLiteral("س"), QStringLiteral("ق")};
    QSet<QString> out;
    for (const QString &s : sigla) {
        const QString n = normalizeArabic(s);
        if (n == QStringLiteral("ع")) {
            for (const QString &b : six)
                out.insert(b);
        } else if (n == QLatin1String("4")) {
            // Index 2 skips "خ" and "م", leaving د ت س ق, so the order of the list above matters.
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
    const QSet<QString> &starts = rijal_words::spellingNoteStarts();
    return starts.contains(norm);
}

bool continuesSpellingNote(const QString &norm)
{
    // A spelling note runs on until the name resumes: a link of the nasab, a kunya, a
    // patron, or a nisba that is not the name of a letter.
    const QSet<QString> &resume = rijal_words::spellingNoteResume();
    const QSet<QString> &letterTerms = rijal_words::spellingLetterTerms();
    // "عتيبة بالتصغير بصري": a town's nisba without the article ends the note too.
    if (resume.contains(norm) || rijal_words::nameStops().contains(norm) ||
        rijal_words::cityNisbas().contains(QStringLiteral("ال") + norm))
        return false;
    // Among words with the article only the terms for letters go on: "المهملة" belongs to the
    // note, "الهلالي" ends it.
    if (norm.startsWith(QStringLiteral("ال")) && !letterTerms.contains(norm))
        return false;
    // Unlisted words without the article count as part of the note, so "وتشديد" and "والراء" need
    // no entry in the tables.
    return true;
}
