#include "single_instance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iostream>

// One program per user, each start a process of its own: this program run with
// `--instance FOLDER` claims the lock in FOLDER like the real program does.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void laterStarts_data();
    void laterStarts();
};

namespace {

std::unique_ptr<QProcess> startInstance(const QString &folder)
{
    auto process = std::make_unique<QProcess>();
    process->start(QCoreApplication::applicationFilePath(), {u"--instance"_qs, folder});
    return process;
}

bool waitForLine(QProcess &process, const QByteArray &line)
{
    return QTest::qWaitFor(
        [&] {
            process.waitForReadyRead(50);
            return process.peek(4096).contains(line);
        },
        10000);
}

} // namespace

void TestSingleInstance::laterStarts_data()
{
    QTest::addColumn<bool>("firstDies");
    QTest::newRow("the running one comes to the front") << false;
    QTest::newRow("the lock of one that died is taken over") << true;
}

void TestSingleInstance::laterStarts()
{
    QFETCH(bool, firstDies);
    QTemporaryDir runtime;
    auto first = startInstance(runtime.path());
    QVERIFY(waitForLine(*first, "first\n"));
    if (firstDies) {
        first->kill(); // no chance to release the lock or the socket
        QVERIFY(first->waitForFinished());
    }

    auto later = startInstance(runtime.path());
    if (firstDies) {
        QVERIFY(waitForLine(*later, "first\n"));
        later->kill();
        later->waitForFinished();
        return;
    }
    QVERIFY(later->waitForFinished(10000));
    QCOMPARE(later->readAll(), QByteArray("second\n"));
    QCOMPARE(later->exitCode(), 0);
    QVERIFY(waitForLine(*first, "activated\n"));
    QVERIFY(first->waitForFinished(10000));
}

// `--instance FOLDER`: claims; the first start waits to be activated, at most 10 s.
static int runInstance(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    if (!instance.claim()) {
        std::cout << "second" << std::endl;
        return 0;
    }
    std::cout << "first" << std::endl;
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [] {
        std::cout << "activated" << std::endl;
        QCoreApplication::exit(0);
    });
    // A first start that is killed, or never activated, ends here.
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    return app.exec();
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--instance") == 0)
        return runInstance(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
