#pragma once

#include "app_export.h"
#include "data/models.h"
#include "data/query_worker.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class OrnathDatabase;

// Lexicon entries for a ListView: one row per DictionaryEntry.
class APP_EXPORT DictionaryEntryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the lexicon screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { EntryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    const QList<DictionaryEntry> &entries() const { return m_entries; }
    void setEntries(QList<DictionaryEntry> entries);
    void append(const QList<DictionaryEntry> &more);

signals:
    void countChanged();

private:
    QList<DictionaryEntry> m_entries;
};

// What the lexicon screen does: the debounced search, letter browsing sixty entries
// at a time, the dictionary filter, and the texts about them. Which of the three
// views is due follows from the field's text and the open letter alone. Searches run
// on a worker so that typing never waits; the results and the status line change
// together when the newest search answers, and older answers are dropped.
class APP_EXPORT DictionaryScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(QVariantList dictionaries READ dictionaries NOTIFY databaseChanged)
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY databaseChanged)
    Q_PROPERTY(QVariantList letters READ letters NOTIFY lettersChanged)
    Q_PROPERTY(DictionaryEntryListModel *results READ results CONSTANT)
    Q_PROPERTY(QString queryText READ queryText NOTIFY queryTextChanged)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY queryTextChanged)
    Q_PROPERTY(int selectedDictionaryId READ selectedDictionaryId NOTIFY changed)
    Q_PROPERTY(QString currentLetter READ currentLetter NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(int lastSearchMs READ lastSearchMs NOTIFY changed)
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Mode { Home, Search, Letter };
    Q_ENUM(Mode)

    static constexpr int kDebounceMs = 180;

    explicit DictionaryScreenState(QObject *parent = nullptr);

    OrnathDatabase *database() const { return m_database; }
    // Reads the dictionaries and the letter counts at once.
    void setDatabase(OrnathDatabase *database);
    QVariantList dictionaries() const;
    // [{id, label}]: "الكل" (id 0) first, then one per dictionary.
    QVariantList filterChips() const;
    QVariantList letters() const;
    DictionaryEntryListModel *results() { return &m_results; }
    QString queryText() const { return m_queryText; }
    bool hasQuery() const { return !m_queryText.trimmed().isEmpty(); }
    // 0 while every dictionary is searched.
    int selectedDictionaryId() const { return int(m_selectedDictionaryId.value_or(0)); }
    QString currentLetter() const { return m_currentLetter; }
    bool hasMore() const { return m_hasMore; }
    int lastSearchMs() const { return m_lastSearchMs; }
    Mode mode() const;
    QString statusText() const;
    int debounceMs() const { return m_debounce.interval(); }
    void setDebounceMs(int ms);
    bool busy() const { return m_worker.isBusy(); }
    const QueryWorker &worker() const { return m_worker; }

    // Every edit of the field: its text now, a search of it once the typing pauses.
    Q_INVOKABLE void onQueryChanged(const QString &text);
    // Enter: a search of the field's text now.
    Q_INVOKABLE void runSearch(const QString &text);
    // The clear button: an empty field, and what an empty search does.
    Q_INVOKABLE void clearQuery();
    // Puts `text` in the field and searches it at once (a word picked elsewhere).
    Q_INVOKABLE void lookUp(const QString &text);
    Q_INVOKABLE void loadLetter(const QString &letter, bool afresh);
    Q_INVOKABLE void loadMore();
    // The open letter's closing chip: back to the alphabet home.
    Q_INVOKABLE void closeLetter();
    // 0 for every dictionary.
    Q_INVOKABLE void selectDictionaryFilter(qint64 dictionaryId);

signals:
    void databaseChanged();
    void lettersChanged();
    void queryTextChanged();
    // The filter, the open letter, the results, the paging flag or the time changed.
    void changed();
    void modeChanged();
    void statusTextChanged();
    void debounceMsChanged();
    void busyChanged();
    // A query that failed; the screen keeps what it showed.
    void failed(const QString &message);

private:
    void setQueryText(const QString &text);
    void refreshLetters();
    std::optional<qint64> filter() const { return m_selectedDictionaryId; }
    // Emits what a state change may have altered.
    void publish(Mode modeBefore, const QString &statusBefore);

    QPointer<OrnathDatabase> m_database;
    QList<DictionaryInfo> m_dictionaries;
    QList<DictionaryLetterCount> m_letters;
    DictionaryEntryListModel m_results;
    QTimer m_debounce;
    QString m_pendingText;
    QString m_queryText;
    std::optional<qint64> m_selectedDictionaryId;
    QString m_currentLetter;
    bool m_hasMore = false;
    int m_lastSearchMs = 0;
    QueryWorker m_worker; // last: stopped before the members its answers touch go
};

// The texts and measures of an entry's card and page.
class APP_EXPORT DictionaryFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qsizetype kCardDefinitionLength = 420;
    static const QString kNihayaSlug;

    using QObject::QObject;

    // The first 420 characters and "..." when the definition is longer.
    Q_INVOKABLE static QString cardDefinition(const QString &definition);
    Q_INVOKABLE static qreal cardHeadwordSize(qreal fontSize);
    Q_INVOKABLE static qreal pageHeadwordSize(qreal fontSize);
    // Deep green for the Nihaya, brown for every other dictionary.
    Q_INVOKABLE static QColor accentColor(const QString &dictionarySlug);
    // The filter chip of a dictionary; the Nihaya's always reads the same.
    Q_INVOKABLE static QString filterLabel(const QString &slug, const QString &titleAr);
    // "author (ت year هـ)" when the year is known.
    Q_INVOKABLE static QString authorLine(const QString &authorAr, const QVariant &deathHijri);
    // headword — dictionary\ndefinition, as the card copies it.
    Q_INVOKABLE static QString cardCopyText(const DictionaryEntry &entry);
    // headword (dictionary)\ndefinition, as the entry page copies it.
    Q_INVOKABLE static QString pageCopyText(const DictionaryEntry &entry);
    // The word or words worth looking up in a selection from a hadith: no vowel
    // marks, no punctuation at either end, single spaces.
    Q_INVOKABLE static QString lookupText(const QString &selection);
};
