#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QWindow;

// One running program per user: two windows would each save their own bookmarks over the
// other's. The first start holds a lock in the per-user runtime folder and listens there;
// a later start asks it to come to the front and ends. The lock of a program that died
// (its process is gone) is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &runtimeFolder, QObject *parent = nullptr);

    // True for the first start, which then listens for later ones; false when another one
    // runs, which has then been asked to come to the front. Without a runtime folder every
    // start is a first one.
    bool claim();

    static void bringToFront(QWindow *window);

signals:
    void activationRequested();

private:
    bool askRunningToActivate() const;

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
};
