/*
 * Filters the book catalogue and formats its texts. A change of repository, query or category goes
 * through refilter(), which asks filterBooks() for matching positions and copies those books into
 * the list model that the view shows. The query is compared in two forms, one normalised for
 * Arabic and one folded for Latin script. CatalogFormat turns prices, titles and years into
 * display text without keeping state, and UrlLauncher checks an address before handing it to the
 * platform.
 */
#include "catalog_screen_state.h"

#include "core/arabic_norm.h"
#include "core/arabic_plural.h"
#include "platform/platform_services.h"

#include <QUrl>

#include <array>
#include <cmath>

namespace {

// Latin text as a reader types it: lower case, no accents or ayn/hamza signs, and
// hyphens read as spaces, so "bukhari" finds "al-Bukhārī".
QString foldLatin(const QString &text)
{
    QString out;
    // Decomposition splits an accented letter into its base and combining marks, so "ā" becomes
    // "a" plus a macron, which the loop then drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    out.reserve(decomposed.size());
    bool space = false;
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        if (u == u'\'' || u == u'`' || u == 0x2018 || u == 0x2019 || u == 0x02BE || u == 0x02BF ||
            u == 0x02BB || u == 0x02BC)
            continue;
        if (c.isSpace() || u == u'-' || u == 0x2010 || u == 0x2011) {
            // A separator is only remembered here and written before the next kept character.
            // Leading and trailing ones vanish and runs shrink to one space: " al - Bukhari "
            // gives "al bukhari".
            space = !out.isEmpty();
            continue;
        }
        if (space)
            out.append(QLatin1Char(' '));
        space = false;
        out.append(c.toCaseFolded());
    }
    return out;
}

// Whole numbers, an exact half going up.
QString roundedPrice(double price)
{
    // 12.5 gives "13" and 12.49 gives "12"; the 'f' format with no decimals keeps large prices out
    // of exponent notation.
    return QString::number(std::floor(price + 0.5), 'f', 0);
}

bool matchesLatin(const CatalogBook &book, const QString &folded)
{
    // `folded` must already have gone through foldLatin(), as the titles and the author do here; a
    // raw query with capitals or accents would not match.
    for (const auto &title : book.titleLocalized) {
        if (foldLatin(title.second).contains(folded))
            return true;
    }
    return !book.author.nameLatin.isEmpty() && foldLatin(book.author.nameLatin).contains(folded);
}

} // namespace

int CatalogBookListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_books.size());
}

QVariant CatalogBookListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid or out-of-range index, so at() below gets an existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return role == BookRole ? QVariant::fromValue(m_books.at(index.row())) : QVariant();
}

QHash<int, QByteArray> CatalogBookListModel::roleNames() const
{
    return {{BookRole, "book"}};
}

void CatalogBookListModel::setBooks(QList<CatalogBook> books)
{
    // The whole list is replaced as a reset, so views drop their rows and read them anew even if
    // few books changed.
    beginResetModel();
    m_books = std::move(books);
    endResetModel();
    emit countChanged();
}

CatalogScreenState::CatalogScreenState(QObject *parent)
    : QObject(parent)
{}

void CatalogScreenState::setRepository(CatalogRepository *repository)
{
    if (m_repository == repository)
        return;
    m_repository = repository;
    emit repositoryChanged();
    refilter();
}

void CatalogScreenState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    refilter();
}

void CatalogScreenState::setSelectedCategory(const QString &category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
    refilter();
}

QVariantList CatalogScreenState::categoryChips()
{
    static const std::array<std::pair<const char *, const char *>, 6> chips{{
        {"", "الكل"},
        {"hadith_collection", "متون الحديث"},
        {"sharh", "الشروح"},
        {"sira", "السيرة والشمائل"},
        {"translation", "التراجم"},
        {"rijal", "علم الرجال"},
    }};
    QVariantList out;
    for (const auto &[key, label] : chips)
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromUtf8(key)},
                               {QStringLiteral("label"), QString::fromUtf8(label)}});
    return out;
}

QList<qsizetype> CatalogScreenState::filterBooks(const QList<CatalogBook> &books,
                                                 const QString &query, const QString &category)
{
    // Both forms are worked out once before the loop, as they do not depend on the book.
    const QString normalized = normalizeArabic(query);
    // A query without Arabic letters or digits is read as Latin script: it looks at the
    // titles in other languages and the transliterated author, never at everything.
    const QString folded = foldLatin(query.trimmed());
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < books.size(); ++i) {
        const CatalogBook &book = books.at(i);
        if (!category.isEmpty() && book.category != category)
            continue;
        if (normalized.isEmpty()) {
            // A blank query leaves both forms empty, and then the category alone decides.
            if (folded.isEmpty() || matchesLatin(book, folded))
                kept.append(i);
            continue;
        }
        // The spaces between the fields keep the end of one and the start of the next from joining
        // into a word that neither contains.
        QString text = book.titleAr + QLatin1Char(' ') + book.author.nameAr + QLatin1Char(' ') +
                       book.summaryAr;
        for (const auto &title : book.titleLocalized)
            text += QLatin1Char(' ') + title.second;
        // The Latin comparison still runs here, because the joined text leaves out the author's
        // Latin name and the Arabic normalisation does not fold Latin accents the way foldLatin()
        // does.
        if (normalizeArabic(text).contains(normalized) || matchesLatin(book, folded))
            kept.append(i);
    }
    return kept;
}

void CatalogScreenState::refilter()
{
    // Books are copied in catalogue order, so the model does not point into the repository.
    // Without a repository the list is emptied.
    QList<CatalogBook> listed;
    if (m_repository) {
        const QList<CatalogBook> &all = m_repository->data().books;
        for (qsizetype i : filterBooks(all, m_query, m_selectedCategory))
            listed.append(all.at(i));
    }
    m_books.setBooks(std::move(listed));
}

QString CatalogFormat::priceText(const CatalogBook &book)
{
    for (const CatalogEdition &edition : book.editions) {
        // The first priced edition counts, not the cheapest: with no price, 20 EUR and 12 USD in
        // that order, the card shows "≈ 20 EUR".
        if (edition.indicativePrice)
            return QStringLiteral("≈ ") + editionPriceText(edition);
    }
    return QStringLiteral("حسب الطبعة");
}

QString CatalogFormat::editionPriceText(const CatalogEdition &edition)
{
    if (!edition.indicativePrice)
        return {};
    return roundedPrice(*edition.indicativePrice) + QLatin1Char(' ') + edition.currency;
}

QString CatalogFormat::cardLocalizedTitle(const CatalogBook &book)
{
    // The language loop is the outer one, so French wins even when the English title is stored
    // first.
    for (const char *code : {"fr", "en"}) {
        for (const auto &[c, title] : book.titleLocalized) {
            if (c == QLatin1String(code))
                return title;
        }
    }
    return {};
}

QString CatalogFormat::categoryLabel(const QString &key)
{
    return catalogCategoryLabelAr(key);
}

QString CatalogFormat::languageLabel(const QString &code)
{
    return catalogLanguageLabelAr(code);
}

QString CatalogFormat::editionCountText(qint64 count)
{
    return countAr(count, ArabicNouns::edition());
}

QString CatalogFormat::deathLine(const CatalogAuthor &author)
{
    // A Gregorian year alone yields no line, since it is only added after the hijri one.
    if (!author.deathHijri)
        return {};
    QString line =
        QStringLiteral("الوفاة: ") + QString::number(*author.deathHijri) + QStringLiteral(" هـ");
    if (author.deathGregorian)
        line +=
            QStringLiteral(" / ") + QString::number(*author.deathGregorian) + QStringLiteral(" م");
    return line;
}

bool UrlLauncher::openUrl(const QString &address)
{
    // Surrounding spaces from the catalogue are trimmed, and tolerant parsing mends small encoding
    // slips. "example.com" parses too, but has no scheme and is refused below.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    const QString refusal = QStringLiteral("تعذر فتح الرابط: ") + address;
    // Only web addresses leave the program; file:, javascript: and the like do not.
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // The tests run left to right, so the platform is called last and only with a web address that
    // names a host. Its own failure is reported in the same way as a refused scheme.
    if (!web || url.host().isEmpty() || !m_platform || !m_platform->openUrl(url.toString())) {
        emit refused(refusal);
        return false;
    }
    return true;
}
