// The keyboard reaches everything: the focus is drawn from the first showing on, Enter and Space
// enter a campaign level or a tower floor, and the menus open with F10 and their access keys,
// with F1 and Ctrl+Q for their two common items, which the windows without a menu bar have too.
// Keys go through the window system's path.

#include "boxanswerer.h"
#include "desktophost.h"
#include "screens/battle/bat.hpp"
#include "screens/game_screen.hpp"
#include "screens/towr.hpp"
#include "screenwindow.h"
#include "tests/support/set_up.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

using namespace zarnith;

Q_DECLARE_METATYPE(Qt::Key)

namespace {
struct QuietHost : Host {};
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void focusIsDrawnFromTheFirstShowing();
    void keysEnterACampaignLevel_data();
    void keysEnterACampaignLevel();
    void f10OpensTheMenuBarAndArrowsGoOn();
    void accessKeysOpenTheirMenus_data();
    void accessKeysOpenTheirMenus();
    void f1IsHowToPlay();
    void f1FromTheTownScreens_data();
    void f1FromTheTownScreens();
    void f1LeavesNoBattleBehind();
    void ctrlQIsExit();
    void keysEnterATowerFloor_data();
    void keysEnterATowerFloor();
    void theFrameGoesOnWithTheFocus();

private:
    QWidget* widget(ScreenId id, const char* name) const {
        return host_->window(id) == nullptr ? nullptr : host_->window(id)->widgetFor(name);
    }
    bool shown(ScreenId id) const {
        return host_->window(id) != nullptr && host_->window(id)->isVisible();
    }
    // A key pressed and released on the active window, as the window system delivers it.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Tab until the control has the focus.
    static void tabTo(QWidget* control);
    static void save(QWidget* widget, const QString& name);

    DesktopHost* host_ = nullptr;
    BoxAnswerer* answerer_ = nullptr;
};

void TestKeyboard::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    QVERIFY(target != nullptr);
    QTest::keyClick(target->windowHandle(), key, modifiers);
}

void TestKeyboard::tabTo(QWidget* control) {
    for (int tabs = 0; tabs < 30 && !control->hasFocus(); ++tabs)
        key(Qt::Key_Tab);
    QVERIFY2(control->hasFocus(), qPrintable(control->objectName()));
}

void TestKeyboard::save(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    QVERIFY(widget->grab().save(QDir(QStringLiteral(ZARNITH_SHOTS)).filePath(name + ".png")));
}

void TestKeyboard::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    host_ = new DesktopHost(this);
    answerer_ = new BoxAnswerer(this);
    host_->start();
    QTRY_VERIFY(shown(ScreenId::Start));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Start)));
}

// Water has the focus as the start screen first appears, and its focus frame is on view before
// any key is pressed; Tab takes it (and its frame) to OK. The arrow keys go round the group in
// its focus order: Down from water goes to fire.
void TestKeyboard::focusIsDrawnFromTheFirstShowing() {
    QWidget* water = widget(ScreenId::Start, "water");
    QWidget* ok = widget(ScreenId::Start, "ok");
    QTRY_VERIFY(water->hasFocus());
    const QImage waterFocused = water->grab().toImage();
    const QImage okAlone = ok->grab().toImage();
    save(host_->window(ScreenId::Start), QStringLiteral("focus-water"));
    key(Qt::Key_Tab);
    QVERIFY(ok->hasFocus());
    QVERIFY(water->grab().toImage() != waterFocused);
    QVERIFY(ok->grab().toImage() != okAlone);
    save(host_->window(ScreenId::Start), QStringLiteral("focus-ok"));
    key(Qt::Key_Backtab);
    QVERIFY(water->hasFocus());
    QCOMPARE(water->grab().toImage(), waterFocused);
    key(Qt::Key_Down);
    QVERIFY(widget(ScreenId::Start, "fire")->hasFocus());
    QVERIFY(qobject_cast<QAbstractButton*>(widget(ScreenId::Start, "fire"))->isChecked());
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    QTRY_VERIFY(shown(ScreenId::sel));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::sel)));
    QTRY_VERIFY(widget(ScreenId::sel, "sta")->hasFocus());
    save(host_->window(ScreenId::sel), QStringLiteral("focus-sel"));
}

void TestKeyboard::keysEnterACampaignLevel_data() {
    QTest::addColumn<Qt::Key>("pressed");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

// From the main menu to the campaign and into Level 1 without the mouse; the battle is left by
// its Retreat button, from the keyboard too.
void TestKeyboard::keysEnterACampaignLevel() {
    QFETCH(Qt::Key, pressed);
    tabTo(widget(ScreenId::sel, "cam"));
    key(Qt::Key_Return);
    QVERIFY(shown(ScreenId::camp));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::camp)));
    QTRY_VERIFY(widget(ScreenId::camp, "Option1")->hasFocus());
    key(pressed);
    QTRY_VERIFY(shown(ScreenId::Bat));
    QTRY_VERIFY(!answerer_->anyOpen());
    QCOMPARE(answerer_->take().back().title, QStringLiteral("Holy Sage "));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Bat)));
    tabTo(widget(ScreenId::Bat, "Command1"));
    key(Qt::Key_Space);
    QTRY_VERIFY(shown(ScreenId::sel));
    QCOMPARE(answerer_->take().back().text, QStringLiteral("You retreated the battle!"));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::sel)));
}

void TestKeyboard::keysEnterATowerFloor_data() {
    QTest::addColumn<Qt::Key>("pressed");
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// The tower's floors on a window of their own: the selected floor is entered by its key.
void TestKeyboard::keysEnterATowerFloor() {
    QFETCH(Qt::Key, pressed);
    QuietHost quiet;
    Run run(quiet, makeScreen);
    auto& towr = TestSetUp::ensureScreen<TowrScreen>(run);
    ScreenWindow window(towr);
    connect(&window, &ScreenWindow::keyPressed, this, [&](Key key) { run.key(towr, key); });
    const std::uint64_t before = run.revision();
    towr.Option3.setEnabled(true);
    towr.show();
    window.sync(before);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    key(Qt::Key_Down);
    QVERIFY(towr.Option3.selected());
    QVERIFY(towr.visible());
    key(pressed);
    QVERIFY(!towr.visible());
    QVERIFY(TestSetUp::ensureScreen<BatScreen>(run).visible());
    QCOMPARE(TestSetUp::ensureScreen<BatScreen>(run).OPP.caption(), "t3");
}

// F10 opens the File menu; Right goes on to View and Help, Down and Enter pick How to play.
void TestKeyboard::f10OpensTheMenuBarAndArrowsGoOn() {
    ScreenWindow* menu = host_->window(ScreenId::sel);
    QVERIFY(QApplication::activeWindow() == menu);
    key(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("File"));
    save(menu, QStringLiteral("menu-file"));
    save(QApplication::activePopupWidget(), QStringLiteral("menu-file-popup"));
    key(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("view"));
    key(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("hel"));
    auto* help = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QTRY_VERIFY(help->activeAction() != nullptr);
    QCOMPARE(help->activeAction()->objectName(), QStringLiteral("about"));
    key(Qt::Key_Down);
    QCOMPARE(help->activeAction()->objectName(), QStringLiteral("htpm"));
    save(help, QStringLiteral("menu-help-popup"));
    key(Qt::Key_Return);
    QTRY_VERIFY(shown(ScreenId::Inst));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Inst)));
    tabTo(widget(ScreenId::Inst, "Command6"));
    key(Qt::Key_Return);
    QTRY_VERIFY(shown(ScreenId::sel));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::sel)));
}

void TestKeyboard::accessKeysOpenTheirMenus_data() {
    QTest::addColumn<Qt::Key>("letter");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << Qt::Key_F << "File";
    QTest::newRow("Alt+V") << Qt::Key_V << "view";
    QTest::newRow("Alt+H") << Qt::Key_H << "hel";
}

// The focus sits on a button of the main menu, whose window passes the keys to the game; the
// access keys get past it to the menu bar, and Escape closes the menu again.
void TestKeyboard::accessKeysOpenTheirMenus() {
    QFETCH(Qt::Key, letter);
    QFETCH(QString, menu);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->window(), host_->window(ScreenId::sel));
    key(letter, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    key(Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    key(Qt::Key_Escape); // and leaves the menu bar
    QVERIFY(shown(ScreenId::sel));
}

void TestKeyboard::f1IsHowToPlay() {
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::sel)));
    key(Qt::Key_F1);
    QTRY_VERIFY(shown(ScreenId::Inst));
    QVERIFY(!shown(ScreenId::sel));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Inst)));
    tabTo(widget(ScreenId::Inst, "Command6"));
    key(Qt::Key_Space);
    QTRY_VERIFY(shown(ScreenId::sel));
}

void TestKeyboard::f1FromTheTownScreens_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("Status") << "sta" << ScreenId::Stats;
    QTest::newRow("Campaign") << "cam" << ScreenId::camp;
    QTest::newRow("Shop") << "sh" << ScreenId::Shop;
    QTest::newRow("Inventory") << "i" << ScreenId::inv;
}

// The screens that the main menu opens outside battle have no menu bar; F1 leaves them for How
// to play as their "<<Back" and the Help menu would.
void TestKeyboard::f1FromTheTownScreens() {
    QFETCH(QString, button);
    QFETCH(ScreenId, screen);
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::sel)));
    tabTo(widget(ScreenId::sel, qPrintable(button)));
    key(Qt::Key_Return);
    QTRY_VERIFY(shown(screen));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(screen)));
    key(Qt::Key_F1);
    QTRY_VERIFY(shown(ScreenId::Inst));
    QVERIFY(!shown(screen) && !shown(ScreenId::sel));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Inst)));
    tabTo(widget(ScreenId::Inst, "Command6"));
    key(Qt::Key_Space);
    QTRY_VERIFY(shown(ScreenId::sel));
}

// In a battle F1 does nothing: How to play would leave the battle behind.
void TestKeyboard::f1LeavesNoBattleBehind() {
    tabTo(widget(ScreenId::sel, "cam"));
    key(Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::camp)));
    tabTo(widget(ScreenId::camp, "Option1")); // F1 above left the map by its "<<Back"
    key(Qt::Key_Return);
    QTRY_VERIFY(shown(ScreenId::Bat));
    QTRY_VERIFY(!answerer_->anyOpen());
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Bat)));
    const std::string before = host_->recording().text();
    key(Qt::Key_F1); // the shortcut acts, or not, within the key's own delivery
    QVERIFY(shown(ScreenId::Bat) && !shown(ScreenId::Inst));
    QCOMPARE(host_->recording().text(), before);
    tabTo(widget(ScreenId::Bat, "Command1"));
    key(Qt::Key_Space);
    QTRY_VERIFY(shown(ScreenId::sel));
    answerer_->take();
}

// Ctrl+Q is Exit on every window, as its close box is: here on the shop, which has no menu bar.
void TestKeyboard::ctrlQIsExit() {
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::sel)));
    tabTo(widget(ScreenId::sel, "sh"));
    key(Qt::Key_Return);
    QTRY_VERIFY(shown(ScreenId::Shop));
    QVERIFY(QTest::qWaitForWindowActive(host_->window(ScreenId::Shop)));
    answerer_->take();
    key(Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(host_->run().ended());
    const auto boxes = answerer_->take();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].text, QStringLiteral("Thanks for playing Zarnith!"));
}

// The battle's Fruit used up: its button goes, and the frame goes on with the run's focus to
// Holy Water, where Space acts.
void TestKeyboard::theFrameGoesOnWithTheFocus() {
    QuietHost quiet;
    Run run(quiet, makeScreen);
    auto& bat = TestSetUp::ensureScreen<BatScreen>(run);
    ScreenWindow window(bat);
    connect(&window, &ScreenWindow::keyPressed, this, [&](Key key) { run.key(bat, key); });
    std::uint64_t before = run.revision();
    for (Button* item : {&bat.i1, &bat.i2, &bat.i3})
        item->setVisible(true);
    bat.show();
    window.sync(before);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    key(Qt::Key_Tab);
    window.syncFocus();
    QVERIFY(window.widgetFor("i2")->hasFocus());
    before = run.revision();
    bat.i2.setVisible(false);
    window.sync(before);
    window.syncFocus();
    QCOMPARE(bat.focused(), &bat.i3);
    QVERIFY(window.widgetFor("i3")->hasFocus());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
