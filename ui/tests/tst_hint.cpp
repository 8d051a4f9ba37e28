// Help > Hint (F2) on the real windows: the box shows the solver's next step for the game as
// it is, on the main menu, in a battle and in a game that is stuck, and the game is not
// changed by asking. The hint is worked out away from the thread that draws: a click and a key
// made while it is on its way act on the game at once, the hint that comes is the one for the
// state the game then rests in, and a key pressed as its box appears does not close it.

#include "boxanswerer.h"
#include "desktophost.h"
#include "hinter.h"
#include "model/snapshot.hpp"
#include "questionbox.h"
#include "screens/savegame.hpp"
#include "screenwindow.h"
#include "session/presses.hpp"
#include "tools/solve/saved_hint.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>

using zarnith::DesktopHost;
using zarnith::ScreenId;

namespace {

// A screen whose window has not been created yet counts as not shown, so the tests can poll this
// while the host is still opening windows.
bool shown(DesktopHost& host, ScreenId id) {
    return host.window(id) != nullptr && host.window(id)->isVisible();
}

// Gives null both when the screen has no window and when the window has no action named "hint", so
// a caller compares the pointer before using it.
QAction* hintAction(DesktopHost& host, ScreenId id) {
    return host.window(id) == nullptr
               ? nullptr
               : host.window(id)->findChild<QAction*>(QStringLiteral("hint"));
}

// The hint's box, once it is on show.
zarnith::QuestionBox* hintBox() {
    auto* box = qobject_cast<zarnith::QuestionBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() && box->windowTitle() == QStringLiteral("Hint")
               ? box
               : nullptr;
}

QStringList visibleEntries(const QMenu& menu) {
    QStringList entries;
    for (QAction* action : menu.actions()) {
        if (action->isVisible() && !action->isSeparator())
            entries << action->objectName();
    }
    return entries;
}

} // namespace

class TestHint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void onTheMainMenu();
    void inABattleAndInAStuckGame_data();
    void inABattleAndInAStuckGame();
    void aClickAndAKeyWhileTheHintIsWorkedOut();
    void aSecondF2BringsOneBox();

private:
    // Asks for the hint with F2 on the window, and gives what the box said; the game's state
    // must be the same after.
    void ask(DesktopHost& host, ScreenId id, QString& said);
    // A new game, fire chosen, on the main menu, with the test's clock for the guard.
    void toMainMenu(DesktopHost& host);
    void atRest(DesktopHost& host) const;
    BoxAnswerer* answerer_ = nullptr;
    qint64 now_ = 1'000'000;
};

void TestHint::initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Hosts and their windows come and go between the tests, and closing the last window must not
    // make the application quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    answerer_ = new BoxAnswerer(this);
}

void TestHint::atRest(DesktopHost& host) const {
    QTRY_VERIFY_WITH_TIMEOUT(!answerer_->anyOpen() && !host.driver().isTicking(), 10000);
}

void TestHint::ask(DesktopHost& host, ScreenId id, QString& said) {
    atRest(host);
    answerer_->take();
    const zarnith::Snapshot before = zarnith::snapshotOf(host.run());
    QWidget* window = host.window(id);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(!answerer_->seen().empty(), 30000);
    const SeenBox box = answerer_->take().back();
    QCOMPARE(box.title, QStringLiteral("Hint"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY(zarnith::snapshotOf(host.run()) == before);
    said = box.text;
}

void TestHint::toMainMenu(DesktopHost& host) {
    host.clickGuard().setClock([this] { return now_; });
    host.start();
    QTRY_VERIFY(shown(host, ScreenId::Start));
    QTRY_VERIFY(!answerer_->anyOpen());
    QTest::mouseClick(host.window(ScreenId::Start)->widgetFor("fire"), Qt::LeftButton);
    QTest::mouseClick(host.window(ScreenId::Start)->widgetFor("ok"), Qt::LeftButton);
    QTRY_VERIFY(shown(host, ScreenId::sel));
    atRest(host);
}

void TestHint::onTheMainMenu() {
    DesktopHost host;
    const zarnith::Hinter hinter(host);
    toMainMenu(host);
    // The entry follows the game's own in the Help menu, which are all still there.
    auto* help = host.window(ScreenId::sel)->menuBar()->findChild<QMenu*>(QStringLiteral("hel"));
    QVERIFY(help != nullptr);
    QCOMPARE(visibleEntries(*help), QStringList({"about", "htpm", "cr", "hint"}));
    QAction* hint = hintAction(host, ScreenId::sel);
    QCOMPARE(hint->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(hint->text(), QStringLiteral("H&int")); // H is How to play's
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
    // Stops here with the loader's message when the file can't be read, since the snapshot is
    // dereferenced below.
    QVERIFY2(snapshot.has_value(), problem.c_str());
    DesktopHost host;
    const zarnith::Hinter hinter(host);
    host.restore(*snapshot, path);
    const auto id = static_cast<ScreenId>(screen);
    QTRY_VERIFY(shown(host, id));
    QVERIFY(hintAction(host, id) != nullptr);
    QString said;
    ask(host, id, said);
    // The rows hold only the beginning of the hint, so whatever follows it may differ; a failure
    // prints the whole text.
    QVERIFY2(said.startsWith(hint), qPrintable(said));
}

// F2 on the main menu, then at once a click that opens the campaign and a key that enters its
// first level: both act while the hint is on its way, and the hint that comes is the battle's,
// not the main menu's. A key as its box appears leaves it on show; once the guard's moment has
// passed, Enter answers it.
void TestHint::aClickAndAKeyWhileTheHintIsWorkedOut() {
    DesktopHost host;
    const zarnith::Hinter hinter(host);
    toMainMenu(host);
    answerer_->answerWhen([] { return hintBox() == nullptr; });
    QWidget* menu = host.window(ScreenId::sel);
    menu->activateWindow();
    QTest::keyClick(menu, Qt::Key_F2);
    // Neither the click nor the key waits for the hint: no box yet, and each acts.
    QVERIFY(hintBox() == nullptr);
    QTest::mouseClick(host.window(ScreenId::sel)->widgetFor("cam"), Qt::LeftButton);
    QVERIFY(shown(host, ScreenId::camp));
    QTest::keyClick(host.window(ScreenId::camp), Qt::Key_Return);
    QVERIFY(shown(host, ScreenId::Bat));
    QVERIFY(hintBox() == nullptr);
    // The taunt's box is answered, and the battle comes to rest.
    QTRY_VERIFY_WITH_TIMEOUT(
        host.run().boxes().empty() && !host.driver().isTicking() && host.run().settled(), 10000);
    const std::string expected = zarnith::solve::hintForSavedGame(zarnith::saveText(host.run()));
    QVERIFY2(expected.starts_with("Cast "), expected.c_str());

    QTRY_VERIFY_WITH_TIMEOUT(hintBox() != nullptr, 30000);
    zarnith::QuestionBox* box = hintBox();
    QCOMPARE(box->text(), QString::fromStdString(expected));
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    QCOMPARE(hintBox(), box);
    now_ += static_cast<qint64>(zarnith::settleMs);
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(hintBox() == nullptr && host.session().questions().empty());
    QVERIFY(!host.session().hintWanted());
    answerer_->answerWhen(nullptr);
}

// F2 twice while the first is on its way: one box.
void TestHint::aSecondF2BringsOneBox() {
    DesktopHost host;
    const zarnith::Hinter hinter(host);
    toMainMenu(host);
    answerer_->take();
    QWidget* menu = host.window(ScreenId::sel);
    menu->activateWindow();
    QTest::keyClick(menu, Qt::Key_F2);
    QTest::keyClick(menu, Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(!answerer_->seen().empty(), 30000);
    QTRY_VERIFY(!hinter.working() && !host.session().hintWanted());
    passTimerRounds();
    QCOMPARE(answerer_->take().size(), 1u);
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
