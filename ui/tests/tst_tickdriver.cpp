/*
 * Drives a tick clock with counting lambdas whose return value decides whether another round
 * follows, then lets the event loop run on to catch stray rounds.
 */
#include "boxanswerer.h"
#include "tickdriver.h"

#include <QTest>

using zarnith::TickDriver;

class TestTickDriver : public QObject {
    Q_OBJECT

private slots:
    void fallsIdleAfterARoundWithoutChange();
    void wakesForTheNextInput();
    void stopsForGood();
};

// Rounds run while they change something; the first unchanged round stops the clock.
void TestTickDriver::fallsIdleAfterARoundWithoutChange() {
    int rounds = 0;
    // Rounds 1 to 4 return true; the fifth makes 5 < 5 false, so the count must rest at 5.
    TickDriver driver([&rounds] { return ++rounds < 5; });
    QVERIFY(!driver.isTicking());
    driver.wake();
    QVERIFY(driver.isTicking());
    QTRY_COMPARE(rounds, 5);
    QTRY_VERIFY(!driver.isTicking());
    passTimerRounds();
    QCOMPARE(rounds, 5);
}

void TestTickDriver::wakesForTheNextInput() {
    int rounds = 0;
    bool changing = false;
    // Captured by reference, so flipping the flag later changes what the next round reports.
    TickDriver driver([&] { return ++rounds, changing; });
    driver.wake();
    QTRY_COMPARE(rounds, 1);
    QTRY_VERIFY(!driver.isTicking());

    changing = true;
    driver.wake();
    QTRY_VERIFY(rounds >= 20);
    QVERIFY(driver.isTicking());
    changing = false;
    QTRY_VERIFY(!driver.isTicking());
    // Read only once the clock is idle, since a last round must still run to see the cleared flag.
    const int settled = rounds;
    passTimerRounds();
    QCOMPARE(rounds, settled);
}

void TestTickDriver::stopsForGood() {
    int rounds = 0;
    // Always reports a change, so only stop() can end the ticking.
    TickDriver driver([&rounds] { return ++rounds, true; });
    driver.wake();
    QTRY_VERIFY(rounds >= 3);
    driver.stop();
    const int stopped = rounds;
    driver.wake();
    QVERIFY(!driver.isTicking());
    passTimerRounds();
    QCOMPARE(rounds, stopped);
}

QTEST_GUILESS_MAIN(TestTickDriver)
#include "tst_tickdriver.moc"
