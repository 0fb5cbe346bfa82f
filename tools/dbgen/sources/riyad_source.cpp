/*
 * Turns the Riyad al-Salihin sources into numbered entries, with one reader for the tagged text
 * and one for the JSON. The text path cuts the export into records and feeds them in file order to
 * a single ShamelaParser, whose current entry and book carry over from one record to the next. In
 * a record the footnotes are parsed first; body lines then open an entry, end it, or add to a
 * chunk. Flushing the chunk moves it into its entry and ties in the record's notes.
 */
#include "sources/riyad_source.h"

#include "riyad/riyad_text.h"

#include "core/arabic_norm.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kTitleOpen = QStringLiteral("<span class=\"title\">");

QString stripTags(QString s)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    s.remove(tag);
    return s;
}

// Page marks are set in the title style, so removing them here keeps them from being taken for
// headings later. A line that held nothing but marks comes back empty.
QString cleanLine(QString line)
{
    static const QRegularExpression page(
        QStringLiteral("<span class=\"title\">\\s*\\[ص: *\\d+\\]\\s*</span>"));
    static const QRegularExpression anchor(QStringLiteral("<a id=\"[^\"]*\"></a>"));
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\x{00A0}]+"));
    line.remove(page);
    line.remove(anchor);
    line.replace(spaces, QStringLiteral(" "));
    return line.trimmed();
}

QList<int> numbersIn(const QString &s)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<int> out;
    for (auto it = digits.globalMatch(s); it.hasNext();)
        out.append(it.next().captured().toInt());
    return out;
}

// "k/N-" carries the global number last; a typo such as "416-5/" carries it first.
int printedNumber(const QString &label, const QList<int> &numbers)
{
    // The list must not be empty. "2/15-" gives 2 and 15, and as a digit follows the slash the
    // result is 15; "7-" has no slash and gives 7.
    const qsizetype slash = label.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && numbersIn(label.mid(slash)).isEmpty())
        return numbers.first();
    return numbers.last();
}

// Writes the number only when the title opens with one in brackets; otherwise the caller's value
// stands. "(3) - كتاب الأدب. (2)" sets 3 and returns "كتاب الأدب".
QString kitabTitle(QString title, int *number)
{
    static const QRegularExpression lead(QStringLiteral("^\\((\\d+)\\)\\s*-\\s*"));
    static const QRegularExpression trailingMark(QStringLiteral("\\s*\\(\\d+\\)\\s*$"));
    title = title.trimmed();
    const auto m = lead.match(title);
    if (m.hasMatch()) {
        *number = m.captured(1).toInt();
        title = title.mid(m.capturedLength());
    }
    // The mark goes first, because a full stop in front of it reaches the end of the title only
    // once the mark is gone.
    title.remove(trailingMark);
    while (title.endsWith(QLatin1Char('.')) || title.endsWith(QLatin1Char(' ')))
        title.chop(1);
    return title;
}

bool isKitab(const QString &title)
{
    return normalizeArabic(title).startsWith(QStringLiteral("كتاب"));
}

// A line that is a title alone (a footnote mark may follow it). A quotation set in the
// title style inside a hadith ("<span class="title">«سبوح قدوس…»</span> رواه مسلم") is text.
bool isHeadingLine(const QString &line)
{
    static const QRegularExpression titleOnly(
        QStringLiteral("^<span class=\"title\">([^<]*)</span>\\s*(?:\\(\\d+\\))?\\s*$"));
    const auto m = titleOnly.match(line);
    if (!m.hasMatch())
        return false;
    const QString title = m.captured(1).trimmed();
    return !title.startsWith(QChar(0x00AB)) && !title.startsWith(QLatin1Char('{')) &&
           !title.startsWith(QLatin1Char('"'));
}

struct Footnote
{
    int number;
    QString text;
    bool used = false;
};

// A line opening with a bracketed number starts a note. Other lines are joined to the note before
// them with a space, and those ahead of the first note are dropped.
QList<Footnote> parseFootnotes(const QStringList &lines)
{
    static const QRegularExpression start(QStringLiteral("^\\((\\d+)\\)\\s*"));
    QList<Footnote> out;
    for (QString line : lines) {
        line = cleanLine(stripTags(line));
        if (line.isEmpty())
            continue;
        const auto m = start.match(line);
        if (m.hasMatch())
            out.append({m.captured(1).toInt(), line.mid(m.capturedLength())});
        else if (!out.isEmpty())
            out.last().text += QLatin1Char(' ') + line;
    }
    return out;
}

class ShamelaParser
{
public:
    RiyadEdition edition;

    void record(const QString &rec)
    {
        const QStringList lines = rec.split(QLatin1Char('\n'));
        QStringList body;
        QStringList notes;
        bool inNotes = false;
        static const QRegularExpression volumePage(QStringLiteral("^\\*\\d+\\*\\d+\\*"));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("##COM##")) || volumePage.match(line).hasMatch())
                break;
            if (line.contains(QLatin1String("<span class=\"footnote-hr\">"))) {
                inNotes = true;
                continue;
            }
            (inNotes ? notes : body).append(line);
        }
        // The notes must be ready before the body is read, because a new label or heading can
        // flush a chunk in the middle of the record.
        m_notes = parseFootnotes(notes);
        m_lastEntry = -1;
        for (const QString &line : std::as_const(body))
            bodyLine(line);
        // The chunk cannot wait for the next record, which replaces m_notes. m_current stays set,
        // so plain lines there still continue the entry.
        flush();
        // A note whose mark is not found in the text still belongs to the record's entry.
        if (m_lastEntry >= 0) {
            RiyadEntry &e = edition.entries[m_lastEntry];
            for (const Footnote &f : std::as_const(m_notes))
                if (!f.used)
                    e.footnotes.append({int(e.footnotes.size()) + 1, f.text});
        }
    }

private:
    int m_current = -1; // the entry that plain lines continue, or -1
    int m_chunkEntry = -1;
    // The entry last started or given text in this record, which takes the notes left over; -1
    // while there is none.
    int m_lastEntry = -1;
    int m_book = 0;
    // Text is held back per record so that a mark such as "(1)" is sought only in lines that share
    // this record's note numbering.
    QString m_chunk;
    QList<Footnote> m_notes;

    // Plain lines that follow are dropped until a numbered label sets m_current again.
    void endEntry()
    {
        flush();
        m_current = -1;
    }

    void append(const QString &line)
    {
        if (m_current < 0 || line.isEmpty())
            return;
        if (m_chunkEntry != m_current) {
            flush();
            m_chunkEntry = m_current;
        }
        if (!m_chunk.isEmpty())
            m_chunk += QLatin1Char('\n');
        m_chunk += line;
    }

    // Moves the text gathered in this record into its entry, the record's footnote marks
    // renumbered for the entry.
    void flush()
    {
        if (m_chunkEntry < 0 || m_chunk.isEmpty()) {
            m_chunk.clear();
            m_chunkEntry = -1;
            return;
        }
        RiyadEntry &e = edition.entries[m_chunkEntry];
        qsizetype from = 0;
        // If the entry already has two notes, this record's "(1)" is rewritten with
        // footnoteMark(3) and stored as note 3. The search goes on from behind the last
        // replacement, so text already passed is not matched first; the second search, from the
        // start, finds marks that stand out of order.
        for (Footnote &f : m_notes) {
            if (f.used)
                continue;
            const QString mark = QLatin1Char('(') + QString::number(f.number) + QLatin1Char(')');
            qsizetype at = m_chunk.indexOf(mark, from);
            if (at < 0)
                at = m_chunk.indexOf(mark);
            if (at < 0)
                continue;
            const int n = int(e.footnotes.size()) + 1;
            const QString replacement = QLatin1Char(' ') + footnoteMark(n);
            m_chunk.replace(at, mark.size(), replacement);
            from = at + replacement.size();
            e.footnotes.append({n, f.text});
            f.used = true;
        }
        if (!e.text.isEmpty())
            e.text += QLatin1Char('\n');
        e.text += m_chunk;
        m_lastEntry = m_chunkEntry;
        m_chunk.clear();
        m_chunkEntry = -1;
    }

    void bodyLine(const QString &raw)
    {
        // Tested on the raw line because cleanLine removes the anchors.
        if (raw.contains(QLatin1String("<a id=")))
            endEntry();
        const QString line = cleanLine(raw);
        if (line.isEmpty())
            return;
        static const QRegularExpression red(
            QStringLiteral("^<span class=\"red\">([^<]*)</span>(.*)$"));
        const auto m = red.match(line);
        const QList<int> labelNumbers = m.hasMatch() ? numbersIn(m.captured(1)) : QList<int>();
        if (!labelNumbers.isEmpty()) {
            const QString rest = m.captured(2).trimmed();
            if (rest.startsWith(kTitleOpen)) {
                heading(stripTags(rest), labelNumbers.first());
                return;
            }
            // This must come before m_lastEntry is set below: flush points it at the old entry and
            // would otherwise overwrite the new index.
            endEntry();
            RiyadEntry e;
            e.printedNumbers = labelNumbers;
            e.number = printedNumber(m.captured(1), labelNumbers);
            e.book = m_book;
            edition.entries.append(e);
            m_current = int(edition.entries.size()) - 1;
            m_lastEntry = m_current;
            append(stripTags(rest).trimmed());
            return;
        }
        if (isHeadingLine(line)) {
            // Zero means that no label gave a number. A footnote mark behind the title survives
            // stripTags and is cut off by kitabTitle.
            heading(stripTags(line), 0);
            return;
        }
        const QString text = stripTags(line).trimmed();
        const QString norm = normalizeArabic(text);
        // The basmala opens a new part; a Qur'an verse introduced on a line of its own
        // after a hadith opens the closing words of the book.
        if (norm == QStringLiteral("بسم الله الرحمن الرحيم") ||
            norm.startsWith(QStringLiteral("قال الله تعالي"))) {
            endEntry();
            return;
        }
        append(text);
    }

    // Any heading ends the entry, but only a kitab opens a book. A number in the title wins over
    // the label's; with neither, the book follows the last one, so 4 comes after 3.
    void heading(const QString &title, int number)
    {
        endEntry();
        int n = number;
        const QString clean = kitabTitle(title, &n);
        if (!isKitab(clean))
            return;
        if (n <= 0)
            n = edition.books.isEmpty() ? 1 : edition.books.last().number + 1;
        m_book = n;
        edition.books.append({n, clean});
    }
};

} // namespace

RiyadEdition readShamelaRiyad(const QString &content)
{
    QString text = content;
    text.remove(QLatin1Char('\r'));
    ShamelaParser parser;
    // Matches the starting value of m_book, so entries ahead of the first kitab heading have a
    // book to refer to.
    parser.edition.books.append({0, QStringLiteral("كتاب المقدمات")});
    for (const QString &rec : text.split(QStringLiteral("#### NEW PAGE ####")))
        parser.record(rec);
    return parser.edition;
}

QList<RiyadEntry> readRiyadJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull())
        throw std::runtime_error("riyad_assalihin.json: " + error.errorString().toStdString());
    // A top level that is not an object gives an empty object here and ends in the same error as a
    // missing array.
    const QJsonValue hadiths = doc.object().value(QLatin1String("hadiths"));
    if (!hadiths.isArray())
        throw std::runtime_error("riyad_assalihin.json: no \"hadiths\" array");
    struct Item
    {
        int chapter;
        int idInBook;
        QString arabic;
    };
    QList<Item> items;
    for (const QJsonValue &v : hadiths.toArray()) {
        const QJsonObject o = v.toObject();
        items.append({o.value(QLatin1String("chapterId")).toInt(),
                      o.value(QLatin1String("idInBook")).toInt(),
                      o.value(QLatin1String("arabic")).toString()});
    }
    // Chapter and id pairs (1, 5), (0, 2), (1, 3) become (0, 2), (1, 3), (1, 5) and are numbered
    // 1, 2, 3 below. idInBook only decides the order, and equal pairs keep their file order.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.chapter != b.chapter ? a.chapter < b.chapter : a.idInBook < b.idInBook;
    });
    QList<RiyadEntry> out;
    for (const Item &item : std::as_const(items)) {
        RiyadEntry e;
        e.number = int(out.size()) + 1;
        e.printedNumbers = {e.number};
        e.book = item.chapter;
        e.text = item.arabic;
        out.append(e);
    }
    return out;
}

// The bytes are returned undecoded: readRiyadJson takes them as they are, while readShamelaRiyad
// needs a QString.
QByteArray readRiyadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + ": " + f.errorString()).toStdString());
    return f.readAll();
}
