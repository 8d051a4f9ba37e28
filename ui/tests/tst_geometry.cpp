#include "geometry.h"

#include <QTest>

class TestGeometry : public QObject {
    Q_OBJECT

private slots:
    void toPixels_data();
    void toPixels();
    void keepReachable_data();
    void keepReachable();
};

void TestGeometry::toPixels_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("pixels");

    // Places of the game's controls and screens.
    QTest::newRow("Start.ok") << 3000 << 1800 << 855 << 615 << QRect(200, 120, 57, 41);
    QTest::newRow("sel client") << 165 << 855 << 6885 << 6600 << QRect(11, 57, 459, 440);
    QTest::newRow("portrait") << 5040 << 2640 << 1995 << 1500 << QRect(336, 176, 133, 100);
    QTest::newRow("at the origin") << 0 << 0 << 495 << 255 << QRect(0, 0, 33, 17);
    // Not a multiple of 15: the nearest pixel.
    QTest::newRow("Floor1") << 885 << 795 << 1005 << 500 << QRect(59, 53, 67, 33);
    QTest::newRow("rounds up at a half") << 7 << 8 << 22 << 23 << QRect(0, 1, 1, 2);
}

void TestGeometry::toPixels() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, pixels);
    QCOMPARE(zarnith::toPixels({left, top, width, height}), pixels);
}

void TestGeometry::keepReachable_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    const QRect desktop(0, 0, 1280, 994); // 1280 x 1024 with a 30-pixel panel at the bottom
    QTest::newRow("fits where it is") << QRect(11, 57, 467, 495) << desktop << QPoint(11, 57);
    QTest::newRow("at the corner") << QRect(0, 0, 467, 495) << desktop << QPoint(0, 0);
    QTest::newRow("off the right") << QRect(1000, 57, 467, 495) << desktop << QPoint(813, 57);
    QTest::newRow("off the bottom") << QRect(11, 700, 467, 495) << desktop << QPoint(11, 499);
    QTest::newRow("above the top") << QRect(11, -40, 467, 495) << desktop << QPoint(11, 0);
    QTest::newRow("left of the screen") << QRect(-300, 57, 467, 495) << desktop << QPoint(0, 57);
    // A panel at the top and a second screen to the right.
    QTest::newRow("below a top panel")
        << QRect(1300, 10, 467, 495) << QRect(1280, 28, 1920, 1052) << QPoint(1300, 28);
    // At twice the scale 1280 x 1024 is 640 x 512: the window is taller than the screen, and its
    // title bar stays on it.
    QTest::newRow("taller than the screen")
        << QRect(11, 57, 487, 530) << QRect(0, 0, 640, 497) << QPoint(11, 0);
    QTest::newRow("larger than the screen")
        << QRect(200, 100, 700, 530) << QRect(0, 0, 640, 497) << QPoint(0, 0);
}

void TestGeometry::keepReachable() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(zarnith::keepReachable(frame, available), placed);
}

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
