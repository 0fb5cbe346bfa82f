// The narrator linking measured on the real chains: the hand-annotated dev set under
// fixtures/narrators, the share of all mentions linked, al-Bukhari 1 name by name, and
// how the dev-set score counts each kind of fault.

#include "isnad/chain_links.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

class TestNarratorDevSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void devSetAccuracy();
    void mostMentionsLinked();
    void bukhariOneLinksExactly();
    void treesForTheSahihs();
    void scoreCountsEachFault();

private:
    std::unique_ptr<NarratorCatalog> m_catalog;
    std::unique_ptr<NarratorLinker> m_linker;
    QList<LinkedChain> m_chains;
};

void TestNarratorDevSet::initTestCase()
{
    if (!QFileInfo(QStringLiteral(ORNATH_SOURCE_DATA "/narrators")).isDir())
        QSKIP("the source texts (ORNATH_SOURCE_DATA) are absent: no chains to link");
    m_catalog = std::make_unique<NarratorCatalog>(
        loadNarratorCatalog(QDir(QStringLiteral(ORNATH_SOURCE_DATA "/narrators"))));
    m_linker = std::make_unique<NarratorLinker>(*m_catalog);
    DbWriter db(QStringLiteral(ORNATH_BUILT_DB));
    m_chains = linkChains(*m_linker, readChainSources(db));
    QVERIFY(m_chains.size() > 14000);
}

void TestNarratorDevSet::devSetAccuracy()
{
    const DevSetScore score = scoreDevSet(
        QStringLiteral(TESSARIN_FIXTURES_DIR "/narrators/dev_set.tsv"), m_chains, *m_linker);
    qInfo("dev set: %d of %d mentions right (%.1f %%) in %d chains; unlinked %d, wrong %d,"
          " not found %d",
          score.correct, score.scored, 100.0 * score.accuracy(), score.hadiths, score.unlinked,
          score.wrong, score.notFound);
    QVERIFY(score.hadiths >= 40);
    QVERIFY(score.scored >= 300);
    QVERIFY2(score.accuracy() >= 0.90, qPrintable(score.errors.join(QLatin1Char('\n'))));
}

void TestNarratorDevSet::mostMentionsLinked()
{
    qint64 named = 0;
    qint64 linked = 0;
    for (const LinkedChain &c : std::as_const(m_chains)) {
        for (qsizetype r = 0; r < c.parse.routes.size(); ++r) {
            const IsnadRoute &route = c.parse.routes.at(r);
            for (qsizetype i = 0; i < route.mentions.size(); ++i) {
                if (route.mentions.at(i).unnamed)
                    continue;
                ++named;
                linked += c.ids.at(r).value(i) != 0 ? 1 : 0;
            }
        }
    }
    qInfo("%lld of %lld named mentions linked", linked, named);
    QVERIFY(named > 80000);
    QVERIFY(linked >= named * 9 / 10);
}

void TestNarratorDevSet::bukhariOneLinksExactly()
{
    const auto it = std::find_if(m_chains.cbegin(), m_chains.cend(), [](const LinkedChain &c) {
        return c.collectionId == 1 && c.hadithNumber == QLatin1String("1");
    });
    QVERIFY(it != m_chains.cend());
    QCOMPARE(it->ids.size(), 1);
    // al-Humaydi, Sufyan b. Uyayna, Yahya b. Said al-Ansari, Muhammad b. Ibrahim al-Taymi,
    // Alqama b. Waqqas, Umar.
    QCOMPARE(it->ids.first(), (QList<qint64>{3320, 2451, 7559, 5691, 4685, 4888}));
}

void TestNarratorDevSet::treesForTheSahihs()
{
    DbWriter db(QStringLiteral(ORNATH_BUILT_DB));
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT count(*) FROM hadiths WHERE collection_id IN (1, 2)"))
            .toLongLong();
    const qint64 trees =
        db.scalar(QStringLiteral("SELECT count(*) FROM hadith_isnad_trees t JOIN hadiths h"
                                 " ON h.id = t.hadith_id WHERE h.collection_id IN (1, 2)"))
            .toLongLong();
    QVERIFY(trees >= rows * 95 / 100);
    // Every riwaya of Muslim 8 shows the one merged tree of that hadith.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(DISTINCT tree_json) FROM hadith_isnad_trees"
                                      " WHERE hadith_id BETWEEN 20008000 AND 20008999"))
                 .toLongLong(),
             1);
    QVERIFY(db.scalar(QStringLiteral("SELECT chain_count FROM hadith_isnad_trees"
                                     " WHERE hadith_id = 20008000"))
                .toLongLong() > 1);
}

void TestNarratorDevSet::scoreCountsEachFault()
{
    // One chain of three names, linked 11, 0 and 13.
    LinkedChain chain;
    chain.hadithId = 5;
    chain.collectionId = 1;
    chain.parse = splitIsnad(QStringLiteral("حدثنا زيد عن عمرو عن بكر"));
    QCOMPARE(chain.parse.mentionCount(), 3);
    chain.ids = {{11, 0, 13}};
    NarratorCatalog empty;
    const NarratorLinker linker(empty);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dev.tsv"));
    const auto write = [&](const QByteArray &text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Right; unlinked although known; linked to the wrong man; a name no longer in the
    // chain; a mention left unscored.
    write("# hadith\tmention\tname\tid\tnote\n"
          "5\t1\tزيد\t11\t\n"
          "5\t2\tعمرو\t12\t\n"
          "5\t3\tبكر\t14\t\n"
          "5\t4\tخالد\t15\t\n"
          "5\t3\tبكر\t-\tnot scored\n");
    DevSetScore s = scoreDevSet(path, {chain}, linker);
    QCOMPARE(s.hadiths, 1);
    QCOMPARE(s.scored, 4);
    QCOMPARE(s.correct, 1);
    QCOMPARE(s.unlinked, 1);
    QCOMPARE(s.wrong, 1);
    QCOMPARE(s.notFound, 1);
    QCOMPARE(s.errors.size(), 3);

    // A man the catalogue lacks (0) is right only when he stays unlinked.
    write("5\t2\tعمرو\t0\t\n5\t1\tزيد\t0\t\n");
    s = scoreDevSet(path, {chain}, linker);
    QCOMPARE(s.correct, 1);
    QCOMPARE(s.wrong, 1);

    write("5\tone\tزيد\t11\n");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, scoreDevSet(path, {chain}, linker));
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error,
        scoreDevSet(dir.filePath(QStringLiteral("absent.tsv")), {chain}, linker));
}

QTEST_GUILESS_MAIN(TestNarratorDevSet)
#include "tst_narrator_devset.moc"
