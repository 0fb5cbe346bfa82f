// Tessarin: the program the user starts. It opens the window, loads the App module
// and hands it the platform services.

#include "ui/app_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tessarin"));
    QGuiApplication::setApplicationName(QStringLiteral("Tessarin"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("Amiri")));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/App/Main.qml")));
    return app.exec();
}
