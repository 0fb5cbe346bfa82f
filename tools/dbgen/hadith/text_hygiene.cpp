/*
 * Cleans a row's chain and text in place by running both through short passes that each take a
 * string and return the corrected one. cleanHadithText fixes the order of the passes: stray marks
 * and commas go first, then missing spaces are put in after stops and for direction marks, and
 * words written as one are split last, because that pass works on tokens between spaces. A pass
 * that changed a field adds to the HygieneTally the caller keeps across rows, and reportHygiene
 * prints that tally. The character tests at the top decide for all passes what counts as a letter,
 * a vowel mark or a stop.
 */
#include "hadith/text_hygiene.h"

#include "core/arabic_norm.h"
#include "hadith/text_words.h"
#include "report.h"

#include <QRegularExpression>
#include <QVariant>

namespace {

bool isDirectionMark(QChar c)
{
    return c == QChar(0x200F) || c == QChar(0x200E);
}

bool isMark(QChar c)
{
    // Tanwin lies in this range too, so isMark is also true wherever isTanwin is.
    const char16_t u = c.unicode();
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670;
}

// A letter as normalizeArabic keeps it.
bool isLetter(QChar c)
{
    const QString n = normalizeArabic(QString(c));
    return !n.isEmpty() && n.at(0).unicode() >= 0x0621 && n.at(0).unicode() <= 0x064A;
}

bool isTanwin(QChar c)
{
    return c.unicode() >= 0x064B && c.unicode() <= 0x064D;
}

// A mark that ends a sentence, a clause or a quotation: a word written against it starts
// the next one.
bool isStop(QChar c)
{
    static const QString stops = QStringLiteral(".,،؛;:!?؟})»]");
    return stops.contains(c);
}

// Where the second word starts in a token that is a word ending in tanwin with another
// written against it, or -1. Tanwin inside a word is a slip of the pen on a short vowel
// ("قُبًضَ"), and a tanwin before its alif, alif maqsura or the waw of عمرو ends the word,
// so both words must be whole: four letters and two, or three and three, and the tanwin
// must be one a word can end in.
qsizetype tanwinCut(const QString &token)
{
    // Letters seen so far, the first word's length. In "نُزُلاًكُلَّمَا" four letters stand before
    // the tanwin and four after it, so the cut falls on the kaf.
    int before = 0;
    for (qsizetype k = 0; k < token.size(); ++k) {
        if (isLetter(token.at(k))) {
            ++before;
            continue;
        }
        if (!isTanwin(token.at(k)) || before < 3)
            continue;
        qsizetype cut = k + 1;
        bool vowelAfter = false; // "الزًَّمَان": a tanwin and a vowel on one letter, a slip
        while (cut < token.size() && isMark(token.at(cut))) {
            // Tanwin and the short vowels end at 0x0650. Shadda and sukun lie above it and do not
            // rule the cut out.
            vowelAfter = vowelAfter || token.at(cut).unicode() <= 0x0650;
            ++cut;
        }
        if (vowelAfter)
            continue;
        if (token.at(k) == QChar(0x064B)) {
            // Fathatan ends a word on its alif, or on ة or ء without one ("جَاهِلًيَّةً" is
            // a slip for a fatha).
            qsizetype l = k;
            while (l > 0 && isMark(token.at(l - 1)))
                --l;
            const QChar on = l > 0 ? token.at(l - 1) : QChar();
            const bool alifAfter = cut < token.size() && token.at(cut) == QChar(0x0627);
            if (!alifAfter && on != QChar(0x0627) && on != QChar(0x0629) && on != QChar(0x0621))
                continue;
            // The alif after a fathatan is still part of the first word, so the cut moves past it
            // and its marks. It is not added to before.
            if (alifAfter) {
                ++cut;
                while (cut < token.size() && isMark(token.at(cut)))
                    ++cut;
            }
        }
        // Only the unbroken run of letters and marks from the cut is counted, so punctuation or a
        // digit ends the second word. If the lengths do not fit, the search goes on with the next
        // tanwin.
        int after = 0;
        for (qsizetype j = cut; j < token.size() && (isLetter(token.at(j)) || isMark(token.at(j)));
             ++j)
            after += isLetter(token.at(j)) ? 1 : 0;
        if (cut < token.size() && isLetter(token.at(cut)) &&
            ((before >= 4 && after >= 2) || (before >= 3 && after >= 3)))
            return cut;
    }
    return -1;
}

} // namespace

QString stripLeadingMarks(const QString &text)
{
    static const QString strays = QStringLiteral(".,،؛;:-–—ـ");
    qsizetype i = 0;
    while (i < text.size() &&
           (text.at(i).isSpace() || isDirectionMark(text.at(i)) || strays.contains(text.at(i))))
        ++i;
    return i == 0 ? text : text.mid(i);
}

QString stripTrailingCommas(const QString &text)
{
    qsizetype end = text.size();
    // keep moves only when a comma is found, so spaces at the end of a text without a closing
    // comma stay as they are. For "a ، " the scan passes the space, sets keep to 2 at the comma
    // and stops at the letter; the space left before the comma is then chopped, giving "a".
    qsizetype keep = end;
    while (end > 0) {
        const QChar c = text.at(end - 1);
        if (c == QChar(0x060C) || c == QLatin1Char(',')) {
            --end;
            keep = end;
        } else if (c.isSpace() || isDirectionMark(c)) {
            --end;
        } else {
            break;
        }
    }
    if (keep == text.size())
        return text;
    QString out = text.left(keep);
    while (!out.isEmpty() && (out.back().isSpace() || isDirectionMark(out.back())))
        out.chop(1);
    return out;
}

QString collapseDoubledCommas(const QString &text)
{
    // The first comma of a run is the one kept, so an Arabic comma followed by a Latin one stays
    // Arabic. Only spaces and tabs may stand between them, so commas on separate lines are not
    // joined.
    static const QRegularExpression doubled(QStringLiteral("([،,])(?:[ \\t]*[،,])+"));
    if (!text.contains(QChar(0x060C)) && !text.contains(QLatin1Char(',')))
        return text;
    static const QRegularExpression spaced(QStringLiteral("(?<=\\S)[ \\t]+(?=[،,])"));
    QString out = text;
    out.replace(doubled, QStringLiteral("\\1"));
    out.replace(spaced, QString());
    return out;
}

QString dropEmptyQuotePairs(const QString &text)
{
    // Only between spaces or at an end: a mark inside a word is left alone.
    static const QRegularExpression pair(
        QStringLiteral("(?:^|\\s+)\u200F[ \\t]*\u200F(?=\\s|$)\\s*"));
    if (!text.contains(QChar(0x200F)))
        return text;
    QString out = text;
    out.replace(pair, QStringLiteral(" "));
    // A pair at either end of the text leaves its replacement space there, which the trim removes.
    return out.trimmed();
}

QString splitGluedWords(const QString &text, QMap<QString, int> *forms)
{
    const QHash<QString, int> &glued = text_words::gluedWords();
    QString out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            out += text.at(i++);
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && !text.at(j).isSpace())
            ++j;
        const QString token = text.mid(i, j - i);
        // The lookup key holds the token's letters alone, so vowel marks and punctuation do not
        // hide a listed form. The whole token has to match: a listed form with a further letter
        // before or after it is not found.
        QString letters;
        for (QChar c : token) {
            if (isLetter(c))
                letters += normalizeArabic(QString(c));
        }
        const auto it = glued.constFind(letters);
        if (it == glued.cend()) {
            const qsizetype cut = tanwinCut(token);
            if (cut < 0) {
                out += token;
                i = j;
                continue;
            }
            // The rest may hold a further glued word.
            out += token.left(cut) + QLatin1Char(' ');
            if (forms)
                ++(*forms)[token];
            // Moves on by the first word only, so the next round takes the rest as a token of its
            // own. If that is split too, it is counted in forms under its own spelling.
            i += cut;
            continue;
        }
        // After the first word's last letter and the marks on it.
        qsizetype cut = 0;
        // The table gives a count of letters, while the token also holds marks, so the cut is
        // found by counting. For "عَبْدُاللَّهِ" the count is 3: the loop stops after the dal, and
        // the next one takes its damma along, giving "عَبْدُ اللَّهِ".
        int seen = 0;
        while (cut < token.size() && seen < it.value()) {
            if (isLetter(token.at(cut)))
                ++seen;
            ++cut;
        }
        while (cut < token.size() && isMark(token.at(cut)))
            ++cut;
        out += token.left(cut) + QLatin1Char(' ') + token.mid(cut);
        if (forms)
            ++(*forms)[token];
        i = j;
    }
    return out;
}

QString spaceAfterStops(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isStop(text.at(i))) {
            out += text.at(i++);
            continue;
        }
        // Stops and direction marks in a row are taken as one run, so "؟»" gets a single space
        // after it and none inside.
        qsizetype j = i;
        while (j < text.size() && (isStop(text.at(j)) || isDirectionMark(text.at(j))))
            ++j;
        out += QStringView(text).mid(i, j - i);
        if (j < text.size() && isLetter(text.at(j)))
            out += QLatin1Char(' ');
        i = j;
    }
    return out;
}

QString spaceForDirectionMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDirectionMark(text.at(i))) {
            out += text.at(i++);
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && isDirectionMark(text.at(j)))
            ++j;
        // Steps back over the vowel marks to the letter they sit on; without this a vowelled word
        // ending would not count as a letter. A run of several direction marks between two letters
        // becomes one space, and any other run is copied unchanged.
        qsizetype b = i;
        while (b > 0 && isMark(text.at(b - 1)))
            --b;
        const bool between =
            b > 0 && isLetter(text.at(b - 1)) && j < text.size() && isLetter(text.at(j));
        if (between)
            out += QLatin1Char(' ');
        else
            out += QStringView(text).mid(i, j - i);
        i = j;
    }
    return out;
}

void cleanHadithText(QString &sanad, QString &matn, HygieneTally &tally)
{
    const auto apply = [](QString &field, const QString &cleaned) {
        if (cleaned == field)
            return false;
        field = cleaned;
        return true;
    };
    // Empty pairs go before the leading marks: stripLeadingMarks would also take a pair that opens
    // the text, and the row would be counted under the wrong kind.
    bool quotes = apply(sanad, dropEmptyQuotePairs(sanad));
    // The call stands left of || on purpose. With the flag first, a change in the sanad would
    // short-circuit and leave the matn uncleaned. The same holds for the pairs of lines below.
    quotes = apply(matn, dropEmptyQuotePairs(matn)) || quotes;
    bool leading = apply(sanad, stripLeadingMarks(sanad));
    leading = apply(matn, stripLeadingMarks(matn)) || leading;
    bool doubled = apply(sanad, collapseDoubledCommas(sanad));
    doubled = apply(matn, collapseDoubledCommas(matn)) || doubled;
    const bool trailing = apply(sanad, stripTrailingCommas(sanad));
    const bool matnComma = apply(matn, stripTrailingCommas(matn));
    // Before the glued words: a word glued across a stop is then two tokens.
    bool stops = apply(sanad, spaceAfterStops(sanad));
    stops = apply(matn, spaceAfterStops(matn)) || stops;
    bool spaces = apply(sanad, spaceForDirectionMarks(sanad));
    spaces = apply(matn, spaceForDirectionMarks(matn)) || spaces;
    bool glued = apply(sanad, splitGluedWords(sanad, &tally.gluedForms));
    glued = apply(matn, splitGluedWords(matn, &tally.gluedForms)) || glued;
    // Each counter rises by at most one per row, even when both fields changed. A row can count
    // under several kinds, so the kinds may add up to more than rows.
    tally.leadingMarks += leading ? 1 : 0;
    tally.trailingCommas += trailing ? 1 : 0;
    tally.emptyQuotePairs += quotes ? 1 : 0;
    tally.gluedWords += glued ? 1 : 0;
    tally.gluedStops += stops ? 1 : 0;
    tally.marksForSpaces += spaces ? 1 : 0;
    tally.doubledCommas += doubled ? 1 : 0;
    tally.textEndsInComma += matnComma ? 1 : 0;
    tally.rows +=
        leading || trailing || quotes || glued || stops || spaces || doubled || matnComma ? 1 : 0;
}

void reportHygiene(Report &rep, const QString &collection, const HygieneTally &tally)
{
    // QMap iterates in key order, so the same forms are listed in the same order on every run.
    QStringList forms;
    for (auto it = tally.gluedForms.cbegin(); it != tally.gluedForms.cend(); ++it)
        forms.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    rep.value(
        collection + QStringLiteral(": rows cleaned"),
        QStringLiteral(
            "%1 (marks opening a text %2, chains ending in a comma %3, empty"
            " quote pairs %4, glued words %5, words glued across a stop, comma or"
            " closing bracket %6, direction marks for spaces %7, commas doubled or after a space %8,"
            " texts ending in a comma %9)")
            .arg(tally.rows)
            .arg(tally.leadingMarks)
            .arg(tally.trailingCommas)
            .arg(tally.emptyQuotePairs)
            .arg(tally.gluedWords)
            .arg(tally.gluedStops)
            .arg(tally.marksForSpaces)
            .arg(tally.doubledCommas)
            .arg(tally.textEndsInComma));
    // The number in the label is that of distinct forms; how often each was split stands beside it
    // in the list.
    rep.value(collection + QStringLiteral(": glued forms split (%1)").arg(forms.size()),
              forms.join(QStringLiteral("، ")));
}
