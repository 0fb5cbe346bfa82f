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
    const char16_t u = c.unicode();
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670;
}

// A letter as normalizeArabic keeps it.
bool isLetter(QChar c)
{
    const QString n = normalizeArabic(QString(c));
    return !n.isEmpty() && n.at(0).unicode() >= 0x0621 && n.at(0).unicode() <= 0x064A;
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

QString dropEmptyQuotePairs(const QString &text)
{
    // Only between spaces or at an end: a mark inside a word is left alone.
    static const QRegularExpression pair(
        QStringLiteral("(?:^|\\s+)\u200F[ \\t]*\u200F(?=\\s|$)\\s*"));
    if (!text.contains(QChar(0x200F)))
        return text;
    QString out = text;
    out.replace(pair, QStringLiteral(" "));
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
        QString letters;
        for (QChar c : token) {
            if (isLetter(c))
                letters += normalizeArabic(QString(c));
        }
        const auto it = glued.constFind(letters);
        if (it == glued.cend()) {
            out += token;
            i = j;
            continue;
        }
        // After the first word's last letter and the marks on it.
        qsizetype cut = 0;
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

void cleanHadithText(QString &sanad, QString &matn, HygieneTally &tally)
{
    const auto apply = [](QString &field, const QString &cleaned) {
        if (cleaned == field)
            return false;
        field = cleaned;
        return true;
    };
    bool quotes = apply(sanad, dropEmptyQuotePairs(sanad));
    quotes = apply(matn, dropEmptyQuotePairs(matn)) || quotes;
    bool leading = apply(sanad, stripLeadingMarks(sanad));
    leading = apply(matn, stripLeadingMarks(matn)) || leading;
    const bool trailing = apply(sanad, stripTrailingCommas(sanad));
    bool glued = apply(sanad, splitGluedWords(sanad, &tally.gluedForms));
    glued = apply(matn, splitGluedWords(matn, &tally.gluedForms)) || glued;
    tally.leadingMarks += leading ? 1 : 0;
    tally.trailingCommas += trailing ? 1 : 0;
    tally.emptyQuotePairs += quotes ? 1 : 0;
    tally.gluedWords += glued ? 1 : 0;
    tally.rows += leading || trailing || quotes || glued ? 1 : 0;
}

void reportHygiene(Report &rep, const QString &collection, const HygieneTally &tally)
{
    QStringList forms;
    for (auto it = tally.gluedForms.cbegin(); it != tally.gluedForms.cend(); ++it)
        forms.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    rep.value(collection + QStringLiteral(": rows cleaned"),
              QStringLiteral("%1 (marks opening a text %2, chains ending in a comma %3, empty"
                             " quote pairs %4, glued words %5)")
                  .arg(tally.rows)
                  .arg(tally.leadingMarks)
                  .arg(tally.trailingCommas)
                  .arg(tally.emptyQuotePairs)
                  .arg(tally.gluedWords));
    rep.value(collection + QStringLiteral(": glued forms split (%1)").arg(forms.size()),
              forms.join(QStringLiteral("، ")));
}
