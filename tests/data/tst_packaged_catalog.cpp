/*
 * Checks the shipped book catalogue as data, so a failure points to the JSON or to its loader. The
 * catalogue is loaded once into parsed books, and the same file is read again as raw JSON. The
 * later checks use both without changing them. Two checks look at the list as a whole, for
 * categories and duplicate titles. The last runs once per book: its data function passes an index,
 * which finds the book in the parsed list and in the raw array, so both must keep the same order.
 */
#include "../common/fake_preference_store.h"
#include "core/arabic_norm.h"
#include "core/errors.h"
#include "data/catalog_repository.h"
#include "data/models.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

// The catalogue that ships with the program, read through the same loader as at start-up.
// Each check names the book it fails on, so a bad edit of the file is found at once.

namespace {

// The macro is a string literal set by the build, joined to the suffix at compile time. The checks
// therefore read the assets in the source tree.
const QString kAssetDir = QStringLiteral(TESSARIN_SOURCE_DIR "/assets");

// Used in both directions: coversEveryCategory wants a book for every entry, and eachBook rejects
// a category outside the list. A new category has to be added here together with its first book.
const QStringList kCategories = {u"hadith_collection"_qs, u"sharh"_qs, u"sira"_qs,
                                 u"translation"_qs,       u"rijal"_qs, u"mustalah"_qs};

// Relies on the label function handing back a code it has no label for. A language whose label
// equalled its code would count as unknown.
bool isKnownLanguage(const QString &code)
{
    return catalogLanguageLabelAr(code) != code;
}

} // namespace

class TestPackagedCatalog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void coversEveryCategory();
    void titlesAreUnique();
    void eachBook_data();
    void eachBook();

private:
    // Set by initTestCase and dereferenced by the other slots without a null check. That holds
    // because Qt Test runs none of them once initTestCase has failed.
    std::unique_ptr<CatalogRepository> m_repo;
    // The books as written, for what the parser fills in silently (a missing currency).
    QJsonArray m_rawBooks;
};

void TestPackagedCatalog::initTestCase()
{
    FakePreferenceStore store;
    try {
        m_repo = CatalogRepository::load(&store, kAssetDir);
    } catch (const AppError &e) {
        // QFAIL returns from the function, so the size comparison below never dereferences an
        // unset repository.
        QFAIL(qPrintable(u"the packaged catalogue does not load: "_qs + e.message()));
    }
    QFile file(kAssetDir + u"/catalog/ornath_books_catalog.json"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_rawBooks = QJsonDocument::fromJson(file.readAll()).object().value(u"books").toArray();
    // eachBook uses one index for both lists, so a book missing from either would shift the pairs.
    // A file that is not valid JSON gives an empty array and shows up here too.
    QCOMPARE(m_rawBooks.size(), m_repo->data().books.size());
}

void TestPackagedCatalog::coversEveryCategory()
{
    const QList<CatalogBook> &books = m_repo->data().books;
    QVERIFY2(books.size() >= 50,
             qPrintable(u"only %1 books; the guide promises at least 50"_qs.arg(books.size())));
    for (const QString &category : kCategories) {
        const bool present = std::any_of(books.begin(), books.end(), [&](const CatalogBook &b) {
            return b.category == category;
        });
        QVERIFY2(present, qPrintable(u"no book in category "_qs + category));
    }
}

void TestPackagedCatalog::titlesAreUnique()
{
    // Arabic titles compare as the search sees them; a localized title is unique per
    // language, whatever its case.
    QSet<QString> seen;
    // One set serves all titles, kept apart by a language prefix: the title " Foo " under en
    // becomes "en:foo". The same words under two languages are therefore no duplicate.
    for (const CatalogBook &book : m_repo->data().books) {
        const QString arabic = u"ar:"_qs + normalizeArabic(book.titleAr);
        QVERIFY2(!seen.contains(arabic), qPrintable(u"duplicate title: "_qs + book.titleAr));
        seen.insert(arabic);
        for (const auto &[code, title] : book.titleLocalized) {
            const QString key = code + u':' + title.trimmed().toLower();
            QVERIFY2(!seen.contains(key),
                     qPrintable(u"duplicate %1 title: %2"_qs.arg(code, title)));
            seen.insert(key);
        }
    }
}

void TestPackagedCatalog::eachBook_data()
{
    QTest::addColumn<int>("index");
    const QList<CatalogBook> &books = m_repo->data().books;
    // The index leads the row name, so the name stays unique and leads straight to the entry in
    // the file.
    for (int i = 0; i < books.size(); ++i)
        QTest::addRow("%d %s", i, qPrintable(books[i].titleAr)) << i;
}

void TestPackagedCatalog::eachBook()
{
    QFETCH(int, index);
    const CatalogBook &book = m_repo->data().books.at(index);

    QVERIFY2(!book.titleAr.trimmed().isEmpty(), "no Arabic title");
    QVERIFY2(!book.summaryAr.trimmed().isEmpty(), "no summary");
    QVERIFY2(!book.author.nameAr.trimmed().isEmpty(), "no author");
    QVERIFY2(!book.author.bioAr.trimmed().isEmpty(), "no author biography");
    // The Latin name is what a query typed in Latin letters is matched against.
    static const QRegularExpression latinName(u"^[A-Za-z'][A-Za-z' ()-]*[A-Za-z')]$"_qs);
    // An empty name passes. Otherwise it takes at least two characters, starting with a letter or
    // apostrophe, so "al-Nawawi" passes while "al-Nawawī" fails on its last letter.
    QVERIFY2(book.author.nameLatin.isEmpty() || latinName.match(book.author.nameLatin).hasMatch(),
             qPrintable(u"author name not in plain Latin letters: "_qs + book.author.nameLatin));
    QVERIFY2(kCategories.contains(book.category),
             qPrintable(u"unknown category "_qs + book.category));
    QVERIFY2(isKnownLanguage(book.language), qPrintable(u"unknown language "_qs + book.language));
    for (const auto &[code, title] : book.titleLocalized) {
        QVERIFY2(isKnownLanguage(code), qPrintable(u"title under unknown language "_qs + code));
        QVERIFY2(!title.trimmed().isEmpty(), qPrintable(u"empty title under "_qs + code));
    }

    // A hijri year of death and its Common Era year must be the same year. Hijri year H
    // begins about 621.5774 + 0.970224 * H CE (1 AH began in July 622) and lasts 354 days,
    // so it falls in one or two CE years.
    const CatalogAuthor &author = book.author;
    // A hijri year alone is accepted, and so is no year at all; the comparison below needs both.
    QVERIFY2(!author.deathGregorian || author.deathHijri, "a CE year of death without a hijri one");
    if (author.deathHijri && author.deathGregorian) {
        // For 256 AH this gives 621.5774 + 248.3773 = 869.95, so the year starts in 869 and ends
        // at 870.92. Both 869 and 870 are accepted.
        const double begins = 621.5774 + 0.970224 * double(*author.deathHijri);
        const qint64 first = qint64(std::floor(begins));
        const qint64 last = qint64(std::floor(begins + 0.970224));
        QVERIFY2(*author.deathGregorian >= first && *author.deathGregorian <= last,
                 qPrintable(u"death %1 AH falls in %2-%3 CE, not %4"_qs.arg(*author.deathHijri)
                                .arg(first)
                                .arg(last)
                                .arg(*author.deathGregorian)));
    }

    const QJsonArray rawEditions = m_rawBooks.at(index).toObject().value(u"editions").toArray();
    static const QRegularExpression currencyCode(u"^[A-Z]{3}$"_qs);
    for (int e = 0; e < book.editions.size(); ++e) {
        const CatalogEdition &edition = book.editions[e];
        const QString where = u"edition %1: "_qs.arg(e + 1);
        QVERIFY2(!edition.publisher.trimmed().isEmpty(), qPrintable(where + u"no publisher"_qs));
        QVERIFY2(edition.volumes >= 1, qPrintable(where + u"fewer than one volume"_qs));
        // An edition may lack a year. The lower bound catches a hijri year entered by mistake, as
        // 1420 is below 1800; the upper one follows the clock of the machine running the test.
        if (edition.year) {
            QVERIFY2(
                *edition.year >= 1800 && *edition.year <= QDate::currentDate().year(),
                qPrintable(where + u"year %1 is not a CE printing year"_qs.arg(*edition.year)));
        }
        if (edition.indicativePrice) {
            // The parser would fill a missing currency with a default one.
            const QJsonObject raw = rawEditions.at(e).toObject();
            // Presence is tested on the raw object and the form on the parsed value, since a
            // default currency would pass the pattern. If the raw edition is missing, the object
            // is empty and the check fails.
            QVERIFY2(raw.contains(u"currency") && currencyCode.match(edition.currency).hasMatch(),
                     qPrintable(where + u"a price without its currency code"_qs));
        }
        for (const CatalogDistributor &distributor : edition.distributors) {
            // Strict mode refuses a malformed address, such as one with a space in it, where the
            // default tolerant mode would repair it.
            const QUrl url(distributor.url, QUrl::StrictMode);
            QVERIFY2(!distributor.name.trimmed().isEmpty(),
                     qPrintable(where + u"a distributor without a name"_qs));
            QVERIFY2(url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") &&
                         !url.host().isEmpty(),
                     qPrintable(where + u"distributor address is not a web address: "_qs +
                                distributor.url));
        }
    }
}

QTEST_APPLESS_MAIN(TestPackagedCatalog)
#include "tst_packaged_catalog.moc"
