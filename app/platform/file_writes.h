#pragma once

#include "app_export.h"

#include <QByteArrayView>
#include <QString>

class QFileDevice;

// Writes that either land whole or fail with the system's reason (a full disk, a
// file-size limit, a read-only folder). All of them throw FileError.
namespace filewrites {

// Writes every byte, retrying short writes, so that a failure reports the errno of the
// write that failed ("No space left on device") instead of a short count.
APP_EXPORT void writeAll(QFileDevice &file, QByteArrayView bytes);

// Flushes Qt's buffer and the system's to the disk, so a rename that follows can only
// ever expose a complete file.
APP_EXPORT void syncToDisk(QFileDevice &file);

// Makes a rename durable by syncing the folder that holds it. Best effort: some file
// systems cannot sync a folder, and the file itself is already on disk.
APP_EXPORT void syncFolder(const QString &folder);

// A file-size limit (ulimit -f) otherwise ends the process with SIGXFSZ in the middle
// of a write; ignored, the write fails with EFBIG and is reported like a full disk.
APP_EXPORT void reportFileSizeLimitAsWriteError();

} // namespace filewrites
