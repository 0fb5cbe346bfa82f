#include "single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QWindow>

namespace {

const char kActivate[] = "activate\n";

QString socketPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("tessarin.socket"));
}

} // namespace

SingleInstance::SingleInstance(const QString &runtimeFolder, QObject *parent)
    : QObject(parent)
    , m_folder(runtimeFolder)
    , m_lock(QDir(runtimeFolder).filePath(QStringLiteral("tessarin.lock")))
{
    // Only a lock whose process is gone is stale, however long the program has run.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kActivate))
                    emit activationRequested();
            });
        }
    });
}

bool SingleInstance::claim()
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return true;
    if (m_lock.tryLock(0)) {
        // A socket left by a program that died would refuse the listen; the lock is ours.
        QLocalServer::removeServer(socketPath(m_folder));
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(socketPath(m_folder));
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return true; // no lock can be taken here at all: run unguarded rather than not at all
    askRunningToActivate();
    return false;
}

bool SingleInstance::askRunningToActivate() const
{
    // The running program may have taken the lock a moment ago and not listen yet.
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath(m_folder));
        if (socket.waitForConnected(500)) {
            socket.write(kActivate);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    }
    return false;
}

void SingleInstance::bringToFront(QWindow *window)
{
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}
