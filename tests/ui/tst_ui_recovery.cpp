#include "common/app_window.h"
#include "common/fixture_db.h"
#include "common/write_faults.h"
#include "core/app_settings.h"
#include "ui/ornath_app_state.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The real window's ways out of trouble: a preferences file that cannot be read, and
// changes that cannot be saved.
class TestUiRecovery : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unreadablePreferencesSetAside();
    void failedSaveStaysUntilDismissed();

private:
    bool stickyShown() const
    {
        return m_window->findChild<QObject *>(u"stickyMessage"_qs)->property("opened").toBool();
    }
};

void TestUiRecovery::initTestCase()
{
    QDir home(m_home.path());
    home.mkpath(u"config"_qs);
    QVERIFY(fixture::layAssets(home));
    QFile prefs(home.filePath(u"config/prefs.json"_qs));
    QVERIFY(prefs.open(QIODevice::WriteOnly));
    prefs.write("{\"ornath_bookmarks\": {\"type\": \"textList\", \"value\": [\"12\"");
    prefs.close();

    // The start-up stops at the error screen: no waiting for it to finish.
    QVERIFY(start(home.filePath(u"assets"_qs), 0, u"config/prefs.json"_qs));
}

void TestUiRecovery::unreadablePreferencesSetAside()
{
    QTRY_VERIFY_WITH_TIMEOUT(item("setPreferencesAsideButton"), 10000);
    QVERIFY(!m_app->ready());
    QVERIFY(item("errorText")->property("text").toString().contains(u"prefs.json"_qs));

    activate(item("setPreferencesAsideButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->ready(), 10000);
    QCOMPARE(m_app->settings()->bookmarkCount(), 0);
    // The file is kept under a new name, and the window says which.
    const QStringList kept =
        QDir(m_home.filePath(u"config"_qs)).entryList({u"prefs.json.*"_qs}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QTRY_VERIFY(stickyShown());
    QVERIFY(m_window->findChild<QObject *>(u"stickyMessage"_qs)
                ->property("detail")
                .toString()
                .endsWith(kept.first()));
    activate(item("dismissStickyMessage"));
    QTRY_VERIFY(!stickyShown());
}

void TestUiRecovery::failedSaveStaysUntilDismissed()
{
    QVERIFY(m_app->ready());
    faults::FileSizeLimit limit(m_home.filePath(u"config"_qs));
    limit.engage();
    m_app->settings()->toggleBookmark(5);
    QTRY_VERIFY(stickyShown());
    limit.lift();
    QTest::qWait(300); // a transient message would be gone by now
    QVERIFY(stickyShown());
    activate(item("dismissStickyMessage"));
    QTRY_VERIFY(!stickyShown());
}

QTEST_MAIN(TestUiRecovery)
#include "tst_ui_recovery.moc"
