/*
 * Pushes bytes into an open file and on to the disk, turning a failed write or file sync into a
 * FileError that names the file.
 */
#include "file_writes.h"

#include "core/errors.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace filewrites {

namespace {

[[noreturn]] void fail(const QFileDevice &file, const QString &reason)
{
    throw FileError(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), reason));
}

} // namespace

void writeAll(QFileDevice &file, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(data, left);
        // Zero counts as failure too: with bytes still left, a write that takes nothing would
        // otherwise repeat forever.
        if (written <= 0)
            fail(file, file.errorString());
        data += written;
        left -= written;
    }
}

void syncToDisk(QFileDevice &file)
{
    // This has to precede fsync, which covers only what has already left Qt's buffer.
    if (!file.flush())
        fail(file, file.errorString());
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0)
        fail(file, QString::fromLocal8Bit(std::strerror(errno)));
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void reportFileSizeLimitAsWriteError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace filewrites
