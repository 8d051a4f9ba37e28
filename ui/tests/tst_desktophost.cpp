// A whole run on the real windows: the greeting, the start screen, the main menu and every town
// screen, a campaign battle, the tower, and the close box. Each screen is saved as a picture.

#include "boxanswerer.h"
#include "controlwidgets.h"
#include "desktophost.h"
#include "screenwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

using zarnith::DesktopHost;
using zarnith::ScreenId;
using zarnith::ScreenWindow;

// The cases run in the order of their declaration and play one game on one host, each going on
// from the screen and state the last one left. The money shows the chain: 10 on the first main
// menu, 5 after the shop, 15 after the battle. A case that is moved or run alone therefore starts
// from the wrong place. Only the last one builds a host of its own.
class TestDesktopHost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void greetingBeforeAnyWindow();
    void startScreen();
    void mainMenu();
    void statusScreen();
    void shop();
    void inventory();
    void instructions();
    void mainMenuBoxes();
    void campaignBattle();
    void tower();
    void closeBoxIsExit();
    void closingTheStartScreenIsExitToo();

private:
    // Null as long as the screen has no window; mainMenu tests for this with camp.
    ScreenWindow* window(ScreenId id) const { return host_->window(id); }
    QWidget* widget(ScreenId id, const char* name) const;
    QString text(ScreenId id, const char* name) const;
    bool checked(ScreenId id, const char* name) const;
    bool shown(ScreenId id) const { return window(id) != nullptr && window(id)->isVisible(); }
    // A click, and then the boxes it opened answered.
    void click(ScreenId id, const char* name);
    void settle() const;
    void save(ScreenId id, const QString& name);
    QString lastBoxText() const;

    // Both are made in initTestCase and belong to this object as their parent, so nothing here
    // deletes them.
    DesktopHost* host_ = nullptr;
    BoxAnswerer* answerer_ = nullptr;
};

// Null when the screen has no window, so callers must check the result or pass it to a cast that
// accepts null.
QWidget* TestDesktopHost::widget(ScreenId id, const char* name) const {
    ScreenWindow* w = window(id);
    return w == nullptr ? nullptr : w->widgetFor(name);
}

// A missing window, or a widget that is not a label, gives "<no label>", which stands out in a
// failed comparison where an empty text might pass for a caption.
QString TestDesktopHost::text(ScreenId id, const char* name) const {
    auto* label = qobject_cast<QLabel*>(widget(id, name));
    return label == nullptr ? QStringLiteral("<no label>") : label->text();
}

// A missing option also counts as unchecked, so a false result does not show that the option
// exists.
bool TestDesktopHost::checked(ScreenId id, const char* name) const {
    auto* option = qobject_cast<QRadioButton*>(widget(id, name));
    return option != nullptr && option->isChecked();
}

// The control must be visible and enabled, or the click would do nothing and the case would fail
// later for a less obvious reason. A failed check leaves only this function: the case is marked as
// failed but runs on.
void TestDesktopHost::click(ScreenId id, const char* name) {
    QWidget* target = widget(id, name);
    QVERIFY2(target != nullptr, name);
    QVERIFY2(target->isVisible() && target->isEnabled(), name);
    QTest::mouseClick(target, Qt::LeftButton);
    settle();
}

// Runs the event loop until the answerer has dealt with the open boxes. With none open it returns
// at once, so anything that comes with a later round of the clock has to be awaited by the case
// itself, with a QTRY_ macro.
void TestDesktopHost::settle() const {
    QTRY_VERIFY(!answerer_->anyOpen());
}

// The window must exist already, since it is used unchecked. mkpath() also succeeds when the
// folder is there, so each save can call it.
void TestDesktopHost::save(ScreenId id, const QString& name) {
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    const QString path = QDir(QStringLiteral(ZARNITH_SHOTS)).filePath(name + ".png");
    QVERIFY2(window(id)->grab().save(path), qPrintable(path));
}

// Reaches back only to the last take(), which empties the list; with nothing seen since then the
// text is empty.
QString TestDesktopHost::lastBoxText() const {
    return answerer_->seen().empty() ? QString() : answerer_->seen().back().text;
}

void TestDesktopHost::initTestCase() {
    // Sends the standard paths to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // A fixed style keeps the look of the controls from depending on the desktop the test runs on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Screens hide and close during the run, and a moment without a visible window must not end
    // the application; the last case still needs it after closeBoxIsExit.
    QApplication::setQuitOnLastWindowClosed(false);
    host_ = new DesktopHost(this);
    answerer_ = new BoxAnswerer(this);
}

void TestDesktopHost::greetingBeforeAnyWindow() {
    // Starts as true so that the check below fails if the condition is never called: only a look
    // taken while the greeting is open can clear it.
    bool windowShown = true;
    answerer_->holdNextUntil([&] {
        windowShown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            windowShown = windowShown || (qobject_cast<ScreenWindow*>(top) && top->isVisible());
        // One look is enough, so the box may be answered straight away.
        return true;
    });
    host_->start();
    QTRY_VERIFY(shown(ScreenId::Start));
    // Also empties the list, so the next case does not find the greeting in it.
    const auto boxes = answerer_->take();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].text, QStringLiteral("Welcome to Zarnith, a Quelbo Production"));
    QCOMPARE(boxes[0].title, QStringLiteral("Zarnith(v1.3)"));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes[0].buttons, 1);
    QVERIFY(!windowShown);
    QVERIFY(shown(ScreenId::Start));
}

void TestDesktopHost::startScreen() {
    ScreenWindow* start = window(ScreenId::Start);
    QCOMPARE(start->windowTitle(), QStringLiteral("Starting the game"));
    QCOMPARE(start->client()->size(), QSize(459, 440));
    QCOMPARE(widget(ScreenId::Start, "ok")->geometry(), QRect(200, 120, 57, 41));
    QVERIFY(qobject_cast<zarnith::ImageWidget*>(widget(ScreenId::Start, "Image1"))->hasPicture());

    // water takes the focus first and so comes up selected.
    QVERIFY(checked(ScreenId::Start, "water"));
    // Focus arrives only once the window system has activated the window, hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), widget(ScreenId::Start, "water"));
    save(ScreenId::Start, QStringLiteral("Start"));

    click(ScreenId::Start, "fire");
    QVERIFY(checked(ScreenId::Start, "fire"));
    QVERIFY(!checked(ScreenId::Start, "water"));

    // The arrow keys move within the group in its focus order: fire, wind, earth, water.
    QTest::keyClick(widget(ScreenId::Start, "fire"), Qt::Key_Down);
    QVERIFY(checked(ScreenId::Start, "wind"));
    QVERIFY(!checked(ScreenId::Start, "fire"));
    QCOMPARE(QApplication::focusWidget(), widget(ScreenId::Start, "wind"));
    // Down goes from wind to earth, and Right steps forward just as Down does, from earth to
    // water.
    QTest::keyClick(widget(ScreenId::Start, "wind"), Qt::Key_Down);
    QTest::keyClick(widget(ScreenId::Start, "earth"), Qt::Key_Right);
    QVERIFY(checked(ScreenId::Start, "water"));

    // Tab leaves the group at its selected option and goes on to OK, and back.
    QTest::keyClick(widget(ScreenId::Start, "water"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget(ScreenId::Start, "ok"));
    QTest::keyClick(widget(ScreenId::Start, "ok"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), widget(ScreenId::Start, "water"));
    QVERIFY(checked(ScreenId::Start, "water"));

    click(ScreenId::Start, "ok");
    QVERIFY(!shown(ScreenId::Start));
    QVERIFY(shown(ScreenId::sel));
}

void TestDesktopHost::mainMenu() {
    ScreenWindow* menu = window(ScreenId::sel);
    QCOMPARE(menu->windowTitle(), QStringLiteral("Main Menu"));
    QCOMPARE(menu->client()->size(), QSize(459, 440));
    QCOMPARE(text(ScreenId::sel, "HP"), QStringLiteral("5"));
    QCOMPARE(text(ScreenId::sel, "MP"), QStringLiteral("5"));
    QCOMPARE(text(ScreenId::sel, "money"), QStringLiteral("10"));
    QVERIFY(!widget(ScreenId::sel, "twr")->isEnabled());
    QVERIFY(widget(ScreenId::sel, "me")->isHidden());

    // The view underlines an access key in each caption; the game's captions stay as declared.
    // Without saved games or a recorder the host offers neither's entries.
    QStringList bar;
    // Builds one string for each menu, such as "File: Exit". Hidden entries and separators are
    // left out, and the & that marks an access key is removed so that the plain captions can be
    // compared.
    for (QAction* entry : menu->menuBar()->actions()) {
        QStringList items;
        for (QAction* item : entry->menu()->actions()) {
            if (item->isVisible() && !item->isSeparator())
                items << QString(item->text()).remove(u'&');
        }
        bar << QString(entry->text()).remove(u'&') + ": " + items.join(", ");
    }
    QCOMPARE(bar, QStringList({"File: Exit", "View: Readable Colours, Zoom",
                               "Help: About Zarnith, How to play Zarnith, Credits"}));
    QCOMPARE(menu->screen().find("File")->caption(), "File");
    QCOMPARE(menu->screen().find("Exit")->caption(), "Exit");

    const QFont title = widget(ScreenId::sel, "Label1")->font();
    QCOMPARE(title.pointSizeF(), 18.0);
    QVERIFY(title.italic() && !title.bold());
    QCOMPARE(widget(ScreenId::sel, "Label1")->palette().color(QPalette::WindowText),
             QColor(192, 0, 0));

    // A few rounds after OK the other screens exist, hidden; then nothing changes any more and
    // the clock stops until the next input.
    QTRY_VERIFY(window(ScreenId::Bat) != nullptr && window(ScreenId::inv) != nullptr &&
                window(ScreenId::towr) != nullptr);
    QVERIFY(!shown(ScreenId::Bat));
    // Not among the screens made in advance: camp has no window yet at this point.
    QVERIFY(window(ScreenId::camp) == nullptr);
    QTRY_VERIFY(!host_->driver().isTicking());
    // With the clock stopped, letting the time of several rounds go by must leave the count where
    // it is.
    const auto rounds = host_->run().rounds();
    passTimerRounds();
    QCOMPARE(host_->run().rounds(), rounds);
    save(ScreenId::sel, QStringLiteral("sel"));
}

void TestDesktopHost::statusScreen() {
    // A click wakes the idle clock; once the screens have settled again it stops.
    QVERIFY(!host_->driver().isTicking());
    click(ScreenId::sel, "sta");
    // Can be read right after the click because no box opened, so settle() returned without
    // waiting for the clock to stop again.
    QVERIFY(host_->driver().isTicking());
    QTRY_VERIFY(!host_->driver().isTicking());
    QVERIFY(shown(ScreenId::Stats));
    QVERIFY(!shown(ScreenId::sel));
    QCOMPARE(window(ScreenId::Stats)->windowTitle(), QStringLiteral("Status"));
    // The game was begun with water, so WX stands at 5 and FX at 0, and accordingly W1 is enabled
    // and F1 is not.
    QCOMPARE(text(ScreenId::Stats, "WX"), QStringLiteral("5"));
    QCOMPARE(text(ScreenId::Stats, "FX"), QStringLiteral("0"));
    QVERIFY(widget(ScreenId::Stats, "W1")->isEnabled());
    QVERIFY(!widget(ScreenId::Stats, "F1")->isEnabled());
    // The keys sit in their frame, at places relative to it.
    QWidget* key = widget(ScreenId::Stats, "wk");
    QCOMPARE(key->parentWidget(), widget(ScreenId::Stats, "Frame1"));
    QCOMPARE(key->geometry(), QRect(16, 13, 89, 17));
    click(ScreenId::Stats, "W1");
    QCOMPARE(text(ScreenId::Stats, "Help"), QStringLiteral("Level1 water spell"));
    click(ScreenId::Stats, "HE");
    // click() has waited for the box to be answered, so it is already the last one in the list.
    QCOMPARE(lastBoxText(), QStringLiteral("Not enough exp"));
    QCOMPARE(answerer_->seen().back().icon, QMessageBox::Critical);
    save(ScreenId::Stats, QStringLiteral("Stats"));
    click(ScreenId::Stats, "back");
    QVERIFY(shown(ScreenId::sel));
}

void TestDesktopHost::shop() {
    click(ScreenId::sel, "sh");
    QVERIFY(shown(ScreenId::Shop));
    // The labels follow the model with the rounds of the clock, so the first reading has to wait.
    QTRY_COMPARE(text(ScreenId::Shop, "mon"), QStringLiteral("10"));
    click(ScreenId::Shop, "Command1");
    // The purchase costs 5 of the 10, and h rises to 1. What is left does not pay for Command6,
    // which is refused with a box.
    QTRY_COMPARE(text(ScreenId::Shop, "mon"), QStringLiteral("5"));
    QCOMPARE(text(ScreenId::Shop, "h"), QStringLiteral("1"));
    QCOMPARE(text(ScreenId::Shop, "t"), QStringLiteral("2"));
    click(ScreenId::Shop, "Command6");
    QCOMPARE(lastBoxText(), QStringLiteral("Not enough funds"));
    QVERIFY(widget(ScreenId::Shop, "Command6")->isVisible());
    save(ScreenId::Shop, QStringLiteral("Shop"));
    click(ScreenId::Shop, "Command5");
    QVERIFY(shown(ScreenId::sel));
    // The main menu shows the new amount only after a further round, so being visible is not
    // enough.
    QTRY_COMPARE(text(ScreenId::sel, "money"), QStringLiteral("5"));
}

// The herb bought in the shop opens its entry, which takes the focus and shows its description.
void TestDesktopHost::inventory() {
    click(ScreenId::sel, "i");
    QVERIFY(shown(ScreenId::inv));
    QVERIFY(checked(ScreenId::inv, "herb"));
    QCOMPARE(text(ScreenId::inv, "dis"), QStringLiteral("Recovers 5 HP"));
    QTRY_COMPARE(QApplication::focusWidget(), widget(ScreenId::inv, "herb"));
    // The one herb bought in shop(); this case relies on that purchase.
    QCOMPARE(text(ScreenId::inv, "i1"), QStringLiteral("1"));
    QVERIFY(!widget(ScreenId::inv, "fruit")->isEnabled());
    click(ScreenId::inv, "ten");
    QVERIFY(checked(ScreenId::inv, "ten"));
    QVERIFY(!checked(ScreenId::inv, "herb"));
    QVERIFY(text(ScreenId::inv, "dis").startsWith(QStringLiteral("Fully recovers HP and MP.")));
    save(ScreenId::inv, QStringLiteral("inv"));
    click(ScreenId::inv, "Command1");
    QVERIFY(shown(ScreenId::sel));
}

void TestDesktopHost::instructions() {
    // Triggers the action directly, without opening the menu.
    window(ScreenId::sel)->actionFor("htpm")->trigger();
    QVERIFY(shown(ScreenId::Inst));
    QCOMPARE(text(ScreenId::Inst, "help"),
             QStringLiteral("Click on the topic you want to learn about."));
    click(ScreenId::Inst, "Command5");
    QVERIFY(text(ScreenId::Inst, "help").startsWith(QStringLiteral("In a battle you can cast")));
    save(ScreenId::Inst, QStringLiteral("Inst"));
    click(ScreenId::Inst, "Command6");
    QVERIFY(shown(ScreenId::sel));
    // The window is hidden but still there to be read: leaving the screen has put the opening text
    // back for the next visit.
    QCOMPARE(text(ScreenId::Inst, "help"),
             QStringLiteral("Click on the topic you want to learn about."));
}

void TestDesktopHost::mainMenuBoxes() {
    // Drops the boxes left from earlier cases, so that the indices below count from this one.
    answerer_->take();
    click(ScreenId::sel, "Command1");
    window(ScreenId::sel)->actionFor("about")->trigger();
    // trigger() does not go through click(), so the wait for the box has to be asked for here.
    settle();
    const auto boxes = answerer_->take();
    QCOMPARE(boxes.size(), 2u);
    QCOMPARE(boxes[0].text, QStringLiteral("HP and MP are full"));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].title, QStringLiteral("Zarnith(v1.3)"));
    // The comma belongs to the expected text; the window title above has a point in its place.
    QCOMPARE(boxes[1].text, QStringLiteral("Zarnith v.1,3"));
    QCOMPARE(boxes[1].icon, QMessageBox::Information);
    QCOMPARE(boxes[1].title, QStringLiteral("About..."));
    QVERIFY(shown(ScreenId::sel));
}

void TestDesktopHost::campaignBattle() {
    click(ScreenId::sel, "cam");
    QVERIFY(shown(ScreenId::camp));
    QVERIFY(checked(ScreenId::camp, "Option1"));
    QVERIFY(!widget(ScreenId::camp, "Option2")->isEnabled());
    QVERIFY(widget(ScreenId::camp, "Option6")->isHidden());
    save(ScreenId::camp, QStringLiteral("camp"));

    // The taunt opens as the battle begins; behind it the set-up and the portrait have run,
    // and no click gets past it.
    bool retreatTried = false;
    // Empties the list, so that the taunt will be the only box in it.
    answerer_->take();
    // Called again and again while the taunt is open; the box stays until this returns true. Game
    // rounds that run behind the box can thus bring the battle to the state awaited below.
    answerer_->holdNextUntil([&] {
        // Tried once, at the first look. That Bat is still shown after the taunt has been answered
        // proves that the click had no effect.
        if (!retreatTried) {
            retreatTried = true;
            QTest::mouseClick(widget(ScreenId::Bat, "Command1"), Qt::LeftButton);
        }
        const bool ready = shown(ScreenId::Bat) && text(ScreenId::Bat, "ONA") == "Holy Sage" &&
                           text(ScreenId::Bat, "OH") == "8" &&
                           widget(ScreenId::Bat, "hs")->isVisible();
        // The last chance for the picture, as returning true lets the box be answered.
        if (ready)
            QApplication::activeModalWidget()->grab().save(
                QDir(QStringLiteral(ZARNITH_SHOTS)).filePath("taunt.png"));
        return ready;
    });
    doubleClick(widget(ScreenId::camp, "Option1"));
    settle();
    auto boxes = answerer_->take();
    QCOMPARE(boxes.size(), 1u);
    // The space at the end is part of this title; the closing box of the battle has none.
    QCOMPARE(boxes[0].title, QStringLiteral("Holy Sage "));
    QCOMPARE(boxes[0].text,
             QStringLiteral("I am the holy sage,You will be blessed if you defeat me"));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QVERIFY(retreatTried);
    QVERIFY(shown(ScreenId::Bat));
    QVERIFY(!shown(ScreenId::camp));

    // Four Bubbles win; the Holy Sage strikes back after each of the first three.
    QWidget* bubble = widget(ScreenId::Bat, "W1");
    QVERIFY(bubble->isVisible());
    QVERIFY(!widget(ScreenId::Bat, "F1")->isVisible());
    // The taunt was taken out of the list, so after turn n it holds 2n boxes: 2, 4, 6 and 8. On
    // the first three turns the reply to the blow brings the second box; on the fourth it is the
    // closing one, checked below.
    for (int turn = 1; turn <= 4; ++turn) {
        QTest::mouseClick(bubble, Qt::LeftButton);
        // The count must come first. Between a turn's two boxes there may be a moment with none
        // open, and anyOpen() alone would then end the turn too early.
        QTRY_COMPARE(answerer_->seen().size(), 2u * turn);
        QTRY_VERIFY(!answerer_->anyOpen());
        if (turn == 1)
            save(ScreenId::Bat, QStringLiteral("Bat"));
    }
    QTRY_VERIFY(shown(ScreenId::sel));
    QVERIFY(!shown(ScreenId::Bat));
    boxes = answerer_->take();
    QCOMPARE(boxes.back().title, QStringLiteral("Holy Sage"));
    QCOMPARE(boxes.back().icon, QMessageBox::Warning);
    // The victory adds 10 to the 5 left after the shop.
    QTRY_COMPARE(text(ScreenId::sel, "money"), QStringLiteral("15"));
}

void TestDesktopHost::tower() {
    // twr was disabled in mainMenu and is enabled only now, after the battle, so this case needs
    // campaignBattle before it.
    QTRY_VERIFY(widget(ScreenId::sel, "twr")->isEnabled());
    click(ScreenId::sel, "twr");
    QVERIFY(shown(ScreenId::towr));
    QCOMPARE(window(ScreenId::towr)->windowTitle(), QStringLiteral("The tower"));
    QVERIFY(checked(ScreenId::towr, "Option1"));
    QTRY_VERIFY(widget(ScreenId::towr, "Option2")->isEnabled() == false);
    save(ScreenId::towr, QStringLiteral("towr"));
    click(ScreenId::towr, "back");
    QVERIFY(shown(ScreenId::sel));
}

// The close box of any window is Exit: the farewell, then the end of the run.
void TestDesktopHost::closeBoxIsExit() {
    // Must be listening before the window is closed, or the signal could be missed.
    QSignalSpy finished(host_, &DesktopHost::finished);
    answerer_->take();
    window(ScreenId::sel)->close();
    // The signal comes only after the farewell has been answered, so the event loop has to run
    // until then.
    QTRY_COMPARE(finished.count(), 1);
    const auto boxes = answerer_->take();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].text, QStringLiteral("Thanks for playing Zarnith!"));
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(finished.count(), 1);
    QVERIFY(host_->run().ended());
    // Ending the run hides the windows but does not remove them, so each created screen still has
    // one to ask.
    for (zarnith::Screen* screen : host_->run().created())
        QVERIFY(!window(screen->id())->isVisible());
    QVERIFY(!host_->driver().isTicking());
}

// Before the main menu exists the close box means Exit all the same.
void TestDesktopHost::closingTheStartScreenIsExitToo() {
    // The run of host_ ended in the case before, so a new host is needed. The same answerer serves
    // it, as it is not tied to one host.
    DesktopHost host;
    QSignalSpy finished(&host, &DesktopHost::finished);
    answerer_->take();
    host.start();
    // The start window appears only after the greeting has been answered, so it cannot be closed
    // before that.
    QTRY_VERIFY(host.window(ScreenId::Start)->isVisible());
    host.window(ScreenId::Start)->close();
    QTRY_COMPARE(finished.count(), 1);
    const auto boxes = answerer_->take();
    // The greeting comes first and the farewell second, at index 1.
    QCOMPARE(boxes.size(), 2u);
    QCOMPARE(boxes[1].text, QStringLiteral("Thanks for playing Zarnith!"));
    QCOMPARE(finished.count(), 1);
    QVERIFY(host.run().ended());
    QVERIFY(!host.window(ScreenId::Start)->isVisible());
}

QTEST_MAIN(TestDesktopHost)
#include "tst_desktophost.moc"
