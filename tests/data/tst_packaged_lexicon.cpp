#include "core/arabic_norm.h"
#include "data/ornath_db.h"

#include <QFileInfo>
#include <QTest>

// The lexicon over the real packaged database: a word as it stands in a famous hadith,
// selected and looked up, reaches the entry that explains it.
class TestPackagedLexicon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wordToEntry_data();
    void wordToEntry();

private:
    std::shared_ptr<OrnathDatabase> m_db;
};

void TestPackagedLexicon::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(ORNATH_SOURCE_DATA)))
        QSKIP("the source texts are absent, so no packaged database was built");
    m_db = OrnathDatabase::openAtPath(QStringLiteral(ORNATH_BUILT_DB));
}

void TestPackagedLexicon::wordToEntry_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("dictionary"); // slug of the dictionary that holds the entry
    QTest::addColumn<QString>("root");       // the entry's root or headword, normalised
    QTest::addColumn<int>("within");         // the entry is among this many first results
    // إنما الأعمال بالنيات … فمن كانت هجرته إلى دنيا يصيبها أو امرأة ينكحها
    QTest::newRow("بالنيات") << u"بالنيات"_qs << u"mukhtar"_qs << u"نوي"_qs << 5;
    QTest::newRow("هجرته") << u"هجرته"_qs << u"nihaya"_qs << u"هجر"_qs << 3;
    QTest::newRow("يصيبها") << u"يصيبها"_qs << u"nihaya"_qs << u"صوب"_qs << 3;
    QTest::newRow("ينكحها") << u"ينكحها"_qs << u"nihaya"_qs << u"نكح"_qs << 3;
    // عضوا عليها بالنواجذ
    QTest::newRow("بالنواجذ") << u"بالنواجذ"_qs << u"nihaya"_qs << u"نجذ"_qs << 3;
    // من غشنا فليس منا
    QTest::newRow("غشنا") << u"غشنا"_qs << u"nihaya"_qs << u"غشش"_qs << 3;
    // الكمأة من المن
    QTest::newRow("الكمأة") << u"الكمأة"_qs << u"nihaya"_qs << u"كما"_qs << 3;
    // الحفاة العراة … يتطاولون في البنيان
    QTest::newRow("الحفاة") << u"الحفاة"_qs << u"nihaya"_qs << u"حفا"_qs << 3;
    QTest::newRow("يتطاولون") << u"يتطاولون"_qs << u"nihaya"_qs << u"طول"_qs << 3;
    // المسلم من سلم المسلمون من لسانه ويده
    QTest::newRow("لسانه") << u"لسانه"_qs << u"mukhtar"_qs << u"لسن"_qs << 3;
    // الطهور شطر الإيمان
    QTest::newRow("الطهور") << u"الطهور"_qs << u"nihaya"_qs << u"طهر"_qs << 3;
    // السواك مطهرة للفم
    QTest::newRow("مطهرة") << u"مطهرة"_qs << u"nihaya"_qs << u"طهر"_qs << 3;
    // الخيل معقود بنواصيها الخير
    QTest::newRow("بنواصيها") << u"بنواصيها"_qs << u"nihaya"_qs << u"نصا"_qs << 5;
    // وعليكم بالسكينة
    QTest::newRow("بالسكينة") << u"بالسكينة"_qs << u"nihaya"_qs << u"سكن"_qs << 3;
    // تربت يداك
    QTest::newRow("تربت") << u"تربت"_qs << u"nihaya"_qs << u"ترب"_qs << 3;
    // يسروا ولا تعسروا
    QTest::newRow("تعسروا") << u"تعسروا"_qs << u"nihaya"_qs << u"عسر"_qs << 3;
}

void TestPackagedLexicon::wordToEntry()
{
    QFETCH(QString, word);
    QFETCH(QString, dictionary);
    QFETCH(QString, root);
    QFETCH(int, within);
    const QList<DictionaryEntry> hits = m_db->searchDictionary(word);
    QStringList seen;
    for (qsizetype i = 0; i < hits.size(); ++i) {
        const DictionaryEntry &e = hits.at(i);
        const QString entryRoot = normalizeArabic(e.rootAr.value_or(QString()));
        const QString headword = normalizeArabic(e.headwordAr);
        seen.append(e.dictionarySlug + u':' + headword + u'/' + entryRoot);
        if (e.dictionarySlug == dictionary && (entryRoot == root || headword == root)) {
            QVERIFY2(i < within, qPrintable(u"at %1: "_qs.arg(i) + seen.join(u", ")));
            return;
        }
    }
    QFAIL(qPrintable(u"not reached; found "_qs + seen.join(u", ")));
}

QTEST_APPLESS_MAIN(TestPackagedLexicon)
#include "tst_packaged_lexicon.moc"
