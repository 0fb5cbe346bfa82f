/*
 * Reads the hadith sources into plain lists: the CSV corpus, the Shamela records of al-Bukhari and
 * Muslim, the JK text and the kitab tables. The two Shamela readers go line by line with an "open"
 * flag: a number opens an entry, further lines are added to the last entry, even across records,
 * and a heading closes it. The CSV readers go through CsvTable and let its exceptions pass to the
 * caller. The functions do not depend on one another's results and can be called in any order.
 */
#include "sources/hadith_sources.h"

#include "core/arabic_norm.h"
#include "sources/csv_reader.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

// The corpus writes "nan" for a missing value; only a field that is exactly that becomes empty.
QString field(const CsvTable &t, qsizetype row, int col)
{
    const QString v = t.value(row, col);
    return v == QLatin1String("nan") ? QString() : v;
}

const QString kTitleOpen = QStringLiteral("<span class=\"title\">");

bool isKitabTitle(const QString &titleMarkup)
{
    return normalizeArabic(shamelaPlainText(titleMarkup)).startsWith(QStringLiteral("كتاب"));
}

// The pattern is anchored at the start, so 40 characters are enough. The bare stem حدثن already
// covers حدثنا and حدثني, and اخبرن likewise.
bool opensRiwaya(const QString &text)
{
    static const QRegularExpression opening(
        QStringLiteral("^و?(حدثن|اخبرن|حدثنا|اخبرنا|حدثني|اخبرني)"));
    return opening.match(normalizeArabic(text.left(40))).hasMatch();
}

} // namespace

QList<LkRow> readLkCollection(const QString &dirPath)
{
    const QDir dir(dirPath);
    if (!dir.exists())
        throw std::runtime_error("no folder " + dirPath.toStdString());
    // Stricter than the wildcard below, which would also let through a name such as Chapter1b.csv.
    static const QRegularExpression chapterFile(QStringLiteral("^Chapter(\\d+)\\.csv$"));
    QList<QPair<int, QString>> files;
    for (const QString &name : dir.entryList({QStringLiteral("Chapter*.csv")}, QDir::Files)) {
        const QRegularExpressionMatch m = chapterFile.match(name);
        if (m.hasMatch())
            files.append({m.captured(1).toInt(), dir.filePath(name)});
    }
    if (files.isEmpty())
        throw std::runtime_error("no ChapterN.csv in " + dirPath.toStdString());
    // Sorts by the number, not the name: Chapter2 comes before Chapter10, which an alphabetical
    // listing would reverse.
    std::sort(files.begin(), files.end());

    QList<LkRow> rows;
    for (const auto &[kitab, path] : files) {
        const CsvTable t = CsvTable::readFile(path);
        const int number = t.column(QStringLiteral("Hadith_number"));
        const int full = t.column(QStringLiteral("Arabic_Hadith"));
        const int isnad = t.column(QStringLiteral("Arabic_Isnad"));
        const int matn = t.column(QStringLiteral("Arabic_Matn"));
        for (qsizetype r = 0; r < t.rowCount(); ++r) {
            LkRow row;
            row.kitab = kitab;
            row.number = field(t, r, number);
            // A number written as a decimal loses its ending, "12.0" becoming "12"; a range such
            // as "2666-2667" stays as it is.
            if (row.number.endsWith(QLatin1String(".0")))
                row.number.chop(2);
            row.full = field(t, r, full).trimmed();
            row.isnad = field(t, r, isnad).trimmed();
            row.matn = field(t, r, matn).trimmed();
            // Rows without the full Arabic text, "nan" included, are left out, so the list can be
            // shorter than the files.
            if (!row.full.isEmpty())
                rows.append(row);
        }
    }
    return rows;
}

QList<BukhariEntry> bukhariEntries(const QList<ShamelaRecord> &records)
{
    // The whole red span must consist of digits, spaces, dashes and slashes, with at least one
    // digit. Each number written becomes one of the entry's: "2666 - 2667" gives both, but a wider
    // range gives just its two ends.
    static const QRegularExpression numberList(QStringLiteral("^[\\d\\s\\-–/]*\\d[\\d\\s\\-–/]*$"));
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // al-Bugha's note on each hadith opens with his own number of it and its place.
    static const QRegularExpression bughaNote(
        QStringLiteral("البغا\\]</span>\\s*(\\d+)\\s*\\(\\d+\\s*/"));
    QList<BukhariEntry> entries;
    // An entry runs on over the following records (printed pages) until a heading.
    bool open = false;
    for (const ShamelaRecord &rec : records) {
        // touched is the index of the entry this record last opened or continued, -1 for none;
        // started counts those it opened. Together they decide below who gets the record's notes.
        qsizetype touched = -1;
        int started = 0;
        for (const QString &line : rec.lines) {
            QString red, rest;
            if (splitLeadingRedSpan(line, &red, &rest)) {
                // A kitab heading: "K - " then its title (kitab 1 is "بَاب<span…").
                const qsizetype title = rest.indexOf(kTitleOpen);
                // The limit of 6 leaves room for the short lead-in before the title. A title tag
                // farther on does not make the line a kitab heading.
                if (title >= 0 && title <= 6) {
                    open = false;
                    continue;
                }
                if (numberList.match(red).hasMatch()) {
                    BukhariEntry e;
                    for (auto it = digits.globalMatch(red); it.hasNext();)
                        e.numbers.append(it.next().captured().toInt());
                    e.text = shamelaPlainText(rest);
                    entries.append(e);
                    open = true;
                    touched = entries.size() - 1;
                    ++started;
                    continue;
                }
            }
            if (line.startsWith(kTitleOpen)) {
                // "[تعليق مصطفى البغا]" heads a page that holds only notes: the entry runs on.
                if (shamelaPlainText(line).startsWith(QLatin1Char('['))) {
                    touched = open ? entries.size() - 1 : touched;
                    continue;
                }
                open = false;
                continue;
            }
            // Lines before the first entry, or between a heading and the next number, belong to no
            // entry and are dropped.
            if (open) {
                entries.last().text += QLatin1Char(' ') + shamelaPlainText(line);
                touched = entries.size() - 1;
            }
        }
        // The notes of a record that holds one entry, or a page more of it, are its notes.
        if (touched >= 0 && started <= 1) {
            // The set counts a number repeated within one record once. The sum then grows over the
            // records an entry runs through. When a record opens two or more entries its notes
            // cannot be divided among them, so none are counted.
            QSet<int> notes;
            for (auto it = bughaNote.globalMatch(rec.footnote); it.hasNext();)
                notes.insert(it.next().captured(1).toInt());
            entries[touched].notes += int(notes.size());
        }
    }
    return entries;
}

// The region moves from Preface to Intro at the introduction's title and on to Main at the first
// kitab heading. Lines up to and including that title are skipped, so records without it give an
// empty list.
QList<MuslimEntry> muslimEntries(const QList<ShamelaRecord> &records)
{
    static const QRegularExpression printedNumber(QStringLiteral("^\\((\\d+)\\)?\\s*-?\\s*"));
    // Recognises the red number that opens a riwaya, such as "12 -" or "12 - 34". It is not
    // stored: the entry's number is the bracketed one at the start of the text.
    static const QRegularExpression riwayaNumber(QStringLiteral("^\\d+\\s*-(\\s*\\d+)?$"));
    const QString introTitle = QStringLiteral("مقدمة الإمام مسلم");

    QList<MuslimEntry> entries;
    enum class Region { Preface, Intro, Main } region = Region::Preface;
    bool open = false;
    int lastNumber = -1;

    // Settles the number in order of trust: the printed one, then the footer's, then that of the
    // riwaya before. An unnumbered report of the introduction keeps -1.
    auto startEntry = [&](QString text, int footer) {
        MuslimEntry e;
        e.intro = region == Region::Intro;
        const QRegularExpressionMatch m = printedNumber.match(text);
        if (m.hasMatch() && m.capturedLength(0) > 0) {
            e.number = m.captured(1).toInt();
            e.printed = true;
            text = text.mid(m.capturedLength(0));
        } else if (!e.intro) {
            // A few numbers are printed only in the record's footer, one step on, on a
            // riwaya of its own (not on a further part of the one before).
            const bool footerOnly =
                footer > lastNumber && footer - lastNumber <= 2 && opensRiwaya(text);
            e.number = footerOnly ? footer : lastNumber;
        }
        // An unnumbered report of the introduction must not reset lastNumber to -1, since later
        // riwayat without a number inherit it.
        if (e.printed || !e.intro)
            lastNumber = e.number;
        e.text = shamelaPlainText(text);
        entries.append(e);
        open = true;
    };

    for (const ShamelaRecord &rec : records) {
        // In the introduction a record holds prose and unnumbered reports, line by line.
        if (region == Region::Intro)
            open = false;
        for (const QString &line : rec.lines) {
            if (region == Region::Preface) {
                if (line.contains(introTitle))
                    region = Region::Intro;
                continue;
            }
            QString red, rest;
            if (splitLeadingRedSpan(line, &red, &rest)) {
                // Any title closes the open entry, but only one beginning with كتاب moves the
                // region on to Main; a chapter title within the introduction leaves it there.
                if (rest.startsWith(kTitleOpen)) {
                    if (isKitabTitle(rest))
                        region = Region::Main;
                    open = false;
                    continue;
                }
                if (riwayaNumber.match(red).hasMatch()) {
                    startEntry(rest, rec.footerHadith);
                    continue;
                }
            }
            if (line.startsWith(kTitleOpen)) {
                open = false;
                continue;
            }
            // A riwaya can also open with its bracketed number and no red span before it.
            if (printedNumber.match(line).capturedLength(0) > 0 && line.startsWith(u'(')) {
                startEntry(line, rec.footerHadith);
                continue;
            }
            // A plain line of the introduction is a report of its own, while in the main part it
            // continues the open riwaya.
            if (region == Region::Intro) {
                startEntry(line, rec.footerHadith);
                open = false;
            } else if (open) {
                entries.last().text += QLatin1Char(' ') + shamelaPlainText(line);
            }
        }
    }
    return entries;
}

QSet<int> jkMuslimNumbers(const QString &text)
{
    // MultilineOption makes ^ match at the start of each line; without it only the first line of
    // the text could give a number.
    static const QRegularExpression riwaya(QStringLiteral("^# # (\\d+)"),
                                           QRegularExpression::MultilineOption);
    QSet<int> numbers;
    for (auto it = riwaya.globalMatch(text); it.hasNext();)
        numbers.insert(it.next().captured(1).toInt());
    return numbers;
}

// The line's opening signs decide: "# # 8 …" starts riwaya 8, "# $" ends the current one, and two
// leading spaces continue it. Lines that fit no case are skipped and leave the riwaya open.
QList<JkRiwaya> jkRiwayat(const QString &file)
{
    static const QRegularExpression opening(QStringLiteral("^# # (\\d+) (.*)$"));
    static const QRegularExpression chain(QStringLiteral("^[وف]?(حدثن|اخبرن)"));
    // Abd al-Baqi numbers the introduction 1-7; كتاب الإيمان opens with 8.
    constexpr int kLastIntroNumber = 7;
    QList<JkRiwaya> out;
    bool open = false;
    for (const QStringView line : QStringView(file).split(QLatin1Char('\n'))) {
        // Removes the carriage return, so that files with either kind of line ending give the same
        // text.
        const QString l = line.toString().remove(QLatin1Char('\r'));
        const QRegularExpressionMatch m = opening.match(l);
        if (m.hasMatch()) {
            out.append({m.captured(1).toInt(), m.captured(2)});
            open = true;
        } else if (l.startsWith(QLatin1String("# $"))) {
            open = false;
        } else if (open && out.last().number <= kLastIntroNumber &&
                   l.startsWith(QLatin1String("# ")) &&
                   chain.match(normalizeArabic(l.mid(2))).hasMatch()) {
            // In the introduction a paragraph opening a chain without a number is a report
            // the copy leaves unnumbered, not more of the riwaya before it.
            open = false;
        } else if (open && l.startsWith(QLatin1String("  "))) {
            out.last().text += QLatin1Char(' ') + l.trimmed();
        }
    }
    return out;
}

QList<KitabRange> readKitabRanges(const QString &path, const QString &firstColumn,
                                  const QString &lastColumn)
{
    const CsvTable t = CsvTable::readFile(path);
    const int kitab = t.column(QStringLiteral("kitab_no"));
    const int title = t.column(QStringLiteral("kitab_title_ar"));
    const int first = t.column(firstColumn);
    const int last = t.column(lastColumn);
    // Takes the number at the start of a field and ignores what follows: "12.5 x" gives 12.5. A
    // field that starts with no number gives 0, so 0 stands for "none" in first and last.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    auto number = [&](qsizetype r, int c) {
        const QRegularExpressionMatch m = leadingNumber.match(t.value(r, c));
        return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    };
    QList<KitabRange> ranges;
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        KitabRange k;
        k.kitab = t.value(r, kitab).toInt();
        // U+200F, the right-to-left mark, is invisible but would make equal titles compare as
        // different.
        k.titleAr = t.value(r, title).remove(QChar(0x200F)).trimmed();
        k.first = number(r, first);
        k.last = number(r, last);
        ranges.append(k);
    }
    // A kitab number that cannot be read is 0 and sorts to the front; rows with the same number
    // come in no fixed order.
    std::sort(ranges.begin(), ranges.end(),
              [](const KitabRange &a, const KitabRange &b) { return a.kitab < b.kitab; });
    return ranges;
}
