/*
 * Turns the catalogue JSON into records. load takes the stored text or else the packaged file, and
 * both go through CatalogData::fromJsonText, which parses the bytes and then has TitleOrderScanner
 * walk them again for the order of the title codes. The fromJson functions descend from books to
 * authors, editions and distributors through the read helpers. There a missing value gives a
 * default or an empty optional, while a wrong type that cannot be turned into text throws
 * FormatError; for the stored text, load answers that error by falling back to the packaged file.
 */
#include "catalog_repository.h"

#include "core/errors.h"
#include "platform/preference_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <functional>

namespace {

[[noreturn]] void throwWrongType(QLatin1StringView key, const char *expected)
{
    throw FormatError(
        QStringLiteral("catalogue: \"%1\" must be %2").arg(key, QLatin1StringView(expected)));
}

// value() gives Undefined for an absent key, so an explicit null and a key left out are treated
// alike by every reader below.
bool isMissing(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

// The text form of any JSON value: whole numbers without a decimal point.
QString textOf(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // The parser keeps integers as 64-bit integers, so long digit strings such as
        // ISBNs come back exactly.
        const QVariant number = v.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return QString::number(number.toLongLong());
        // Whole numbers too large for 64 bits arrive here. The 'f' format writes 1e20 out as
        // 100000000000000000000 instead of in exponent form.
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d))
            return QString::number(d, 'f', 0);
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return {};
}

// Accepts every JSON type and never throws for a wrong one: a number or an object becomes its text
// form. The fallback applies only to a missing or null value, so an empty string in the file stays
// empty.
QString readText(const QJsonObject &json, QLatin1StringView key, const QString &fallback = {})
{
    const QJsonValue v = json.value(key);
    return isMissing(v) ? fallback : textOf(v);
}

std::optional<QString> readOptionalText(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue v = json.value(key);
    return isMissing(v) ? std::nullopt : std::optional(textOf(v));
}

std::optional<double> readReal(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue v = json.value(key);
    if (isMissing(v))
        return std::nullopt;
    if (!v.isDouble())
        throwWrongType(key, "a number");
    return v.toDouble();
}

// Integers the parser kept as 64-bit values are returned exactly, without a detour through double,
// which would round beyond 2^53.
std::optional<qint64> readInteger(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue v = json.value(key);
    if (isMissing(v))
        return std::nullopt;
    if (!v.isDouble())
        throwWrongType(key, "a number");
    const QVariant number = v.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    // The fraction is cut off towards zero, so 3.7 gives 3 and -3.7 gives -3. The range test below
    // must come before the cast, which is undefined for a value out of range; its negated form
    // also rejects NaN.
    const double whole = std::trunc(v.toDouble());
    // 2^63 is exact as a double; anything at or beyond it has no qint64.
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
        throwWrongType(key, "a number in the integer range");
    return static_cast<qint64>(whole);
}

// A missing object reads as an empty one, so a book without "author" still gets a CatalogAuthor,
// with its defaults.
QJsonObject readObject(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue v = json.value(key);
    if (isMissing(v))
        return {};
    if (!v.isObject())
        throwWrongType(key, "an object");
    return v.toObject();
}

// Calls each(element, index) for every element of an array of objects.
void forEachObject(const QJsonObject &json, QLatin1StringView key,
                   const std::function<void(const QJsonObject &, qsizetype)> &each)
{
    const QJsonValue v = json.value(key);
    if (isMissing(v))
        return;
    if (!v.isArray())
        throwWrongType(key, "an array of objects");
    const QJsonArray array = v.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Elements are checked one by one, so the callback has already run for those before a bad
        // one. Callers here append to local lists, which the exception discards.
        if (!array.at(i).isObject())
            throwWrongType(key, "an array of objects");
        each(array.at(i).toObject(), i);
    }
}

template <typename T> QList<T> readList(const QJsonObject &json, QLatin1StringView key)
{
    QList<T> list;
    forEachObject(json, key, [&](const QJsonObject &o, qsizetype) { list.append(T::fromJson(o)); });
    return list;
}

template <typename T> QVariantList toVariantList(const QList<T> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const T &item : list)
        out.append(QVariant::fromValue(item));
    return out;
}

// Reads the file order of the "title_localized" codes of each book from the source text,
// which QJsonDocument has already accepted as valid. It walks only the path top level ->
// "books" -> book -> "title_localized" and skips everything else unread.
class TitleOrderScanner
{
public:
    // Keeps bare pointers into the bytes of text, which must therefore outlive the scanner and
    // stay unchanged. A scanner serves one scan, since scanning moves m_pos forward for good.
    explicit TitleOrderScanner(const QByteArray &text)
        : m_pos(text.constData())
        , m_end(text.constData() + text.size())
    {}

    // Returns one entry per element of "books", in array order, because CatalogData::fromJson
    // pairs entries and books by index.
    QList<QStringList> scan()
    {
        QList<QStringList> orders;
        if (m_end - m_pos >= 3 && QByteArrayView(m_pos, 3) == "\xEF\xBB\xBF")
            m_pos += 3; // the byte order mark that QJsonDocument also skips
        if (!at('{'))
            return orders;
        forEachMember([&](const QString &key) {
            if (key != u"books" || !at('[')) {
                skipValue();
                return;
            }
            orders.clear(); // a repeated key: the last one wins, as in QJsonDocument
            forEachElement([&] { orders.append(scanBook()); });
        });
        return orders;
    }

private:
    QStringList scanBook()
    {
        QStringList order;
        // An element that is not an object still yields an empty entry, so the indexes of later
        // books do not shift.
        if (!at('{')) {
            skipValue();
            return order;
        }
        forEachMember([&](const QString &key) {
            if (key != u"title_localized" || !at('{')) {
                skipValue();
                return;
            }
            order.clear();
            QSet<QString> seen;
            forEachMember([&](const QString &code) {
                // A repeated code keeps its first place: fr, en, fr gives the order fr, en.
                if (!seen.contains(code)) {
                    seen.insert(code);
                    order.append(code);
                }
                skipValue();
            });
        });
        return order;
    }

    void skipSpace()
    {
        while (m_pos < m_end &&
               (*m_pos == ' ' || *m_pos == '\t' || *m_pos == '\n' || *m_pos == '\r'))
            ++m_pos;
    }

    // The characters that can follow a number, true, false or null in valid JSON.
    static bool isDelimiter(char c)
    {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    // Moves past white space even when the answer is no, so callers may use it just to reach the
    // next token, as forEachMember does before the colon.
    bool at(char c)
    {
        skipSpace();
        return m_pos < m_end && *m_pos == c;
    }

    // At '{': calls member(key) with the position on the member's value.
    template <typename F> void forEachMember(F &&member)
    {
        // The callback must consume exactly one value, by scanning it or through skipValue;
        // otherwise the next key would be read from the wrong place. The test against m_end in the
        // loop stops it when the text runs out.
        ++m_pos;
        while (!at('}') && m_pos < m_end) {
            const QString key = readString();
            at(':');
            ++m_pos;
            member(key);
            if (at(','))
                ++m_pos;
        }
        ++m_pos;
    }

    template <typename F> void forEachElement(F &&element)
    {
        ++m_pos;
        while (!at(']') && m_pos < m_end) {
            element();
            if (at(','))
                ++m_pos;
        }
        ++m_pos;
    }

    // Expects the position to be at the opening quote, or at white space before it, and leaves it
    // just after the closing one. Scanning single bytes works for UTF-8, as no byte of a
    // multi-byte character equals a quote or a backslash.
    QString readString()
    {
        skipSpace();
        const char *begin = m_pos;
        bool escaped = false;
        for (++m_pos; m_pos < m_end && *m_pos != '"'; ++m_pos) {
            if (*m_pos == '\\') {
                escaped = true;
                ++m_pos;
            }
        }
        ++m_pos;
        const QByteArray token(begin, m_pos - begin);
        // The token includes both quotes: "fr" has four bytes, and mid(1, 2) leaves fr.
        if (!escaped)
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        // Escapes are rare in keys; let the real parser decode them.
        return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
    }

    // Moves past one whole value of any kind. Objects and arrays recurse through the same walkers,
    // no deeper than the nesting the parser has already accepted.
    void skipValue()
    {
        skipSpace();
        if (m_pos >= m_end)
            return;
        switch (*m_pos) {
        case '{': forEachMember([&](const QString &) { skipValue(); }); return;
        case '[': forEachElement([&] { skipValue(); }); return;
        case '"': readString(); return;
        default:
            while (m_pos < m_end && !isDelimiter(*m_pos))
                ++m_pos;
        }
    }

    const char *m_pos;
    const char *m_end;
};

} // namespace

CatalogDistributor CatalogDistributor::fromJson(const QJsonObject &json)
{
    CatalogDistributor d;
    d.name = readText(json, QLatin1StringView("name"));
    d.region = readText(json, QLatin1StringView("region"));
    d.url = readText(json, QLatin1StringView("url"));
    return d;
}

CatalogEdition CatalogEdition::fromJson(const QJsonObject &json)
{
    CatalogEdition e;
    e.publisher = readText(json, QLatin1StringView("publisher"));
    e.muhaqqiqOrTranslator = readText(json, QLatin1StringView("muhaqqiq_or_translator"));
    // value_or keeps the member's default of 1 when "volumes" is missing. The year, ISBN and price
    // below stay empty optionals instead, so an unknown year differs from year 0.
    e.volumes = readInteger(json, QLatin1StringView("volumes")).value_or(e.volumes);
    e.year = readInteger(json, QLatin1StringView("year"));
    e.isbn = readOptionalText(json, QLatin1StringView("isbn"));
    e.indicativePrice = readReal(json, QLatin1StringView("indicative_price"));
    e.currency = readText(json, QLatin1StringView("currency"), e.currency);
    e.distributors = readList<CatalogDistributor>(json, QLatin1StringView("distributors"));
    return e;
}

QVariantList CatalogEdition::distributorsVariant() const
{
    return toVariantList(distributors);
}

CatalogAuthor CatalogAuthor::fromJson(const QJsonObject &json)
{
    CatalogAuthor a;
    a.nameAr = readText(json, QLatin1StringView("name_ar"));
    a.deathHijri = readInteger(json, QLatin1StringView("death_hijri"));
    a.deathGregorian = readInteger(json, QLatin1StringView("death_gregorian"));
    a.bioAr = readText(json, QLatin1StringView("bio_ar"));
    a.nameLatin = readText(json, QLatin1StringView("name_latin"));
    return a;
}

// Puts the titles in file order first, then adds the codes that titleOrder lacks. With titleOrder
// fr, en and an object holding ar, en and fr, the result is fr, en, ar.
CatalogBook CatalogBook::fromJson(const QJsonObject &json, const QStringList &titleOrder)
{
    CatalogBook b;
    b.titleAr = readText(json, QLatin1StringView("title_ar"));

    const QJsonObject titles = readObject(json, QLatin1StringView("title_localized"));
    // Sets, not list lookups: a catalogue may carry thousands of codes per title.
    QStringList codes;
    QSet<QString> taken;
    for (const QString &code : titleOrder) {
        // Codes unknown to the object are dropped, so each title read below exists; repeated ones
        // are taken once.
        if (titles.contains(code) && !taken.contains(code)) {
            taken.insert(code);
            codes.append(code);
        }
    }
    // Keys of a QJsonObject are unique, so this loop need not add to taken.
    for (auto it = titles.constBegin(); it != titles.constEnd(); ++it) {
        if (!taken.contains(it.key()))
            codes.append(it.key());
    }
    for (const QString &code : std::as_const(codes))
        b.titleLocalized.append({code, textOf(titles.value(code))});

    b.language = readText(json, QLatin1StringView("language"), b.language);
    b.category = readText(json, QLatin1StringView("category"), b.category);
    b.author = CatalogAuthor::fromJson(readObject(json, QLatin1StringView("author")));
    b.summaryAr = readText(json, QLatin1StringView("summary_ar"));
    b.editions = readList<CatalogEdition>(json, QLatin1StringView("editions"));
    return b;
}

QVariantList CatalogBook::titleLocalizedVariant() const
{
    QVariantList out;
    out.reserve(titleLocalized.size());
    // One small map per title, since a single QVariantMap keyed by code would sort the codes and
    // lose the file order.
    for (const auto &[code, title] : titleLocalized)
        out.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("title"), title}});
    return out;
}

QVariantList CatalogBook::editionsVariant() const
{
    return toVariantList(editions);
}

CatalogData CatalogData::fromJson(const QJsonObject &json, const QList<QStringList> &titleOrders)
{
    CatalogData data;
    forEachObject(json, QLatin1StringView("books"), [&](const QJsonObject &book, qsizetype i) {
        // value(i) gives an empty list when titleOrders is shorter than the array, and that book's
        // titles then come in key order.
        data.books.append(CatalogBook::fromJson(book, titleOrders.value(i)));
    });
    return data;
}

// The order of steps matters: the scanner does no error checking of its own and relies on text
// that the parser has accepted and whose top level is an object.
CatalogData CatalogData::fromJsonText(const QByteArray &utf8)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        throw FormatError(QStringLiteral("catalogue: invalid JSON at offset %1: %2")
                              .arg(error.offset)
                              .arg(error.errorString()));
    }
    if (!doc.isObject())
        throw FormatError(QStringLiteral("catalogue: the top level must be an object"));
    return fromJson(doc.object(), TitleOrderScanner(utf8).scan());
}

QVariantList CatalogData::booksVariant() const
{
    return toVariantList(books);
}

CatalogRepository::CatalogRepository(CatalogData data, QObject *parent)
    : QObject(parent)
    , m_data(std::move(data))
{}

// The store must not be null, as it is used at once without a check.
std::unique_ptr<CatalogRepository> CatalogRepository::load(const PreferenceStore *store,
                                                           const QString &assetDirectory)
{
    // Not caught: a stored value that is not a text fails the load.
    const std::optional<QString> cached = store->getString(kCacheKey);
    // An empty stored text counts as no cache and goes straight to the packaged file.
    if (cached && !cached->isEmpty()) {
        try {
            return std::make_unique<CatalogRepository>(CatalogData::fromJsonText(cached->toUtf8()));
        } catch (const FormatError &) {
            // An unusable cache is left as it is; the packaged catalogue takes its place.
        }
    }

    const QString path =
        QDir(assetDirectory).filePath(QStringLiteral("catalog/ornath_books_catalog.json"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray text = file.readAll();
    // readAll returns whatever it got before a failure, so the error state is checked before
    // parsing. A partly read file is then reported as a FileError and not as broken JSON.
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // No fallback is left here, so a FormatError goes on to the caller.
    return std::make_unique<CatalogRepository>(CatalogData::fromJsonText(text));
}
