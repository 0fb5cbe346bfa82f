#include "hadith/hadith_splitter.h"

#include "core/arabic_norm.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace {

bool isLetter(char16_t u)
{
    return (u >= 0x0621 && u <= 0x064A && u != 0x0640) || u == 0x0671 || (u >= u'0' && u <= u'9');
}

bool isMarkOrTatweel(char16_t u)
{
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670 || u == 0x0640;
}

// The letters of a text and where each stands in it.
QString letters(const QString &text, QList<qsizetype> *positions)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLetter(text.at(i).unicode())) {
            out.append(text.at(i));
            if (positions)
                positions->append(i);
        }
    }
    return out;
}

struct Token
{
    qsizetype start;
    QString key; // normalised, a leading conjunction و/ف removed when what remains is a known word
    bool comma = false; // the word ends with a comma: the editions put one after each name
};

const QSet<QString> &transmissionWords()
{
    static const QSet<QString> words = {
        QStringLiteral("حدثنا"),   QStringLiteral("حدثني"),   QStringLiteral("حدثناه"),
        QStringLiteral("حدثنيه"),  QStringLiteral("اخبرنا"),  QStringLiteral("اخبرني"),
        QStringLiteral("اخبرناه"), QStringLiteral("اخبرنيه"), QStringLiteral("انبانا"),
        QStringLiteral("انباني"),  QStringLiteral("سمعت"),    QStringLiteral("سمعنا"),
        QStringLiteral("سمع"),     QStringLiteral("سمعا"),    QStringLiteral("عن"),
        QStringLiteral("ان"),      QStringLiteral("انه"),     QStringLiteral("انها"),
        QStringLiteral("حدثه"),    QStringLiteral("حدثهم"),   QStringLiteral("اخبره"),
        QStringLiteral("اخبرهم"),  QStringLiteral("يحدث"),    QStringLiteral("حدثتني"),
        QStringLiteral("حدثتنا"),  QStringLiteral("اخبرتني"), QStringLiteral("قرات"),
        QStringLiteral("ح"),       QStringLiteral("يعني"),    QStringLiteral("جميعا"),
    };
    return words;
}

const QSet<QString> &strongTransmissionWords()
{
    static const QSet<QString> words = {
        QStringLiteral("حدثنا"),  QStringLiteral("حدثني"),  QStringLiteral("اخبرنا"),
        QStringLiteral("اخبرني"), QStringLiteral("انبانا"), QStringLiteral("سمعت"),
    };
    return words;
}

const QSet<QString> &sayWords()
{
    static const QSet<QString> words = {
        QStringLiteral("قال"),    QStringLiteral("قالت"), QStringLiteral("قالا"),
        QStringLiteral("قالوا"),  QStringLiteral("يقول"), QStringLiteral("تقول"),
        QStringLiteral("يقولان"),
    };
    return words;
}

// Words that may open the matn right before the Prophet is named.
const QSet<QString> &prophetLeadWords()
{
    static const QSet<QString> words = {
        QStringLiteral("عن"),  QStringLiteral("ان"),   QStringLiteral("سمعت"),
        QStringLiteral("قال"), QStringLiteral("يقول"), QStringLiteral("سمع"),
    };
    return words;
}

QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        const qsizetype s = i;
        while (i < n && !text.at(i).isSpace())
            ++i;
        if (s == i)
            break;
        QString key = normalizeArabic(text.mid(s, i - s));
        key.remove(QLatin1Char(' '));
        if (key.isEmpty())
            continue;
        if (key.size() > 2 && (key.startsWith(u'و') || key.startsWith(u'ف'))) {
            const QString rest = key.mid(1);
            if (transmissionWords().contains(rest) || sayWords().contains(rest))
                key = rest;
        }
        const QChar last = text.at(i - 1);
        tokens.append({s, key, last == u'،' || last == u','});
    }
    return tokens;
}

bool namesProphet(const QList<Token> &t, qsizetype i)
{
    if (i >= t.size())
        return false;
    if (t.at(i).key == QStringLiteral("النبي"))
        return true;
    return t.at(i).key == QStringLiteral("رسول") && i + 1 < t.size() &&
           t.at(i + 1).key == QStringLiteral("الله");
}

// The token where the matn begins; t.size() when the text never leaves the chain.
qsizetype matnToken(const QList<Token> &t)
{
    constexpr qsizetype kLongestName = 16;
    qsizetype lastTransmission = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QString &k = t.at(i).key;
        // "بهذا الإسناد" closes a chain that points back; what follows, if more than
        // "مثله", is the text.
        if (k == QStringLiteral("بهذا") && i + 1 < t.size() &&
            t.at(i + 1).key == QStringLiteral("الاسناد")) {
            return t.size() - (i + 2) <= 3 ? t.size() : i + 2;
        }
        if (prophetLeadWords().contains(k) && namesProphet(t, i + 1))
            return i;
        if (transmissionWords().contains(k)) {
            lastTransmission = i;
            continue;
        }
        if (sayWords().contains(k)) {
            // "قال حدثنا", and "قال زهير حدثنا" where a note names whose wording follows.
            const auto strongAt = [&](qsizetype j) {
                return j < t.size() && strongTransmissionWords().contains(t.at(j).key);
            };
            const bool chainGoesOn =
                (i + 1 < t.size() && transmissionWords().contains(t.at(i + 1).key) &&
                 t.at(i + 1).key != QStringLiteral("ان")) ||
                strongAt(i + 2) || strongAt(i + 3);
            if (!chainGoesOn && lastTransmission >= 0)
                return i;
            continue;
        }
        if (lastTransmission < 0)
            return 0;
        if (i - lastTransmission > kLongestName) {
            // Too long for a name: the name ends at the first comma after the last
            // transmission word.
            for (qsizetype j = lastTransmission + 1; j < i; ++j) {
                if (t.at(j).comma)
                    return j + 1;
            }
            return lastTransmission + 3;
        }
    }
    if (lastTransmission < 0)
        return 0;
    // The text ran out inside what reads as a name: a comma that closes the name with a
    // few words after it marks the text.
    for (qsizetype j = lastTransmission + 1; j + 4 < t.size(); ++j) {
        if (t.at(j).comma)
            return j + 1;
    }
    return t.size();
}

} // namespace

bool mendCutName(IsnadSplit &split)
{
    // The word before the cut must leave a name open: "بن", "عبد", a kunya's "أبو/أبا", or
    // "أبي" after "عن/أن/بن" (after "حدثنا/سمعت" it is "my father", a whole name).
    static const QSet<QString> open = {
        QStringLiteral("بن"),  QStringLiteral("ابن"), QStringLiteral("بنت"), QStringLiteral("عبد"),
        QStringLiteral("ابو"), QStringLiteral("ابا"), QStringLiteral("ام")};
    static const QSet<QString> beforeKunya = {QStringLiteral("عن"), QStringLiteral("وعن"),
                                              QStringLiteral("ان"), QStringLiteral("بن"),
                                              QStringLiteral("ابن")};
    // Words that begin a matn, never the rest of a name.
    static const QSet<QString> stop = {
        QStringLiteral("قال"),   QStringLiteral("قالت"), QStringLiteral("قالا"),
        QStringLiteral("قالوا"), QStringLiteral("يقول"), QStringLiteral("تقول"),
        QStringLiteral("انه"),   QStringLiteral("انها"), QStringLiteral("ان"),
        QStringLiteral("كان"),   QStringLiteral("كانت"), QStringLiteral("في"),
        QStringLiteral("لما"),   QStringLiteral("اذا"),  QStringLiteral("ثم"),
        QStringLiteral("من"),    QStringLiteral("علي"),  QStringLiteral("الي"),
        QStringLiteral("رايت"),  QStringLiteral("سئل"),  QStringLiteral("جاء"),
        QStringLiteral("بينما"), QStringLiteral("قد"),   QStringLiteral("لا"),
        QStringLiteral("ما"),    QStringLiteral("رضي"),  QStringLiteral("صلي"),
        QStringLiteral("النبي"), QStringLiteral("رسول"), QStringLiteral("مثله"),
        QStringLiteral("نحوه"),  QStringLiteral("بهذا"), QStringLiteral("بمثله")};
    const auto wordsOf = [](const QString &text) {
        QStringList out;
        for (const QString &w : normalizeArabic(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString l;
            for (const QChar c : w)
                if (isLetter(c.unicode()))
                    l.append(c);
            if (!l.isEmpty())
                out.append(l);
        }
        return out;
    };
    bool changed = false;
    for (int moves = 0; moves < 8 && !split.matn.isEmpty(); ++moves) {
        const QStringList tail = wordsOf(split.sanad.right(40));
        const QStringList head = wordsOf(split.matn.left(40));
        if (tail.isEmpty() || head.isEmpty())
            break;
        const QString &last = tail.last();
        const QString &next = head.first();
        const bool nameOpen =
            open.contains(last) || (last == QStringLiteral("ابي") && tail.size() > 1 &&
                                    beforeKunya.contains(tail.at(tail.size() - 2)));
        // A name also goes on past a cut before its "بن": "عبد الله" | "بن عمر".
        const bool nameGoesOn =
            changed && (next == QStringLiteral("بن") || next == QStringLiteral("بنت"));
        if ((!nameOpen && !nameGoesOn) || stop.contains(next) || transmissionWords().contains(next))
            break;
        // "قال أبو" | "القاسم صلى الله عليه وسلم": the Prophet's kunya opens the matn.
        if (head.size() > 1 && head.at(1) == QStringLiteral("صلي"))
            break;
        // Move the first word of the matn, with the punctuation after it.
        qsizetype end = 0;
        while (end < split.matn.size() && split.matn.at(end) != QLatin1Char(' '))
            ++end;
        split.sanad += QLatin1Char(' ') + split.matn.left(end);
        split.matn = split.matn.mid(end).trimmed();
        changed = true;
        if (split.sanad.endsWith(QChar(0x060C)) || split.sanad.endsWith(QLatin1Char(',')))
            break; // the edition's comma closes the name
    }
    return changed;
}

IsnadSplit splitAt(const QString &full, qsizetype pos)
{
    pos = qBound(qsizetype(0), pos, full.size());
    // Punctuation between the last name and the matn belongs to the chain.
    while (pos < full.size()) {
        const char16_t u = full.at(pos).unicode();
        if (isMarkOrTatweel(u) || u == u'،' || u == u',' || u == u':' || u == u'؛' || u == u'.' ||
            u == u'-' || u == u' ')
            ++pos;
        else
            break;
    }
    return {full.left(pos).trimmed(), full.mid(pos).trimmed()};
}

IsnadSplit splitIsnadMatn(const QString &text)
{
    const QList<Token> tokens = tokenize(text);
    const qsizetype at = matnToken(tokens);
    if (at >= tokens.size())
        return {text.trimmed(), QString()};
    return splitAt(text, tokens.at(at).start);
}

qsizetype isnadEnd(const QString &full, const QString &isnad, const QString &matn)
{
    QList<qsizetype> pos;
    const QString f = letters(full, &pos);
    const QString i = letters(isnad, nullptr);
    if (i.isEmpty())
        return 0;
    qsizetype cut = -1;
    if (f.startsWith(i)) {
        cut = i.size();
    } else {
        const QString m = letters(matn, nullptr).left(40);
        if (m.size() >= 8) {
            // The occurrence of the matn's opening nearest to where the chain would end.
            qsizetype best = -1;
            for (qsizetype at = f.indexOf(m); at >= 0; at = f.indexOf(m, at + 1)) {
                if (best < 0 || qAbs(at - i.size()) < qAbs(best - i.size()))
                    best = at;
            }
            cut = best;
        }
        if (cut < 0) {
            qsizetype common = 0;
            while (common < i.size() && common < f.size() && f.at(common) == i.at(common))
                ++common;
            if (common * 10 >= i.size() * 9)
                cut = common;
        }
    }
    if (cut < 0)
        return -1;
    if (cut >= f.size())
        return full.size();
    if (cut == 0)
        return 0;
    qsizetype p = pos.at(cut - 1) + 1;
    while (p < full.size() && isMarkOrTatweel(full.at(p).unicode()))
        ++p;
    return p;
}

bool hasTashkil(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x064B && u <= 0x0652)
            return true;
    }
    return false;
}
