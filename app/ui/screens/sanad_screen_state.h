#pragma once

#include "app_export.h"
#include "core/collections.h"
#include "data/models.h"
#include "data/query_worker.h"
#include "ui/screens/narrator_list_model.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class OrnathDatabase;

// Looks a narrator up for a page to open; an unknown id (or a failed read) gives an
// invalid QVariant, and the caller opens nothing.
APP_EXPORT QVariant lookUpNarrator(OrnathDatabase *database, qint64 id);

// What the sanad section does: the narrator table (debounced search, tier chips) and
// the tree explorer (a hadith of a Sahih by its number and its isnad tree). The two
// modes keep their inputs and results while the other is shown.
class APP_EXPORT SanadScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString tierFilter READ tierFilter NOTIFY tierFilterChanged)
    Q_PROPERTY(NarratorListModel *narrators READ narrators CONSTANT)
    Q_PROPERTY(QString hintText READ hintText NOTIFY narratorsLoaded)
    Q_PROPERTY(int collectionId READ collectionId NOTIFY treeInputsChanged)
    // The collections whose trees the explorer shows, {text, value}, and the chosen one's place.
    Q_PROPERTY(QVariantList treeCollections READ treeCollections CONSTANT)
    Q_PROPERTY(int collectionIndex READ collectionIndex NOTIFY treeInputsChanged)
    Q_PROPERTY(QString hadithNumberText READ hadithNumberText WRITE setHadithNumberText NOTIFY
                   treeInputsChanged)
    Q_PROPERTY(QVariant loadedHadith READ loadedHadith NOTIFY treeLoaded)
    Q_PROPERTY(QVariant loadedTree READ loadedTree NOTIFY treeLoaded)
    Q_PROPERTY(QString bandText READ bandText NOTIFY treeLoaded)
    Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged)

public:
    static constexpr int kDebounceMs = 180;

    explicit SanadScreenState(QObject *parent = nullptr);

    OrnathDatabase *database() const { return m_database; }
    // The first database given loads the top narrators and al-Bukhari 1's tree.
    void setDatabase(OrnathDatabase *database);
    int mode() const { return m_mode; }
    void setMode(int mode);
    QString searchText() const { return m_searchText; }
    QString tierFilter() const { return m_tier.value_or(QString()); }
    NarratorListModel *narrators() { return &m_narrators; }
    QString hintText() const;
    int collectionId() const { return int(m_collectionId); }
    static QVariantList treeCollections();
    int collectionIndex() const;
    QString hadithNumberText() const { return m_numberText; }
    void setHadithNumberText(const QString &text);
    QVariant loadedHadith() const;
    QVariant loadedTree() const;
    const std::optional<IsnadTree> &tree() const { return m_tree; }
    QString bandText() const;
    int debounceMs() const { return m_timer.interval(); }
    void setDebounceMs(int ms);
    const QueryWorker &worker() const { return m_worker; }

    // Every edit of the search field: the table reloads once the typing pauses.
    Q_INVOKABLE void setSearchText(const QString &text);
    // Enter in the search field: reload now, leaving a pending reload alone.
    Q_INVOKABLE void submitSearch();
    // The clear button: empty text, reload now; the tier stays.
    Q_INVOKABLE void clearSearch();
    // A tier chip: "" for all tiers.
    Q_INVOKABLE void selectTier(const QString &tier);
    // Asks the worker for the table of the current text and tier; the table and its
    // hint change together when the newest answer arrives.
    Q_INVOKABLE void _loadNarrators();

    Q_INVOKABLE void selectCollection(int collectionId);
    // The quick chips: both inputs, then the tree.
    Q_INVOKABLE void showHadith(int collectionId, const QString &number);
    Q_INVOKABLE void _loadTree();

    Q_INVOKABLE QVariant narratorById(qint64 id) const;

signals:
    void databaseChanged();
    void modeChanged();
    void searchTextChanged();
    void tierFilterChanged();
    void narratorsLoaded();
    void treeInputsChanged();
    void treeLoaded();
    void debounceMsChanged();
    void failed(const QString &message);

private:
    QPointer<OrnathDatabase> m_database;
    int m_mode = 0;
    QString m_searchText;
    std::optional<QString> m_tier;
    NarratorListModel m_narrators;
    QTimer m_timer;
    qint64 m_collectionId = Collection::Bukhari;
    QString m_numberText = QStringLiteral("1");
    std::optional<HadithRecord> m_hadith;
    std::optional<IsnadTree> m_tree;
    QueryWorker m_worker; // last: stopped before the members its answers touch go
};
