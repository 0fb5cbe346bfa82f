// Tessarin: the program the user starts. It opens the window, loads the App module
// and hands it the platform services.

#include "platform/platform_services.h"
#include "platform/window_geometry.h"
#include "ui/app_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTranslator>
#include <QWindow>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tessarin"));
    QGuiApplication::setApplicationName(QStringLiteral("Tessarin"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessarin"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic));

    // Qt's own texts (text-selection menus, dialogs) in Arabic.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Arabic), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("Amiri")));

    const auto platform = PlatformServices::standard();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("platform"), QVariant::fromValue(platform.get())}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/App/Main.qml")));
    WindowGeometryStore(WindowGeometryStore::defaultFilePath())
        .attach(qobject_cast<QWindow *>(engine.rootObjects().value(0)));
    return app.exec();
}
