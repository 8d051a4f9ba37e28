// SIGTERM, SIGINT and SIGHUP end the run as Exit does, without the farewell box, on any screen and
// with a box open; once the watch is gone the signals are the system's again.

#include "boxanswerer.h"
#include "desktophost.h"
#include "screenwindow.h"
#include "signalwatch.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using zarnith::DesktopHost;
using zarnith::ScreenId;
using zarnith::SignalWatch;

class TestSignalWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void endsTheRunWithoutTheFarewell_data();
    void endsTheRunWithoutTheFarewell();
    void theSignalsAreGivenBack();
    void aBlockedGameStillEnds_data();
    void aBlockedGameStillEnds();
};

// A game whose event loop never comes back (here: a child that never runs one) still ends: at
// once on a second signal, with status 128 + N, or by the watchdog after the grace period,
// with status 1. Each says so on standard error.
void TestSignalWatch::aBlockedGameStillEnds_data() {
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("status");
    QTest::newRow("a second signal") << true << 128 + SIGTERM;
    QTest::newRow("the watchdog") << false << 1;
}

void TestSignalWatch::aBlockedGameStillEnds() {
    QFETCH(bool, second);
    QFETCH(int, status);
    DesktopHost host;
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        SignalWatch watch(host);
        std::raise(SIGTERM);
        if (second)
            std::raise(SIGTERM);
        // Blocked for good, as a toolkit that waits on a thread that never started.
        for (;;)
            ::pause();
    }
    int result = 0;
    QCOMPARE(::waitpid(child, &result, 0), child);
    QVERIFY(WIFEXITED(result));
    QCOMPARE(WEXITSTATUS(result), status);
}

void TestSignalWatch::endsTheRunWithoutTheFarewell_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("greetingOpen");
    QTest::newRow("SIGTERM on the greeting") << SIGTERM << true;
    QTest::newRow("SIGINT on the greeting") << SIGINT << true;
    QTest::newRow("SIGTERM on the start screen") << SIGTERM << false;
    QTest::newRow("SIGINT on the start screen") << SIGINT << false;
    QTest::newRow("SIGHUP on the greeting") << SIGHUP << true;
    QTest::newRow("SIGHUP on the start screen") << SIGHUP << false;
}

void TestSignalWatch::endsTheRunWithoutTheFarewell() {
    QFETCH(int, signal);
    QFETCH(bool, greetingOpen);
    DesktopHost host;
    SignalWatch watch(host);
    QSignalSpy finished(&host, &DesktopHost::finished);
    QSignalSpy signalled(&watch, &SignalWatch::signalled);
    BoxAnswerer answerer;
    if (greetingOpen)
        answerer.holdNextUntil([] { return false; });
    host.start();
    if (greetingOpen)
        QTRY_VERIFY(answerer.anyOpen());
    else
        QTRY_VERIFY(host.window(ScreenId::Start)->isVisible());

    std::raise(signal);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(signalled.count(), 1);
    QCOMPARE(signalled[0][0].toInt(), signal);
    QVERIFY(host.run().ended());
    QVERIFY(host.run().boxes().empty());
    QVERIFY(!host.window(ScreenId::Start)->isVisible());
    passTimerRounds();
    for (const SeenBox& box : answerer.seen())
        QCOMPARE(box.text, QStringLiteral("Welcome to Zarnith, a Quelbo Production"));
    QVERIFY(!answerer.anyOpen());
    QCOMPARE(finished.count(), 1);
}

void TestSignalWatch::theSignalsAreGivenBack() {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        DesktopHost host;
        SignalWatch watch(host);
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        QVERIFY(during.sa_handler != before.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    QVERIFY(after.sa_handler == before.sa_handler);
}

QTEST_MAIN(TestSignalWatch)
#include "tst_signalwatch.moc"
