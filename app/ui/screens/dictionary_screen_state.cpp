/*
 * Drives the lexicon screen: the field's text, an open letter and a dictionary filter go in, and
 * one list of entries comes out with a mode, a status line and signals for QML. Typing restarts a
 * timer whose timeout starts a search on a worker, while letter pages are read straight from the
 * database within the call. Both paths fill the same result list, so loading a letter, closing it
 * or emptying the search first cancels whatever the worker still has to answer. The mode and
 * status line are computed, not stored, so their old values are taken before a change and compared
 * after it. The formatting functions at the end keep no state.
 */
#include "dictionary_screen_state.h"

#include "core/arabic_norm.h"
#include "data/ornath_db.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

int DictionaryEntryListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant DictionaryEntryListModel::data(const QModelIndex &index, int role) const
{
    // Rejects stale or foreign indexes before at(), which must not be given a row past the end.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return role == EntryRole ? QVariant::fromValue(m_entries.at(index.row())) : QVariant();
}

QHash<int, QByteArray> DictionaryEntryListModel::roleNames() const
{
    return {{EntryRole, "entry"}};
}

// Replaces every row under a model reset, so views drop their old indexes instead of tracking
// single rows.
void DictionaryEntryListModel::setEntries(QList<DictionaryEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    emit countChanged();
}

void DictionaryEntryListModel::append(const QList<DictionaryEntry> &more)
{
    // An empty batch must stop here: its last row would come before its first, which
    // beginInsertRows does not accept.
    if (more.isEmpty())
        return;
    // The last row is inclusive: 25 entries added to 60 are announced as rows 60 to 84.
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size() + more.size() - 1));
    m_entries.append(more);
    endInsertRows();
    emit countChanged();
}

DictionaryScreenState::DictionaryScreenState(QObject *parent)
    : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    // The timeout reads m_pendingText when it fires, so it searches the latest edit and not the
    // one that started the timer.
    connect(&m_debounce, &QTimer::timeout, this, [this] { runSearch(m_pendingText); });
    connect(&m_worker, &QueryWorker::busyChanged, this, &DictionaryScreenState::busyChanged);
}

void DictionaryScreenState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    m_worker.setDatabase(database);
    // Cleared before the read, so a failed read leaves no dictionaries of the previous database
    // behind; the signals below go out either way.
    m_dictionaries.clear();
    if (m_database) {
        try {
            m_dictionaries = m_database->getDictionaries();
        } catch (const std::exception &e) {
            emit failed(QString::fromUtf8(e.what()));
        }
    }
    emit databaseChanged();
    refreshLetters();
}

void DictionaryScreenState::setDebounceMs(int ms)
{
    if (m_debounce.interval() == ms)
        return;
    m_debounce.setInterval(ms);
    emit debounceMsChanged();
}

QVariantList DictionaryScreenState::dictionaries() const
{
    QVariantList out;
    for (const DictionaryInfo &d : m_dictionaries)
        out.append(QVariant::fromValue(d));
    return out;
}

QVariantList DictionaryScreenState::filterChips() const
{
    // Id 0 is what selectDictionaryFilter turns back into "no filter".
    QVariantList out{QVariantMap{{QStringLiteral("id"), qint64(0)},
                                 {QStringLiteral("label"), QStringLiteral("الكل")}}};
    for (const DictionaryInfo &d : m_dictionaries)
        out.append(QVariantMap{
            {QStringLiteral("id"), d.id},
            {QStringLiteral("label"), DictionaryFormat::filterLabel(d.slug, d.titleAr)}});
    return out;
}

QVariantList DictionaryScreenState::letters() const
{
    QVariantList out;
    for (const DictionaryLetterCount &l : m_letters)
        out.append(QVariant::fromValue(l));
    return out;
}

// Text in the field outranks an open letter, and text of blanks alone counts as none.
DictionaryScreenState::Mode DictionaryScreenState::mode() const
{
    if (hasQuery())
        return Search;
    return m_currentLetter.isEmpty() ? Home : Letter;
}

QString DictionaryScreenState::statusText() const
{
    switch (mode()) {
    case Search:
        return QStringLiteral("نتائج المعجم: %1 (في %2 مللي ثانية)")
            .arg(m_results.count())
            .arg(m_lastSearchMs);
    // The plus sign says that the count covers only the pages loaded so far: 60 rows with more to
    // come read "60+".
    case Letter:
        return QStringLiteral("مواد حرف «%1»: %2%3")
            .arg(m_currentLetter)
            .arg(m_results.count())
            .arg(m_hasMore ? QStringLiteral("+") : QString());
    case Home: break;
    }
    return {};
}

// Callers take both arguments before they touch any state, since mode() and statusText() already
// give the new values here.
void DictionaryScreenState::publish(Mode modeBefore, const QString &statusBefore)
{
    emit changed();
    if (mode() != modeBefore)
        emit modeChanged();
    if (statusText() != statusBefore)
        emit statusTextChanged();
}

// The mode depends on the text, so it can switch at the first typed character, before any search
// has run; hence the mode and status signals here as well.
void DictionaryScreenState::setQueryText(const QString &text)
{
    if (m_queryText == text)
        return;
    const Mode modeBefore = mode();
    const QString statusBefore = statusText();
    m_queryText = text;
    emit queryTextChanged();
    if (mode() != modeBefore)
        emit modeChanged();
    if (statusText() != statusBefore)
        emit statusTextChanged();
}

void DictionaryScreenState::onQueryChanged(const QString &text)
{
    setQueryText(text);
    m_pendingText = text;
    m_debounce.start(); // restarting drops the search of the previous keystroke
}

// Blank text empties the list and returns to an open letter; other text goes to the worker, and
// the list stays as it is until the answer comes.
void DictionaryScreenState::runSearch(const QString &text)
{
    // Enter may come before the pause is over; without this the timer would run the same search a
    // second time.
    m_debounce.stop();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // An answer still on its way would otherwise fill the list that is emptied here.
        m_worker.cancel();
        const Mode modeBefore = mode();
        const QString statusBefore = statusText();
        m_results.setEntries({});
        m_hasMore = false;
        m_lastSearchMs = 0;
        publish(modeBefore, statusBefore);
        // An answered search clears the letter, so one that is still set was opened after the last
        // answer and is read again from its first page.
        if (!m_currentLetter.isEmpty())
            loadLetter(m_currentLetter, true);
        return;
    }
    if (!m_database)
        return;
    // Carries the entries and their time back together, so the list and the status line are
    // updated in one step.
    struct Answer
    {
        QList<DictionaryEntry> entries;
        int elapsedMs = 0;
    };
    // Copied here because the job runs on the worker and must not read this object's members.
    const std::optional<qint64> dictionary = filter();
    m_worker.submit<Answer>(
        [trimmed, dictionary](const OrnathDatabase &db) {
            QElapsedTimer watch;
            // Started inside the job, so the time shown covers the query alone and not the typing
            // pause or a wait for the worker.
            watch.start();
            Answer a{db.searchDictionary(trimmed, dictionary)};
            a.elapsedMs = int(watch.elapsed());
            return a;
        },
        [this](Answer a) {
            // Taken when the answer arrives, not when the search was submitted, because the text
            // may have changed in between.
            const Mode modeBefore = mode();
            const QString statusBefore = statusText();
            m_lastSearchMs = a.elapsedMs;
            // The letter is given up only now; clearing the field before the answer comes still
            // leads back to it.
            m_currentLetter.clear();
            m_results.setEntries(std::move(a.entries));
            // Search results are not paged, and a flag left over from a letter would let loadMore
            // append that letter's entries to them.
            m_hasMore = false;
            publish(modeBefore, statusBefore);
        },
        [this](const QString &message) { emit failed(message); });
}

// The field is emptied first, so that the mode is already Home or Letter when runSearch clears the
// list and reloads an open letter.
void DictionaryScreenState::clearQuery()
{
    m_debounce.stop();
    setQueryText(QString());
    runSearch(QString());
}

void DictionaryScreenState::lookUp(const QString &text)
{
    m_debounce.stop();
    setQueryText(text);
    runSearch(text);
}

// Reads one page of a letter: from the start when afresh, otherwise from the number of rows
// already shown, which therefore must all belong to this letter and filter.
void DictionaryScreenState::loadLetter(const QString &letter, bool afresh)
{
    if (!m_database || letter.isEmpty())
        return;
    m_worker.cancel(); // a search still on its way would cover the letter
    const Mode modeBefore = mode();
    const QString statusBefore = statusText();
    try {
        // The read comes before any change to the list or the letter, so an exception leaves both
        // as they were.
        const QList<DictionaryEntry> page = m_database->getDictionaryEntriesByLetter(
            letter, filter(), afresh ? 0 : m_results.count());
        if (afresh)
            m_results.setEntries(page);
        else
            m_results.append(page);
        m_currentLetter = letter;
        // A full page is taken to mean that more may follow. With pages of 60 and a letter of 120
        // entries, the third read returns nothing, append ignores it, and the flag turns false
        // here.
        m_hasMore = page.size() == OrnathDatabase::kDictionaryLimit;
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
        return;
    }
    publish(modeBefore, statusBefore);
}

void DictionaryScreenState::loadMore()
{
    if (m_hasMore)
        loadLetter(m_currentLetter, false);
}

void DictionaryScreenState::closeLetter()
{
    // Keeps a late search answer from refilling the list after the letter is closed.
    m_worker.cancel();
    const Mode modeBefore = mode();
    const QString statusBefore = statusText();
    m_currentLetter.clear();
    m_results.setEntries({});
    m_hasMore = false;
    publish(modeBefore, statusBefore);
}

// Counts the letters under the current filter, so it has to run after the database or the filter
// has been set. A failed read leaves the list empty, and the signal is sent regardless.
void DictionaryScreenState::refreshLetters()
{
    m_letters.clear();
    if (m_database) {
        try {
            m_letters = m_database->getDictionaryLetters(filter());
        } catch (const std::exception &e) {
            emit failed(QString::fromUtf8(e.what()));
        }
    }
    emit lettersChanged();
}

void DictionaryScreenState::selectDictionaryFilter(qint64 dictionaryId)
{
    const Mode modeBefore = mode();
    const QString statusBefore = statusText();
    // Set before refreshLetters and the reloads below, which all read it through filter(). Zero
    // and negative ids mean every dictionary.
    m_selectedDictionaryId = dictionaryId > 0 ? std::optional<qint64>(dictionaryId) : std::nullopt;
    refreshLetters();
    publish(modeBefore, statusBefore);
    // Whatever the list shows came from the old filter, so the search or the letter is run again;
    // at home only the letter counts depend on it.
    if (hasQuery())
        runSearch(m_queryText);
    else if (!m_currentLetter.isEmpty())
        loadLetter(m_currentLetter, true);
}

QString DictionaryFormat::lookupText(const QString &selection)
{
    const QString bare = stripTashkil(selection);
    QStringList words;
    for (const QString &piece :
         bare.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // Narrows the piece to the span from its first to its last letter or digit. In "(قال)" the
        // bounds move from 0 and 5 to 1 and 4, which leaves "قال"; punctuation inside a word
        // stays.
        qsizetype from = 0;
        qsizetype to = piece.size();
        while (from < to && !piece.at(from).isLetterOrNumber())
            ++from;
        while (to > from && !piece.at(to - 1).isLetterOrNumber())
            --to;
        // A piece made of punctuation alone ends with both bounds equal and is dropped, so it adds
        // no extra space.
        if (to > from)
            words.append(piece.mid(from, to - from));
    }
    return words.join(QLatin1Char(' '));
}

const QString DictionaryFormat::kNihayaSlug = QStringLiteral("nihaya");

QString DictionaryFormat::cardDefinition(const QString &definition)
{
    // Lengths count UTF-16 units: 420 come back unchanged, while 421 are cut to 420 plus three
    // dots.
    if (definition.size() <= kCardDefinitionLength)
        return definition;
    return definition.left(kCardDefinitionLength) + QStringLiteral("...");
}

qreal DictionaryFormat::cardHeadwordSize(qreal fontSize)
{
    // Two above the text size within 20 to 36: 16 gives 20, 24 gives 26 and 40 gives 36.
    return std::clamp(fontSize + 2, qreal(20), qreal(36));
}

qreal DictionaryFormat::pageHeadwordSize(qreal fontSize)
{
    // Four above the text size within 22 to 38: 16 gives 22, 24 gives 28 and 40 gives 38.
    return std::clamp(fontSize + 4, qreal(22), qreal(38));
}

QColor DictionaryFormat::accentColor(const QString &dictionarySlug)
{
    return dictionarySlug == kNihayaSlug ? QColor(0xFF1B5E4A) : QColor(0xFF6B4C1E);
}

QString DictionaryFormat::filterLabel(const QString &slug, const QString &titleAr)
{
    return slug == kNihayaSlug ? QStringLiteral("النهاية في غريب الحديث") : titleAr;
}

QString DictionaryFormat::authorLine(const QString &authorAr, const QVariant &deathHijri)
{
    // A null value would convert to 0 and be printed as the year, so it is treated like a missing
    // one.
    if (!deathHijri.isValid() || deathHijri.isNull())
        return authorAr;
    return authorAr + QStringLiteral(" (ت ") + QString::number(deathHijri.toLongLong()) +
           QStringLiteral(" هـ)");
}

QString DictionaryFormat::cardCopyText(const DictionaryEntry &entry)
{
    return entry.headwordAr + QStringLiteral(" — ") + entry.dictionaryTitleAr + QLatin1Char('\n') +
           entry.definitionAr;
}

QString DictionaryFormat::pageCopyText(const DictionaryEntry &entry)
{
    return entry.headwordAr + QStringLiteral(" (") + entry.dictionaryTitleAr +
           QStringLiteral(")\n") + entry.definitionAr;
}
