/*
 * Checks how a book catalogue is loaded and decoded: from JSON text cached in the preference store
 * when that text can be decoded, otherwise from a JSON file below an asset folder. The loading
 * tests fill a FakePreferenceStore, pass it with a folder to CatalogRepository::load(), and look
 * at the decoded books or at the exception. The field tests leave that path out and hand JSON
 * straight to CatalogData::fromJsonText(). Each test reads its cases from a table filled by its
 * _data slot and builds its own store and folders, so a case can be added as a row without
 * touching the others.
 */
#include "../common/fake_preference_store.h"
#include "core/errors.h"
#include "data/catalog_repository.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The macro must expand to a string literal, since it is joined with "/catalog" at compile time.
// load() looks for catalog/ornath_books_catalog.json below the folder it gets, the layout
// loadFailures() builds, so the fixture lies one more catalog level down.
const QString kAssetDir = QStringLiteral(TESSARIN_FIXTURES_DIR "/catalog");

// Reads a field through the meta-object, by its property name, so one table can cover fields of
// different types. The name is the declared property (indicativePrice), not the JSON key
// (indicative_price).
QVariant gadgetProperty(const CatalogEdition &edition, const char *name)
{
    const QMetaObject &mo = CatalogEdition::staticMetaObject;
    const int index = mo.indexOfProperty(name);
    // indexOfProperty() gives -1 for an unknown name, which then yields an invalid QVariant.
    // readOnGadget() is needed because the edition is a plain value type, not a QObject.
    return index < 0 ? QVariant() : mo.property(index).readOnGadget(&edition);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test: it
// is called first to fill the table for the slot whose name it extends.
class TestCatalogRepository : public QObject
{
    Q_OBJECT
private slots:
    void loadSource_data();
    void loadSource();
    void bookDefaults_data();
    void bookDefaults();
    void editionFields_data();
    void editionFields();
    void titleOrder_data();
    void titleOrder();
    void loadFailures_data();
    void loadFailures();
};

// An invalid QVariant stands for a key that is not in the store. fromAsset tells which source must
// win; text that cannot be used falls back to the asset without an error reaching the caller.
void TestCatalogRepository::loadSource_data()
{
    QTest::addColumn<QVariant>("cache");
    QTest::addColumn<bool>("fromAsset");
    QTest::newRow("no cached value") << QVariant() << true;
    QTest::newRow("empty text") << QVariant(QString()) << true;
    // One book with a title the asset does not have, so that both the count and the title show
    // which source was read.
    QTest::newRow("valid cache") << QVariant(u"{\"books\":[{\"title_ar\":\"مخزن\"}]}"_qs) << false;
    QTest::newRow("malformed JSON") << QVariant(u"{\"books\":["_qs) << true;
    QTest::newRow("top level array") << QVariant(u"[{\"title_ar\":\"مخزن\"}]"_qs) << true;
    // Well-formed JSON that fails only when the year is decoded. In the cache this leads to the
    // asset; the same year inside the asset makes load() throw, as loadFailures() checks.
    QTest::newRow("format error") << QVariant(uR"({"books":[{"editions":[{"year":"1998"}]}]})"_qs)
                                  << true;
}

void TestCatalogRepository::loadSource()
{
    QFETCH(QVariant, cache);
    QFETCH(bool, fromAsset);
    FakePreferenceStore store;
    if (cache.isValid())
        store.values.insert(CatalogRepository::kCacheKey, cache);
    // Reading the asset from an empty folder would throw, so the cached rows prove it is
    // never touched.
    QTemporaryDir empty;
    const auto repo = CatalogRepository::load(&store, fromAsset ? kAssetDir : empty.path());

    // A reference into the repository's data: repo has to stay alive for as long as it is used.
    const QList<CatalogBook> &books = repo->data().books;
    if (fromAsset) {
        QCOMPARE(books.size(), 2);
        QCOMPARE(books[0].titleAr, u"صحيح البخاري"_qs);
        QCOMPARE(books[0].editions[0].distributors[0].url, u"https://example.org"_qs);
        QCOMPARE(books[1].category, u"sharh"_qs);
    } else {
        QCOMPARE(books.size(), 1);
        QCOMPARE(books[0].titleAr, u"مخزن"_qs);
    }
    QCOMPARE(repo->books().size(), books.size());
    // Loading must not write to the store, not even to replace a cached text that turned out to be
    // unusable.
    QVERIFY(store.writes.isEmpty());
}

// Three ways to leave fields out: no key, a null value, and an author object that is present but
// holds only nulls. All must decode to the same book, so bookDefaults() has one set of
// expectations.
void TestCatalogRepository::bookDefaults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("only title_ar") << QByteArray(R"({"books":[{"title_ar":"كتاب"}]})");
    QTest::newRow("nulls count as missing") << QByteArray(R"({"books":[{"title_ar":"كتاب",
        "title_localized":null,"language":null,"category":null,"author":null,
        "summary_ar":null,"editions":null}]})");
    QTest::newRow("author of nulls")
        << QByteArray(R"({"books":[{"title_ar":"كتاب","author":{"name_ar":null,
        "death_hijri":null,"death_gregorian":null,"bio_ar":null}}]})");
}

// Language and category have defaults of their own, "ar" and "hadith_collection"; other texts
// become empty, lists become empty, and the death years stay unset instead of becoming 0.
void TestCatalogRepository::bookDefaults()
{
    QFETCH(QByteArray, json);
    const CatalogData data = CatalogData::fromJsonText(json);
    QCOMPARE(data.books.size(), 1);
    const CatalogBook &book = data.books[0];
    QCOMPARE(book.titleAr, u"كتاب"_qs);
    QVERIFY(book.titleLocalized.isEmpty());
    QCOMPARE(book.language, u"ar"_qs);
    QCOMPARE(book.category, u"hadith_collection"_qs);
    QCOMPARE(book.author.nameAr, QString());
    QVERIFY(!book.author.deathHijri);
    QVERIFY(!book.author.deathGregorian);
    QVERIFY(book.author.deathHijriVariant().isNull());
    QCOMPARE(book.author.bioAr, QString());
    QCOMPARE(book.summaryAr, QString());
    QVERIFY(book.editions.isEmpty());
}

// Each json value is one edition object, which editionFields() wraps in a book. An invalid
// QVariant as the expected value means that the property reports nothing, as opposed to an empty
// text or 0.
void TestCatalogRepository::editionFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("volumes missing")
        << QByteArray("{}") << QByteArray("volumes") << QVariant(qint64(1));
    QTest::newRow("volumes null") << QByteArray(R"({"volumes":null})") << QByteArray("volumes")
                                  << QVariant(qint64(1));
    // A fraction is cut, not rounded: 2.7 gives 2 where rounding would give 3. The next row tells
    // cutting from rounding down: -2.7 gives -2, not -3.
    QTest::newRow("volumes cut") << QByteArray(R"({"volumes":2.7})") << QByteArray("volumes")
                                 << QVariant(qint64(2));
    QTest::newRow("negative cut toward zero")
        << QByteArray(R"({"volumes":-2.7})") << QByteArray("volumes") << QVariant(qint64(-2));
    QTest::newRow("year missing") << QByteArray("{}") << QByteArray("year") << QVariant();
    QTest::newRow("year") << QByteArray(R"({"year":1998})") << QByteArray("year")
                          << QVariant(qint64(1998));
    QTest::newRow("isbn missing") << QByteArray("{}") << QByteArray("isbn") << QVariant();
    QTest::newRow("isbn null") << QByteArray(R"({"isbn":null})") << QByteArray("isbn")
                               << QVariant();
    // A number is accepted where text is expected. This one is too large for 32 bits and must keep
    // all 13 digits, without an exponent.
    QTest::newRow("isbn as number") << QByteArray(R"({"isbn":9782745155283})") << QByteArray("isbn")
                                    << QVariant(u"9782745155283"_qs);
    QTest::newRow("price missing")
        << QByteArray("{}") << QByteArray("indicativePrice") << QVariant();
    // The price is a double even when the JSON holds a whole number, hence 20.0 here.
    QTest::newRow("price whole") << QByteArray(R"({"indicative_price":20})")
                                 << QByteArray("indicativePrice") << QVariant(20.0);
    QTest::newRow("price fraction") << QByteArray(R"({"indicative_price":12.75})")
                                    << QByteArray("indicativePrice") << QVariant(12.75);
    QTest::newRow("currency missing")
        << QByteArray("{}") << QByteArray("currency") << QVariant(u"USD"_qs);
    QTest::newRow("currency null")
        << QByteArray(R"({"currency":null})") << QByteArray("currency") << QVariant(u"USD"_qs);
    QTest::newRow("text from fraction")
        << QByteArray(R"({"publisher":2.5})") << QByteArray("publisher") << QVariant(u"2.5"_qs);
    // The decimal part is lost when it is zero: 3.0 becomes "3", while 2.5 above stays "2.5".
    QTest::newRow("text from whole double")
        << QByteArray(R"({"publisher":3.0})") << QByteArray("publisher") << QVariant(u"3"_qs);
    QTest::newRow("text from bool")
        << QByteArray(R"({"publisher":false})") << QByteArray("publisher") << QVariant(u"false"_qs);
}

void TestCatalogRepository::editionFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    const CatalogData data =
        CatalogData::fromJsonText(R"({"books":[{"editions":[)" + json + "]}]}");
    const QVariant actual = gadgetProperty(data.books[0].editions[0], property.constData());
    // Types are compared first because QVariant treats numbers of different types as equal: an int
    // 1 would pass for the expected qint64 1.
    QCOMPARE(actual.metaType(), expected.metaType());
    QCOMPARE(actual, expected);
}

// The JSON object's members must keep the order of the file. Sorting by key would turn "fr, en"
// into "en, fr", so the rows are written against alphabetical order.
void TestCatalogRepository::titleOrder_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("book");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("fr then en")
        << uR"({"books":[{"title_localized":{"fr":"Le Sahih","en":"The Sahih"}}]})"_qs << 0
        << QStringList{u"fr"_qs, u"en"_qs} << QStringList{u"Le Sahih"_qs, u"The Sahih"_qs};
    // Objects with the same key sit at the top level, inside an author and inside an unrelated
    // array. Only the one directly in a book counts, and it must be matched to the right book,
    // here index 1. A title that is itself an object comes out as compact JSON text.
    QTest::newRow("second book past decoys")
        << uR"({"title_localized":{"x":1},"books":[{"author":{"title_localized":{"z":1}},
            "x":[{"title_localized":{"y":1}}]},
            {"title_localized":{"ur":"a","fr":{"t":[1]},"ar":"c"}}]})"_qs
        << 1 << QStringList{u"ur"_qs, u"fr"_qs, u"ar"_qs}
        << QStringList{u"a"_qs, u"{\"t\":[1]}"_qs, u"c"_qs};
    QTest::newRow("escaped key, number title")
        << uR"({"books":[{"title_localized":{"\u0066r":2.5,"en":"x"}}]})"_qs << 0
        << QStringList{u"fr"_qs, u"en"_qs} << QStringList{u"2.5"_qs, u"x"_qs};

    // Thousands of codes, against key order, one repeated: the file order, each code once
    // with its last title (as the JSON decoder keeps it).
    QStringList manyCodes;
    QStringList manyTitles;
    QString members;
    for (int i = 30000; i > 0; --i) {
        manyCodes.append(u"c%1"_qs.arg(i));
        manyTitles.append(u"t%1"_qs.arg(i));
        members += u"\"c%1\":\"t%1\","_qs.arg(i);
    }
    // Repeats the first code at the very end. Its title becomes "again" but its place stays first,
    // which is why manyTitles[0] is changed and manyCodes is not.
    members += u"\"c30000\":\"again\""_qs;
    manyTitles[0] = u"again"_qs;
    QTest::newRow("30,000 codes") << uR"({"books":[{"title_localized":{)"_qs + members + u"}}]}"_qs
                                  << 0 << manyCodes << manyTitles;
}

// Sends the JSON through the cache and gives load() an empty folder, so text that fails to decode
// cannot be hidden by the asset.
void TestCatalogRepository::titleOrder()
{
    QFETCH(QString, json);
    QFETCH(int, book);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, titles);
    FakePreferenceStore store;
    store.values.insert(CatalogRepository::kCacheKey, json);
    QTemporaryDir empty;
    const auto repo = CatalogRepository::load(&store, empty.path());

    const CatalogBook &b = repo->data().books.at(book);
    QStringList gotCodes;
    QStringList gotTitles;
    for (const auto &[code, title] : b.titleLocalized) {
        gotCodes.append(code);
        gotTitles.append(title);
    }
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotTitles, titles);
    // The variant form must keep the same order, as a list of maps with the keys "code" and
    // "title".
    const QVariantMap first = b.titleLocalizedVariant().at(0).toMap();
    QCOMPARE(first.value(u"code"_qs).toString(), codes[0]);
    QCOMPARE(first.value(u"title"_qs).toString(), titles[0]);
}

// cache and asset are the inputs; error is the name of the expected exception class and mentions a
// part its message must contain. A null asset means that no file is written at all.
void TestCatalogRepository::loadFailures_data()
{
    QTest::addColumn<QVariant>("cache");
    QTest::addColumn<QByteArray>("asset");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("mentions");
    // Shortens the rows that have no cached value and expect a FormatError from the asset.
    const auto asset = [](const char *name, const char *json, const char *mentions) {
        QTest::newRow(name) << QVariant() << QByteArray(json) << u"FormatError"_qs
                            << QString::fromUtf8(mentions);
    };
    QTest::newRow("missing asset")
        << QVariant() << QByteArray() << u"FileError"_qs << u"ornath_books_catalog.json"_qs;
    asset("asset not JSON", R"({"books":[)", "JSON");
    asset("asset top level array", "[]", "object");
    asset("year as text", R"({"books":[{"editions":[{"year":"1998"}]}]})", "\"year\"");
    asset("volumes as bool", R"({"books":[{"editions":[{"volumes":true}]}]})", "\"volumes\"");
    asset("price as text", R"({"books":[{"editions":[{"indicative_price":"9"}]}]})",
          "\"indicative_price\"");
    asset("death as text", R"({"books":[{"author":{"death_hijri":"256"}}]})", "\"death_hijri\"");
    asset("author as array", R"({"books":[{"author":[]}]})", "\"author\"");
    asset("title_localized as text", R"({"books":[{"title_localized":"fr"}]})",
          "\"title_localized\"");
    asset("books as object", R"({"books":{}})", "\"books\"");
    // A bad list element is reported under the name of its list, since the element has no key of
    // its own.
    asset("book as number", R"({"books":[{},1]})", "\"books\"");
    asset("edition as text", R"({"books":[{"editions":["x"]}]})", "\"editions\"");
    asset("distributors as object", R"({"books":[{"editions":[{"distributors":{}}]}]})",
          "\"distributors\"");
    // The broken cache is passed over, so the error to report is the asset's: "object" comes from
    // the top level array.
    QTest::newRow("bad cache, then bad asset")
        << QVariant(u"{"_qs) << QByteArray("[]") << u"FormatError"_qs << u"object"_qs;
    // Only text that cannot be decoded falls back to the asset. A cached value of another type is
    // an error at once, and the message names the key.
    QTest::newRow("cached value not text")
        << QVariant(qint64(5)) << QByteArray("{}") << u"TypeError"_qs
        << QString(CatalogRepository::kCacheKey);
}

void TestCatalogRepository::loadFailures()
{
    QFETCH(QVariant, cache);
    QFETCH(QByteArray, asset);
    QFETCH(QString, error);
    QFETCH(QString, mentions);
    FakePreferenceStore store;
    if (cache.isValid())
        store.values.insert(CatalogRepository::kCacheKey, cache);
    QTemporaryDir dir;
    if (!asset.isNull()) {
        QVERIFY(QDir(dir.path()).mkpath(u"catalog"_qs));
        // The file is closed, and so flushed, when it leaves this block. load() below must not run
        // before that, or it could read an incomplete file.
        QFile file(dir.filePath(u"catalog/ornath_books_catalog.json"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(asset);
    }

    // Stays null if nothing is thrown, and the comparison below then fails against the expected
    // class name.
    QString caught;
    QString message;
    try {
        CatalogRepository::load(&store, dir.path());
    } catch (const FileError &e) {
        caught = u"FileError"_qs;
        message = e.message();
    } catch (const FormatError &e) {
        caught = u"FormatError"_qs;
        message = e.message();
    } catch (const TypeError &e) {
        caught = u"TypeError"_qs;
        message = e.message();
    }
    QCOMPARE(caught, error);
    QVERIFY2(message.contains(mentions), qPrintable(message));
}

// Expands to a main() that creates no application object. The .moc file is included after it
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_APPLESS_MAIN(TestCatalogRepository)
#include "tst_catalog_repository.moc"
