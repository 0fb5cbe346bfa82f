/*
 * Drives the start-up object through real files in a throwaway home folder and checks what it
 * reports and what it leaves on disk. The fixture database is built once and kept as bytes, then
 * written into a new home before each test or data row. The catalogue asset is left out at that
 * point, so a test must add it before start-up can succeed. Most tests then go through one helper
 * that starts the state, waits for ready or an error, and returns the progress messages seen on
 * the way.
 */
#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "ui/ornath_app_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Start-up: the three stages, their messages, the error screen and the retry.
class TestOrnathAppState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void stagesAndMessages();
    void storedThemeApplies();
    void catalogueFailureClosesTheDatabase();
    void badPreferencesFail();
    void unreadablePreferencesSetAside_data();
    void unreadablePreferencesSetAside();
    void failedSaveIsReportedAndRetried();

private:
    QStringList bootstrap(OrnathAppState &state);
    void addCatalogue();

    QTemporaryDir m_fixtureDir;
    QByteArray m_database;
    std::unique_ptr<QTemporaryDir> m_home;
    // Declared after m_home, so it is destroyed first, while the folder its paths point into still
    // exists.
    std::unique_ptr<PlatformServices> m_platform;
};

void TestOrnathAppState::initTestCase()
{
    const QString path = m_fixtureDir.filePath(u"fixture.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_database = f.readAll();
    // Zero bytes fill the image up to 1,572,864 bytes: a fixture of 100,000 bytes gets 1,472,864
    // of them. A fixture already that large is left as it is.
    m_database.append(QByteArray(1536 * 1024 - m_database.size(), '\0'));
}

void TestOrnathAppState::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QDir home(m_home->path());
    home.mkpath(u"assets/db"_qs);
    QFile db(home.filePath(u"assets/db/ornath.sqlite"_qs));
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.write(m_database);
    m_platform = std::make_unique<PlatformServices>(
        home.filePath(u"prefs.json"_qs), home.filePath(u"support"_qs), home.filePath(u"assets"_qs));
}

// Call this at most once per test: QFile::copy does not overwrite, so a second call fails its
// check. A failed QVERIFY here marks the test as failed but returns only from this helper.
void TestOrnathAppState::addCatalogue()
{
    QDir home(m_home->path());
    home.mkpath(u"assets/catalog"_qs);
    QVERIFY(QFile::copy(
        QStringLiteral(TESSARIN_FIXTURES_DIR "/catalog/catalog/ornath_books_catalog.json"),
        home.filePath(u"assets/catalog/ornath_books_catalog.json"_qs)));
}

// Collects only messages that change during this run; the initial one is never in the list. It can
// be called again on the same state for a retry, but that relies on state.bootstrap() clearing the
// old error before it returns, since the wait tests its condition at once and a leftover text
// would end it. The lambda writes to a local list, so the connection must be cut before returning.
QStringList TestOrnathAppState::bootstrap(OrnathAppState &state)
{
    QStringList messages;
    connect(&state, &OrnathAppState::progressMessageChanged, this,
            [&] { messages.append(state.progressMessage()); });
    state.setPlatform(m_platform.get());
    state.bootstrap();
    const bool settled =
        QTest::qWaitFor([&] { return state.ready() || !state.errorText().isEmpty(); }, 10000);
    Q_UNUSED(settled) // the callers check which of the two it was
    disconnect(&state, nullptr, this, nullptr);
    return messages;
}

void TestOrnathAppState::stagesAndMessages()
{
    addCatalogue();
    {
        OrnathAppState state;
        QCOMPARE(state.progressMessage(), OrnathAppState::kInitialMessage);
        const QStringList messages = bootstrap(state);
        QVERIFY2(state.ready(), qPrintable(state.errorText()));
        QCOMPARE(messages,
                 (QStringList{OrnathAppState::kLoadingSettingsMessage,
                              OrnathDatabase::kFirstRunMessage, OrnathDatabase::kOpeningMessage}));
        QCOMPARE(state.database()->getCollections().size(), 3);
        QVERIFY(!state.catalog()->data().books.isEmpty());
    }
    // The same home is used again after the first state is gone. The working copy now exists, so
    // the first-run message drops out and two messages remain of three.
    OrnathAppState again;
    const QStringList messages = bootstrap(again);
    QVERIFY(again.ready());
    QCOMPARE(messages, (QStringList{OrnathAppState::kLoadingSettingsMessage,
                                    OrnathDatabase::kOpeningMessage}));
}

void TestOrnathAppState::storedThemeApplies()
{
    addCatalogue();
    {
        auto store = m_platform->openPreferenceStore();
        // The write is asynchronous; waiting for it puts the value on disk before the state below
        // reads it.
        store->setInt(u"ornath_theme_mode"_qs, 2).waitForFinished();
    }
    OrnathAppState state;
    QVERIFY(!state.theme().isDark());
    QSignalSpy themeChanged(&state, &OrnathAppState::themeChanged);
    bootstrap(state);
    QVERIFY(state.ready());
    QVERIFY(themeChanged.count() >= 1);
    QVERIFY(state.theme().isDark());
    QCOMPARE(state.settings()->themeMode(), AppThemeMode::dark);
}

// Counts this process's open handles on one file by following the links in /proc/self/fd. The path
// must be canonical, because those links hold resolved paths. QDir::System is needed to list links
// without an ordinary target, such as sockets and pipes.
static int openDescriptorsOn(const QString &path)
{
    int count = 0;
    const QDir fds(u"/proc/self/fd"_qs);
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            ++count;
    }
    return count;
}

void TestOrnathAppState::catalogueFailureClosesTheDatabase()
{
    OrnathAppState state; // no catalogue asset yet
    bootstrap(state);
    QVERIFY(!state.ready());
    QVERIFY(state.errorText().contains(u"ornath_books_catalog.json"_qs));
    QVERIFY(!state.preferencesFailed());
    // canonicalPath() is empty for a folder that does not exist, so this has to come after the
    // first bootstrap.
    const QString workingCopy = QDir(m_platform->supportDirectory()).canonicalPath() + u"/"_qs +
                                OrnathDatabase::kWorkingCopyName;
    QCOMPARE(openDescriptorsOn(workingCopy), 0);

    addCatalogue();
    const QStringList messages = bootstrap(state); // the retry runs all three stages again
    QVERIFY2(state.ready(), qPrintable(state.errorText()));
    QVERIFY(state.errorText().isEmpty());
    QCOMPARE(messages.first(), OrnathAppState::kLoadingSettingsMessage);
    // Exactly one handle: the retry opened the database again and nothing is left over from the
    // failed attempt.
    QCOMPARE(openDescriptorsOn(workingCopy), 1);
}

void TestOrnathAppState::badPreferencesFail()
{
    addCatalogue();
    QFile prefs(m_platform->preferencesFile());
    QVERIFY(prefs.open(QIODevice::WriteOnly));
    // This is well-formed JSON, so the failure must come from the entry itself and not from
    // parsing.
    prefs.write("{\"ornath_font_size\": {\"type\": \"integer\", \"value\": 3}}");
    prefs.close();
    OrnathAppState state;
    bootstrap(state);
    QVERIFY(!state.ready());
    QVERIFY(!state.errorText().isEmpty());
    QVERIFY(state.preferencesFailed());
    QCOMPARE(state.settings()->fontSize(), 22.0); // the defaults stay
}

void TestOrnathAppState::unreadablePreferencesSetAside_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: a folder in the file's place
    QTest::newRow("cut short") << QByteArray(R"({"ornath_bookmarks": {"type": "textList")");
    QTest::newRow("wrong type") << QByteArray(
        R"({"ornath_theme_mode": {"type": "text", "value": "dark"}})");
    // Holds a newline because a truly empty array would select the folder case.
    QTest::newRow("empty file") << QByteArray("\n");
    QTest::newRow("a folder") << QByteArray();
}

void TestOrnathAppState::unreadablePreferencesSetAside()
{
    QFETCH(QByteArray, contents);
    addCatalogue();
    const QString path = m_platform->preferencesFile();
    if (contents.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile prefs(path);
        QVERIFY(prefs.open(QIODevice::WriteOnly));
        prefs.write(contents);
    }
    OrnathAppState state;
    bootstrap(state);
    QVERIFY(state.preferencesFailed());
    // Retrying alone cannot help.
    bootstrap(state);
    QVERIFY(state.preferencesFailed());

    QSignalSpy setAside(&state, &OrnathAppState::preferencesSetAside);
    state.setPreferencesAside();
    QVERIFY(QTest::qWaitFor([&] { return state.ready() || !state.errorText().isEmpty(); }, 10000));
    QVERIFY2(state.ready(), qPrintable(state.errorText()));
    QCOMPARE(setAside.count(), 1);
    const QString kept = setAside.first().first().toString();
    QVERIFY(kept.startsWith(path + u"."_qs));
    // Setting the file aside and starting again writes no new one; that waits for the first
    // change, made at the end of this test.
    QVERIFY(!QFileInfo::exists(path));
    if (!contents.isEmpty()) {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents); // never deleted or changed
    } else {
        QVERIFY(QFileInfo(kept).isDir());
    }

    // The defaults are saved to a new file.
    state.settings()->toggleBookmark(9);
    QTRY_VERIFY(QFileInfo::exists(path));
}

void TestOrnathAppState::failedSaveIsReportedAndRetried()
{
    addCatalogue();
    // A file where the preferences folder should be: no write can land.
    const QString folder = QFileInfo(m_platform->preferencesFile()).absolutePath() + u"/config"_qs;
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Declared before the state, so it outlives it. The shared bootstrap helper is not used here
    // because it would install m_platform instead.
    PlatformServices platform(folder + u"/prefs.json"_qs, m_platform->supportDirectory(),
                              m_platform->assetDirectory());
    OrnathAppState state;
    state.setPlatform(&platform);
    state.bootstrap();
    QTRY_VERIFY_WITH_TIMEOUT(state.ready(), 10000);

    QSignalSpy failed(&state, &OrnathAppState::persistFailed);
    state.settings()->toggleBookmark(5);
    // wait() sees only signals emitted after it begins, so the failure has to arrive through the
    // event loop and not from inside toggleBookmark().
    QVERIFY(failed.wait(5000));
    QVERIFY(failed.first().first().toString().contains(u"config"_qs));
    QVERIFY(state.settings()->isBookmarked(5)); // kept in memory

    // Once the folder can be written, the next change saves the lost one too.
    QVERIFY(QFile::remove(folder));
    state.settings()->toggleBookmark(7);
    QTRY_VERIFY(QFileInfo::exists(folder + u"/prefs.json"_qs));
    const auto store = platform.openPreferenceStore();
    // Bookmark 5 was never written by its own save, so finding 5 and 7 shows that a save writes
    // the whole list held in memory, not just the latest change. The failure count stays at one
    // because the second save succeeds.
    QCOMPARE(store->getStringList(AppSettings::bookmarksKey),
             std::optional(QStringList{u"5"_qs, u"7"_qs}));
    QCOMPARE(failed.count(), 1);
}

QTEST_MAIN(TestOrnathAppState)
#include "tst_ornath_app_state.moc"
