// Help > Hint (F2) on the real windows: the box shows the solver's next step for the game as
// it is, on the main menu, in a battle and in a game that is stuck, and the game is not
// changed by asking.

#include "boxanswerer.h"
#include "desktophost.h"
#include "hinter.h"
#include "model/snapshot.hpp"
#include "screens/savegame.hpp"
#include "screenwindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>

using zarnith::DesktopHost;
using zarnith::ScreenId;

namespace {

bool shown(DesktopHost& host, ScreenId id) {
    return host.window(id) != nullptr && host.window(id)->isVisible();
}

QAction* hintAction(DesktopHost& host, ScreenId id) {
    return host.window(id) == nullptr
               ? nullptr
               : host.window(id)->findChild<QAction*>(QStringLiteral("hint"));
}

} // namespace

class TestHint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void onTheMainMenu();
    void inABattleAndInAStuckGame_data();
    void inABattleAndInAStuckGame();

private:
    // Asks for the hint with F2 on the window, and gives what the box said; the game's state
    // must be the same after.
    void ask(DesktopHost& host, ScreenId id, QString& said);
    BoxAnswerer* answerer_ = nullptr;
};

void TestHint::initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    answerer_ = new BoxAnswerer(this);
}

void TestHint::ask(DesktopHost& host, ScreenId id, QString& said) {
    QTRY_VERIFY_WITH_TIMEOUT(!answerer_->anyOpen() && !host.driver().isTicking(), 10000);
    answerer_->take();
    const zarnith::Snapshot before = zarnith::snapshotOf(host.run());
    QWidget* window = host.window(id);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(!answerer_->seen().empty(), 10000);
    const SeenBox box = answerer_->take().back();
    QCOMPARE(box.title, QStringLiteral("Hint"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY(zarnith::snapshotOf(host.run()) == before);
    said = box.text;
}

void TestHint::onTheMainMenu() {
    DesktopHost host;
    const zarnith::Hinter hinter(host);
    host.start();
    QTRY_VERIFY(shown(host, ScreenId::Start));
    QTRY_VERIFY(!answerer_->anyOpen());
    QTest::mouseClick(host.window(ScreenId::Start)->widgetFor("fire"), Qt::LeftButton);
    QTest::mouseClick(host.window(ScreenId::Start)->widgetFor("ok"), Qt::LeftButton);
    QTRY_VERIFY(shown(host, ScreenId::sel));
    // The entry is the Help menu's last, after the game's own, which are all still there.
    auto* help = host.window(ScreenId::sel)->menuBar()->findChild<QMenu*>(QStringLiteral("hel"));
    QVERIFY(help != nullptr);
    QCOMPARE(help->actions().last(), hintAction(host, ScreenId::sel));
    QCOMPARE(help->actions().last()->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(help->actions().last()->text(), QStringLiteral("H&int")); // H is How to play's
    for (const char* item : {"about", "htpm", "cr"})
        QVERIFY2(
            help->findChild<QAction*>(QString::fromLatin1(item)) != nullptr ||
                std::any_of(help->actions().begin(), help->actions().end(),
                            [&](QAction* a) { return a->objectName() == QLatin1String(item); }),
            item);
    QString said;
    ask(host, ScreenId::sel, said);
    QCOMPARE(said, QStringLiteral("Enter Level1. Cast Flare 4 times."));
}

void TestHint::inABattleAndInAStuckGame_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("hint");
    QTest::newRow("battle") << QStringLiteral("fuzz/load_seeds/battle.zsave")
                            << static_cast<int>(ScreenId::Bat)
                            << QStringLiteral("Cast Bubble 4 times.");
    QTest::newRow("stuck") << QStringLiteral("tests/solve/stuck-campaign2-hp1.zsave")
                           << static_cast<int>(ScreenId::sel)
                           << QStringLiteral(
                                  "The final level can no longer be won: no battle open");
}

void TestHint::inABattleAndInAStuckGame() {
    QFETCH(QString, file);
    QFETCH(int, screen);
    QFETCH(QString, hint);
    const QString path = QStringLiteral(ZARNITH_SOURCE "/") + file;
    std::string problem;
    const auto snapshot = zarnith::loadGame(path.toStdString(), problem);
    QVERIFY2(snapshot.has_value(), problem.c_str());
    DesktopHost host;
    const zarnith::Hinter hinter(host);
    host.restore(*snapshot, path);
    const auto id = static_cast<ScreenId>(screen);
    QTRY_VERIFY(shown(host, id));
    QVERIFY(hintAction(host, id) != nullptr);
    QString said;
    ask(host, id, said);
    QVERIFY2(said.startsWith(hint), qPrintable(said));
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
