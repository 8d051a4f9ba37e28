// Saved games in the desktop game, on its real windows: the File menu's entries and their
// dialogs, the autosave on the main menu and on Exit, the question whether to continue at
// start-up, a corrupt autosave kept and reported, and a game named on the command line.

#include "boxanswerer.h"
#include "desktophost.h"
#include "savegames.h"
#include "screens/savegame.hpp"
#include "screenwindow.h"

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
    void autosaveOnTheMainMenu();
    void continueYesLoadsTheLastGame();
    void continueNoStartsAnew();
    void corruptAutosaveIsKeptAndReported();
    void saveAndOpenThroughTheMenu();
    void openGameThatFailsSaysWhy();
    void exitKeepsTheMainMenusAutosave_data();
    void exitKeepsTheMainMenusAutosave();
    void fileNamedAtStartOpens();

private:
    // A new game to the start screen (and the question, if one comes); with `toMenu`, on to
    // the main menu with fire chosen.
    void launch(const QString& startFile = {});
    void toMainMenu();
    ScreenWindow* window(ScreenId id) const { return host_->window(id); }
    bool shown(ScreenId id) const { return window(id) != nullptr && window(id)->isVisible(); }
    void click(ScreenId id, const char* name);
    QString caption(ScreenId id, const char* name) const;
    QMessageBox* question() const;
    static QByteArray contents(const QString& path);
    static QString deepSave();
    QFileDialog* dialogOf(const char* action);

    std::unique_ptr<QTemporaryDir> data_;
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
}

QString TestSaveGames::deepSave() {
    return QStringLiteral(ZARNITH_SOURCE "/fuzz/load_seeds/deep.zsave");
}

QByteArray TestSaveGames::contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSaveGames::launch(const QString& startFile) {
    host_ = std::make_unique<DesktopHost>();
    saves_ = std::make_unique<SaveGames>(*host_);
    if (!startFile.isEmpty())
        saves_->openAtStart(startFile);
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
    QWidget* target = window(id) == nullptr ? nullptr : window(id)->widgetFor(name);
    QVERIFY2(target != nullptr && target->isVisible() && target->isEnabled(), name);
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_VERIFY(!answerer_->anyOpen());
}

QString TestSaveGames::caption(ScreenId id, const char* name) const {
    const zarnith::Screen* screen = host_->run().existing(id);
    const zarnith::Control* control = screen == nullptr ? nullptr : screen->find(name);
    return control == nullptr ? QStringLiteral("<absent>")
                              : QString::fromStdString(control->caption());
}

QMessageBox* TestSaveGames::question() const {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->objectName() == QLatin1String("continueQuestion") ? box : nullptr;
}

QFileDialog* TestSaveGames::dialogOf(const char* action) {
    QAction* entry = window(ScreenId::sel)->findChild<QAction*>(action);
    if (entry == nullptr)
        return nullptr;
    entry->trigger();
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
    QCOMPARE(entries, QStringList({"&Save Game...", "&Open Game...", "--", "&Exit"}));
    QCOMPARE(file->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(file->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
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

void TestSaveGames::autosaveOnTheMainMenu() {
    launch();
    QVERIFY(question() == nullptr);
    QVERIFY(!QFile::exists(SaveGames::autosavePath()));
    toMainMenu();
    QTRY_VERIFY(QFile::exists(SaveGames::autosavePath()));
    QString reason;
    auto saved = zarnith::readSavedGame(SaveGames::autosavePath(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
    const QByteArray first = contents(SaveGames::autosavePath());
    QVERIFY(first.contains("summary \"fire 5, campaign level 1, tower floor 1, money 10\""));
    QVERIFY(!QFile::exists(SaveGames::previousAutosavePath()));

    // A herb bought in the shop, and back on the main menu: a new autosave, the old one kept.
    click(ScreenId::sel, "sh");
    QTRY_VERIFY(!host_->driver().isTicking());
    click(ScreenId::Shop, "Command1");
    QTRY_VERIFY(!host_->driver().isTicking());
    QCOMPARE(contents(SaveGames::autosavePath()), first);
    click(ScreenId::Shop, "Command5");
    QTRY_VERIFY(contents(SaveGames::autosavePath()).contains("money 5\""));
    QCOMPARE(contents(SaveGames::previousAutosavePath()), first);
    saved = zarnith::readSavedGame(SaveGames::autosavePath(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
}

void TestSaveGames::continueYesLoadsTheLastGame() {
    QVERIFY(QFile::copy(deepSave(), SaveGames::autosavePath()));
    QString reason;
    const auto saved = zarnith::readSavedGame(deepSave(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
    launch();
    QTRY_VERIFY(question() != nullptr);
    QMessageBox* box = question();
    QCOMPARE(box->windowTitle(), QStringLiteral("Zarnith(v1.3)"));
    QCOMPARE(box->text(), QStringLiteral("Continue the last game?"));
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
    QCOMPARE(contents(SaveGames::autosavePath()), file);
}

void TestSaveGames::continueNoStartsAnew() {
    QVERIFY(QFile::copy(deepSave(), SaveGames::autosavePath()));
    const QByteArray old = contents(SaveGames::autosavePath());
    launch();
    QTRY_VERIFY(question() != nullptr);
    QTest::mouseClick(question()->button(QMessageBox::No), Qt::LeftButton);
    QTRY_VERIFY(question() == nullptr);
    QTRY_VERIFY(shown(ScreenId::Start));
    QVERIFY(host_->run().existing(ScreenId::camp) == nullptr);
    // The last game is kept until the new one's first autosave, then as the previous one.
    QCOMPARE(contents(SaveGames::autosavePath()), old);
    toMainMenu();
    QTRY_VERIFY(contents(SaveGames::autosavePath()) != old);
    QVERIFY(contents(SaveGames::autosavePath()).contains("money 10\""));
    QCOMPARE(contents(SaveGames::previousAutosavePath()), old);
}

void TestSaveGames::corruptAutosaveIsKeptAndReported() {
    QByteArray damaged = contents(deepSave());
    damaged[damaged.indexOf("sel.money \"") + 11] = '9';
    {
        QFile file(SaveGames::autosavePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    launch();
    QTRY_VERIFY(answerer_->seen().size() >= 2);
    passTimerRounds();
    QVERIFY(question() == nullptr);
    const SeenBox error = answerer_->seen().back();
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY2(error.text.contains(SaveGames::autosavePath()), qPrintable(error.text));
    QVERIFY2(error.text.contains(QStringLiteral("the checksum does not match")),
             qPrintable(error.text));
    QVERIFY(!QFile::exists(SaveGames::autosavePath()));
    const QStringList kept =
        QDir(SaveGames::folder()).entryList({QStringLiteral("autosave.corrupt-*.zsave")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(contents(QDir(SaveGames::folder()).filePath(kept[0])), damaged);
    QVERIFY(error.text.contains(kept[0]));
    // A new game.
    QVERIFY(shown(ScreenId::Start));
    toMainMenu();
    QTRY_VERIFY(QFile::exists(SaveGames::autosavePath()));
}

void TestSaveGames::saveAndOpenThroughTheMenu() {
    launch();
    toMainMenu();
    const QString path = QDir(SaveGames::folder()).filePath(QStringLiteral("before-the-shop"));
    QFileDialog* dialog = dialogOf("saveGame");
    QVERIFY(dialog != nullptr);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(QFile::exists(path + ".zsave"));
    const std::string before = zarnith::saveText(host_->run());
    QCOMPARE(contents(path + ".zsave").toStdString(), before);

    click(ScreenId::sel, "sh");
    QTRY_VERIFY(!host_->driver().isTicking());
    click(ScreenId::Shop, "Command1");
    click(ScreenId::Shop, "Command5");
    QTRY_VERIFY(caption(ScreenId::sel, "money") == QStringLiteral("5"));
    QTRY_VERIFY(!host_->driver().isTicking());

    dialog = dialogOf("openGame");
    QVERIFY(dialog != nullptr);
    dialog->selectFile(path + ".zsave");
    static_cast<QDialog*>(dialog)->accept();
    QTRY_COMPARE(caption(ScreenId::sel, "money"), QStringLiteral("10"));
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
    QFileDialog* dialog = dialogOf("openGame");
    QVERIFY(dialog != nullptr);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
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

void TestSaveGames::exitKeepsTheMainMenusAutosave_data() {
    QTest::addColumn<int>("where");
    QTest::newRow("on the main menu") << static_cast<int>(ScreenId::sel);
    QTest::newRow("in the shop") << static_cast<int>(ScreenId::Shop);
    QTest::newRow("in a battle") << static_cast<int>(ScreenId::Bat);
}

// Exit, from a close box: the autosave is the main menu's, taken on the main menu, so that a
// continued game starts there; in the shop or in the middle of a battle it stays the one taken
// on the main menu before.
void TestSaveGames::exitKeepsTheMainMenusAutosave() {
    QFETCH(int, where);
    const auto screen = static_cast<ScreenId>(where);
    launch();
    toMainMenu();
    QTRY_VERIFY(QFile::exists(SaveGames::autosavePath()));
    const QByteArray menu = contents(SaveGames::autosavePath());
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
    QCOMPARE(contents(SaveGames::autosavePath()), menu);
    QCOMPARE(menu.toStdString() == before, screen == ScreenId::sel);
    QString reason;
    const auto saved = zarnith::readSavedGame(SaveGames::autosavePath(), reason);
    QVERIFY2(saved.has_value(), qPrintable(reason));
}

void TestSaveGames::fileNamedAtStartOpens() {
    // An autosave is there too, but the game named on the command line wins, unasked.
    launch();
    toMainMenu();
    QTRY_VERIFY(QFile::exists(SaveGames::autosavePath()));
    host_.reset();
    answerer_->take();
    launch(deepSave());
    QTRY_VERIFY(shown(ScreenId::sel));
    QVERIFY(question() == nullptr);
    QCOMPARE(zarnith::saveText(host_->run()), contents(deepSave()).toStdString());
    QCOMPARE(answerer_->seen().size(), 1u); // the greeting
}

QTEST_MAIN(TestSaveGames)
#include "tst_savegames.moc"
