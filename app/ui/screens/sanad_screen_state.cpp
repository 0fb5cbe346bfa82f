/*
 * Drives two separate lookups over one database. A narrator search goes from the text and tier, by
 * way of the debounce timer or a direct call, into _loadNarrators, which hands it to the worker
 * and fills the table when the answer comes. A tree lookup runs at once in the caller: _loadTree
 * finds the hadith by collection and number, then its isnad tree, and announces both together.
 * Failures in either leave through the failed signal, and without a database both loads return at
 * once.
 */
#include "sanad_screen_state.h"

#include "data/ornath_db.h"

#include <iterator>
#include <utility>

namespace {
// The explorer shows the trees of the two Sahihs, al-Bukhari for anything else.
constexpr std::pair<Collection, const char16_t *> kTreeCollections[] = {
    {Collection::Bukhari, u"صحيح البخاري"},
    {Collection::Muslim, u"صحيح مسلم"},
};

// Both setters of m_collectionId pass through here, so it stays an id that collectionIndex can
// find in the table.
qint64 treeCollection(int collectionId)
{
    for (const auto &[id, title] : kTreeCollections)
        if (id == collectionId)
            return id;
    return Collection::Bukhari;
}
} // namespace

QVariantList SanadScreenState::treeCollections()
{
    QVariantList out;
    for (const auto &[id, title] : kTreeCollections)
        out.append(QVariantMap{{QStringLiteral("text"), QString::fromUtf16(title)},
                               {QStringLiteral("value"), int(id)}});
    return out;
}

int SanadScreenState::collectionIndex() const
{
    for (int i = 0; i < int(std::size(kTreeCollections)); ++i)
        if (kTreeCollections[i].first == m_collectionId)
            return int(i);
    return 0;
}

QVariant lookUpNarrator(OrnathDatabase *database, qint64 id)
{
    if (!database)
        return {};
    try {
        if (auto n = database->getNarratorById(id))
            return QVariant::fromValue(*n);
    } catch (const std::exception &) {
        // An unreadable row opens nothing, as a missing one does.
    }
    return {};
}

SanadScreenState::SanadScreenState(QObject *parent)
    : QObject(parent)
{
    // Single shot: a pause in typing gives one reload, not a repeating one.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDebounceMs);
    connect(&m_timer, &QTimer::timeout, this, &SanadScreenState::_loadNarrators);
}

void SanadScreenState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    // Must be read before the assignment. It is also true when an earlier database has been
    // destroyed, since the QPointer is null again.
    const bool first = !m_database;
    m_database = database;
    m_worker.setDatabase(database);
    emit databaseChanged();
    // Replacing one live database by another loads nothing here; the table and tree keep their
    // content until the next request.
    if (first && m_database) {
        _loadNarrators();
        _loadTree();
    }
}

void SanadScreenState::setMode(int mode)
{
    // Any value but 1 selects mode 0, so 7 and -1 both give 0.
    mode = mode == 1 ? 1 : 0;
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

QString SanadScreenState::hintText() const
{
    return QStringLiteral("اضغط على أي صف لعرض بيانات الراوي الكاملة وأحاديثه (%1)")
        .arg(m_narrators.count());
}

void SanadScreenState::setDebounceMs(int ms)
{
    if (m_timer.interval() == ms)
        return;
    m_timer.setInterval(ms);
    emit debounceMsChanged();
}

void SanadScreenState::setSearchText(const QString &text)
{
    // Only a changed text is announced, but the same text given again still postpones the reload.
    if (m_searchText != text) {
        m_searchText = text;
        emit searchTextChanged();
    }
    m_timer.start(); // restarting cancels the pending reload
}

void SanadScreenState::submitSearch()
{
    _loadNarrators();
}

void SanadScreenState::clearSearch()
{
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        emit searchTextChanged();
    }
    _loadNarrators();
}

void SanadScreenState::selectTier(const QString &tier)
{
    // An empty tier becomes no filter, not a search for a tier with an empty name.
    auto chosen = tier.isEmpty() ? std::nullopt : std::optional<QString>(tier);
    if (m_tier != chosen) {
        m_tier = std::move(chosen);
        emit tierFilterChanged();
    }
    _loadNarrators();
}

void SanadScreenState::_loadNarrators()
{
    if (!m_database)
        return;
    // The one place the table asks the database: searches as you type go through here.
    // A failed search keeps the table it showed.
    m_worker.submit<QList<NarratorRecord>>(
        [text = m_searchText, tier = m_tier](const OrnathDatabase &db) {
            // Works on copies of the text and tier, since the members may change while the search
            // runs.
            return db.searchNarrators(text, tier);
        },
        [this](QList<NarratorRecord> narrators) {
            // The table is filled before the signal, so that hintText, read again on it, counts
            // the new rows.
            m_narrators.setNarrators(std::move(narrators));
            emit narratorsLoaded();
        },
        [this](const QString &message) { emit failed(message); });
}

void SanadScreenState::setHadithNumberText(const QString &text)
{
    if (m_numberText == text)
        return;
    m_numberText = text;
    emit treeInputsChanged();
}

void SanadScreenState::selectCollection(int collectionId)
{
    const qint64 id = treeCollection(collectionId);
    if (m_collectionId != id) {
        m_collectionId = id;
        emit treeInputsChanged();
    }
    _loadTree();
}

void SanadScreenState::showHadith(int collectionId, const QString &number)
{
    // Both inputs are set before the one signal, so a listener does not see the new collection
    // with the old number.
    m_collectionId = treeCollection(collectionId);
    m_numberText = number;
    emit treeInputsChanged();
    _loadTree();
}

void SanadScreenState::_loadTree()
{
    if (!m_database)
        return;
    // Results go into locals first: if the hadith lookup throws, the hadith and tree already shown
    // stay untouched.
    std::optional<HadithRecord> hadith;
    try {
        hadith = m_database->getHadithByCollectionAndNumber(m_collectionId, m_numberText);
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
        return;
    }
    std::optional<IsnadTree> tree;
    // An unknown number is no failure: both results become empty and treeLoaded still goes out.
    if (hadith) {
        try {
            tree = m_database->getIsnadTree(hadith->id);
        } catch (const std::exception &e) {
            // An unreadable tree shows as none; the hadith itself can still be opened.
            emit failed(QString::fromUtf8(e.what()));
        }
    }
    // Replaced together, so that the tree kept is the one of the hadith kept.
    m_hadith = std::move(hadith);
    m_tree = std::move(tree);
    emit treeLoaded();
}

QVariant SanadScreenState::loadedHadith() const
{
    return m_hadith ? QVariant::fromValue(*m_hadith) : QVariant();
}

QVariant SanadScreenState::loadedTree() const
{
    return m_tree ? QVariant::fromValue(*m_tree) : QVariant();
}

QString SanadScreenState::bandText() const
{
    if (!m_hadith)
        return {};
    return m_hadith->collectionTitleAr + QStringLiteral(" #") + m_hadith->hadithNumber +
           QStringLiteral(" — ") + m_hadith->bookTitleAr;
}

QVariant SanadScreenState::narratorById(qint64 id) const
{
    return lookUpNarrator(m_database, id);
}
