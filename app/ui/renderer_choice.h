#pragma once

#include "app_export.h"

#include <QByteArray>

// Which renderer draws the windows. Qt Quick draws through the GPU by default; a machine
// without one (a virtual machine, a remote desktop, a missing driver) then runs its
// OpenGL in software, which spends far more time and memory on text than Qt Quick's own
// software renderer. The choice is made once, before the first window.
namespace renderer {

// What the choice looks at.
struct APP_EXPORT Environment
{
    // Qt's own settings for the renderer, as the user set them (empty when unset).
    QByteArray quickBackend; // QT_QUICK_BACKEND, or its older name QMLSCENE_DEVICE
    QByteArray rhiBackend;   // QSG_RHI_BACKEND
    // Mesa's settings that force its software rasteriser.
    QByteArray alwaysSoftware; // LIBGL_ALWAYS_SOFTWARE
    QByteArray galliumDriver;  // GALLIUM_DRIVER
    // Whether a graphics device shows in /dev (a DRM render node, or NVIDIA's own);
    // only asked where it tells anything (Linux).
    bool devicesKnown = false;
    bool hasGpuDevice = true;

    // This process's environment and devices.
    static Environment current();
};

// Whether Qt Quick's software renderer should draw: only when the user chose no renderer
// and the machine has no hardware rendering.
APP_EXPORT bool wantsSoftware(const Environment &environment);

// Makes the choice for this process; call before any window exists. True when the
// software renderer was chosen.
APP_EXPORT bool choose();

} // namespace renderer
