#pragma once

#include "app_export.h"
#include "data/models.h"
#include "data/sqlite.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The open, read-only hadith database with its narrator summary cache, and every
// query the screens run on it. All queries are synchronous and bounded by a LIMIT.
// Failures are thrown (SqliteError, TypeError) to the caller.
class APP_EXPORT OrnathDatabase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the application at start-up")

public:
    static constexpr qint64 kHadithPageSize = 60;
    static constexpr qint64 kSearchLimit = 60;
    static constexpr qint64 kNarratorLimit = 100;
    static constexpr qint64 kRelationLimit = 40;
    static constexpr qint64 kNarratorHadithLimit = 80;
    static constexpr qint64 kDictionaryLimit = 60;
    // A lexicon search that has found fewer entries tries the next way of reading the word.
    static constexpr qsizetype kDictionaryFallbackBelow = 3;
    static constexpr qint64 kMinimumCopySize = 1024 * 1024;

    static const QString kWorkingCopyName;    // "ornath_v2.sqlite"
    static const QString kOldWorkingCopyName; // "ornath_v1.sqlite"
    static const QString kAssetPath;          // "db/ornath.sqlite", under the asset directory
    static const QString kFirstRunMessage;
    static const QString kOpeningMessage;

    using Progress = std::function<void(const QString &message)>;

    // Provisions the working copy into the support directory (copying the packaged
    // database when it is missing or shorter than 1 MiB, through a temporary file of its
    // own and a rename) and opens it. A working copy that cannot be opened or fails its
    // checks is set aside (".damaged") and copied once more. The copies run on a worker
    // thread; everything else, the progress messages included, runs in the thread of
    // `context`.
    static QFuture<std::shared_ptr<OrnathDatabase>> openFromAssets(const QString &supportDirectory,
                                                                   const QString &assetDirectory,
                                                                   Progress progress,
                                                                   QObject *context);
    // Opens the file read-only and loads the narrator summary cache. A failure closes
    // the connection before it leaves.
    static std::shared_ptr<OrnathDatabase> openAtPath(const QString &path);

    ~OrnathDatabase() override;

    Q_INVOKABLE void dispose();
    bool isOpen() const { return m_connection.isOpen(); }
    const QHash<qint64, NarratorSummary> &narratorSummaries() const { return m_summaries; }

    // Browsing.
    QList<CollectionInfo> getCollections() const;
    QList<BookInfo> getBooks(qint64 collectionId) const;
    QList<HadithRecord> getHadithsByBook(qint64 bookId, qint64 offset) const;
    std::optional<HadithRecord> getHadithById(qint64 id) const;
    QList<HadithRecord> getHadithsByIds(const QList<qint64> &ids) const;
    std::optional<HadithRecord> getHadithByCollectionAndNumber(qint64 collectionId,
                                                               const QString &number) const;

    // Full-text search over all hadiths, best match first. When the words as typed
    // find fewer than 60, hadiths where they occur with an attached particle
    // ("والكلمة" for "الكلمة") follow, from `particleFrom` on.
    struct HadithSearch
    {
        QList<HadithRecord> hits;
        qsizetype particleFrom = 0;
    };
    HadithSearch findHadiths(const QString &query,
                             std::optional<qint64> collectionId = std::nullopt) const;
    QList<HadithRecord> searchHadiths(const QString &query,
                                      std::optional<qint64> collectionId = std::nullopt) const
    {
        return findHadiths(query, collectionId).hits;
    }

    // A second read-only connection to the same file with a copy of the narrator
    // cache, for a worker thread; and a way to stop the statement running on it.
    QString path() const { return m_connection.path(); }
    static std::shared_ptr<OrnathDatabase>
    openReader(const QString &path, const QHash<qint64, NarratorSummary> &summaries);
    void interrupt() const { m_connection.interrupt(); }

    // Narrators and isnad trees.
    QList<NarratorRecord> searchNarrators(const QString &query,
                                          const std::optional<QString> &tier = std::nullopt) const;
    std::optional<NarratorRecord> getNarratorById(qint64 id) const;
    QList<NarratorRelation> getNarratorTeachers(qint64 narratorId) const;
    QList<NarratorRelation> getNarratorStudents(qint64 narratorId) const;
    QList<HadithRecord> getNarratorHadiths(qint64 narratorId,
                                           std::optional<qint64> collectionId = std::nullopt) const;
    std::optional<IsnadTree> getIsnadTree(qint64 hadithId) const;

    // The lexicons.
    QList<DictionaryInfo> getDictionaries() const;
    QList<DictionaryLetterCount>
    getDictionaryLetters(std::optional<qint64> dictionaryId = std::nullopt) const;
    QList<DictionaryEntry> getDictionaryEntriesByLetter(const QString &letter,
                                                        std::optional<qint64> dictionaryId,
                                                        qint64 offset) const;
    QList<DictionaryEntry>
    searchDictionary(const QString &query, std::optional<qint64> dictionaryId = std::nullopt) const;

    // Exposed for tests: how many SQL statements this connection has run.
    qint64 queryCount() const { return m_queryCount; }

    HadithRecord _mapHadithRow(const sql::Row &row) const;
    static NarratorRecord _mapNarratorRow(const sql::Row &row);
    static DictionaryEntry _mapDictionaryEntryRow(const sql::Row &row);
    static std::optional<QString> _stripLightArabicPrefixes(const QString &query);
    // Every word of the query without its attached particles and pronouns.
    static QString _stripArabicClitics(const QString &query);

private:
    OrnathDatabase(sql::Connection connection, QHash<qint64, NarratorSummary> summaries);
    // openAtPath, then a cheap check that the file is whole and has the tables and
    // columns every screen reads.
    static std::shared_ptr<OrnathDatabase> _openChecked(const QString &path);

    QList<sql::Row> run(const QString &sqlText, const QList<sql::Param> &params = {}) const;
    QList<HadithRecord> mapHadithRows(const QList<sql::Row> &rows) const;
    // The lowest and highest hadith id of a collection, read once per connection;
    // nullopt for an empty collection.
    std::optional<std::pair<qint64, qint64>> collectionIdRange(qint64 collectionId) const;

    QList<sql::Row> _executeNarratorFts(const QString &ftsQuery,
                                        const std::optional<QString> &tier) const;
    QList<sql::Row> _executeDictionaryFts(const QString &ftsQuery,
                                          std::optional<qint64> dictionaryId) const;
    // The entries filed under the likely roots of the query's words, likeliest first.
    QList<DictionaryEntry> _searchDictionaryRoots(const QString &query,
                                                  std::optional<qint64> dictionaryId) const;
    QList<NarratorRelation> relations(const char *joinColumn, const char *filterColumn,
                                      qint64 narratorId) const;

    sql::Connection m_connection;
    QHash<qint64, NarratorSummary> m_summaries;
    mutable qint64 m_queryCount = 0;
    mutable QHash<qint64, std::optional<std::pair<qint64, qint64>>> m_collectionIdRanges;
};
