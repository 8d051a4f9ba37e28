#include "tickdriver.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

using zarnith::TickDriver;

class TestTickDriver : public QObject {
    Q_OBJECT

private slots:
    void fallsIdleAfterARoundWithoutChange();
    void wakesForTheNextInput();
    void keepsTheRoundsGoingInsideABoxOpenedByARound();
    void boxesNestAndUnwind();
    void stopsForGood();
};

// Rounds run while they change something; the first unchanged round stops the clock.
void TestTickDriver::fallsIdleAfterARoundWithoutChange() {
    int rounds = 0;
    TickDriver driver([&rounds] { return ++rounds < 5; });
    QVERIFY(!driver.isTicking());
    driver.wake();
    QVERIFY(driver.isTicking());
    QTRY_COMPARE(rounds, 5);
    QTRY_VERIFY(!driver.isTicking());
    QTest::qWait(30);
    QCOMPARE(rounds, 5);
}

void TestTickDriver::wakesForTheNextInput() {
    int rounds = 0;
    bool changing = false;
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
    const int settled = rounds;
    QTest::qWait(20);
    QCOMPARE(rounds, settled);
}

// A round that opens a box waits in a nested event loop inside the clock's own event; Qt does
// not deliver that clock again meanwhile, so the box's clock must carry the rounds.
void TestTickDriver::keepsTheRoundsGoingInsideABoxOpenedByARound() {
    int rounds = 0;
    int insideBox = 0;
    int depthInside = 0;
    bool boxOpen = false;
    TickDriver* self = nullptr;
    TickDriver driver([&] {
        ++rounds;
        if (boxOpen) {
            ++insideBox;
            return true;
        }
        if (rounds == 3) {
            boxOpen = true;
            self->enterBox();
            depthInside = self->boxDepth();
            QEventLoop wait;
            QTimer giveUp;
            giveUp.setSingleShot(true);
            connect(&giveUp, &QTimer::timeout, &wait, &QEventLoop::quit);
            giveUp.start(3000);
            QTimer check;
            connect(&check, &QTimer::timeout, &wait, [&] {
                if (insideBox >= 10)
                    wait.quit();
            });
            check.start(1);
            wait.exec();
            self->leaveBox();
            boxOpen = false;
        }
        return rounds < 30;
    });
    self = &driver;
    driver.wake();
    QTRY_COMPARE(rounds, 30);
    QCOMPARE(depthInside, 1);
    QVERIFY2(insideBox >= 10, qPrintable(QString("%1 rounds inside the box").arg(insideBox)));
    QCOMPARE(driver.boxDepth(), 0);
    QTRY_VERIFY(!driver.isTicking());
}

// A box opened by a click while the game was idle starts the rounds; closing it hands the
// rounds back to the clock below, even after they fell idle inside the box.
void TestTickDriver::boxesNestAndUnwind() {
    int rounds = 0;
    int budget = 0;
    TickDriver driver([&] { return ++rounds, budget-- > 0; });
    driver.wake();
    QTRY_VERIFY(!driver.isTicking());

    budget = 5;
    driver.enterBox();
    QCOMPARE(driver.boxDepth(), 1);
    QVERIFY(driver.isTicking());
    driver.enterBox();
    QCOMPARE(driver.boxDepth(), 2);
    QTRY_VERIFY(!driver.isTicking());
    const int inside = rounds;
    QVERIFY(inside >= 6);

    driver.leaveBox();
    QCOMPARE(driver.boxDepth(), 1);
    QVERIFY(driver.isTicking());
    QTRY_VERIFY(!driver.isTicking());
    driver.leaveBox();
    QCOMPARE(driver.boxDepth(), 0);
    QTRY_VERIFY(!driver.isTicking());
    QCOMPARE(rounds, inside + 2);
}

void TestTickDriver::stopsForGood() {
    int rounds = 0;
    TickDriver driver([&rounds] { return ++rounds, true; });
    driver.wake();
    QTRY_VERIFY(rounds >= 3);
    driver.stop();
    const int stopped = rounds;
    driver.wake();
    driver.enterBox();
    QVERIFY(!driver.isTicking());
    QTest::qWait(20);
    QCOMPARE(rounds, stopped);
}

QTEST_GUILESS_MAIN(TestTickDriver)
#include "tst_tickdriver.moc"
