#include "geometry.h"

#include <QTest>

class TestGeometry : public QObject {
    Q_OBJECT

private slots:
    void toPixels_data();
    void toPixels();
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

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
