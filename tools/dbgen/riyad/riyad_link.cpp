#include "riyad/riyad_link.h"

#include "db_writer.h"
#include "riyad/riyad_text.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The blessings and the words that open nearly every report would make any two short
// texts look alike.
QStringList contentWords(const QStringList &words)
{
    static const QSet<QString> formula = [] {
        QSet<QString> s;
        for (const char *w : {"صلي", "الله", "عليه", "وسلم", "رضي", "عنه", "عنها", "عنهما", "عنهم",
                              "رسول", "النبي", "قال", "قالت", "وعن", "عن"})
            s.insert(QString::fromUtf8(w));
        return s;
    }();
    QStringList out;
    for (const QString &w : words)
        if (!formula.contains(w))
            out.append(w);
    return out;
}

} // namespace

SahihIndex SahihIndex::fromDatabase(DbWriter &db)
{
    SahihIndex index;
    sqlite::Statement rows =
        db.query(QStringLiteral("SELECT collection_id, hadith_number, id, matn_ar"
                                " FROM hadiths WHERE collection_id IN (%1, %2)")
                     .arg(int(Collection::Bukhari))
                     .arg(int(Collection::Muslim)));
    while (rows.step())
        index.add(int(rows.int64(0)), rows.text(1), rows.int64(2), rows.text(3));
    return index;
}

void SahihIndex::add(int collection, const QString &hadithNumber, qint64 id, const QString &matn)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<int> numbers;
    for (auto it = digits.globalMatch(hadithNumber); it.hasNext();)
        numbers.append(it.next().captured().toInt());
    // A range "2666-2667" answers for every number it covers.
    if (numbers.size() == 2 && numbers.at(1) > numbers.at(0) &&
        numbers.at(1) - numbers.at(0) < 10) {
        const int first = numbers.at(0);
        const int last = numbers.at(1);
        numbers = {};
        for (int n = first; n <= last; ++n)
            numbers.append(n);
    }
    for (int n : std::as_const(numbers))
        m_rows[key(collection, n)].append({id, matn, {}});
    ++m_counts[collection];
}

SahihIndex::Link SahihIndex::link(const QStringList &riyadWords, const TakhrijRefs &refs,
                                  double threshold, NawawiNames nawawi)
{
    Link best;
    if (!refs.hasSahih()) {
        best.problem = Link::Problem::NoNumbers;
        best.detail = QStringLiteral("no al-Bukhari or Muslim number in the takhrij");
        return best;
    }
    const QStringList riyad = contentWords(riyadWords);
    // Word pairs decide; a retelling in other word order ("نهانا عن الحرير" for "لا
    // تلبسوا الحرير") passes on fewer shared pairs when most of its words are there.
    auto accepted = [threshold](double pairs, double words) {
        return pairs >= threshold || (pairs >= threshold * 2 / 3 && words >= 0.55);
    };
    best.score = -1.0;
    bool found = false;
    bool onlyStubs = true;
    // Looks at the riwayat of one number; false when the number has no row.
    auto consider = [&](int collection, int number) {
        auto it = m_rows.find(key(collection, number));
        if (it == m_rows.end())
            return false;
        onlyStubs = true;
        for (Row &row : it.value()) {
            if (row.words.isEmpty())
                row.words = contentWords(normWords(row.matn));
            onlyStubs = onlyStubs && row.words.size() < 4;
            const double pairs = pairContainment(riyad, row.words);
            const double words = wordContainment(riyad, row.words);
            const bool ok = accepted(pairs, words);
            // An accepted riwaya beats any that is not; among equals, the closer text.
            if ((ok && !found) || (ok == found && pairs + words > best.score)) {
                found = ok;
                best.score = pairs + words;
                best.id = row.id;
                best.collection = collection;
                best.number = number;
            }
        }
        return true;
    };

    QStringList missing;
    QList<QPair<int, int>> fallbacks;
    // Nawawi's own attribution first: "رواه مسلم" links the Muslim hadith even when the
    // editor's note names al-Bukhari before it.
    const QList<int> order = nawawi == NawawiNames::Muslim
                                 ? QList<int>{Collection::Muslim, Collection::Bukhari}
                                 : QList<int>{Collection::Bukhari, Collection::Muslim};
    for (int collection : order) {
        const QList<int> &numbers = collection == Collection::Bukhari ? refs.bukhari : refs.muslim;
        for (int number : numbers) {
            if (!consider(collection, number)) {
                missing << (collection == Collection::Bukhari ? QStringLiteral("al-Bukhari %1")
                                                              : QStringLiteral("Muslim %1"))
                               .arg(number);
            } else if (onlyStubs) {
                // "بهذا" alone: the text is that of the entry before it.
                fallbacks.append({collection, number - 1});
            }
            // The note may name the wrong collection ("البخاري 7/ 37 (2230) (125)").
            fallbacks.append(
                {collection == Collection::Bukhari ? Collection::Muslim : Collection::Bukhari,
                 number});
        }
        // The first named collection is preferred whenever one of its hadiths matches.
        if (found)
            return best;
    }
    const Link named = best;
    for (const auto &[collection, number] : std::as_const(fallbacks)) {
        consider(collection, number);
        if (found)
            return best;
    }
    best = named;
    // Nawawi names the collection and the note its number: two witnesses to the hadith,
    // whose wording in the Riyad may be cut short or told from another riwaya.
    const bool attributed = best.collection == Collection::Bukhari
                                ? nawawi == NawawiNames::Bukhari || nawawi == NawawiNames::Both
                                : nawawi == NawawiNames::Muslim || nawawi == NawawiNames::Both;
    if (best.score >= 0 && best.id != 0 && attributed) {
        best.onAttribution = true;
        best.detail = QStringLiteral("pairs+words %1 with %2 %3")
                          .arg(best.score, 0, 'f', 2)
                          .arg(best.collection == Collection::Bukhari ? QStringLiteral("al-Bukhari")
                                                                      : QStringLiteral("Muslim"))
                          .arg(best.number);
        return best;
    }
    if (best.score < 0) {
        best.score = 0.0;
        best.problem = Link::Problem::NotInDatabase;
        best.detail = QStringLiteral("not in the database: ") + missing.join(QStringLiteral(", "));
    } else {
        best.problem = Link::Problem::TextsDiffer;
        best.detail = QStringLiteral("texts differ (best pairs+words %1 with %2 %3)")
                          .arg(best.score, 0, 'f', 2)
                          .arg(best.collection == Collection::Bukhari ? QStringLiteral("al-Bukhari")
                                                                      : QStringLiteral("Muslim"))
                          .arg(best.number);
    }
    best.id = 0;
    return best;
}
