/*
 * Checks AppSettings against the in-memory store, where every write can be inspected, and finally
 * against the real JSON store. The data-driven tests cover loading and the plain setters; the
 * others cover theme cycling, bookmarks and failed writes. Throughout, a change is expected to
 * alter the value and notify listeners at once, while saving follows and may fail on its own. A
 * call that changes nothing is expected to neither notify nor write.
 */
#include "../common/fake_preference_store.h"
#include "core/app_settings.h"
#include "core/errors.h"
#include "platform/preference_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using SettingsAction = std::function<void(AppSettings &)>;
// QFETCH and addColumn carry values through the meta-type system, so the function type has to be
// declared to it.
Q_DECLARE_METATYPE(SettingsAction)

namespace {
using Writes = QList<QPair<QString, QVariant>>;

// Turns the recorded writes into pairs, which have the equality that QCOMPARE needs; the order of
// the writes is kept.
Writes writesOf(const FakePreferenceStore &store)
{
    Writes out;
    for (const auto &w : store.writes)
        out.append({w.key, w.value});
    return out;
}

// The keys are spelled out here, so a setting stored under a different key makes these tests fail.
const QString fontKey = QStringLiteral("ornath_font_size");
const QString themeKey = QStringLiteral("ornath_theme_mode");
const QString sanadKey = QStringLiteral("ornath_show_sanad");
const QString bookmarksKey = QStringLiteral("ornath_bookmarks");
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the rows for
// the slot it is named after.
class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void loadRejectsWrongType_data();
    void loadRejectsWrongType();
    void setter_data();
    void setter();
    void cycleThemeModeWrapsAround();
    void toggleBookmarkTwice();
    void bookmarkOrderAndSnapshot();
    void failedWriteKeepsValue();
    void persistsThroughJsonStore();
};

void TestAppSettings::load_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<AppThemeMode>("themeMode");
    QTest::addColumn<bool>("showSanad");
    QTest::addColumn<QList<qint64>>("bookmarks");

    // With nothing stored, the expected defaults are size 22, warm paper, no sanad and no
    // bookmarks.
    QTest::newRow("no stored values")
        << QVariantMap() << 22.0 << AppThemeMode::warmPaper << false << QList<qint64>();
    // Theme numbers out of range go to the nearest end: 7 becomes dark, the highest, and -3 in the
    // next row becomes warm paper, the lowest.
    QTest::newRow("theme 7 is dark") << QVariantMap{{themeKey, qint64(7)}} << 22.0
                                     << AppThemeMode::dark << false << QList<qint64>();
    QTest::newRow("theme -3 is warm paper") << QVariantMap{{themeKey, qint64(-3)}} << 22.0
                                            << AppThemeMode::warmPaper << false << QList<qint64>();
    QTest::newRow("font 40 clamps to 34") << QVariantMap{{fontKey, 40.0}} << 34.0
                                          << AppThemeMode::warmPaper << false << QList<qint64>();
    QTest::newRow("font 10 clamps to 16") << QVariantMap{{fontKey, 10.0}} << 16.0
                                          << AppThemeMode::warmPaper << false << QList<qint64>();
    // The empty text and "abc" are no numbers and are dropped, and the second 12 is a duplicate,
    // which leaves 12 and 7 in their stored order.
    QTest::newRow("bookmarks cleaned")
        << QVariantMap{{bookmarksKey,
                        QStringList{u"12"_qs, QString(), u"abc"_qs, u"7"_qs, u"12"_qs}}}
        << 22.0 << AppThemeMode::warmPaper << false << QList<qint64>{12, 7};
    // A size of 23 is within the limits and stays as it is, although it lies off the steps of two
    // that start at 22; a negative bookmark id is kept as well.
    QTest::newRow("all keys") << QVariantMap{{fontKey, 23.0},
                                             {themeKey, qint64(1)},
                                             {sanadKey, true},
                                             {bookmarksKey, QStringList{u"3"_qs, u"-9"_qs}}}
                              << 23.0 << AppThemeMode::light << true << QList<qint64>{3, -9};
}

void TestAppSettings::load()
{
    QFETCH(QVariantMap, stored);
    FakePreferenceStore store;
    // Filling the map directly bypasses the store's setters, so any entry in `writes` afterwards
    // must come from loading.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        store.values.insert(it.key(), it.value());

    const auto settings = AppSettings::load(&store);

    QTEST(settings->fontSize(), "fontSize");
    QTEST(settings->themeMode(), "themeMode");
    QTEST(settings->showSanadInResults(), "showSanad");
    QTEST(settings->bookmarkedHadithIds(), "bookmarks");
    // Loading must not write back, even when a stored value was clamped or cleaned.
    QVERIFY(store.writes.isEmpty());
}

// Each row stores one key with a type close to the right one, which a lenient reader would
// convert: the integer 22 for a double, or the text "true" for a bool.
void TestAppSettings::loadRejectsWrongType_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("integer font size") << fontKey << QVariant(qint64(22));
    QTest::newRow("double theme") << themeKey << QVariant(1.0);
    QTest::newRow("text show-sanad") << sanadKey << QVariant(u"true"_qs);
    QTest::newRow("text bookmarks") << bookmarksKey << QVariant(u"12"_qs);
}

// The store's getter throws the TypeError, and load() has to let it through instead of falling
// back to a default.
void TestAppSettings::loadRejectsWrongType()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    FakePreferenceStore store;
    store.values.insert(key, value);
    QVERIFY_THROWS_EXCEPTION(TypeError, AppSettings::load(&store));
}

void TestAppSettings::setter_data()
{
    QTest::addColumn<double>("startFont");
    QTest::addColumn<AppThemeMode>("startTheme");
    QTest::addColumn<bool>("startSanad");
    QTest::addColumn<SettingsAction>("action");
    QTest::addColumn<Writes>("expectedWrites");

    const auto increase = SettingsAction([](AppSettings &s) { s.increaseFont(); });
    const auto decrease = SettingsAction([](AppSettings &s) { s.decreaseFont(); });
    // The size is captured by value because the action runs in setter(), after this function has
    // returned.
    const auto setFont = [](double size) {
        return SettingsAction([size](AppSettings &s) { s.setFontSize(size); });
    };
    const auto setTheme = [](AppThemeMode mode) {
        return SettingsAction([mode](AppSettings &s) { s.setThemeMode(mode); });
    };
    const auto setSanad = [](bool show) {
        return SettingsAction([show](AppSettings &s) { s.setShowSanadInResults(show); });
    };
    const auto warm = AppThemeMode::warmPaper;
    const auto light = AppThemeMode::light;

    QTest::newRow("increase from 22")
        << 22.0 << warm << false << increase << Writes{{fontKey, 24.0}};
    QTest::newRow("decrease from 22")
        << 22.0 << warm << false << decrease << Writes{{fontKey, 20.0}};
    // A step adds 2 to the current size and does not snap to an even one, so 23 gives 25 and not
    // 24.
    QTest::newRow("off the grid: 23 to 25")
        << 23.0 << warm << false << increase << Writes{{fontKey, 25.0}};
    // 33 plus 2 would be 35, so the limit cuts the step short, and the clamped 34 is what gets
    // written.
    QTest::newRow("33 stops at 34") << 33.0 << warm << false << increase << Writes{{fontKey, 34.0}};
    // At either limit a further step leaves the size unchanged, so no write is expected.
    QTest::newRow("increase at 34") << 34.0 << warm << false << increase << Writes();
    QTest::newRow("decrease at 16") << 16.0 << warm << false << decrease << Writes();
    QTest::newRow("set 40 clamps")
        << 22.0 << warm << false << setFont(40) << Writes{{fontKey, 34.0}};
    QTest::newRow("set the same size") << 22.0 << warm << false << setFont(22) << Writes();
    QTest::newRow("dark theme") << 22.0 << warm << false << setTheme(AppThemeMode::dark)
                                << Writes{{themeKey, qint64(2)}};
    QTest::newRow("same theme") << 22.0 << light << false << setTheme(light) << Writes();
    QTest::newRow("show sanad") << 22.0 << warm << false << setSanad(true)
                                << Writes{{sanadKey, true}};
    QTest::newRow("same show-sanad") << 22.0 << warm << true << setSanad(true) << Writes();
}

void TestAppSettings::setter()
{
    QFETCH(double, startFont);
    QFETCH(AppThemeMode, startTheme);
    QFETCH(bool, startSanad);
    QFETCH(SettingsAction, action);
    QFETCH(Writes, expectedWrites);

    FakePreferenceStore store;
    AppSettings settings(&store, startFont, startTheme, startSanad);
    QSignalSpy changed(&settings, &AppSettings::changed);
    // Listeners redraw before anything is written.
    qsizetype writesWhenNotified = -1;
    // The count starts at -1, which tells "never notified" from "notified with nothing written
    // yet", which is 0.
    connect(&settings, &AppSettings::changed, this,
            [&] { writesWhenNotified = store.writes.size(); });

    action(settings);

    QCOMPARE(writesOf(store), expectedWrites);
    // One signal per write, so the rows that expect no write also prove that no signal was sent.
    QCOMPARE(changed.size(), expectedWrites.size());
    if (!expectedWrites.isEmpty())
        QCOMPARE(writesWhenNotified, 0);
}

// Three steps go from warm paper (0) through light (1) and dark (2) back to 0, and each step is
// saved by itself.
void TestAppSettings::cycleThemeModeWrapsAround()
{
    FakePreferenceStore store;
    AppSettings settings(&store);
    QSignalSpy changed(&settings, &AppSettings::changed);

    for (int i = 0; i < 3; ++i)
        settings.cycleThemeMode();

    QCOMPARE(settings.themeMode(), AppThemeMode::warmPaper);
    QCOMPARE(changed.size(), 3);
    QCOMPARE(writesOf(store),
             (Writes{{themeKey, qint64(1)}, {themeKey, qint64(2)}, {themeKey, qint64(0)}}));
}

void TestAppSettings::toggleBookmarkTwice()
{
    FakePreferenceStore store;
    AppSettings settings(&store);
    QSignalSpy changed(&settings, &AppSettings::bookmarksChanged);
    QSignalSpy others(&settings, &AppSettings::changed);

    settings.toggleBookmark(5);
    QVERIFY(settings.isBookmarked(5));
    settings.toggleBookmark(5);

    QVERIFY(!settings.isBookmarked(5));
    QCOMPARE(settings.bookmarkCount(), 0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(others.size(), 0); // the font, theme and sanad bindings are not woken
    // Removing the last bookmark writes an empty list, so the stored list does not keep the old
    // id.
    QCOMPARE(writesOf(store),
             (Writes{{bookmarksKey, QStringList{u"5"_qs}}, {bookmarksKey, QStringList()}}));
}

void TestAppSettings::bookmarkOrderAndSnapshot()
{
    FakePreferenceStore store;
    // The repeated 4 is dropped by the constructor too, and the first occurrence decides the
    // place.
    AppSettings settings(&store, 22, AppThemeMode::warmPaper, false, {4, 1, 4});
    QCOMPARE(settings.bookmarkedHadithIds(), (QList<qint64>{4, 1}));

    // This list must stay as it was taken while the settings change below, so callers can hold on
    // to it.
    const QList<qint64> before = settings.bookmarkedHadithIds();
    // From 4, 1 the list becomes 4, 1, 9, then 1, 9 when 4 is removed, then 1, 9, 4.
    settings.toggleBookmark(9);
    settings.toggleBookmark(4);
    settings.toggleBookmark(4);

    QCOMPARE(before, (QList<qint64>{4, 1}));
    // A removed and re-added id moves to the end.
    QCOMPARE(settings.bookmarkedHadithIds(), (QList<qint64>{1, 9, 4}));
    QCOMPARE(store.writes.last().value, QVariant(QStringList{u"1"_qs, u"9"_qs, u"4"_qs}));
}

// A write that fails is reported, but the chosen size stays in force for the running program.
void TestAppSettings::failedWriteKeepsValue()
{
    FakePreferenceStore store;
    store.failWrites = true;
    AppSettings settings(&store);
    QSignalSpy changed(&settings, &AppSettings::changed);
    QSignalSpy failed(&settings, &AppSettings::persistFailed);

    settings.setFontSize(30);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(settings.fontSize(), 30.0);
    // wait() only sees a signal that arrives while it spins the event loop, so persistFailed has
    // to come after setFontSize() has returned.
    QVERIFY(failed.wait());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), u"write failed"_qs);
    QCOMPARE(settings.fontSize(), 30.0);
}

// Saves through one store and reads back through a second one opened on the same file, so the
// values must really have reached the disk.
void TestAppSettings::persistsThroughJsonStore()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"preferences.json"_qs);
    {
        const auto store = JsonPreferenceStore::open(path);
        const auto settings = AppSettings::load(store.get());
        QSignalSpy failed(settings.get(), &AppSettings::persistFailed);
        settings->increaseFont();
        settings->cycleThemeMode();
        settings->setShowSanadInResults(true);
        settings->toggleBookmark(42);
        settings->toggleBookmark(7);
        // The writes have to be finished before the file is read again; processing events
        // afterwards delivers any failure report still queued, so that the spy can count it.
        store->waitForWrites();
        QCoreApplication::processEvents();
        QCOMPARE(failed.size(), 0);
    }
    // The first store and its settings are gone by now. One font step makes 22 into 24, one theme
    // step makes warm paper into light, and the bookmarks keep the order in which they were added.
    const auto store = JsonPreferenceStore::open(path);
    const auto settings = AppSettings::load(store.get());
    QCOMPARE(settings->fontSize(), 24.0);
    QCOMPARE(settings->themeMode(), AppThemeMode::light);
    QVERIFY(settings->showSanadInResults());
    QCOMPARE(settings->bookmarkedHadithIds(), (QList<qint64>{42, 7}));
}

// No window is needed, but the application object is, for the event loop that the failure and
// persistence tests use.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
