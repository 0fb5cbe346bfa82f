/*
 * Decides between Qt Quick's default renderer and its software one. choose() takes a snapshot of
 * environment variables and device nodes, passes it to wantsSoftware(), and sets the graphics API
 * only on a yes. The decision itself depends on nothing but the Environment it is given, so it can
 * be tried with made-up values.
 */
#include "renderer_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace renderer {

namespace {

// Mesa reads its switches as booleans: "1", "true", "yes" or "y" set them.
bool mesaTrue(const QByteArray &value)
{
    const QByteArray v = value.trimmed().toLower();
    return v == "1" || v == "true" || v == "yes" || v == "y";
}

bool mesaSoftwareDriver(const QByteArray &driver)
{
    const QByteArray d = driver.trimmed().toLower();
    return d == "llvmpipe" || d == "softpipe" || d == "swr";
}

} // namespace

Environment Environment::current()
{
    Environment e;
    e.quickBackend = qgetenv("QT_QUICK_BACKEND");
    if (e.quickBackend.isEmpty())
        e.quickBackend = qgetenv("QMLSCENE_DEVICE");
    e.rhiBackend = qgetenv("QSG_RHI_BACKEND");
    e.alwaysSoftware = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    e.galliumDriver = qgetenv("GALLIUM_DRIVER");
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    e.devicesKnown = true;
    // Render nodes are character devices, which QDir lists only with the System flag.
    e.hasGpuDevice =
        !QDir(QStringLiteral("/dev/dri"))
             .entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files | QDir::Dirs)
             .isEmpty() ||
        QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
#endif
    return e;
}

bool wantsSoftware(const Environment &environment)
{
    // An explicit Qt setting wins over the Mesa variables and the device check, even when it names
    // a hardware backend on a machine without one.
    if (!environment.quickBackend.trimmed().isEmpty() ||
        !environment.rhiBackend.trimmed().isEmpty())
        return false;
    if (mesaTrue(environment.alwaysSoftware) || mesaSoftwareDriver(environment.galliumDriver))
        return true;
    // Where devices were not looked for, devicesKnown stays false and the default renderer is
    // kept.
    return environment.devicesKnown && !environment.hasGpuDevice;
}

bool choose()
{
    if (!wantsSoftware(Environment::current()))
        return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}

} // namespace renderer
