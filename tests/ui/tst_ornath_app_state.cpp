#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "ui/ornath_app_state.h"

#include <QDir>
#include <QFile>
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

private:
    QStringList bootstrap(OrnathAppState &state);
    void addCatalogue();

    QTemporaryDir m_fixtureDir;
    QByteArray m_database;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<PlatformServices> m_platform;
};

void TestOrnathAppState::initTestCase()
{
    const QString path = m_fixtureDir.filePath(u"fixture.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_database = f.readAll();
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

void TestOrnathAppState::addCatalogue()
{
    QDir home(m_home->path());
    home.mkpath(u"assets/catalog"_qs);
    QVERIFY(QFile::copy(
        QStringLiteral(TESSARIN_FIXTURES_DIR "/catalog/catalog/ornath_books_catalog.json"),
        home.filePath(u"assets/catalog/ornath_books_catalog.json"_qs)));
}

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
    const QString workingCopy = QDir(m_platform->supportDirectory()).canonicalPath() + u"/"_qs +
                                OrnathDatabase::kWorkingCopyName;
    QCOMPARE(openDescriptorsOn(workingCopy), 0);

    addCatalogue();
    const QStringList messages = bootstrap(state); // the retry runs all three stages again
    QVERIFY2(state.ready(), qPrintable(state.errorText()));
    QVERIFY(state.errorText().isEmpty());
    QCOMPARE(messages.first(), OrnathAppState::kLoadingSettingsMessage);
    QCOMPARE(openDescriptorsOn(workingCopy), 1);
}

void TestOrnathAppState::badPreferencesFail()
{
    addCatalogue();
    QFile prefs(m_platform->preferencesFile());
    QVERIFY(prefs.open(QIODevice::WriteOnly));
    prefs.write("{\"ornath_font_size\": {\"type\": \"integer\", \"value\": 3}}");
    prefs.close();
    OrnathAppState state;
    bootstrap(state);
    QVERIFY(!state.ready());
    QVERIFY(!state.errorText().isEmpty());
    QCOMPARE(state.settings()->fontSize(), 22.0); // the defaults stay
}

QTEST_MAIN(TestOrnathAppState)
#include "tst_ornath_app_state.moc"
