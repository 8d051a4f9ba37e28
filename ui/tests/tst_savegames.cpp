// Saved games in the desktop game, on its real windows and files: the File menu's entries and
// their dialogs, the autosave at every rest and on Exit, the question whether to continue at
// start-up and the game kept on No, a corrupt autosave kept and reported, a game named on the
// command line, and a data folder that cannot be made.

#include "boxanswerer.h"
#include "desktophost.h"
#include "model/files.hpp"
#include "questionbox.h"
#include "savegames.h"
#include "screens/savegame.hpp"
#include "screenwindow.h"
#include "session/folder_storage.hpp"
#include "session/texts.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using zarnith::DesktopHost;
using zarnith::SaveGames;
using zarnith::ScreenId;
using zarnith::ScreenWindow;

class TestSaveGames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fileMenuEntries();
    void autosaveAtEveryRest();
    void continueYesLoadsTheLastGame();
    void continueNoKeepsTheLastGame();
    void corruptAutosaveIsKeptAndReported();
    void saveAndOpenThroughTheMenu();
    void openGameThatFailsSaysWhy();
    void exitKeepsTheGameWhereItRests_data();
    void exitKeepsTheGameWhereItRests();
    void fileNamedAtStartOpens();
    void badFileNamedAtStartIsRefused();
    void aFolderThatCannotBeMadeKeepsNothing();

private:
    // A new game to the start screen (and the question, if one comes); with `toMenu`, on to
    // the main menu with fire chosen.
    void launch(const QString& startFile = {});
    void toMainMenu();
    ScreenWindow* window(ScreenId id) const { return host_->window(id); }
    bool shown(ScreenId id) const { return window(id) != nullptr && window(id)->isVisible(); }
    void click(ScreenId id, const char* name);
    QString caption(ScreenId id, const char* name) const;
    zarnith::QuestionBox* question() const;
    static QString autosavePath();
    static QString previousAutosavePath();
    static QByteArray contents(const QString& path);
    static std::optional<zarnith::Snapshot> readSavedGame(const QString& path, QString& reason);
    static QString deepSave();
    QFileDialog* dialogOf(const char* action);

    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<zarnith::FolderStorage> storage_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<SaveGames> saves_;
    BoxAnswerer* answerer_ = nullptr;
};

void TestSaveGames::initTestCase() {
    QApplication::setApplicationName(QStringLiteral("Zarnith"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    answerer_ = new BoxAnswerer(this);
}

// Every test has a data folder of its own.
void TestSaveGames::init() {
    data_ = std::make_unique<QTemporaryDir>();
    QVERIFY(data_->isValid());
    qputenv("XDG_DATA_HOME", data_->path().toUtf8());
    QCOMPARE(SaveGames::folder(), QDir(data_->path()).filePath(QStringLiteral("Zarnith")));
    QVERIFY(QDir().mkpath(SaveGames::folder()));
    answerer_->take();
}

void TestSaveGames::cleanup() {
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    saves_.reset();
    host_.reset();
    storage_.reset();
}

QString TestSaveGames::autosavePath() {
    return QDir(SaveGames::folder()).filePath(QStringLiteral("autosave.zsave"));
}

QString TestSaveGames::previousAutosavePath() {
    return QDir(SaveGames::folder()).filePath(QStringLiteral("autosave.previous.zsave"));
}

std::optional<zarnith::Snapshot> TestSaveGames::readSavedGame(const QString& path,
                                                              QString& reason) {
    std::string problem;
    auto snapshot = zarnith::loadGame(QFile::encodeName(path).toStdString(), problem);
    reason = QString::fromStdString(problem);
    return snapshot;
}

QString TestSaveGames::deepSave() {
    return QStringLiteral(ZARNITH_SOURCE "/fuzz/load_seeds/deep.zsave");
}

QByteArray TestSaveGames::contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSaveGames::launch(const QString& startFile) {
    // What uses the host goes first, and the host before its storage.
    saves_.reset();
    host_.reset();
    storage_ = std::make_unique<zarnith::FolderStorage>(
        QFile::encodeName(SaveGames::folder()).toStdString());
    host_ = std::make_unique<DesktopHost>(nullptr, storage_.get());
    saves_ = std::make_unique<SaveGames>(*host_);
    if (!startFile.isEmpty()) {
        std::string bytes;
        const std::string path = QFile::encodeName(startFile).toStdString();
        const std::string failed = zarnith::readWholeFile(path, zarnith::saveSizeLimit, bytes);
        host_->session().openAtStart(bytes, path, failed);
    }
    host_->start();
    QTRY_VERIFY(shown(ScreenId::Start) || shown(ScreenId::sel));
}

void TestSaveGames::toMainMenu() {
    QTRY_VERIFY(shown(ScreenId::Start));
    click(ScreenId::Start, "fire");
    click(ScreenId::Start, "ok");
    QTRY_VERIFY(shown(ScreenId::sel));
    QTRY_VERIFY(!host_->driver().isTicking());
}

void TestSaveGames::click(ScreenId id, const char* name) {
    // An answered question reaches the session once its box has gone.
    QTRY_VERIFY(host_->session().questions().empty());
    QWidget* target = window(id) == nullptr ? nullptr : window(id)->widgetFor(name);
    QVERIFY2(target != nullptr && target->isVisible() && target->isEnabled(), name);
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_VERIFY(!answerer_->anyOpen() && host_->session().questions().empty());
}

QString TestSaveGames::caption(ScreenId id, const char* name) const {
    const zarnith::Screen* screen = host_->run().existing(id);
    const zarnith::Control* control = screen == nullptr ? nullptr : screen->find(name);
    return control == nullptr ? QStringLiteral("<absent>")
                              : QString::fromStdString(control->caption());
}

// The session's question with more than one answer that is open, if any.
zarnith::QuestionBox* TestSaveGames::question() const {
    auto* box = qobject_cast<zarnith::QuestionBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->answerButtons().size() > 1 ? box : nullptr;
}

QFileDialog* TestSaveGames::dialogOf(const char* action) {
    QAction* entry = window(ScreenId::sel)->findChild<QAction*>(action);
    if (entry == nullptr)
        return nullptr;
    entry->trigger();
    // Open Game... lists the kept games first, beside Another File...
    if (QByteArray(action) == "openGame" && question() != nullptr) {
        zarnith::QuestionBox* list = question();
        const auto& buttons = list->answerButtons();
        if (buttons.size() < 3 || buttons[buttons.size() - 2]->text() != "Another File...")
            return nullptr;
        QAbstractButton* another = buttons[buttons.size() - 2];
        QTest::mouseClick(another, Qt::LeftButton);
    }
    QFileDialog* dialog = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (dialog = window(ScreenId::sel)->findChild<QFileDialog*>()); });
    return opened ? dialog : nullptr;
}

void TestSaveGames::fileMenuEntries() {
    launch();
    toMainMenu();
    auto* file = window(ScreenId::sel)->menuBar()->findChild<QMenu*>(QStringLiteral("File"));
    QVERIFY(file != nullptr);
    QStringList entries;
    for (QAction* action : file->actions())
        entries << (action->isSeparator() ? QStringLiteral("--") : action->text());
    QCOMPARE(entries,
             QStringList({"&Save Game...", "&Open Game...", "&Go Back...", "--", "&Exit"}));
    QCOMPARE(file->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(file->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(file->actions()[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The game's own screens keep their controls: the entries are the window's.
    QVERIFY(host_->run().existing(ScreenId::sel)->find("saveGame") == nullptr);
    // Both dialogs open in the save folder.
    for (const char* action : {"saveGame", "openGame"}) {
        QFileDialog* dialog = dialogOf(action);
        QVERIFY(dialog != nullptr);
        QCOMPARE(QDir(dialog->directory()).canonicalPath(),
                 QDir(SaveGames::folder()).canonicalPath());
        dialog->reject();
        QTRY_VERIFY(window(ScreenId::sel)->findChild<QFileDialog*>() == nullptr);
    }
}

void TestSaveGames::autosaveAtEveryRest() {
    launch();
    QVERIFY(question() == nullptr);
    QVERIFY(!QFile::exists(autosavePath()));
    toMainMenu();
    QTRY_VERIFY(QFile::exists(autosavePath()));
    QString reason;
    auto saved = readSavedGame(autosavePath(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
    const QByteArray first = contents(autosavePath());
    QVERIFY(first.contains(
        "summary \"fire 5, campaign level 1, tower floor 1, money 10, on the Main Menu screen\""));
    QVERIFY(!QFile::exists(previousAutosavePath()));

    // A herb bought in the shop: kept there at once, the one before beside it.
    click(ScreenId::sel, "sh");
    QTRY_VERIFY(contents(autosavePath()).contains("on the Shop screen"));
    click(ScreenId::Shop, "Command1");
    QTRY_VERIFY(contents(autosavePath()).contains("money 5, on the Shop screen\""));
    QVERIFY(contents(previousAutosavePath()).contains("money 10, on the Shop screen\""));
    saved = readSavedGame(autosavePath(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
    QCOMPARE(contents(autosavePath()).toStdString(), zarnith::saveText(host_->run()));
}

void TestSaveGames::continueYesLoadsTheLastGame() {
    QVERIFY(QFile::copy(deepSave(), autosavePath()));
    QString reason;
    const auto saved = readSavedGame(deepSave(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
    launch();
    QTRY_VERIFY(question() != nullptr);
    QMessageBox* box = question();
    QCOMPARE(box->windowTitle(), QStringLiteral("Zarnith(v1.3)"));
    QCOMPARE(box->text(),
             QString::fromStdString(zarnith::texts::continueLast(zarnith::summaryOf(*saved))));
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    QVERIFY(box->grab().save(QDir(QStringLiteral(ZARNITH_SHOTS)).filePath("continue.png")));
    // The greeting came first, and only it.
    const auto greeted = answerer_->seen();
    QVERIFY(!greeted.empty());
    QCOMPARE(greeted.front().text, QStringLiteral("Welcome to Zarnith, a Quelbo Production"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(shown(ScreenId::sel));
    QVERIFY(!shown(ScreenId::Start));
    // Money, levels and spells are the saved game's, and the windows show them.
    QCOMPARE(zarnith::snapshotOf(host_->run()), *saved);
    const QByteArray file = contents(deepSave());
    for (const char* name : {"money"}) {
        QVERIFY(file.contains("sel." + QByteArray(name) + " \"" +
                              caption(ScreenId::sel, name).toUtf8() + "\""));
        auto* label = qobject_cast<QLabel*>(window(ScreenId::sel)->widgetFor(name));
        QCOMPARE(label->text(), caption(ScreenId::sel, name));
    }
    QCOMPARE(caption(ScreenId::Stats, "WX"), QStringLiteral("100%"));
    QVERIFY(host_->run().existing(ScreenId::Stats)->find("W4")->enabled());
    QVERIFY(host_->run().existing(ScreenId::Stats)->find("F1")->enabled() ==
            file.contains("Stats.F1 \"Flare\" enabled"));
    // The game goes on from there: its watchers settle, and the autosave is the loaded game.
    QTRY_VERIFY(!host_->driver().isTicking());
    QString again;
    QCOMPARE(readSavedGame(autosavePath(), again), saved);
}

void TestSaveGames::continueNoKeepsTheLastGame() {
    QVERIFY(QFile::copy(deepSave(), autosavePath()));
    const QByteArray old = contents(autosavePath());
    launch();
    QTRY_VERIFY(question() != nullptr);
    answerer_->take();
    QTest::mouseClick(question()->button(QMessageBox::No), Qt::LeftButton);
    QTRY_COMPARE(answerer_->seen().size(), 1u);
    const QStringList kept =
        QDir(SaveGames::folder()).entryList({QStringLiteral("autosave.kept-*.zsave")});
    QCOMPARE(kept.size(), 1);
    const QString path = QDir(SaveGames::folder()).filePath(kept[0]);
    QCOMPARE(answerer_->seen().back().text,
             QString::fromStdString(zarnith::texts::keptAs(QFile::encodeName(path).toStdString())));
    QCOMPARE(contents(path), old);
    QTRY_VERIFY(!answerer_->anyOpen());
    QVERIFY(shown(ScreenId::Start));
    QVERIFY(host_->run().existing(ScreenId::camp) == nullptr);
    // The new game's autosaves, twice on the main menu, leave the kept game alone.
    toMainMenu();
    click(ScreenId::sel, "sta");
    QTRY_VERIFY(contents(autosavePath()).contains("on the Status screen"));
    click(ScreenId::Stats, "back");
    QTRY_VERIFY(contents(previousAutosavePath()).contains("on the Status screen"));
    QCOMPARE(contents(path), old);
}

void TestSaveGames::corruptAutosaveIsKeptAndReported() {
    QByteArray damaged = contents(deepSave());
    damaged[damaged.indexOf("sel.money \"") + 11] = '9';
    {
        QFile file(autosavePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    launch();
    QTRY_VERIFY(answerer_->seen().size() >= 2);
    QTRY_VERIFY(!host_->driver().isTicking());
    QVERIFY(question() == nullptr);
    const SeenBox error = answerer_->seen().back();
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY2(error.text.contains(autosavePath()), qPrintable(error.text));
    QVERIFY2(error.text.contains(QStringLiteral("the checksum does not match")),
             qPrintable(error.text));
    QVERIFY(!QFile::exists(autosavePath()));
    const QStringList kept =
        QDir(SaveGames::folder()).entryList({QStringLiteral("autosave.corrupt-*.zsave")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(contents(QDir(SaveGames::folder()).filePath(kept[0])), damaged);
    QVERIFY(error.text.contains(kept[0]));
    // A new game.
    QVERIFY(shown(ScreenId::Start));
    toMainMenu();
    QTRY_VERIFY(QFile::exists(autosavePath()));
}

void TestSaveGames::saveAndOpenThroughTheMenu() {
    launch();
    toMainMenu();
    const QString path = QDir(SaveGames::folder()).filePath(QStringLiteral("before-the-shop"));
    QFileDialog* dialog = dialogOf("saveGame");
    QVERIFY(dialog != nullptr);
    // The name suggested: the element and the date.
    QVERIFY2(dialog->selectedFiles().value(0).contains(QStringLiteral("/fire-")),
             qPrintable(dialog->selectedFiles().value(0)));
    dialog->selectFile(path);
    answerer_->take();
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(QFile::exists(path + ".zsave"));
    QTRY_COMPARE(answerer_->seen().size(), 1u);
    QCOMPARE(answerer_->seen().back().text,
             QStringLiteral("The game is saved in %1.zsave.").arg(path));
    const std::string before = zarnith::saveText(host_->run());
    QCOMPARE(contents(path + ".zsave").toStdString(), before);

    click(ScreenId::sel, "sh");
    QTRY_VERIFY(!host_->driver().isTicking());
    click(ScreenId::Shop, "Command1");
    click(ScreenId::Shop, "Command5");
    QTRY_VERIFY(caption(ScreenId::sel, "money") == QStringLiteral("5"));
    QTRY_VERIFY(!host_->driver().isTicking());

    // The game the autosave holds is set aside as the other one opens, and the player told.
    answerer_->take();
    saves_->openFrom(path + ".zsave");
    QTRY_COMPARE(caption(ScreenId::sel, "money"), QStringLiteral("10"));
    QTRY_COMPARE(answerer_->seen().size(), 1u);
    QVERIFY(answerer_->seen()[0].text.startsWith(QStringLiteral("The last game is kept as")));
    QCOMPARE(zarnith::saveText(host_->run()), before);
    QVERIFY(shown(ScreenId::sel));
    QCOMPARE(qobject_cast<QLabel*>(window(ScreenId::sel)->widgetFor("money"))->text(),
             QStringLiteral("10"));
    // The loaded game's main menu has its own File menu entries again.
    QVERIFY(window(ScreenId::sel)->findChild<QAction*>("saveGame") != nullptr);
    QVERIFY(window(ScreenId::sel)->findChild<QAction*>("openGame") != nullptr);
}

void TestSaveGames::openGameThatFailsSaysWhy() {
    launch();
    toMainMenu();
    const QString path = QDir(SaveGames::folder()).filePath(QStringLiteral("notes.zsave"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping list\n");
    }
    const std::string before = zarnith::saveText(host_->run());
    answerer_->take();
    // The file as the dialog gives it (fileMenuEntries opens the dialog itself).
    saves_->openFrom(path);
    QTRY_COMPARE(answerer_->seen().size(), 1u);
    const SeenBox error = answerer_->seen().back();
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY2(error.text.contains(QDir::toNativeSeparators(path)), qPrintable(error.text));
    QVERIFY2(error.text.contains(QStringLiteral("not a Zarnith saved game")),
             qPrintable(error.text));
    // The game goes on as it was.
    QTRY_VERIFY(!answerer_->anyOpen());
    QVERIFY(shown(ScreenId::sel));
    QCOMPARE(zarnith::saveText(host_->run()), before);
    click(ScreenId::sel, "sta");
    QTRY_VERIFY(shown(ScreenId::Stats));
}

void TestSaveGames::exitKeepsTheGameWhereItRests_data() {
    QTest::addColumn<int>("where");
    QTest::newRow("on the main menu") << static_cast<int>(ScreenId::sel);
    QTest::newRow("in the shop") << static_cast<int>(ScreenId::Shop);
    QTest::newRow("in a battle") << static_cast<int>(ScreenId::Bat);
}

// Exit, from a close box: the autosave is the game as it rests there, in the shop or in the
// middle of a battle as on the main menu.
void TestSaveGames::exitKeepsTheGameWhereItRests() {
    QFETCH(int, where);
    const auto screen = static_cast<ScreenId>(where);
    launch();
    toMainMenu();
    if (screen == ScreenId::Bat) {
        click(ScreenId::sel, "cam");
        QTRY_VERIFY(shown(ScreenId::camp));
        QTRY_VERIFY(!host_->driver().isTicking());
        doubleClick(window(ScreenId::camp)->widgetFor("Option1"));
        QTRY_VERIFY(shown(ScreenId::Bat));
    } else if (screen == ScreenId::Shop) {
        click(ScreenId::sel, "sh");
        QTRY_VERIFY(!host_->driver().isTicking());
        click(ScreenId::Shop, "Command1");
    }
    QTRY_VERIFY(!answerer_->anyOpen() && !host_->driver().isTicking());
    const std::string before = zarnith::saveText(host_->run());
    QSignalSpy finished(host_.get(), &DesktopHost::finished);
    window(screen)->close();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(answerer_->seen().back().text, QStringLiteral("Thanks for playing Zarnith!"));
    QCOMPARE(contents(autosavePath()).toStdString(), before);
    QString reason;
    const auto saved = readSavedGame(autosavePath(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
}

void TestSaveGames::fileNamedAtStartOpens() {
    // An autosave is there too: the game named on the command line opens unasked, and the
    // autosave's game is set aside and named.
    launch();
    toMainMenu();
    QTRY_VERIFY(QFile::exists(autosavePath()));
    const QByteArray last = contents(autosavePath());
    saves_.reset();
    host_.reset();
    answerer_->take();
    launch(deepSave());
    QTRY_VERIFY(shown(ScreenId::sel));
    QVERIFY(question() == nullptr);
    QString reason;
    QCOMPARE(zarnith::snapshotOf(host_->run()), readSavedGame(deepSave(), reason));
    QTRY_COMPARE(answerer_->seen().size(), 2u); // the greeting, then where the last game is
    QVERIFY(answerer_->seen().back().text.startsWith(QStringLiteral("The last game is kept as")));
    const QStringList kept =
        QDir(SaveGames::folder()).entryList({QStringLiteral("autosave.kept-*.zsave")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(contents(QDir(SaveGames::folder()).filePath(kept[0])), last);
}

// A file named at the start that cannot be read is refused in a box, and the question whether
// to continue the autosave follows.
void TestSaveGames::badFileNamedAtStartIsRefused() {
    launch();
    toMainMenu();
    saves_.reset();
    host_.reset();
    answerer_->take();
    launch(QStringLiteral("/nonexistent.zsave"));
    QTRY_VERIFY(question() != nullptr);
    QCOMPARE_GE(answerer_->seen().size(), 2u);
    QCOMPARE(answerer_->seen()[1].text,
             QStringLiteral("Cannot open the saved game /nonexistent.zsave: No such file or "
                            "directory"));
    QVERIFY(question()->text().startsWith(QStringLiteral("Continue the last game?")));
}

// A file where the data folder should be: the game says at the start that nothing will be kept,
// and goes on.
void TestSaveGames::aFolderThatCannotBeMadeKeepsNothing() {
    QVERIFY(QDir(SaveGames::folder()).removeRecursively());
    {
        QFile file(SaveGames::folder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    launch();
    QTRY_COMPARE(answerer_->seen().size(), 2u);
    QVERIFY2(answerer_->seen()[1].text.startsWith(QStringLiteral("No game will be kept here: ")),
             qPrintable(answerer_->seen()[1].text));
    QCOMPARE(answerer_->seen()[1].icon, QMessageBox::Critical);
    toMainMenu();
    click(ScreenId::sel, "sta");
    QTRY_VERIFY(shown(ScreenId::Stats));
    QCOMPARE(answerer_->seen().size(), 2u);
}

QTEST_MAIN(TestSaveGames)
#include "tst_savegames.moc"
