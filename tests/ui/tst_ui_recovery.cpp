#include "common/fixture_db.h"
#include "common/write_faults.h"
#include "core/app_settings.h"
#include "platform/platform_services.h"
#include "ui/app_fonts.h"
#include "ui/ornath_app_state.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

// The real window's ways out of trouble: a preferences file that cannot be read, and
// changes that cannot be saved.
class TestUiRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unreadablePreferencesSetAside();
    void failedSaveStaysUntilDismissed();

private:
    QQuickItem *item(const char *name) const;
    bool stickyShown() const
    {
        return m_window->findChild<QObject *>(u"stickyMessage"_qs)->property("opened").toBool();
    }
    void click(const char *name) const;

    QTemporaryDir m_home;
    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    OrnathAppState *m_app = nullptr;
};

QQuickItem *TestUiRecovery::item(const char *name) const
{
    // Popups live in the overlay, which is a child of the content item too.
    QList<QQuickItem *> pending{m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *i = pending.takeFirst();
        if (i->objectName() == QLatin1String(name) && i->isVisible())
            return i;
        pending.append(i->childItems());
    }
    return nullptr;
}

void TestUiRecovery::click(const char *name) const
{
    QQuickItem *button = item(name);
    QVERIFY2(button, name);
    QVERIFY(button->isEnabled());
    QMetaObject::invokeMethod(button, "clicked");
}

void TestUiRecovery::initTestCase()
{
    QQuickStyle::setStyle(u"Material"_qs);
    registerAppFonts();
    QDir home(m_home.path());
    home.mkpath(u"config"_qs);
    QVERIFY(fixture::layAssets(home));
    QFile prefs(home.filePath(u"config/prefs.json"_qs));
    QVERIFY(prefs.open(QIODevice::WriteOnly));
    prefs.write("{\"ornath_bookmarks\": {\"type\": \"textList\", \"value\": [\"12\"");
    prefs.close();

    m_platform = std::make_unique<PlatformServices>(home.filePath(u"config/prefs.json"_qs),
                                                    home.filePath(u"support"_qs),
                                                    home.filePath(u"assets"_qs));
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(u"qrc:/"_qs);
    m_engine->setInitialProperties({{u"platform"_qs, QVariant::fromValue(m_platform.get())}});
    m_engine->load(QUrl(u"qrc:/App/Main.qml"_qs));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    m_app = m_window->findChild<OrnathAppState *>();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestUiRecovery::unreadablePreferencesSetAside()
{
    QTRY_VERIFY_WITH_TIMEOUT(item("setPreferencesAsideButton"), 10000);
    QVERIFY(!m_app->ready());
    QVERIFY(item("errorText")->property("text").toString().contains(u"prefs.json"_qs));

    click("setPreferencesAsideButton");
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
    click("dismissStickyMessage");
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
    click("dismissStickyMessage");
    QTRY_VERIFY(!stickyShown());
}

QTEST_MAIN(TestUiRecovery)
#include "tst_ui_recovery.moc"
