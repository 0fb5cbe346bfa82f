/*
 * Turns each listed lexicon export into one dictionary row, its entry rows, a matching full-text
 * row per entry and a row naming the source. The text is read whole, cut into pages, then handed
 * to the splitter stored with that lexicon's description, so the loop itself knows nothing about
 * how a work is printed. Entries refer to their dictionary by row id, so the dictionary row goes
 * in first. Stored entry counts stay at 0 here and are filled in later from the rows.
 */
#include "lexicon/lexicon_builder.h"

#include "core/arabic_norm.h"
#include "lexicon/lexicon_split.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <functional>
#include <stdexcept>

namespace {

// Ties the catalogue data of a lexicon to the function that splits its text; adding a work means
// adding one of these to lexiconSources().
struct LexiconSource
{
    // Also prefixes this lexicon's lines in the report and is quoted in its sources row.
    QString slug;
    QString titleAr;
    QString authorAr;
    int deathHijri;
    QString descriptionAr;
    // Relative to the lexicon folder. Must end in a suffix of four characters such as ".txt",
    // since the sources row stores the name without its last four.
    QString fileName;
    QString edition;
    QString provenance;
    // Gets the pages in book order and returns the entries in the order they are to be numbered.
    std::function<QList<LexiconEntry>(const QList<ShamelaPage> &)> split;
};

const QString kLicence = QStringLiteral("CC BY-NC-SA 4.0");

// Mashariq al-Anwar is staged too, but its entry headings are not reliable enough to
// split: letters are missing or spelled otherwise, and whole sentences, sections and
// long appendices are tagged like entries.
QList<LexiconSource> lexiconSources()
{
    // List order is the order in which the dictionaries are inserted and reported.
    return {
        {QStringLiteral("nihaya"), QStringLiteral("النهاية في غريب الحديث والأثر"),
         QStringLiteral("مجد الدين ابن الأثير الجزري"), 606,
         QStringLiteral("معجم لغريب ألفاظ الحديث النبوي والآثار، جمع فيه ابن الأثير ما في "
                        "كتابي الهروي وأبي موسى المديني وزاد عليهما، ورتّبه على حروف المعجم. "
                        "يُرجع إليه لفهم الكلمة الغريبة في الحديث، وتحت كل مادة الأحاديث التي "
                        "وردت فيها مع شرحها."),
         QStringLiteral("0606IbnAthirMajdDin.NihayaFiGharib.Shamela0023691-ara1.txt"),
         QStringLiteral("edited by طاهر أحمد الزاوي and محمود محمد الطناحي; المكتبة العلمية, "
                        "Beirut, 1399/1979; 5 volumes"),
         QStringLiteral("al-Maktaba al-Shamela export (book 0023691) archived by OpenITI: "
                        "OpenArabic/0700AH @ 0d87b1c979dfde0f70e1d2a0c16fb625a5fb9e89, "
                        "data/0606IbnAthirMajdDin/0606IbnAthirMajdDin.NihayaFiGharib/arc/"
                        "0606IbnAthirMajdDin.NihayaFiGharib.Shamela0023691-ara1.txt.gz "
                        "(blob f64d0a33ca00cb4cb9604f9d44df064647dd0401)"),
         splitNihaya},
        {QStringLiteral("mukhtar"), QStringLiteral("مختار الصحاح"),
         QStringLiteral("زين الدين محمد بن أبي بكر الرازي"), 666,
         QStringLiteral("مختصر في اللغة انتخبه الرازي من كتاب الصحاح للجوهري، واقتصر فيه على "
                        "ما يكثر استعماله من الألفاظ ولا سيما ألفاظ القرآن الكريم والأحاديث "
                        "النبوية، وزاد عليه فوائد من تهذيب الأزهري وغيره. موادّه مرتبة على أصول "
                        "الكلمات، ويُرجع إليه لمعرفة معاني الألفاظ وضبطها."),
         QStringLiteral("0666IbnAbiBakrZaynDinRazi.MukhtarSihah.Shamela0023193-ara1.txt"),
         QStringLiteral("edited by يوسف الشيخ محمد; المكتبة العصرية / الدار النموذجية, "
                        "Beirut–Sidon, 5th edition, 1420/1999; 1 volume"),
         QStringLiteral("al-Maktaba al-Shamela export (book 0023193) archived by OpenITI: "
                        "OpenArabic/0700AH @ 0d87b1c979dfde0f70e1d2a0c16fb625a5fb9e89, "
                        "data/0666IbnAbiBakrZaynDinRazi/0666IbnAbiBakrZaynDinRazi.MukhtarSihah/"
                        "arc/0666IbnAbiBakrZaynDinRazi.MukhtarSihah.Shamela0023193-ara1.txt.gz "
                        "(blob 5a27a2d5457945e3cb0d1554f0d4c6361cd28643)"),
         splitMukhtar},
    };
}

// Loads the whole file into memory as UTF-8. It is opened without text mode, so CRLF line ends may
// remain; splitShamelaPages() turns them into LF.
QString readSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the lexicon " + path.toStdString() + ": " +
                                 f.errorString().toStdString());
    return QString::fromUtf8(f.readAll());
}

// Passes an invalid QVariant for empty or null text, so that an entry without a root carries no
// value instead of an empty string.
QVariant nullable(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// Throws when a source cannot be read or yields no entries, which ends the build.
void buildLexicons(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Lexicons"));
    QElapsedTimer timer;
    timer.start();

    // The statements are prepared once and run again for each lexicon or entry. The literal 0 is a
    // placeholder that fillCounts() overwrites once the rows exist.
    DbWriter::Statement addDictionary = ctx.db.prepare(
        QStringLiteral("INSERT INTO dictionaries(slug, title_ar, author_ar, author_death_hijri,"
                       " description_ar, entry_count) VALUES(?, ?, ?, ?, ?, 0)"));
    DbWriter::Statement addEntry = ctx.db.prepare(QStringLiteral(
        "INSERT INTO dictionary_entries(dictionary_id, letter_ar, headword_ar, root_ar,"
        " definition_ar, entry_order) VALUES(?, ?, ?, ?, ?, ?)"));
    DbWriter::Statement addFts = ctx.db.prepare(QStringLiteral(
        "INSERT INTO dictionary_fts(rowid, headword, root, definition) VALUES(?, ?, ?, ?)"));
    DbWriter::Statement addSource = ctx.db.prepare(
        QStringLiteral("INSERT INTO sources(name, work_ar, edition, provenance, licence, used_for)"
                       " VALUES(?, ?, ?, ?, ?, ?)"));

    const QDir dir(ctx.source.filePath(QStringLiteral("lexicon")));
    for (const LexiconSource &src : lexiconSources()) {
        const QList<ShamelaPage> pages = splitShamelaPages(readSource(dir.filePath(src.fileName)));
        const QList<LexiconEntry> entries = src.split(pages);
        // Stops before the dictionary row is written, so a splitter that no longer recognises its
        // text cannot leave an empty dictionary.
        if (entries.isEmpty())
            throw std::runtime_error("no lexicon entries found in " + src.fileName.toStdString());

        addDictionary.exec(
            {src.slug, src.titleAr, src.authorAr, src.deathHijri, src.descriptionAr});
        // Kept in a variable because each entry inserted below changes the last row id.
        const qint64 dictionaryId = ctx.db.lastInsertRowId();

        QMap<QString, int> perLetter;
        // Counts stored entries only. With the second of three entries empty, the others get 1 and
        // 2, leaving no gap in entry_order.
        int order = 0;
        int empty = 0;
        int withoutRoot = 0;
        for (const LexiconEntry &e : entries) {
            // An entry without text has nothing to show; the splitters should leave none.
            if (e.definition.isEmpty()) {
                ++empty;
                continue;
            }
            addEntry.exec(
                {dictionaryId, e.letter, e.headword, nullable(e.root), e.definition, ++order});
            // The argument list is built before the statement runs, so the row id is still that of
            // the entry just added. Sharing it lets a search hit lead back to its entry; no other
            // insert may come between the two. The indexed text is normalised, while the entry row
            // keeps the printed form.
            addFts.exec({ctx.db.lastInsertRowId(), normalizeArabic(e.headword),
                         nullable(normalizeArabic(e.root)), normalizeArabic(e.definition)});
            ++perLetter[e.letter];
            if (e.root.isEmpty())
                ++withoutRoot;
        }

        // Drops the suffix: a file name ending in "-ara1.txt" is recorded ending in "-ara1".
        addSource.exec({src.fileName.chopped(4), src.titleAr, src.edition, src.provenance, kLicence,
                        QStringLiteral("lexicon entries of the dictionary \"%1\"").arg(src.slug)});

        ctx.report.value(src.slug + QStringLiteral(" entries"), order);
        QStringList letters;
        // Walks the alphabet instead of the map, so a letter without entries shows up as 0 and a
        // gap in the split is visible.
        for (const QString &letter : lexiconAlphabet())
            letters.append(letter + QString::number(perLetter.value(letter)));
        ctx.report.value(src.slug + QStringLiteral(" per letter"), letters.join(QLatin1Char(' ')));
        ctx.report.value(src.slug + QStringLiteral(" entries without a root"), withoutRoot);
        ctx.report.value(src.slug + QStringLiteral(" empty definitions (skipped)"), empty);
    }
    ctx.report.value(QStringLiteral("time (s)"), QString::number(timer.elapsed() / 1000.0, 'f', 2));
}
