#include "screenwindow.h"

#include "boxanswerer.h"
#include "controlwidgets.h"
#include "geometry.h"
#include "screens/access.hpp"
#include "screens/battle/bat.hpp"
#include "screens/camp.hpp"
#include "screens/game_screen.hpp"
#include "screens/towr.hpp"
#include "tests/support/set_up.hpp"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace zarnith;

Q_DECLARE_METATYPE(zarnith::ScreenId)

namespace {
struct QuietHost : Host {};
} // namespace

class TestScreenWindow : public QObject {
    Q_OBJECT

private slots:
    void everyControlAtItsPlace_data();
    void everyControlAtItsPlace();
    void tabFollowsTheFocusOrder();
    void arrowKeysMoveWithinTheGroup();
    void updatesOnlyWhatChanged();
    void backgroundTurnsBlack();
    void battleHasItsOwnIcon();
    void closeBoxIsReported();
    void aRoundDuringAPressKeepsTheClick();

private:
    QuietHost host_;
    Run run_{host_, makeScreen};
};

void TestScreenWindow::everyControlAtItsPlace_data() {
    QTest::addColumn<ScreenId>("id");
    for (int i = 0; i < screenCount; ++i) {
        const auto id = static_cast<ScreenId>(i);
        QTest::newRow(screenName(id).data()) << id;
    }
}

// Each screen is built from its declarations alone: caption, client area, and every control at
// its place, inside its frame when it has one, with its caption and flags.
void TestScreenWindow::everyControlAtItsPlace() {
    QFETCH(ScreenId, id);
    Screen& screen = TestSetUp::ensureScreen(run_, id);
    ScreenWindow window(screen);
    QCOMPARE(window.windowTitle().toStdString(), std::string(screen.decl().caption));
    QCOMPARE(window.client()->size(), toPixels(screen.decl().client).size());
    int built = 0;
    for (const Control* control : screen.controls()) {
        QWidget* widget = window.widgetFor(control->name());
        const Kind kind = control->kind();
        if (kind == Kind::Timer || kind == Kind::Menu || kind == Kind::MenuItem) {
            QVERIFY(widget == nullptr);
            continue;
        }
        const QString name = QString::fromUtf8(control->name().data());
        QVERIFY2(widget != nullptr, qPrintable(name));
        ++built;
        // A one-line label may be wider than its box where the stand-in face is wider.
        // A control that the game's table places in a frame it is declared beside sits in the
        // frame, at the same place on the screen.
        const Control* frame = holderOf(*control);
        QRect place = toPixels(control->decl().place);
        if (frame != nullptr && frame != control->parent())
            place.translate(-toPixels(frame->decl().place).topLeft());
        if (kind == Kind::Label) {
            QCOMPARE(widget->pos(), place.topLeft());
            QCOMPARE(widget->height(), place.height());
            QVERIFY(widget->width() >= place.width());
            QVERIFY2(widget->width() <= place.width() * 5 / 4, qPrintable(name));
        } else {
            QCOMPARE(widget->geometry(), place);
        }
        QWidget* holder = frame == nullptr ? window.client() : window.widgetFor(frame->name());
        QCOMPARE(widget->parentWidget(), holder);
        QCOMPARE(widget->isHidden(), !control->visible());
        QCOMPARE(widget->isEnabled(), control->enabled());
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text().toStdString(), control->caption());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text().toStdString(), control->caption());
        QCOMPARE(widget->focusPolicy() != Qt::NoFocus, control->decl().focus >= 0);
    }
    QVERIFY(built > 0);
    QVERIFY(!window.windowIcon().pixmap(32).isNull());
    QCOMPARE(window.menuBar()->actions().isEmpty(), id != ScreenId::sel);
}

// Tab reaches the run as a key, and the run goes round the controls that can take the focus,
// in the screen's order; a disabled or hidden control is passed over.
void TestScreenWindow::tabFollowsTheFocusOrder() {
    Screen& menu = TestSetUp::ensureScreen(run_, ScreenId::sel);
    ScreenWindow window(menu);
    QStringList visited;
    connect(&window, &ScreenWindow::keyPressed, this, [&](Key key) {
        run_.key(menu, key);
        visited << QString::fromUtf8(menu.focused()->name().data());
    });
    menu.show();
    window.show();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(visited, QStringList({"cam", "sh", "i", "Command1", "sta", "cam"}));
    QTest::keyClick(&window, Qt::Key_Backtab);
    QCOMPARE(visited.last(), QStringLiteral("sta"));
    menu.hide();
}

// An arrow key moves the selection to the next floor that can take the focus and runs its Click:
// moving onto Floor10 enters it, as a click does.
void TestScreenWindow::arrowKeysMoveWithinTheGroup() {
    auto& towr = TestSetUp::ensureScreen<TowrScreen>(run_);
    ScreenWindow window(towr);
    connect(&window, &ScreenWindow::keyPressed, this, [&](Key key) { run_.key(towr, key); });
    const std::uint64_t before = run_.revision();
    towr.Option3.setEnabled(true);
    towr.Option9.setEnabled(true);
    towr.Option10.setEnabled(true);
    towr.show();
    window.sync(before);
    window.show();
    QVERIFY(towr.Option1.selected());

    QTest::keyClick(window.widgetFor("Option1"), Qt::Key_Down);
    QVERIFY(towr.Option3.selected());
    QCOMPARE(towr.focused(), &towr.Option3);
    QTest::keyClick(window.widgetFor("Option3"), Qt::Key_Up);
    QVERIFY(towr.Option1.selected());
    QTest::keyClick(window.widgetFor("Option1"), Qt::Key_Up); // round to the last
    QVERIFY(!towr.visible());
    QCOMPARE(TestSetUp::ensureScreen<BatScreen>(run_).OPP.caption(), "t10");
    TestSetUp::ensureScreen<BatScreen>(run_).hide();
}

// A sync touches only the widgets of controls that changed since the revision given.
void TestScreenWindow::updatesOnlyWhatChanged() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    ScreenWindow window(camp);
    auto* progress = qobject_cast<QLabel*>(window.widgetFor("lv"));
    auto* place = qobject_cast<QLabel*>(window.widgetFor("Label3"));
    std::uint64_t before = run_.revision();
    place->setText(QStringLiteral("drawn over"));
    camp.lv.setCaption("3");
    camp.Label3.setCaption("Temple of water"); // the same text: no change
    window.sync(before);
    QCOMPARE(progress->text(), QStringLiteral("3"));
    QCOMPARE(place->text(), QStringLiteral("drawn over"));

    before = run_.revision();
    camp.Label3.setCaption("Temple of the sea");
    window.sync(before);
    QCOMPARE(place->text(), QStringLiteral("Temple of the sea"));
    camp.Label3.setCaption("Temple of water");
}

void TestScreenWindow::backgroundTurnsBlack() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    ScreenWindow window(camp);
    QVERIFY(!window.client()->autoFillBackground());
    const std::uint64_t before = run_.revision();
    camp.setBackground(Background::Black);
    window.sync(before);
    QVERIFY(window.client()->autoFillBackground());
    QCOMPARE(window.client()->palette().color(QPalette::Window), QColor(Qt::black));
    const QImage picture = window.client()->grab().toImage();
    QCOMPARE(picture.pixelColor(2, picture.height() - 3), QColor(Qt::black));

    // The map as the Final Level opens, for people to look at.
    camp.Option6.setVisible(true);
    camp.Option6.setEnabled(true);
    camp.Label7.setVisible(true);
    for (OptionButton* level :
         {&camp.Option1, &camp.Option2, &camp.Option3, &camp.Option4, &camp.Option5})
        level->setEnabled(false);
    window.sync(before);
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    QVERIFY(window.grab().save(QDir(QStringLiteral(ZARNITH_SHOTS)).filePath("camp-black.png")));
    camp.setBackground(Background::Default);
}

// The battle window has an icon of its own; every other window shows the game's icon.
void TestScreenWindow::battleHasItsOwnIcon() {
    ScreenWindow battle(TestSetUp::ensureScreen(run_, ScreenId::Bat));
    ScreenWindow menu(TestSetUp::ensureScreen(run_, ScreenId::sel));
    ScreenWindow shop(TestSetUp::ensureScreen(run_, ScreenId::Shop));
    const auto pixels = [](const QWidget& w) { return w.windowIcon().pixmap(32).toImage(); };
    QVERIFY(pixels(battle) != pixels(menu));
    QCOMPARE(pixels(shop), pixels(menu));
}

void TestScreenWindow::closeBoxIsReported() {
    ScreenWindow window(TestSetUp::ensureScreen(run_, ScreenId::Bat));
    window.show();
    QSignalSpy requests(&window, &ScreenWindow::closeRequested);
    QVERIFY(!window.close());
    QCOMPARE(requests.count(), 1);
    QVERIFY(window.isVisible());
    window.allowClose();
    QVERIFY(window.close());
    QCOMPARE(requests.count(), 1);
}

// A round may run between a press and its release (on a busy machine, or while the turn comes
// to rest after a box), and each round that changes something draws the run's focus again. The
// button keeps its press through it, and the release is a click.
void TestScreenWindow::aRoundDuringAPressKeepsTheClick() {
    Screen& menu = TestSetUp::ensureScreen(run_, ScreenId::sel);
    ScreenWindow window(menu);
    menu.show();
    run_.key(menu, Key::Tab);
    QCOMPARE(menu.focused()->name(), "cam");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.syncFocus();
    QTRY_VERIFY(window.widgetFor("cam")->hasFocus());
    QStringList clicked;
    connect(&window, &ScreenWindow::clicked, this,
            [&clicked](Control& control) { clicked << QString::fromUtf8(control.name().data()); });
    auto* shop = qobject_cast<QAbstractButton*>(window.widgetFor("sh"));
    WindowMouse mouse;
    mouse.press(shop);
    QVERIFY(shop->isDown());
    window.syncFocus();
    QVERIFY(shop->isDown());
    mouse.release(shop);
    QCOMPARE(clicked, QStringList{QStringLiteral("sh")});
    menu.hide();
}

QTEST_MAIN(TestScreenWindow)
#include "tst_screenwindow.moc"
