// Clicks that fall through: the second half of a quick double click on a button that changes
// the screen, or on a box's OK, must not act on the screen or box that appears under it. Every
// event here goes through the window system's path (the window, then its widgets). The guard
// reads the test mouse's clock, so "at once" and "later" are what the test says, not what a
// busy machine makes of them; every other wait is for the game's own state.

#include "boxanswerer.h"
#include "desktophost.h"
#include "screenwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

using zarnith::DesktopHost;
using zarnith::ScreenId;
using zarnith::ScreenWindow;

Q_DECLARE_METATYPE(zarnith::ScreenId)

class TestClickGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondClickOnTheNextScreen_data();
    void secondClickOnTheNextScreen();
    void secondClickOnTheScreenAfterABox();
    void secondClickOnTheNextBox();
    void pressHeldAsTheBoxAppears();

private:
    QWidget* widget(ScreenId id, const char* name) const;
    bool shown(ScreenId id) const {
        return host_->window(id) != nullptr && host_->window(id)->isVisible();
    }
    static QMessageBox* openBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }
    // Lets the guard's interval pass; a press on the window reaches it then.
    void settle(QWidget* window);
    // Waits until the run is at rest, so that whatever an input would do has been done.
    void atRest() const;
    // Waits for a box, then answers it once it has settled.
    void answer();
    // From the main menu into the first campaign battle, its taunt answered.
    void enterBattle();
    void retreat();

    DesktopHost* host_ = nullptr;
    WindowMouse mouse_;
};

QWidget* TestClickGuard::widget(ScreenId id, const char* name) const {
    ScreenWindow* window = host_->window(id);
    return window == nullptr ? nullptr : window->widgetFor(name);
}

void TestClickGuard::settle(QWidget* window) {
    mouse_.wait(QApplication::doubleClickInterval());
    QVERIFY(host_->clickGuard().settled(window));
}

void TestClickGuard::atRest() const {
    QTRY_VERIFY(!host_->driver().isTicking());
}

void TestClickGuard::answer() {
    QTRY_VERIFY(openBox() != nullptr && openBox()->isVisible());
    QMessageBox* box = openBox();
    settle(box);
    const int before = static_cast<int>(host_->run().boxes().size());
    mouse_.click(box->button(QMessageBox::Ok));
    QCOMPARE(static_cast<int>(host_->run().boxes().size()), before - 1);
}

void TestClickGuard::enterBattle() {
    settle(host_->window(ScreenId::sel));
    mouse_.click(widget(ScreenId::sel, "cam"));
    QVERIFY(shown(ScreenId::camp));
    settle(host_->window(ScreenId::camp));
    QWidget* level = widget(ScreenId::camp, "Option1");
    mouse_.doubleClick(level, level);
    QTRY_VERIFY(shown(ScreenId::Bat));
    answer();
}

void TestClickGuard::retreat() {
    settle(host_->window(ScreenId::Bat));
    mouse_.click(widget(ScreenId::Bat, "Command1"));
    answer();
    QVERIFY(shown(ScreenId::sel));
}

void TestClickGuard::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    host_ = new DesktopHost(this);
    host_->clickGuard().setClock([this] { return mouse_.now(); });
    host_->start();
    answer();
    QVERIFY(shown(ScreenId::Start));
    settle(host_->window(ScreenId::Start));
    mouse_.click(widget(ScreenId::Start, "ok"));
    QVERIFY(shown(ScreenId::sel));
}

void TestClickGuard::secondClickOnTheNextScreen_data() {
    QTest::addColumn<QString>("into");    // the main menu's button to the screen
    QTest::addColumn<ScreenId>("screen"); // the screen
    QTest::addColumn<QString>("back");    // its button back to the main menu
    QTest::addColumn<QString>("under");   // the main menu's button under the second click
    QTest::addColumn<bool>("opensBox");   // what that button does once the menu has settled
    QTest::addColumn<ScreenId>("opens");

    QTest::newRow("shop") << "sh" << ScreenId::Shop << "Command5"
                          << "Command1" << true << ScreenId::sel;
    QTest::newRow("status") << "sta" << ScreenId::Stats << "back"
                            << "Command1" << true << ScreenId::sel;
    QTest::newRow("campaign") << "cam" << ScreenId::camp << "Command1"
                              << "Command1" << true << ScreenId::sel;
    QTest::newRow("inventory") << "i" << ScreenId::inv << "Command1"
                               << "sh" << false << ScreenId::Shop;
}

// The first click goes back to the main menu; the second, on the main menu that has just
// appeared, does nothing. Once the menu has settled the same click acts.
void TestClickGuard::secondClickOnTheNextScreen() {
    QFETCH(QString, into);
    QFETCH(ScreenId, screen);
    QFETCH(QString, back);
    QFETCH(QString, under);
    QFETCH(bool, opensBox);
    QFETCH(ScreenId, opens);

    settle(host_->window(ScreenId::sel));
    mouse_.click(widget(ScreenId::sel, qPrintable(into)));
    QVERIFY(shown(screen));
    settle(host_->window(screen));
    mouse_.doubleClick(widget(screen, qPrintable(back)), widget(ScreenId::sel, qPrintable(under)));
    QVERIFY(shown(ScreenId::sel));
    atRest();
    QVERIFY(host_->run().boxes().empty());
    QVERIFY(shown(ScreenId::sel));
    QVERIFY(openBox() == nullptr);

    settle(host_->window(ScreenId::sel));
    mouse_.click(widget(ScreenId::sel, qPrintable(under)));
    if (opensBox) {
        QCOMPARE(host_->run().boxes().size(), 1u);
        answer();
    } else {
        QVERIFY(shown(opens));
        settle(host_->window(opens));
        mouse_.click(widget(opens, "Command5"));
    }
    QVERIFY(shown(ScreenId::sel));
}

// The OK of the retreat box lies over the main menu's Status button: the second click there
// is dropped.
void TestClickGuard::secondClickOnTheScreenAfterABox() {
    enterBattle();
    settle(host_->window(ScreenId::Bat));
    mouse_.click(widget(ScreenId::Bat, "Command1"));
    QTRY_VERIFY(openBox() != nullptr);
    QMessageBox* box = openBox();
    QCOMPARE(box->text(), QStringLiteral("You retreated the battle!"));
    settle(box);
    mouse_.doubleClick(box->button(QMessageBox::Ok), widget(ScreenId::sel, "sta"));
    QVERIFY(shown(ScreenId::sel));
    atRest();
    QVERIFY(!shown(ScreenId::Stats));
    settle(host_->window(ScreenId::sel));
    mouse_.click(widget(ScreenId::sel, "sta"));
    QVERIFY(shown(ScreenId::Stats));
    settle(host_->window(ScreenId::Stats));
    mouse_.click(widget(ScreenId::Stats, "back"));
    QVERIFY(shown(ScreenId::sel));
}

// Double-clicking the OK of "Casted ..." leaves the opponent's attack, which opens at once, on
// view until it is answered.
void TestClickGuard::secondClickOnTheNextBox() {
    enterBattle();
    settle(host_->window(ScreenId::Bat));
    mouse_.click(widget(ScreenId::Bat, "W1"));
    QTRY_VERIFY(openBox() != nullptr);
    QMessageBox* cast = openBox();
    QVERIFY(cast->text().startsWith(QStringLiteral("Casted")));
    settle(cast);
    mouse_.click(cast->button(QMessageBox::Ok));
    // By its title: the answered box is gone, and the next may take its place in memory.
    QTRY_VERIFY(openBox() != nullptr &&
                openBox()->windowTitle() == QStringLiteral("Opponent attacks"));
    QMessageBox* attack = openBox();
    mouse_.click(attack->button(QMessageBox::Ok));
    atRest();
    QCOMPARE(openBox(), attack);
    QCOMPARE(host_->run().boxes().size(), 1u);
    answer();
    QVERIFY(host_->run().boxes().empty());
    retreat();
}

// The second press of a double click on a campaign level opens the battle and its taunt while
// the button is still down: the taunt takes no click until it has been released, however long
// it is held, and its release answers nothing.
void TestClickGuard::pressHeldAsTheBoxAppears() {
    settle(host_->window(ScreenId::sel));
    mouse_.click(widget(ScreenId::sel, "cam"));
    settle(host_->window(ScreenId::camp));
    QWidget* level = widget(ScreenId::camp, "Option1");
    mouse_.click(level);
    mouse_.press(level);
    QTRY_VERIFY(openBox() != nullptr && openBox()->isVisible());
    QMessageBox* taunt = openBox();
    mouse_.wait(10 * QApplication::doubleClickInterval());
    QVERIFY(!host_->clickGuard().settled(taunt));
    mouse_.release(taunt->button(QMessageBox::Ok));
    QVERIFY(host_->clickGuard().settled(taunt));
    QCOMPARE(openBox(), taunt);
    answer();
    retreat();
}

QTEST_MAIN(TestClickGuard)
#include "tst_clickguard.moc"
