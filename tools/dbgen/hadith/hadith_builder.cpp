#include "hadith/hadith_builder.h"

#include "core/arabic_norm.h"
#include "hadith/hadith_pairing.h"
#include "sources/hadith_sources.h"
#include "hadith/hadith_splitter.h"
#include "hadith/text_match.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr qint64 kCollectionStride = 10'000'000;
constexpr qint64 kNumberStride = 1'000;
constexpr qint64 kOverflowBase = 9'000'000; // above the ids of every number below 9000
constexpr int kBukhari = 1;
constexpr int kMuslim = 2;

struct CollectionInfo
{
    int id;
    QString slug;
    QString titleAr;
    QString authorAr;
    int deathHijri;
};

// One hadith row as it will be written.
struct OutHadith
{
    int kitab = 0;
    int number = 0;     // the standard number; 0 when it has none
    QString numberText; // what the reader sees and looks up
    IsnadSplit split;
};

QString hadithDir(const BuildContext &ctx)
{
    return ctx.source.filePath(QStringLiteral("hadith"));
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    return QString::fromUtf8(f.readAll());
}

int leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

IsnadSplit splitLkRow(const LkRow &row, int *fallbacks)
{
    const qsizetype pos = isnadEnd(row.full, row.isnad, row.matn);
    if (pos >= 0)
        return splitAt(row.full, pos);
    ++*fallbacks;
    return splitIsnadMatn(row.full);
}

QList<int> rowKitabs(const QList<LkRow> &rows)
{
    QList<int> kitabs;
    kitabs.reserve(rows.size());
    for (const LkRow &r : rows)
        kitabs.append(r.kitab);
    return kitabs;
}

const KitabRange *findKitab(const QList<KitabRange> &ranges, int kitab)
{
    for (const KitabRange &k : ranges) {
        if (k.kitab == kitab)
            return &k;
    }
    return nullptr;
}

// The kitab of an entry that only the edition has, found between LK rows of kitabs
// `before` and `after`: the later one when its number already falls in it.
int kitabBetween(const QList<KitabRange> &ranges, int before, int after, int number)
{
    if (before < 0)
        return after;
    if (after < 0 || before == after)
        return before;
    const KitabRange *k = findKitab(ranges, after);
    return k && number >= int(std::floor(k->first)) ? after : before;
}

// The kitab of every item: a row's own, an added entry's from the rows around it.
QList<int> itemKitabs(const QList<Item> &items, const QList<LkRow> &rows,
                      const QList<KitabRange> &ranges, const std::function<int(qsizetype)> &number)
{
    QList<int> kitabs(items.size(), -1);
    int before = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).row >= 0) {
            before = rows.at(items.at(i).row).kitab;
            kitabs[i] = before;
            continue;
        }
        int after = -1;
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            if (items.at(j).row >= 0) {
                after = rows.at(items.at(j).row).kitab;
                break;
            }
        }
        kitabs[i] = kitabBetween(ranges, before, after, number(items.at(i).entry));
    }
    return kitabs;
}

// ---------------------------------------------------------------------------------------

QList<OutHadith> buildBukhari(BuildContext &ctx, const QList<KitabRange> &ranges)
{
    const QString dir = hadithDir(ctx);
    const QList<LkRow> rows = readLkCollection(dir + QStringLiteral("/lk/Bukhari"));
    const QList<BukhariEntry> entries = bukhariEntries(readShamelaFile(
        dir + QStringLiteral("/shamela/0256Bukhari.Sahih.Shamela0001681-ara1.txt")));

    QStringList rowTexts, entryTexts;
    for (const LkRow &r : rows)
        rowTexts.append(r.full);
    for (const BukhariEntry &e : entries)
        entryTexts.append(e.text);
    const Pairing pairing = pairRows(rowKitabs(rows), rowTexts, entryTexts);
    const QList<Item> items =
        assemble(pairing, [&](qsizetype e) { return matchKey(entries.at(e).text).size() >= 20; });
    const QList<int> kitabs =
        itemKitabs(items, rows, ranges, [&](qsizetype e) { return entries.at(e).numbers.first(); });

    QList<OutHadith> out;
    out.reserve(items.size());
    int splitFallbacks = 0, added = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &it = items.at(i);
        OutHadith h;
        h.kitab = kitabs.at(i);
        if (it.row >= 0) {
            h.split = splitLkRow(rows.at(it.row), &splitFallbacks);
        } else {
            h.split = splitIsnadMatn(entries.at(it.entry).text);
            ++added;
        }
        if (it.entry >= 0)
            h.number = entries.at(it.entry).numbers.first();
        out.append(h);
    }

    // Rows the edition does not have take the corpus' own number when it fits between
    // their neighbours; otherwise they are a further riwaya of the hadith before them.
    QSet<int> used;
    for (const OutHadith &h : out)
        used.insert(h.number);
    int ownNumber = 0, shared = 0;
    QStringList unmatchedRows;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i).number > 0)
            continue;
        int prev = 0, next = 7564;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (out.at(j).number > 0) {
                prev = out.at(j).number;
                break;
            }
        }
        for (qsizetype j = i + 1; j < out.size(); ++j) {
            if (items.at(j).entry >= 0) {
                next = out.at(j).number;
                break;
            }
        }
        const LkRow &row = rows.at(items.at(i).row);
        const int own = leadingNumber(row.number);
        if (own > prev && own < next && !used.contains(own)) {
            out[i].number = own;
            used.insert(own);
            ++ownNumber;
        } else {
            out[i].number = prev;
            ++shared;
        }
        unmatchedRows.append(QStringLiteral("%1/%2").arg(row.kitab).arg(row.number));
    }
    for (OutHadith &h : out)
        h.numberText = QString::number(h.number);

    int outOfRange = 0;
    for (const OutHadith &h : out) {
        const KitabRange *k = findKitab(ranges, h.kitab);
        if (!k || h.number < k->first || h.number > k->last)
            ++outOfRange;
    }
    QSet<int> covered;
    for (const OutHadith &h : out)
        covered.insert(h.number);
    for (qsizetype e = 0; e < entries.size(); ++e) {
        if (pairing.entryRow.at(e) >= 0) {
            for (int n : entries.at(e).numbers)
                covered.insert(n);
        }
    }
    static const QRegularExpression lkRange(QStringLiteral("^(\\d+)-(\\d+)$"));
    for (qsizetype i = 0; i < items.size(); ++i) {
        // "2666-2667": the corpus says one row carries both.
        if (items.at(i).row < 0)
            continue;
        const QRegularExpressionMatch m = lkRange.match(rows.at(items.at(i).row).number);
        if (m.hasMatch() && out.at(i).number == m.captured(1).toInt()) {
            for (int n = m.captured(1).toInt() + 1; n <= m.captured(2).toInt() && n < 7564; ++n)
                covered.insert(n);
        }
    }
    QStringList absent;
    for (int n = 1; n <= 7563; ++n) {
        if (!covered.contains(n))
            absent.append(QString::number(n));
    }
    int rising = 0, prev = 0;
    for (const OutHadith &h : out) {
        if (h.number > prev)
            ++rising;
        prev = h.number;
    }

    Report &rep = ctx.report;
    rep.value(QStringLiteral("al-Bukhari: LK rows"), rows.size());
    rep.value(QStringLiteral("al-Bukhari: edition entries"), entries.size());
    rep.value(
        QStringLiteral("al-Bukhari: rows aligned to the edition / entries found inside a row"),
        QStringLiteral("%1 / %2").arg(pairing.aligned).arg(pairing.contained));
    rep.value(QStringLiteral("al-Bukhari: entries added from the edition (LK lacks them)"), added);
    rep.value(QStringLiteral("al-Bukhari: rows the edition lacks, numbered by LK / sharing the "
                             "previous number"),
              QStringLiteral("%1 / %2").arg(ownNumber).arg(shared));
    rep.value(QStringLiteral("al-Bukhari: those rows (kitab/LK number)"),
              unmatchedRows.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("al-Bukhari: rows whose number rises"), rising);
    rep.value(QStringLiteral("al-Bukhari: rows outside their kitab's reference range"), outOfRange);
    rep.value(QStringLiteral("al-Bukhari: split by the own splitter (LK chain not found)"),
              splitFallbacks);
    rep.value(QStringLiteral("al-Bukhari: standard numbers absent (%1)").arg(absent.size()),
              absent.join(QLatin1Char(' ')));
    return out;
}

// ---------------------------------------------------------------------------------------

QList<OutHadith> buildMuslim(BuildContext &ctx, const QList<KitabRange> &ranges)
{
    const QString dir = hadithDir(ctx);
    const QList<LkRow> rows = readLkCollection(dir + QStringLiteral("/lk/Muslim"));
    const QList<MuslimEntry> entries = muslimEntries(
        readShamelaFile(dir + QStringLiteral("/shamela/0261Muslim.Sahih.Shamela0001727-ara1.txt")));
    const QSet<int> jk = jkMuslimNumbers(
        readText(dir + QStringLiteral("/shamela/0261Muslim.Sahih.JK000109-ara1.txt")));

    QStringList rowTexts, entryTexts;
    for (const LkRow &r : rows)
        rowTexts.append(r.full);
    for (const MuslimEntry &e : entries)
        entryTexts.append(e.text);
    const Pairing pairing = pairRows(rowKitabs(rows), rowTexts, entryTexts);
    const QList<Item> items = assemble(pairing, [&](qsizetype e) {
        const MuslimEntry &m = entries.at(e);
        return !m.intro && m.number > 0 && matchKey(m.text).size() >= 20;
    });
    const QList<int> kitabs =
        itemKitabs(items, rows, ranges, [&](qsizetype e) { return entries.at(e).number; });

    QList<OutHadith> out;
    int splitFallbacks = 0, inherited = 0, added = 0;
    QMap<int, int> addedPerKitab;
    QStringList unmatchedRows;
    int introPlace = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &it = items.at(i);
        OutHadith h;
        h.kitab = kitabs.at(i);
        if (it.row >= 0) {
            h.split = splitLkRow(rows.at(it.row), &splitFallbacks);
        } else {
            h.split = splitIsnadMatn(entries.at(it.entry).text);
            ++added;
            ++addedPerKitab[h.kitab];
        }
        if (h.kitab == 0)
            ++introPlace;
        if (it.entry >= 0) {
            h.number = qMax(0, entries.at(it.entry).number);
        } else if (h.kitab != 0 && !out.isEmpty()) {
            h.number = out.last().number;
            ++inherited;
            unmatchedRows.append(QStringLiteral("%1/%2").arg(h.kitab).arg(rows.at(it.row).number));
        }
        // The introduction's reports that Abd al-Baqi left unnumbered are cited by their
        // place in it.
        h.numberText =
            h.number > 0 ? QString::number(h.number) : QStringLiteral("مقدمة %1").arg(introPlace);
        out.append(h);
    }

    QSet<int> numbers;
    for (const OutHadith &h : out) {
        if (h.number > 0)
            numbers.insert(h.number);
    }
    QStringList absent, absentButInJk;
    for (int n = 1; n <= 3033; ++n) {
        if (numbers.contains(n))
            continue;
        absent.append(QString::number(n));
        if (jk.contains(n))
            absentButInJk.append(QString::number(n));
    }
    QStringList addedList;
    for (auto it = addedPerKitab.constBegin(); it != addedPerKitab.constEnd(); ++it)
        addedList.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));

    Report &rep = ctx.report;
    rep.value(QStringLiteral("Muslim: LK rows"), rows.size());
    rep.value(QStringLiteral("Muslim: edition riwayat"), entries.size());
    rep.value(QStringLiteral("Muslim: rows aligned to the edition / riwayat found inside a row"),
              QStringLiteral("%1 / %2").arg(pairing.aligned).arg(pairing.contained));
    rep.value(QStringLiteral("Muslim: rows the edition lacks, given the previous number"),
              inherited);
    rep.value(QStringLiteral("Muslim: those rows (kitab/LK number)"),
              unmatchedRows.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("Muslim: riwayat added from the edition (LK lacks them)"), added);
    rep.value(QStringLiteral("Muslim: added per kitab"), addedList.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("Muslim: split by the own splitter (LK chain not found)"),
              splitFallbacks);
    rep.value(QStringLiteral("Muslim: distinct Abd al-Baqi numbers"), numbers.size());
    rep.value(QStringLiteral("Muslim: Abd al-Baqi numbers absent (%1)").arg(absent.size()),
              absent.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("Muslim: of these, printed in the JK copy"),
              absentButInJk.join(QLatin1Char(' ')));
    return out;
}

// ---------------------------------------------------------------------------------------

void writeCollection(BuildContext &ctx, const CollectionInfo &c, const QList<KitabRange> &ranges,
                     const QList<OutHadith> &hadiths)
{
    DbWriter &db = ctx.db;
    db.prepare(QStringLiteral("INSERT INTO collections(id, slug, title_ar, author_ar,"
                              " author_death_hijri, has_full_isnad, hadith_count, book_count)"
                              " VALUES(?, ?, ?, ?, ?, 1, 0, 0)"))
        .exec({c.id, c.slug, c.titleAr, c.authorAr, c.deathHijri});

    // Books in kitab order with their first and last numbers in reading order.
    QMap<int, QPair<QString, QString>> bounds;
    QMap<int, int> counts;
    for (const OutHadith &h : hadiths) {
        auto it = bounds.find(h.kitab);
        if (it == bounds.end())
            bounds.insert(h.kitab, {h.numberText, h.numberText});
        else
            it->second = h.numberText;
        ++counts[h.kitab];
    }
    DbWriter::Statement book = db.prepare(
        QStringLiteral("INSERT INTO books(id, collection_id, book_number, title_ar, hadith_count,"
                       " first_hadith_number, last_hadith_number) VALUES(?, ?, ?, ?, 0, ?, ?)"));
    QStringList perBook;
    for (auto it = bounds.constBegin(); it != bounds.constEnd(); ++it) {
        const KitabRange *k = findKitab(ranges, it.key());
        const QString title = k ? k->titleAr : QStringLiteral("كتاب %1").arg(it.key());
        if (!k)
            ctx.report.value(c.slug + QStringLiteral(": kitab missing from the reference table"),
                             it.key());
        book.exec({qint64(c.id) * 1000 + it.key(), c.id, it.key(), title, it->first, it->second});
        perBook.append(QStringLiteral("%1:%2").arg(it.key()).arg(counts.value(it.key())));
    }

    DbWriter::Statement row = db.prepare(QStringLiteral(
        "INSERT INTO hadiths(id, collection_id, book_id, hadith_number, hadith_order, sanad_ar,"
        " matn_ar, has_tashkil, primary_companion_id, source_citation_ar,"
        " linked_sahih_hadith_id) VALUES(?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL)"));
    DbWriter::Statement fts =
        db.prepare(QStringLiteral("INSERT INTO hadiths_fts(rowid, matn, sanad) VALUES(?, ?, ?)"));
    QHash<int, int> places;     // riwayat written so far under each number
    QHash<int, int> unnumbered; // rows without a number so far in each kitab
    int order = 0;
    int overflow = 0;
    int mended = 0;
    for (const OutHadith &h : hadiths) {
        const int place = h.number > 0 ? places[h.number]++ : unnumbered[h.kitab]++;
        // Past the room for riwayat under one number (never seen in these sources) the
        // rows take ids above every number's, still in reading order.
        const qint64 id = place < kNumberStride
                              ? c.id * kCollectionStride + h.number * kNumberStride + place
                              : c.id * kCollectionStride + kOverflowBase + overflow++;
        IsnadSplit split = h.split;
        // Stray line breaks of the source ("\r\r\r\r\r\n" inside a chain) are a space.
        static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
        split.sanad = split.sanad.replace(breaks, QStringLiteral(" ")).trimmed();
        split.matn = split.matn.replace(breaks, QStringLiteral(" ")).trimmed();
        mended += mendCutName(split) ? 1 : 0;
        const QString text = split.sanad + split.matn;
        row.exec({id, c.id, qint64(c.id) * 1000 + h.kitab, h.numberText, ++order, split.sanad,
                  split.matn, hasTashkil(text) ? 1 : 0});
        fts.exec({id, normalizeArabic(split.matn), normalizeArabic(split.sanad)});
    }
    ctx.report.value(c.slug + QStringLiteral(": hadiths"), hadiths.size());
    ctx.report.value(c.slug + QStringLiteral(": names cut between chain and text, mended"), mended);
    if (overflow > 0)
        ctx.report.value(c.slug + QStringLiteral(": rows past 1000 riwayat under one number"),
                         overflow);
    ctx.report.value(c.slug + QStringLiteral(": books"), bounds.size());
    ctx.report.value(c.slug + QStringLiteral(": hadiths per book"), perBook.join(QLatin1Char(' ')));
}

void writeSources(DbWriter &db)
{
    // The OpenITI terms, with the apparatus of the edition at hand.
    const auto openIti = [](const QString &apparatus) {
        return QStringLiteral("CC BY-NC-SA 4.0: attribution, non-commercial use only, share-alike "
                              "(the OpenITI corpus releases on Zenodo, doi:10.5281/zenodo.3082463, "
                              "license the digital texts; the OpenArabic repository has no licence "
                              "file). The printed edition's apparatus (%1) may carry the "
                              "publisher's rights. Clarify before redistribution.")
            .arg(apparatus);
    };
    const QString openArabic0300 = QStringLiteral(
        "Raw Shamela export, gunzipped byte for byte from github.com/OpenArabic/0300AH @ "
        "e74cf24de82243f15da527186e83cd2c8199ff40, ");
    struct Source
    {
        QString name, work, edition, provenance, licence, usedFor;
    };
    const QList<Source> sources = {
        {QStringLiteral("LK Hadith Corpus (Leeds / King Saud)"),
         QStringLiteral("صحيح البخاري؛ صحيح مسلم"),
         QStringLiteral("Text from sunnah.com; isnad and matn separated by the corpus authors "
                        "(al-Bukhari checked by hand, Muslim split by their tool)"),
         QStringLiteral("github.com/ShathaTm/LK-Hadith-Corpus @ "
                        "c45fa64aa40bf1d4a34b9b35359640a583b02881 (2020-07-15), "
                        "Bukhari/Chapter1..97.csv, Muslim/Chapter0..56.csv"),
         QStringLiteral("No licence file. Academic corpus; authors ask to cite Altammami, "
                        "Atwell & Alsalka (IMAN 2019 / LREC 2020). Text itself comes from "
                        "sunnah.com. Clarify before redistribution."),
         QStringLiteral("al-Bukhari and Muslim: text, isnad/matn split, reading order")},
        {QStringLiteral("Shamela export 0256Bukhari.Sahih.Shamela0001681-ara1"),
         QStringLiteral("صحيح البخاري"),
         QStringLiteral("ed. Muhammad Zuhayr al-Nasir, Dar Tawq al-Najat, 1422 AH, 9 vols. "
                        "(a reprint of the Sultaniyya with the Abd al-Baqi / Fath al-Bari "
                        "numbers), vocalised, with the notes of Mustafa al-Bugha"),
         openArabic0300 + QStringLiteral("data/0256Bukhari/0256Bukhari.Sahih/arc/"
                                         "0256Bukhari.Sahih.Shamela0001681-ara1.txt.gz"),
         openIti(QStringLiteral("al-Bugha's notes")),
         QStringLiteral("al-Bukhari: standard hadith numbers 1..7563; the entries the LK corpus "
                        "lacks")},
        {QStringLiteral("Shamela export 0261Muslim.Sahih.Shamela0001727-ara1"),
         QStringLiteral("صحيح مسلم"),
         QStringLiteral("ed. Muhammad Fuad Abd al-Baqi (Dar Ihya al-Turath al-Arabi; his "
                        "preface is dated 1374/1954), vocalised, with his notes"),
         openArabic0300 + QStringLiteral("data/0261Muslim/0261Muslim.Sahih/arc/"
                                         "0261Muslim.Sahih.Shamela0001727-ara1.txt.gz"),
         openIti(QStringLiteral("Abd al-Baqi's notes")),
         QStringLiteral("Muslim: Abd al-Baqi numbers of every riwaya; the riwayat the LK "
                        "corpus lacks")},
        {QStringLiteral("Shamela export 0261Muslim.Sahih.JK000109-ara1"),
         QStringLiteral("صحيح مسلم"),
         QStringLiteral("A second digitisation (\"JK\"), partly vocalised, one Abd al-Baqi "
                        "number on every riwaya"),
         openArabic0300 + QStringLiteral("data/0261Muslim/0261Muslim.Sahih/arc/"
                                         "0261Muslim.Sahih.JK000109-ara1.txt.gz"),
         openIti(QStringLiteral("Abd al-Baqi's numbering")),
         QStringLiteral("Muslim: cross-check of the Abd al-Baqi numbers")},
        {QStringLiteral("Kitab reference tables (reference/bukhari_book_ranges.csv, "
                        "reference/muslim_book_ranges.csv)"),
         QStringLiteral("صحيح البخاري؛ صحيح مسلم"),
         QStringLiteral("Typed up from public metadata: the section metadata of "
                        "github.com/fawazahmed0/hadith-api (al-Bukhari, as copied in "
                        "github.com/GibreelAbdullah/hadith-api-updater "
                        "01-Collections/updates/sections/bukhari.json) and the "
                        "section_details of the fawazahmed0 Sahih Muslim edition"),
         QStringLiteral("Project staging copy, reference/"),
         QStringLiteral("Public metadata; no licence stated."),
         QStringLiteral("al-Bukhari and Muslim: kitab titles and number ranges (validation)")},
    };
    DbWriter::Statement st = db.prepare(
        QStringLiteral("INSERT INTO sources(name, work_ar, edition, provenance, licence, used_for)"
                       " VALUES(?, ?, ?, ?, ?, ?)"));
    for (const Source &s : sources)
        st.exec({s.name, s.work, s.edition, s.provenance, s.licence, s.usedFor});
}

} // namespace

void buildHadiths(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Hadiths"));
    QElapsedTimer timer;
    timer.start();
    const QString ref = hadithDir(ctx) + QStringLiteral("/reference/");

    const QList<KitabRange> bukhariRanges =
        readKitabRanges(ref + QStringLiteral("bukhari_book_ranges.csv"),
                        QStringLiteral("first_hadith_no"), QStringLiteral("last_hadith_no"));
    const QList<OutHadith> bukhari = buildBukhari(ctx, bukhariRanges);
    writeCollection(ctx,
                    {kBukhari, QStringLiteral("bukhari"), QStringLiteral("صحيح البخاري"),
                     QStringLiteral("محمد بن إسماعيل البخاري"), 256},
                    bukhariRanges, bukhari);

    const QList<KitabRange> muslimRanges =
        readKitabRanges(ref + QStringLiteral("muslim_book_ranges.csv"),
                        QStringLiteral("first_abd_al_baqi"), QStringLiteral("last_abd_al_baqi"));
    const QList<OutHadith> muslim = buildMuslim(ctx, muslimRanges);
    writeCollection(ctx,
                    {kMuslim, QStringLiteral("muslim"), QStringLiteral("صحيح مسلم"),
                     QStringLiteral("مسلم بن الحجاج النيسابوري"), 261},
                    muslimRanges, muslim);

    writeSources(ctx.db);
    ctx.report.value(QStringLiteral("hadiths: time (s)"),
                     QString::number(timer.elapsed() / 1000.0, 'f', 1));
}
