#pragma once

#include "platform/file_writes.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/mount.h>
#include <sys/resource.h>

namespace faults {

// A write fault that the test switches on and off: the real file system refusing the
// write, so what is tested is the program's own writing code.
class WriteFault
{
public:
    virtual ~WriteFault() = default;
    // The folder whose writes fail.
    virtual QString folder() const = 0;
    virtual void engage() = 0;
    virtual void lift() = 0;
};

// ulimit -f: every write past the limit fails with EFBIG.
class FileSizeLimit : public WriteFault
{
public:
    explicit FileSizeLimit(QString folder, rlim_t limit = 16)
        : m_folder(std::move(folder))
        , m_limit(limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        filewrites::reportFileSizeLimitAsWriteError();
    }
    ~FileSizeLimit() override { lift(); }
    QString folder() const override { return m_folder; }
    void engage() override
    {
        rlimit small = m_saved;
        small.rlim_cur = m_limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    void lift() override { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    QString m_folder;
    rlim_t m_limit;
    rlimit m_saved{};
};

// A tiny file system, filled up by another file. Needs the right to mount.
class FullDisk : public WriteFault
{
public:
    explicit FullDisk(const QString &mountPoint, const char *size = "size=128k")
        : m_mountPoint(mountPoint)
    {
        QDir().mkpath(mountPoint);
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, size) == 0;
    }
    ~FullDisk() override
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_mountPoint).constData());
    }
    bool mounted() const { return m_mounted; }
    QString folder() const override { return m_mountPoint; }
    void engage() override
    {
        QFile filler(m_mountPoint + u"/filler"_qs);
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // Fill the last partial block too.
        while (filler.write("x", 1) == 1) {
        }
    }
    void lift() override { QFile::remove(m_mountPoint + u"/filler"_qs); }

private:
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace faults
