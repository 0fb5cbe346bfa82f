#include "lexicon/lexicon_text.h"

#include "core/arabic_norm.h"

#include <QFileInfo>
#include <QTest>
#include <QVariant>

#include <sqlite3.h>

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

    sqlite3 *m_db = nullptr;
};

void TestLexiconDb::initTestCase()
{
    if (!QFileInfo(QStringLiteral(ORNATH_SOURCE_DATA "/lexicon")).isDir())
        QSKIP("the source texts are not at " ORNATH_SOURCE_DATA
              ": the built database has no lexicon to check");
    QVERIFY2(QFileInfo::exists(QStringLiteral(ORNATH_BUILT_DB)), "the database was not built");
    QCOMPARE(sqlite3_open_v2(ORNATH_BUILT_DB, &m_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
}

void TestLexiconDb::cleanupTestCase()
{
    sqlite3_close(m_db);
}

QVariantList TestLexiconDb::column(const QString &sql, const QVariantList &args)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", utf8.constData(), sqlite3_errmsg(m_db));
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray text = args.at(i).toString().toUtf8();
        sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    QVariantList out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL)
            out.append(QVariant());
        else
            out.append(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    }
    sqlite3_finalize(stmt);
    return out;
}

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
    QStringList found;
    for (const QVariant &v : letters)
        found.append(v.toString());
    found.sort();
    QStringList alphabet = lexiconAlphabet();
    alphabet.sort();
    QCOMPARE(found, alphabet);
    QCOMPARE(scalar(u"SELECT COUNT(*) FROM dictionary_entries WHERE letter_ar NOT IN"
                    u" ('أ','ب','ت','ث','ج','ح','خ','د','ذ','ر','ز','س','ش','ص','ض','ط','ظ',"
                    u"'ع','غ','ف','ق','ك','ل','م','ن','ه','و','ي')"_qs)
                 .toInt(),
             0);
}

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
    const QString bare = stripTashkil(definition);
    QVERIFY(bare.startsWith(u"[ه] قال رافع بن خديج"_qs));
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
