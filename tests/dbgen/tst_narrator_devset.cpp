// The narrator linking measured on the real chains, as the database build scored and wrote
// it: the hand-annotated dev set under fixtures/narrators, the share of all mentions
// linked, al-Bukhari 1 name by name; and how the dev-set score counts each kind of fault.

#include "isnad/chain_links.h"
#include "sqlite_layer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// One number from the shipped database, opened read-only.
qint64 scalar(const char *sql)
{
    sqlite::Connection db =
        sqlite::Connection::open(QStringLiteral(ORNATH_BUILT_DB), sqlite::OpenMode::ReadOnly);
    sqlite::Statement st = db.prepare(QByteArrayView(sql));
    return st.step() ? st.int64(0) : -1;
}

} // namespace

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
    // The lines the build wrote, split at tabs, by their first field.
    QHash<QString, QList<QStringList>> m_results;
};

void TestNarratorDevSet::initTestCase()
{
    if (!QFileInfo(QStringLiteral(ORNATH_SOURCE_DATA "/narrators")).isDir())
        QSKIP("the source texts (ORNATH_SOURCE_DATA) are absent: no chains were linked");
    QFile f(QStringLiteral(ORNATH_LINK_RESULTS));
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(f.fileName()));
    while (!f.atEnd()) {
        const QStringList fields = QString::fromUtf8(f.readLine()).chopped(1).split(u'\t');
        m_results[fields.first()].append(fields.mid(1));
    }
    QVERIFY(m_results.value(QStringLiteral("chain")).size() > 14000);
    QCOMPARE(m_results.value(QStringLiteral("score")).size(), 1);
}

void TestNarratorDevSet::devSetAccuracy()
{
    const QStringList s = m_results.value(QStringLiteral("score")).first();
    const int hadiths = s.at(0).toInt();
    const int scored = s.at(1).toInt();
    const int correct = s.at(2).toInt();
    qInfo("dev set: %d of %d mentions right (%.1f %%) in %d chains; unlinked %s, wrong %s,"
          " not found %s",
          correct, scored, 100.0 * correct / scored, hadiths, qPrintable(s.at(3)),
          qPrintable(s.at(4)), qPrintable(s.at(5)));
    for (const QStringList &k : m_results.value(QStringLiteral("kind")))
        qInfo("  %s: %s of %s", qPrintable(k.at(0)), qPrintable(k.at(2)), qPrintable(k.at(1)));
    QStringList faults;
    for (const QStringList &e : m_results.value(QStringLiteral("fault")))
        faults.append(e.join(QLatin1Char(' ')));
    QVERIFY(hadiths >= 120);
    QVERIFY(scored >= 800);
    QVERIFY2(correct >= scored * 0.95, qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestNarratorDevSet::mostMentionsLinked()
{
    QCOMPARE(m_results.value(QStringLiteral("mentions")).size(), 1);
    const QStringList m = m_results.value(QStringLiteral("mentions")).first();
    const qint64 named = m.at(0).toLongLong();
    const qint64 linked = m.at(1).toLongLong();
    qInfo("%lld of %lld named mentions linked", linked, named);
    QVERIFY(named > 80000);
    QVERIFY(linked >= named * 97 / 100);
}

void TestNarratorDevSet::bukhariOneLinksExactly()
{
    QString routes;
    for (const QStringList &c : m_results.value(QStringLiteral("chain"))) {
        if (c.at(1) == QLatin1String("1") && c.at(2) == QLatin1String("1"))
            routes = c.at(3);
    }
    // al-Humaydi, Sufyan b. Uyayna, Yahya b. Said al-Ansari, Muhammad b. Ibrahim al-Taymi,
    // Alqama b. Waqqas, Umar; one route.
    QCOMPARE(routes, QStringLiteral("3320,2451,7559,5691,4685,4888"));
}

void TestNarratorDevSet::treesForTheSahihs()
{
    const qint64 rows = scalar("SELECT count(*) FROM hadiths WHERE collection_id IN (1, 2)");
    const qint64 trees = scalar("SELECT count(*) FROM hadith_isnad_trees t JOIN hadiths h"
                                " ON h.id = t.hadith_id WHERE h.collection_id IN (1, 2)");
    QVERIFY(rows > 14000);
    QVERIFY(trees >= rows * 95 / 100);
    // Every riwaya of Muslim 8 shows the one merged tree of that hadith.
    QCOMPARE(scalar("SELECT count(DISTINCT tree_json) FROM hadith_isnad_trees"
                    " WHERE hadith_id BETWEEN 20008000 AND 20008999"),
             1);
    QVERIFY(scalar("SELECT chain_count FROM hadith_isnad_trees WHERE hadith_id = 20008000") > 1);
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
