// The game's commands table (session/commands.hpp) read against the desktop's real windows: on
// every screen, each command that the table offers there has its action with the table's key,
// and its key does what the command does; where the table does not offer it, the key does
// nothing. The main menu's menus hold the table's entries in the table's order.

#include "boxanswerer.h"
#include "desktophost.h"
#include "hinter.h"
#include "questionbox.h"
#include "recorder.h"
#include "savegames.h"
#include "screens/access.hpp"
#include "screens/savegame.hpp"
#include "screenwindow.h"
#include "session/commands.hpp"
#include "session/folder_storage.hpp"
#include "tools/script/console.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sstream>

using namespace zarnith;

Q_DECLARE_METATYPE(zarnith::ScreenId)

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The console's lines that bring a new game to rest on each screen.
struct Way {
    ScreenId screen;
    const char* lines;
};
const Way ways[] = {
    {ScreenId::Start, "ok\ntick 5\n"},
    {ScreenId::sel, "ok\nclick Start.ok\ntick 5\n"},
    {ScreenId::Stats, "ok\nclick Start.ok\ntick 5\nclick sel.sta\ntick 5\n"},
    {ScreenId::inv, "ok\nclick Start.ok\ntick 5\nclick sel.i\ntick 5\n"},
    {ScreenId::Shop, "ok\nclick Start.ok\ntick 5\nclick sel.sh\ntick 5\n"},
    {ScreenId::camp, "ok\nclick Start.ok\ntick 5\nclick sel.cam\ntick 5\n"},
    {ScreenId::Inst, "ok\nclick Start.ok\ntick 5\nclick sel.htpm\ntick 5\n"},
    {ScreenId::towr, "load " ZARNITH_SOURCE "/fuzz/load_seeds/deep.zsave\nclick sel.twr\ntick 5\n"},
    {ScreenId::Bat, "ok\nclick Start.ok\ntick 5\nclick sel.cam\ntick 3\ndblclick camp.Option1\n"
                    "tick 3\nok\ntick 10\n"},
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keysOnEveryScreen_data();
    void keysOnEveryScreen();
    void theMainMenusMenus();

private:
    // A game of the desktop's with every part of the commands given, resting on the screen.
    void launch(ScreenId screen);
    // Whether the command has done what it does, after its key on the screen `from`.
    bool done(Command command, ScreenId from) const;

    QTemporaryDir data_;
    std::unique_ptr<FolderStorage> storage_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<SaveGames> saves_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Hinter> hinter_;
    BoxAnswerer* answerer_ = nullptr;
};

void TestCommands::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    answerer_ = new BoxAnswerer(this);
}

void TestCommands::cleanup() {
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    hinter_.reset();
    recorder_.reset();
    saves_.reset();
    host_.reset();
    storage_.reset();
    QDir(SaveGames::folder()).removeRecursively();
}

void TestCommands::launch(ScreenId screen) {
    const QString file = QDir(data_.path()).filePath(QStringLiteral("here.zsave"));
    std::string lines;
    for (const Way& way : ways) {
        if (way.screen == screen)
            lines = way.lines;
    }
    lines += "save " + QFile::encodeName(file).toStdString() + "\n";
    script::TextSource source(lines);
    std::ostringstream said;
    script::Console console(source, said);
    QCOMPARE(console.play(), script::ExitStatus::Held);
    std::string problem;
    const auto snapshot = loadGame(QFile::encodeName(file).toStdString(), problem);
    QVERIFY2(snapshot.has_value(), problem.c_str());

    QVERIFY(QDir().mkpath(SaveGames::folder()));
    storage_ =
        std::make_unique<FolderStorage>(QFile::encodeName(SaveGames::folder()).toStdString());
    host_ = std::make_unique<DesktopHost>(nullptr, storage_.get());
    saves_ = std::make_unique<SaveGames>(*host_);
    recorder_ = std::make_unique<Recorder>(*host_);
    hinter_ = std::make_unique<Hinter>(*host_);
    host_->restore(*snapshot, file);
    QTRY_VERIFY(host_->window(screen) != nullptr && host_->window(screen)->isVisible());
    QTRY_VERIFY(!answerer_->anyOpen() && !host_->driver().isTicking() &&
                host_->session().questions().empty() && host_->run().settled());
    QVERIFY(QTest::qWaitForWindowActive(host_->window(screen)));
    answerer_->take();
}

bool TestCommands::done(Command command, ScreenId from) const {
    const Run& run = host_->run();
    switch (command) {
    case Command::Exit:
        return !run.boxes().empty() && run.boxes().back().text == "Thanks for playing Zarnith!";
    case Command::HowToPlay:
        return from != ScreenId::Inst && run.shown() != nullptr &&
               run.shown()->id() == ScreenId::Inst;
    case Command::Hint:
        return host_->session().hintWanted() || !host_->session().questions().empty();
    case Command::SaveGame:
        return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
    case Command::OpenGame:
        return qobject_cast<QuestionBox*>(QApplication::activeModalWidget()) != nullptr ||
               qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
    case Command::GoBack:
        return qobject_cast<QuestionBox*>(QApplication::activeModalWidget()) != nullptr;
    case Command::Whereabouts: {
        // Spoken as the news is: the window's notification shows the sentence.
        const QWidget* news = host_->window(from)->findChild<QWidget*>(QStringLiteral("news"));
        return news != nullptr && news->isVisible() &&
               news->accessibleName() == QString::fromStdString(whereabouts(run));
    }
    default:
        return false;
    }
}

void TestCommands::keysOnEveryScreen_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<int>("command");
    for (const Way& way : ways) {
        for (const CommandRow& row : commands) {
            if (row.desktopKey.empty())
                continue;
            const std::string name = std::string(screenName(way.screen)) + " " +
                                     std::string(row.name) + " " + std::string(row.desktopKey);
            QTest::newRow(name.c_str()) << way.screen << static_cast<int>(row.command);
        }
    }
}

// The key, pressed on the window as the player would, does what the command does exactly where
// the table offers it; the window's action for it carries the table's key.
void TestCommands::keysOnEveryScreen() {
    QFETCH(ScreenId, screen);
    QFETCH(int, command);
    const auto which = static_cast<Command>(command);
    const CommandRow& row = rowOf(which);
    launch(screen);
    ScreenWindow* window = host_->window(screen);
    const bool offered = offeredOn(which, screen);
    // Go Back... acts once the game's timeline has a point to go back to: a battle has begun.
    const bool acts = offered && (which != Command::GoBack || !host_->session().timeline().empty());
    QCOMPARE(which == Command::GoBack && screen == ScreenId::Bat, which == Command::GoBack && acts);
    QCOMPARE(host_->session().available(which), acts);
    QAction* action = window->actionFor(which);
    QCOMPARE(action != nullptr, offered);
    const QKeySequence key =
        QKeySequence::fromString(text(row.desktopKey), QKeySequence::PortableText);
    if (action != nullptr) {
        QCOMPARE(action->shortcut(), key);
        QVERIFY(action->isVisible() && action->isEnabled());
    }
    // The screen's arrival, already told, goes as it does when its window hides: on the start
    // screen it is the very sentence of the state key.
    if (QWidget* news = window->findChild<QWidget*>(QStringLiteral("news")))
        news->hide();
    QVERIFY(!done(which, screen));
    const std::string recorded = host_->recording().text();
    QTest::keySequence(window, key);
    if (acts) {
        QTRY_VERIFY(done(which, screen));
    } else {
        passTimerRounds();
        QVERIFY(!done(which, screen));
        QCOMPARE(host_->run().shown()->id(), screen);
        QCOMPARE(host_->recording().text(), recorded);
    }
}

// The main menu's menus: the game's own with the view's entries among them in the table's order,
// and View beside the first.
void TestCommands::theMainMenusMenus() {
    launch(ScreenId::sel);
    ScreenWindow* window = host_->window(ScreenId::sel);
    QStringList bar;
    for (QAction* entry : window->menuBar()->actions())
        bar << entry->menu()->objectName();
    QCOMPARE(bar, QStringList({"File", "view", "hel"}));
    for (QAction* entry : window->menuBar()->actions()) {
        QStringList shown;
        for (QAction* action : entry->menu()->actions()) {
            if (action->isVisible() && !action->isSeparator())
                shown << action->objectName();
        }
        QStringList table;
        for (const CommandRow& row : commands) {
            if (text(row.menu) == entry->menu()->objectName())
                table << text(row.name);
        }
        QCOMPARE(shown, table);
    }
    // Every entry shows the table's caption, with its access key.
    for (const CommandRow& row : commands) {
        QAction* action = window->actionFor(row.command);
        QVERIFY2(action != nullptr, row.name.data());
        QCOMPARE(QString(action->text()).remove(u'&'), text(captionOf(row.command)));
    }
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
