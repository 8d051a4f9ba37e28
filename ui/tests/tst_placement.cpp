// One window that stays put: the first screen at its own place, each next one where the last
// one was, maximised when it was, always within reach on the screen; boxes over the screen.
// CTest runs it twice: on the offscreen platform's usual screen, and on a screen too small for
// the game's windows (1024 x 768 at twice the scale).

#include "boxanswerer.h"
#include "desktophost.h"
#include "geometry.h"
#include "screens/start.hpp"
#include "screenwindow.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

using zarnith::DesktopHost;
using zarnith::ScreenId;
using zarnith::ScreenWindow;

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstScreenAtItsPlace();
    void nextScreenWhereTheLastWas();
    void maximisedCarriesOver();
    void boxOverTheScreen();

private:
    ScreenWindow* window(ScreenId id) const { return host_->window(id); }
    bool shown(ScreenId id) const { return window(id) != nullptr && window(id)->isVisible(); }
    void click(ScreenId id, const char* name);
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Whether a window of this size fits on the screen, with room for a title bar.
    static bool fits(const QWidget* w) {
        return w->frameGeometry().height() + 40 <= available().height() &&
               w->frameGeometry().width() + 10 <= available().width();
    }
    // The frame's corner is on the screen and, when the window fits, all of it is.
    static void withinReach(const QWidget* w);

    DesktopHost* host_ = nullptr;
    BoxAnswerer* answerer_ = nullptr;
};

void TestPlacement::click(ScreenId id, const char* name) {
    QWidget* target = window(id)->widgetFor(name);
    QVERIFY(target != nullptr && target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_VERIFY(!answerer_->anyOpen());
}

void TestPlacement::withinReach(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    QVERIFY2(available().contains(frame.topLeft()), qPrintable(w->objectName()));
    if (fits(w))
        QVERIFY2(available().contains(frame), qPrintable(w->objectName()));
}

void TestPlacement::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    host_ = new DesktopHost(this);
    answerer_ = new BoxAnswerer(this);
    host_->start();
    QTRY_VERIFY(shown(ScreenId::Start));
    qInfo("available area %dx%d, start screen %dx%d", available().width(), available().height(),
          window(ScreenId::Start)->width(), window(ScreenId::Start)->height());
}

// The start screen opens at its declared place where that is on the screen; on a screen too
// small for it, its title bar is at the top of the screen.
void TestPlacement::firstScreenAtItsPlace() {
    ScreenWindow* start = window(ScreenId::Start);
    const QPoint declared = zarnith::toPixels(start->screen().decl().client).topLeft();
    withinReach(start);
    if (fits(start)) {
        QCOMPARE(start->pos(), declared);
    } else {
        QCOMPARE(start->pos().y(), available().top());
        QCOMPARE(start->pos().x(), declared.x());
    }
}

// The player moves the window; the next screen opens with its corner there, and so on.
void TestPlacement::nextScreenWhereTheLastWas() {
    const QPoint moved = available().topLeft() + QPoint(30, 20);
    window(ScreenId::Start)->move(moved);
    click(ScreenId::Start, "ok");
    QVERIFY(shown(ScreenId::sel));
    ScreenWindow* menu = window(ScreenId::sel);
    withinReach(menu);
    QCOMPARE(menu->pos().x(), moved.x());
    QCOMPARE(menu->pos().y(), fits(menu) ? moved.y() : available().top());

    const QPoint again = available().topLeft() + QPoint(5, 0);
    menu->move(again);
    click(ScreenId::sel, "sh");
    QVERIFY(shown(ScreenId::Shop));
    QCOMPARE(window(ScreenId::Shop)->pos(), again);
    click(ScreenId::Shop, "Command5");
    QVERIFY(shown(ScreenId::sel));
    QCOMPARE(menu->pos(), again);

    // Moved partly off the screen, the next window comes back within reach.
    menu->move(available().topLeft() + QPoint(available().width() - 100, 0));
    click(ScreenId::sel, "sta");
    QVERIFY(shown(ScreenId::Stats));
    withinReach(window(ScreenId::Stats));
    click(ScreenId::Stats, "back");
    menu->move(again);
}

void TestPlacement::maximisedCarriesOver() {
    ScreenWindow* menu = window(ScreenId::sel);
    menu->showMaximized();
    QTRY_VERIFY(menu->isMaximized());
    click(ScreenId::sel, "sta");
    QVERIFY(shown(ScreenId::Stats));
    QVERIFY(window(ScreenId::Stats)->isMaximized());
    click(ScreenId::Stats, "back");
    QVERIFY(menu->isMaximized());
    menu->showNormal();
    QTRY_VERIFY(!menu->isMaximized());
    QTRY_COMPARE(menu->pos(), available().topLeft() + QPoint(5, 0));
    click(ScreenId::sel, "sta");
    QVERIFY(!window(ScreenId::Stats)->isMaximized());
    QCOMPARE(window(ScreenId::Stats)->pos(), menu->pos());
    click(ScreenId::Stats, "back");
}

// A box opens over the middle of the screen on view.
void TestPlacement::boxOverTheScreen() {
    ScreenWindow* menu = window(ScreenId::sel);
    QRect box;
    answerer_->holdNextUntil([&] {
        box = QApplication::activeModalWidget()->frameGeometry();
        return true;
    });
    menu->actionFor("about")->trigger();
    QTRY_VERIFY(!answerer_->anyOpen());
    QVERIFY(box.isValid());
    const QPoint off = box.center() - menu->frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
