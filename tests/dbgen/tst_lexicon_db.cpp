/*
 * Queries the finished SQLite file and compares counts, one well-known entry and the credits with
 * fixed expectations. The connection is opened once, read-only, before the first test and is
 * shared by all of them. Each test sends its SQL through scalar(), which takes the first row of
 * column(), or through column() itself. Values come back as text or null, and numbers are
 * converted at the place of comparison.
 */
#include "lexicon/lexicon_text.h"

#include "core/arabic_norm.h"
#include "sqlite_layer.h"

#include <QFileInfo>
#include <QTest>
#include <QVariant>

// Checks over the lexicon part of the database that the build wrote from the real texts.
class TestLexiconDb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nihayaCoversTheAlphabet();
    void knownEntry();
    void definitionsAreClean();
    void dictionariesAndSources();

private:
    QVariantList column(const QString &sql, const QVariantList &args = {});
    QVariant scalar(const QString &sql, const QVariantList &args = {});

    sqlite::Connection m_db;
};

void TestLexiconDb::initTestCase()
{
    // Missing source texts skip the whole run, but with the texts present a missing database is a
    // failure. The order of the two checks keeps these cases apart.
    if (!QFileInfo(QStringLiteral(ORNATH_SOURCE_DATA "/lexicon")).isDir())
        QSKIP("the source texts are not at " ORNATH_SOURCE_DATA
              ": the built database has no lexicon to check");
    QVERIFY2(QFileInfo::exists(QStringLiteral(ORNATH_BUILT_DB)), "the database was not built");
    m_db = sqlite::Connection::open(QStringLiteral(ORNATH_BUILT_DB), sqlite::OpenMode::ReadOnly);
}

void TestLexiconDb::cleanupTestCase()
{
    m_db.close();
}

// Reads the first column only. Arguments are bound as text, which suits the queries here, as their
// parameters are headwords and search words; SQLite counts parameters from 1, hence the shift.
QVariantList TestLexiconDb::column(const QString &sql, const QVariantList &args)
{
    sqlite::Statement stmt = m_db.prepare(sql);
    for (int i = 0; i < args.size(); ++i)
        stmt.bind(i + 1, args.at(i).toString());
    QVariantList out;
    while (stmt.step())
        out.append(stmt.isNull(0) ? QVariant() : QVariant(stmt.text(0)));
    return out;
}

// No row and a NULL both give a null QVariant, which toInt() turns into 0. The checks that expect
// 0 therefore use COUNT(*), which returns a row even when nothing matches.
QVariant TestLexiconDb::scalar(const QString &sql, const QVariantList &args)
{
    const QVariantList rows = column(sql, args);
    return rows.isEmpty() ? QVariant() : rows.first();
}

void TestLexiconDb::nihayaCoversTheAlphabet()
{
    QVERIFY(scalar(u"SELECT COUNT(*) FROM dictionary_entries e JOIN dictionaries d"
                   u" ON d.id = e.dictionary_id WHERE d.slug = 'nihaya'"_qs)
                .toInt() >= 4300);
    // Every letter holds entries, and nothing is filed outside the 28.
    const QVariantList letters = column(u"SELECT letter_ar FROM dictionary_entries"
                                        u" WHERE dictionary_id = (SELECT id FROM dictionaries"
                                        u" WHERE slug = 'nihaya') GROUP BY letter_ar"
                                        u" HAVING COUNT(*) >= 10"_qs);
    // Letters with fewer than ten entries are already filtered out by the query, so a thinly
    // filled letter shows up as missing. Both lists are sorted because neither order is given to
    // be that of the other.
    QStringList found;
    for (const QVariant &v : letters)
        found.append(v.toString());
    found.sort();
    QStringList alphabet = lexiconAlphabet();
    alphabet.sort();
    QCOMPARE(found, alphabet);
    // This covers the entries of every dictionary, not just the one counted above.
    QCOMPARE(scalar(u"SELECT COUNT(*) FROM dictionary_entries WHERE letter_ar NOT IN"
                    u" ('أ','ب','ت','ث','ج','ح','خ','د','ذ','ر','ز','س','ش','ص','ض','ط','ظ',"
                    u"'ع','غ','ف','ق','ك','ل','م','ن','ه','و','ي')"_qs)
                 .toInt(),
             0);
}

// Letter and root are joined into one string to compare both at once. In the last query bm25()
// gives better matches lower values, so ascending order with LIMIT 1 takes the best hit.
void TestLexiconDb::knownEntry()
{
    // (أَبَدَ): the second entry of the book; its page carries a footnote that must stay out.
    const QString nihaya = u"(SELECT id FROM dictionaries WHERE slug = 'nihaya')"_qs;
    QCOMPARE(scalar(u"SELECT letter_ar || '|' || root_ar FROM dictionary_entries"
                    u" WHERE headword_ar = ? AND dictionary_id = "_qs +
                        nihaya,
                    {u"أَبَدَ"_qs})
                 .toString(),
             u"أ|أبد"_qs);
    const QString definition = scalar(u"SELECT definition_ar FROM dictionary_entries"
                                      u" WHERE headword_ar = ? AND dictionary_id = "_qs +
                                          nihaya,
                                      {u"أَبَدَ"_qs})
                                   .toString();
    // Without the vowel marks the expected text does not depend on how fully the source is
    // vocalised.
    const QString bare = stripTashkil(definition);
    QVERIFY(bare.startsWith(u"[ه] قال رافع بن خديج"_qs));
    // The newline is part of the check: this sentence has to start a paragraph of its own.
    QVERIFY(bare.contains(u"\nومنه حديث أم زرع"_qs));
    QVERIFY(!bare.contains(u"الهروى"_qs));
    // The full-text row of the entry is found the way the app searches.
    QCOMPARE(scalar(u"SELECT e.headword_ar FROM dictionary_fts f"
                    u" JOIN dictionary_entries e ON e.id = f.rowid"
                    u" WHERE dictionary_fts MATCH ? AND e.dictionary_id = "_qs +
                        nihaya + u" ORDER BY bm25(dictionary_fts, 15.0, 12.0, 1.0) LIMIT 1"_qs,
                    {u"ابد"_qs})
                 .toString(),
             u"أَبَدَ"_qs);
}

void TestLexiconDb::definitionsAreClean()
{
    // GLOB is used for the footnote markers because LIKE has no character classes. «1» and «12»
    // are caught, while a quotation that merely contains a number is not.
    QCOMPARE(scalar(u"SELECT COUNT(*) FROM dictionary_entries WHERE definition_ar = ''"
                    u" OR headword_ar = '' OR definition_ar LIKE '%<span%'"
                    u" OR definition_ar LIKE '%##COM##%' OR definition_ar LIKE '%<a id%'"
                    u" OR definition_ar GLOB '*«[0-9]»*' OR definition_ar GLOB '*«[0-9][0-9]»*'"_qs)
                 .toInt(),
             0);
}

void TestLexiconDb::dictionariesAndSources()
{
    QCOMPARE(column(u"SELECT slug FROM dictionaries ORDER BY id"_qs),
             QVariantList({u"nihaya"_qs, u"mukhtar"_qs}));
    // entry_count is a stored number, so it is counted again from the entries themselves.
    QCOMPARE(scalar(u"SELECT COUNT(*) FROM dictionaries d WHERE entry_count <> (SELECT COUNT(*)"
                    u" FROM dictionary_entries e WHERE e.dictionary_id = d.id)"
                    u" OR entry_count = 0 OR description_ar = ''"_qs)
                 .toInt(),
             0);
    QCOMPARE(scalar(u"SELECT COUNT(*) FROM sources WHERE used_for LIKE 'lexicon%'"
                    u" AND licence = 'CC BY-NC-SA 4.0'"_qs)
                 .toInt(),
             2);
}

QTEST_GUILESS_MAIN(TestLexiconDb)
#include "tst_lexicon_db.moc"
