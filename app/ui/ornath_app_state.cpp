/*
 * Takes the root from default settings to a ready application. bootstrap() reads the settings on
 * the calling thread, hands the database opening to a future, then builds the catalogue in a
 * continuation. m_running is raised at the start and lowered by the last step or by fail(), so a
 * call made in between returns at once. The platform has to be set first, because the preference
 * store and the directories come from it. After a failure bootstrap() can be called again, and
 * setPreferencesAside() does so itself once the preferences file has been moved.
 */
#include "ornath_app_state.h"

#include "core/errors.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

const QString OrnathAppState::kInitialMessage = QStringLiteral("جاري تهيئة التطبيق...");
const QString OrnathAppState::kLoadingSettingsMessage = QStringLiteral("جاري تحميل الإعدادات...");

OrnathAppState::OrnathAppState(QObject *parent)
    : QObject(parent)
    , m_progressMessage(kInitialMessage)
{
    // Default settings are in place from construction, because theme() dereferences m_settings
    // without a null check and may be read before any file is loaded.
    adoptSettings(new AppSettings());
}

OrnathAppState::~OrnathAppState()
{
    if (m_database)
        m_database->dispose();
}

void OrnathAppState::setPlatform(PlatformServices *platform)
{
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit platformChanged();
}

void OrnathAppState::adoptSettings(AppSettings *settings)
{
    AppSettings *old = m_settings;
    m_settings = settings;
    m_settings->setParent(this);
    QQmlEngine::setObjectOwnership(m_settings, QQmlEngine::CppOwnership);
    connect(m_settings, &AppSettings::changed, this, &OrnathAppState::themeChanged);
    connect(m_settings, &AppSettings::persistFailed, this, &OrnathAppState::persistFailed);
    if (old) {
        // Cut off before the deferred deletion, so a late signal from the old object is no longer
        // forwarded as if it came from the current settings. Deletion waits for the event loop,
        // which lets bindings move to the new object on settingsChanged first.
        disconnect(old, nullptr, this, nullptr);
        old->deleteLater();
    }
    emit settingsChanged();
    emit themeChanged();
}

void OrnathAppState::setProgress(const QString &message)
{
    if (m_progressMessage == message)
        return;
    m_progressMessage = message;
    emit progressMessageChanged();
}

void OrnathAppState::fail(const QString &message, bool preferences)
{
    // Lowered before the signal, so a handler of errorTextChanged can already start a retry.
    m_running = false;
    m_preferencesFailed = preferences;
    // An empty errorText stands for "no failure", so a failure without a message still needs some
    // text.
    m_errorText = message.isEmpty() ? QStringLiteral("Unknown error") : message;
    emit errorTextChanged();
}

void OrnathAppState::bootstrap()
{
    if (m_running || ready())
        return;
    m_running = true;
    if (!m_errorText.isEmpty()) {
        m_errorText.clear();
        m_preferencesFailed = false;
        emit errorTextChanged();
    }
    setProgress(kLoadingSettingsMessage);

    if (!m_platform) {
        fail(QStringLiteral("No platform services were provided"));
        return;
    }

    PreferenceStore *store = nullptr;
    try {
        auto opened = m_platform->openPreferenceStore();
        auto loaded = AppSettings::load(opened.get());
        // The raw pointer stays valid after the move below, since only the owner changes. If
        // load() throws, the store is closed with `opened` and m_stores is left as it was.
        store = opened.get();
        m_stores.push_back(std::move(opened));
        adoptSettings(loaded.release());
    } catch (...) {
        fail(describeError(std::current_exception()), true);
        return;
    }

    const QString assets = m_platform->assetDirectory();
    // Continuations run on this object's thread, and not at all once it is gone:
    // the database opened meanwhile is then released (and closed) with the future.
    OrnathDatabase::openFromAssets(
        m_platform->supportDirectory(), assets,
        [self = QPointer<OrnathAppState>(this)](const QString &message) {
            if (self)
                self->setProgress(message);
        },
        this)
        .then(this,
              [this, store, assets](std::shared_ptr<OrnathDatabase> db) {
                  // A catalogue failure drops `db` here, which closes it before any retry.
                  auto catalog = CatalogRepository::load(store, assets);
                  // Neither object has a QObject parent; without this the QML engine could take
                  // ownership and delete what the smart pointers here also delete.
                  QQmlEngine::setObjectOwnership(db.get(), QQmlEngine::CppOwnership);
                  QQmlEngine::setObjectOwnership(catalog.get(), QQmlEngine::CppOwnership);
                  m_database = std::move(db);
                  m_catalog = std::move(catalog);
                  m_running = false;
                  emit readyChanged();
              })
        .onFailed(this, [this] { fail(describeError(std::current_exception())); });
}

void OrnathAppState::setPreferencesAside()
{
    if (m_running || !m_preferencesFailed || !m_platform)
        return;
    const QString path = m_platform->preferencesFile();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    // Two attempts within one second share a stamp, so the second name ends in -2, the next in -3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
    // A file that is already gone needs no rename and no announcement; start-up simply runs again.
    const bool present = QFileInfo::exists(path);
    if (present && !QFile::rename(path, aside)) {
        fail(QStringLiteral("Cannot rename %1 to %2").arg(path, aside), true);
        return;
    }
    if (present)
        emit preferencesSetAside(aside);
    bootstrap();
}
