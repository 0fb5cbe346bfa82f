// Tessarin: the program the user starts. It opens the window, loads the App module
// and hands it the platform services.

#include "platform/file_writes.h"
#include "platform/platform_services.h"
#include "platform/window_geometry.h"
#include "single_instance.h"
#include "ui/app_fonts.h"
#include "ui/renderer_choice.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTranslator>
#include <QWindow>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tessarin"));
    QGuiApplication::setApplicationName(QStringLiteral("Tessarin"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessarin"));
    // Matches the window to the installed desktop entry (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("app.tessarin.Tessarin"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic));

    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!instance.claim())
        return 0; // the running window has come to the front
    filewrites::reportFileSizeLimitAsWriteError();

    // Qt's own texts (text-selection menus, dialogs) in Arabic.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Arabic), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    renderer::choose();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("Amiri")));

    const auto platform = PlatformServices::standard();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties(
        {{QStringLiteral("platform"), QVariant::fromValue(platform.get())}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/App/Main.qml")));
    QObject::connect(&instance, &SingleInstance::activationRequested, &engine, [&engine] {
        for (QObject *root : engine.rootObjects()) {
            if (auto *window = qobject_cast<QWindow *>(root))
                SingleInstance::bringToFront(window);
        }
    });
    WindowGeometryStore(WindowGeometryStore::defaultFilePath())
        .attach(qobject_cast<QWindow *>(engine.rootObjects().value(0)));
    return app.exec();
}
