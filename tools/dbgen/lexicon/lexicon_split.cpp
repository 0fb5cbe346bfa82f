#include "lexicon/lexicon_split.h"

#include "core/arabic_norm.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// A letter heading names its letter: "حرف الهمزة", "حَرْفُ الْغَيْنِ الْمُعْجَمَةِ",
// "بَابُ الْمِيمِ." (given without marks).
QString letterFromName(const QString &bareHeading)
{
    static const QHash<QString, QString> names = [] {
        const QStringList spelled =
            QStringLiteral(
                "همزة باء تاء ثاء جيم حاء خاء دال ذال راء زاي سين شين صاد ضاد طاء ظاء عين غين "
                "فاء قاف كاف لام ميم نون هاء واو ياء")
                .split(QLatin1Char(' '));
        QHash<QString, QString> map;
        for (qsizetype i = 0; i < spelled.size(); ++i)
            map.insert(spelled.at(i), lexiconAlphabet().at(i));
        return map;
    }();
    const QStringList words = bareHeading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {};
    QString name = words.at(1);
    while (!name.isEmpty() && !name.back().isLetter())
        name.chop(1);
    if (name.startsWith(QStringLiteral("ال")))
        name = name.mid(2);
    return names.value(name);
}

bool isMarkChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670;
}

// Headword text without the brackets and parentheses around or inside it.
QString headwordText(const QString &heading)
{
    QString out = heading;
    static const QRegularExpression brackets(QStringLiteral("[()\\[\\]«»]"));
    out.remove(brackets);
    return out.simplified();
}

class EntryCollector
{
public:
    void start(const QString &letter, const QString &headword, const QString &root)
    {
        finish();
        m_open = true;
        m_current = LexiconEntry{letter, headword, root, QString()};
        m_paragraphs.clear();
    }
    void addParagraph(const QString &text)
    {
        if (!m_open || text.isEmpty())
            return;
        // A line that opens with a vowel mark finishes the word that ended the last one.
        if (isMarkChar(text.front()) && !m_paragraphs.isEmpty())
            m_paragraphs.last() += text;
        else
            m_paragraphs.append(text);
    }
    bool hasParagraph() const { return m_open && !m_paragraphs.isEmpty(); }
    QString lastParagraph() const { return hasParagraph() ? m_paragraphs.last() : QString(); }
    void appendToLastParagraph(const QString &text)
    {
        if (!isMarkChar(text.front()))
            m_paragraphs.last() += QLatin1Char(' ');
        m_paragraphs.last() += text;
    }
    void finish()
    {
        if (!m_open)
            return;
        m_current.definition = m_paragraphs.join(QLatin1Char('\n'));
        m_entries.append(m_current);
        m_open = false;
    }
    QList<LexiconEntry> take()
    {
        finish();
        return std::move(m_entries);
    }

private:
    bool m_open = false;
    LexiconEntry m_current;
    QStringList m_paragraphs;
    QList<LexiconEntry> m_entries;
};

} // namespace

QList<LexiconEntry> splitNihaya(const QList<ShamelaPage> &pages)
{
    // Some roots lost their span to the footnotes and stand bare: "(جَبَهَ)". Only a
    // vocalised single word counts, so that quoted words in the text do not.
    static const QRegularExpression bareHeading(
        QStringLiteral("^\\(([\\x{0621}-\\x{064A}\\x{064B}-\\x{065F}\\x{0670}]+)\\)$"));
    // The editors' notes at the end of a volume are not part of the last entry.
    static const QString volumeEnd = QStringLiteral("انتهى الجزء");

    // A page often breaks a sentence: its first line then carries on the last paragraph,
    // unless that paragraph ended its sentence or the line opens with a source siglum.
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?؟»:)\\]]$"));
    static const QRegularExpression paragraphStart(
        QStringLiteral("^(?:\\(هـ\\)|\\(س\\)|\\[هـ\\]|\\(هـ س\\)|-)"));

    EntryCollector collector;
    QString letter;
    for (const ShamelaPage &page : pages) {
        for (qsizetype i = 0; i < page.lines.size(); ++i) {
            const QString &line = page.lines.at(i);
            QString title = titleOnlyLine(line);
            if (title.isNull() && !letter.isEmpty()) {
                const QRegularExpressionMatch m = bareHeading.match(line);
                if (m.hasMatch() && std::any_of(line.begin(), line.end(), isMarkChar))
                    title = line;
            }
            if (!title.isNull()) {
                QString bare = stripTashkil(title).trimmed();
                bool parenthesised = false;
                while (bare.startsWith(QLatin1Char('[')) || bare.startsWith(QLatin1Char('('))) {
                    parenthesised = parenthesised || bare.startsWith(QLatin1Char('('));
                    bare = bare.mid(1).trimmed();
                }
                if (bare.startsWith(QStringLiteral("حرف "))) {
                    const QString named = letterFromName(bare);
                    if (!named.isEmpty()) {
                        collector.finish();
                        letter = named;
                        continue;
                    }
                } else if (bare.startsWith(QStringLiteral("باب "))) {
                    continue;
                } else if (parenthesised && !letter.isEmpty()) {
                    const QString headword = headwordText(title);
                    if (!headword.isEmpty()) {
                        collector.start(letter, headword, stripTashkil(headword));
                        continue;
                    }
                }
            }
            const QString text = cleanInlineMarkup(line);
            if (text.startsWith(volumeEnd))
                continue;
            if (i == 0 && collector.hasParagraph() && !text.contains(paragraphStart) &&
                !collector.lastParagraph().contains(sentenceEnd))
                collector.appendToLastParagraph(text);
            else
                collector.addParagraph(text);
        }
    }
    return collector.take();
}

namespace {

const QString kLetters = QStringLiteral("\\x{0621}-\\x{064A}");
const QString kMarks = QStringLiteral("\\x{064B}-\\x{065F}\\x{0670}\\x{0640}");

// "ب ر هـ ن" -> "برهن".
QString rootFromPrinted(const QString &printed)
{
    QString root = stripTashkil(printed);
    static const QRegularExpression noise(QStringLiteral("[\\s()]"));
    root.remove(noise);
    return root;
}

// The root of an entry line, with the text after its colon, or nothing.
struct RootLine
{
    QString printed;
    QString rest;
};

std::optional<RootLine> matchRootLine(const QString &text)
{
    // Spaced letters ("أب د", "ب ر هـ ن", "(ل) ص ص"), then ":", "." or a stray "]". Marks
    // are let through for the few roots whose span cut a vowel off ("ض أَن:").
    static const QRegularExpression spaced(
        QStringLiteral("^((?:\\(?[%1][%2]*\\)?\\s*){1,5}?)\\s*([:.\\]])\\s*(.*)$")
            .arg(kLetters, kMarks));
    const QRegularExpressionMatch m = spaced.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString printed = m.captured(1).trimmed();
    const bool colon = m.captured(2) == QLatin1String(":");
    const QString rest = m.captured(3).trimmed();
    QString unmarked = printed;
    unmarked.remove(QChar(0x0640));
    const bool vowelled = stripTashkil(printed).size() != unmarked.size();
    const QStringList groups = printed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (groups.size() > 1) {
        // A root is printed in groups of one or two letters; "أَيْ كَتَبَ." is text.
        for (const QString &g : groups) {
            if (rootFromPrinted(g).size() > 2)
                return std::nullopt;
        }
        if (vowelled && !colon)
            return std::nullopt;
    } else {
        // Unspaced, it is a root only when short and bare of vowels ("أو:", "أوهـ:"),
        // closed by a colon or standing alone; "قُلْتُ:" is text.
        if (vowelled || rootFromPrinted(printed).size() > 3 || (!colon && !rest.isEmpty()))
            return std::nullopt;
    }
    return RootLine{printed, rest};
}

// "إِبْلِيسُ فِي ب ل س." or "جُهَيْنَةُ فِي (ج هـ ن) وَفِي (ج ف ن) .": a word sent to
// the root where it is explained. The root is printed bare, which tells these lines
// from verses that happen to contain "فِي"; a vocalised target ("رُوَاءٌ فِي رَأَى.")
// is accepted only on a line that opens its page. The root may also follow on the next
// line ("أَهَّةٌ فِي" + "أوهـ.").
bool isCrossReference(const QString &text, bool opensPage, QString *headword)
{
    static const QRegularExpression xref(
        QStringLiteral("^([%1%2]+(?: [%1%2]+){0,3})\\s*[-:]?\\s+فِي"
                       "(?:\\s+([%1%2\\s()\\[\\]]{1,30}?))?\\s*(\\.?)$")
            .arg(kLetters, kMarks));
    static const QRegularExpression connector(QStringLiteral("(?:^|\\s)وَ?فِي(?=\\s|$)"));
    const QRegularExpressionMatch m = xref.match(text);
    if (!m.hasMatch())
        return false;
    QString target = m.captured(2);
    target.remove(connector);
    target.remove(QChar(0x0640));
    const bool bareTarget = stripTashkil(target) == target;
    if (!bareTarget && !(opensPage && !m.captured(3).isEmpty()))
        return false;
    *headword = m.captured(1).trimmed();
    return true;
}

// The first lemma of a root entry: the parenthesised word that opens its text.
QString leadingLemma(const QString &rest)
{
    static const QRegularExpression lemma(QStringLiteral("^\\(([^()]{1,40})\\)"));
    const QRegularExpressionMatch m = lemma.match(rest);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

QList<LexiconEntry> splitMukhtar(const QList<ShamelaPage> &pages)
{
    static const QRegularExpression titledWord(
        QStringLiteral("^<span class=\"title\">\\s*([%1][%1%2]*)\\s*</span>\\s*(.*)$")
            .arg(kLetters, kMarks));
    EntryCollector collector;
    QString section; // the letter of the current "بَابُ …"
    for (const ShamelaPage &page : pages) {
        for (qsizetype i = 0; i < page.lines.size(); ++i) {
            const QString &line = page.lines.at(i);
            const QString text = cleanInlineMarkup(line);
            const QString bare = stripTashkil(text);
            if (bare.startsWith(QStringLiteral("حرف ")) ||
                bare.startsWith(QStringLiteral("باب "))) {
                const QString named = letterFromName(bare);
                if (!named.isEmpty()) {
                    collector.finish();
                    section = named;
                    continue;
                }
            }
            if (section.isEmpty() || text.isEmpty())
                continue;
            if (const std::optional<RootLine> r = matchRootLine(text)) {
                // "… فِي أك ف وَفِي" + "وك ف.": a cross-reference broken before its root.
                if (r->rest.isEmpty() && collector.lastParagraph().endsWith(QStringLiteral("فِي"))) {
                    collector.appendToLastParagraph(text);
                    continue;
                }
                const QString root = rootFromPrinted(r->printed);
                QString headword = leadingLemma(r->rest);
                if (headword.isEmpty())
                    headword = r->printed;
                collector.start(section, headword, root);
                collector.addParagraph(r->rest);
                continue;
            }
            QString xrefWord;
            if (isCrossReference(text, i == 0, &xrefWord)) {
                collector.start(section, xrefWord, QString());
                collector.addParagraph(text);
                continue;
            }
            if (i == 0) {
                const QRegularExpressionMatch m = titledWord.match(line);
                if (m.hasMatch()) {
                    collector.start(section, m.captured(1), QString());
                    collector.addParagraph(text);
                    continue;
                }
            }
            collector.addParagraph(text);
        }
    }
    QList<LexiconEntry> entries = collector.take();

    // "ROOT." with nothing after it announces that root's entry, which follows at once or
    // a few entries later.
    QSet<QString> rootsWithText;
    for (const LexiconEntry &e : entries) {
        if (!e.definition.isEmpty() && !e.root.isEmpty())
            rootsWithText.insert(e.root);
    }
    entries.removeIf([&](const LexiconEntry &e) {
        return e.definition.isEmpty() && rootsWithText.contains(e.root);
    });
    return entries;
}
