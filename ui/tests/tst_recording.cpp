// Recordings on the real windows: a Level1 battle played with the mouse is written to a file as
// it goes; the console replays the file to the same state, and so does the replay in the
// windows, which stops with a box at the line where a changed recording goes another way. The
// main menu's Help menu saves the game so far.

#include "boxanswerer.h"
#include "desktophost.h"
#include "recorder.h"
#include "recordingoptions.h"
#include "replayer.h"
#include "screens/savegame.hpp"
#include "screenwindow.h"
#include "tools/monkey/signature.hpp"
#include "tools/script/console.hpp"
#include "tools/script/words.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <sstream>

using zarnith::DesktopHost;
using zarnith::Replayer;
using zarnith::ScreenId;
using zarnith::script::ExitStatus;
using zarnith::script::TextSource;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Replay {
    ExitStatus status;
    std::string output;
    std::uint64_t signature;
};

// The console's replay, headless.
Replay replay(const std::string& script) {
    TextSource source(script);
    std::ostringstream out;
    zarnith::script::Console console(source, out);
    const ExitStatus status = console.play();
    return {status, out.str(), zarnith::monkey::signature(*console.run())};
}

QWidget* widget(DesktopHost& host, ScreenId id, const char* name) {
    zarnith::ScreenWindow* window = host.window(id);
    return window == nullptr ? nullptr : window->widgetFor(name);
}

bool shown(DesktopHost& host, ScreenId id) {
    return host.window(id) != nullptr && host.window(id)->isVisible();
}

} // namespace

class TestRecording : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { answerer_->answerWhen(nullptr); }
    void commandLine_data();
    void commandLine();
    void recordsALevel1Battle();
    void replaysInTheWindows();
    void replaysAGameThatWentBack();
    void viewerCannotPlayAlong();
    void replayStopsWhereTheGameDiffers_data();
    void replayStopsWhereTheGameDiffers();
    void roundsRunAtTheSpeed();
    void aFailThenAnErrorEndsAsTheConsole();
    void savesFromTheHelpMenu();
    void fromASavedGame();
    void aFileThatCannotBeWritten();

private:
    // A click with the mouse once the game is at rest: no box open and the clock idle.
    void click(DesktopHost& host, ScreenId id, const char* name);

    BoxAnswerer* answerer_ = nullptr;
    QString folder_;
    std::string recorded_;
    std::uint64_t signature_ = 0;
};

void TestRecording::initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    answerer_ = new BoxAnswerer(this);
    folder_ = QStringLiteral(ZARNITH_RECORDINGS);
    QVERIFY(QDir().mkpath(folder_));
}

void TestRecording::click(DesktopHost& host, ScreenId id, const char* name) {
    QTRY_VERIFY(!answerer_->anyOpen() && !host.driver().isTicking());
    QWidget* target = widget(host, id, name);
    QVERIFY2(target != nullptr && target->isVisible() && target->isEnabled(), name);
    QTest::mouseClick(target, Qt::LeftButton);
}

void TestRecording::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("replay");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("error"); // empty: the arguments are right

    const QString none;
    QTest::newRow("none") << QStringList{} << none << none << 1.0 << none;
    QTest::newRow("record") << QStringList{"--record", "a.zs"} << "a.zs" << none << 1.0 << none;
    QTest::newRow("replay") << QStringList{"--replay", "b.zs"} << none << "b.zs" << 1.0 << none;
    QTest::newRow("speed first") << QStringList{"--speed", "2.5", "--replay", "b.zs"} << none
                                 << "b.zs" << 2.5 << none;
    QTest::newRow("a name as given")
        << QStringList{"--record", "-odd name.zs"} << "-odd name.zs" << none << 1.0 << none;
    QTest::newRow("no file") << QStringList{"--record"} << none << none << 1.0
                             << "--record needs a file";
    QTest::newRow("empty file") << QStringList{"--replay", ""} << none << none << 1.0
                                << "--replay needs a file";
    QTest::newRow("twice") << QStringList{"--record", "a", "--record", "b"} << none << none << 1.0
                           << "--record is given twice";
    QTest::newRow("both") << QStringList{"--record", "a", "--replay", "b"} << none << none << 1.0
                          << "--record and --replay do not go together";
    QTest::newRow("speed alone") << QStringList{"--speed", "2"} << none << none << 1.0
                                 << "--speed goes with --replay";
    QTest::newRow("speed zero") << QStringList{"--replay", "b", "--speed", "0"} << none << none
                                << 1.0 << "--speed needs a number above 0, not '0'";
    QTest::newRow("speed word") << QStringList{"--replay", "b", "--speed", "fast"} << none << none
                                << 1.0 << "--speed needs a number above 0, not 'fast'";
    QTest::newRow("no speed") << QStringList{"--replay", "b", "--speed"} << none << none << 1.0
                              << "--speed needs a number";
    // The program's other arguments are left to it (ui/main.cpp refuses the unknown ones).
    QTest::newRow("others") << QStringList{"--version", "--record", "--help", "game"} << "--help"
                            << none << 1.0 << none;
}

void TestRecording::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, record);
    QFETCH(QString, replay);
    QFETCH(double, speed);
    QFETCH(QString, error);
    std::vector<QByteArray> bytes{"zarnith"};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& argument : bytes)
        argv.push_back(argument.constData());
    std::string problem;
    const auto options =
        zarnith::readRecordingOptions(static_cast<int>(argv.size()), argv.data(), problem);
    QCOMPARE(QString::fromStdString(problem), error);
    QCOMPARE(options.has_value(), error.isEmpty());
    if (!options)
        return;
    QCOMPARE(options->record, record);
    QCOMPARE(options->replay, replay);
    QCOMPARE(options->speed, speed);
}

// The battle as tst_desktophost plays it, with the mouse, recorded to a file; the close box
// ends the game.
void TestRecording::recordsALevel1Battle() {
    const QString path = QDir(folder_).filePath(QStringLiteral("level1.zs"));
    QFile::remove(path);
    DesktopHost host;
    // The rounds between two inputs are then the same in every run: the tests below change them.
    answerer_->answerWhen([&host] { return !host.driver().isTicking(); });
    zarnith::Recorder recorder(host);
    QString error;
    QVERIFY2(recorder.recordTo(path, error), qPrintable(error));
    QSignalSpy finished(&host, &DesktopHost::finished);
    host.start();
    QTRY_VERIFY(shown(host, ScreenId::Start));
    // The file holds every line as soon as it is written.
    QCOMPARE(readAll(path).toStdString(), host.recording().text());

    click(host, ScreenId::Start, "ok");
    QTRY_VERIFY(shown(host, ScreenId::sel));
    click(host, ScreenId::sel, "cam");
    QTRY_VERIFY(shown(host, ScreenId::camp));
    // The two halves of the double click on Level1 come with rounds between them: the click
    // wakes the clock, which stops only after a round.
    click(host, ScreenId::camp, "Option1");
    QTRY_VERIFY(!host.driver().isTicking());
    QWidget* level1 = widget(host, ScreenId::camp, "Option1");
    QTest::mousePress(level1, Qt::LeftButton);
    QTest::mouseDClick(level1, Qt::LeftButton);
    QTest::mouseRelease(level1, Qt::LeftButton);
    QTRY_VERIFY(shown(host, ScreenId::Bat));
    for (int turn = 1; turn <= 4; ++turn)
        click(host, ScreenId::Bat, "W1");
    QTRY_VERIFY(shown(host, ScreenId::sel));
    QTRY_VERIFY(!answerer_->anyOpen() && !host.driver().isTicking());
    QCOMPARE(QString::fromStdString(host.run().existing(ScreenId::sel)->find("money")->caption()),
             QStringLiteral("20"));
    QCOMPARE(readAll(path).toStdString(), host.recording().text());
    host.window(ScreenId::sel)->close();
    QTRY_COMPARE(finished.count(), 1);

    recorded_ = readAll(path).toStdString();
    signature_ = zarnith::monkey::signature(host.run());
    QCOMPARE(recorded_, host.recording().text());
    QVERIFY(host.recording().finished());
    const auto written = lines(recorded_);
    const auto second = std::find(written.begin(), written.end(), "secondclick camp.Option1");
    QVERIFY(second != written.begin() && second != written.end());
    QVERIFY2(second[-1].starts_with("tick "), second[-1].c_str());
    QCOMPARE(std::count(written.begin(), written.end(), std::string("click Bat.W1")), 4);
    QVERIFY(std::find(written.begin(), written.end(), "close sel") != written.end());
    QCOMPARE(written.back(), std::string("expect ended"));
    qInfo("A Level1 battle: %zu lines, %zu bytes", written.size(), recorded_.size());

    const Replay r = replay(recorded_);
    QVERIFY2(r.status == ExitStatus::Held, r.output.c_str());
    QCOMPARE(r.signature, signature_);
}

void TestRecording::replaysInTheWindows() {
    QVERIFY(!recorded_.empty());
    const auto script = lines(recorded_);
    const auto inputs = std::count_if(script.begin(), script.end(), [](const std::string& line) {
        return line == "ok" || line.starts_with("click ") || line.starts_with("secondclick ") ||
               line.starts_with("close ");
    });
    const auto oks = std::count(script.begin(), script.end(), std::string("ok"));
    answerer_->take();
    DesktopHost host;
    const double speed = 10;
    Replayer replayer(host, script, speed);
    QSignalSpy finished(&replayer, &Replayer::finished);
    QElapsedTimer clock;
    clock.start();
    replayer.start();
    QVERIFY(!host.driver().isTicking());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QVERIFY2(replayer.report().isEmpty(), qPrintable(replayer.report()));
    QVERIFY(host.run().ended());
    QCOMPARE(zarnith::monkey::signature(host.run()), signature_);
    // Each input waited for its pause.
    QVERIFY(clock.elapsed() >= inputs * static_cast<qint64>(Replayer::pauseMs / speed));
    // Every box was on the screen; the answerer's clicks on them did not get through, or the
    // game would have gone another way.
    QCOMPARE(static_cast<long>(answerer_->take().size()), oks);
}

// A recording that says the game went back (`goback N`) replays in the windows: the replay's
// console keeps the game's timeline, and the windows go on in the point's game.
void TestRecording::replaysAGameThatWentBack() {
    const std::string text = "ok\n"
                             "click Start.ok\n"
                             "tick 3\n"
                             "expect shown sel\n"
                             "expect Stats.WX = \"5\"\n"
                             "expect Bat.HP = \"5\"\n"
                             "expect exists towr\n"
                             "expect exists inv\n"
                             "expect absent camp\n"
                             "\n"
                             "# Fight the Holy Sage.\n"
                             "click sel.cam\n"
                             "tick 5\n"
                             "dblclick camp.Option1\n"
                             "expect box none \"Holy Sage \" \"I am the holy sage,You will be "
                             "blessed if you defeat me\"\n"
                             "tick\n"
                             "expect Bat.ONA = \"Holy Sage\"\n"
                             "ok\n"
                             "expect Bat.OH = \"8\"\n"
                             "click Bat.W1\n"
                             "ok\n"
                             "expect Bat.OH = \"6\"\n"
                             "tick 2\n"
                             "expect box warning \"Opponent attacks\" \"The enemy used strike\"\n"
                             "ok\n"
                             "click Bat.W1\n"
                             "ok\n"
                             "expect Bat.OH = \"4\"\n"
                             "tick 2\n"
                             "expect box warning \"Opponent attacks\" \"The enemy used strike\"\n"
                             "ok\n"
                             "click Bat.W1\n"
                             "ok\n"
                             "expect Bat.OH = \"2\"\n"
                             "tick 2\n"
                             "expect box warning \"Opponent attacks\" \"The enemy used strike\"\n"
                             "ok\n"
                             "click Bat.W1\n"
                             "ok\n"
                             "expect Bat.OH = \"0\"\n"
                             "tick 2\n"
                             "expect box warning \"Holy Sage\" \"Good.Now take this key and this "
                             "bag to continue your journey\"\n"
                             "ok\n"
                             "expect shown sel\n"
                             "tick\n"
                             "tick 5\n"
                             "goback 1\n"
                             "expect shown camp\n"
                             "expect camp.lv = \"1\"\n"
                             "expect Bat.HP = \"5\"\n"
                             "click camp.Command1\n"
                             "tick 5\n"
                             "click sel.Exit\n"
                             "ok\n"
                             "expect ended\n";
    answerer_->take();
    DesktopHost host;
    Replayer replayer(host, lines(text), 100);
    QSignalSpy finished(&replayer, &Replayer::finished);
    replayer.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QVERIFY2(replayer.report().isEmpty(), qPrintable(replayer.report()));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QVERIFY(host.run().ended());
    // The game went on from the point before the battle, and its timeline from there.
    QCOMPARE(host.session().timeline().size(), std::size_t{1});
    QCOMPARE(describe(host.session().timeline().point(0)),
             std::string("Before Level1, battle 1: water 5, HP 5 of 5, money 10"));
    const Replay headless = replay(text);
    QCOMPARE(headless.status, ExitStatus::Held);
}

// During a replay the viewer's clicks do not reach the game, and closing a window ends the replay
// at once, without the farewell.
void TestRecording::viewerCannotPlayAlong() {
    QVERIFY(!recorded_.empty());
    DesktopHost host;
    Replayer replayer(host, lines(recorded_), 2);
    QSignalSpy finished(&replayer, &Replayer::finished);
    replayer.start();
    QTRY_VERIFY(shown(host, ScreenId::Start));
    QWidget* fire = widget(host, ScreenId::Start, "fire");
    QTest::mouseClick(fire, Qt::LeftButton);
    QTest::keyClick(fire, Qt::Key_Down);
    QVERIFY(!host.run().existing(ScreenId::Start)->find("fire")->selected());
    QVERIFY(host.run().existing(ScreenId::Start)->find("water")->selected());
    QVERIFY(finished.isEmpty());

    // Nor do the menus' shortcuts: Ctrl+Q would be Exit.
    QTRY_VERIFY(shown(host, ScreenId::sel));
    answerer_->take();
    QTest::keyClick(host.window(ScreenId::sel), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(host.window(ScreenId::sel), Qt::Key_F1);
    // Either would have acted at once (the farewell box, the instructions); no event has been
    // handled since, so the replay has not moved on either.
    QVERIFY(shown(host, ScreenId::sel));
    QVERIFY(host.run().boxes().empty());

    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // As the window system closes it: notify() keeps the event spontaneous.
    qApp->notify(host.window(ScreenId::sel), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    QVERIFY2(replayer.report().startsWith(QStringLiteral("The replay was stopped at line ")),
             qPrintable(replayer.report()));
    passTimerRounds();
    QVERIFY(host.run().boxes().empty());
    QVERIFY(answerer_->seen().empty());
    QVERIFY(!host.run().ended());
    QVERIFY(host.window(ScreenId::sel)->isVisible());
}

void TestRecording::replayStopsWhereTheGameDiffers_data() {
    QTest::addColumn<QString>("after"); // a line before the changed one, to pick it
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("into");
    QTest::addColumn<int>("reportedAfter"); // the report's line, counted from the changed one
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("status");
    // Too few rounds for the opponent's strike, which takes two: its box is not open yet. The
    // replay stops at the FAIL line; the console goes on past it, to more FAIL lines or to an `ok`
    // with no box open, and its status is the replay's (-1 here).
    QTest::newRow("fewer rounds") << R"(expect box warning "Spell" "Casted Bubble")"
                                  << "tick 3"
                                  << "tick 1" << 1 << "FAIL" << -1;
    // A spell that a water wizard does not have.
    QTest::newRow("another spell") << "secondclick camp.Option1"
                                   << "click Bat.W1"
                                   << "click Bat.F1" << 0 << "error" << 2;
}

void TestRecording::replayStopsWhereTheGameDiffers() {
    QFETCH(QString, after);
    QFETCH(QString, line);
    QFETCH(QString, into);
    QFETCH(int, reportedAfter);
    QFETCH(QString, report);
    QFETCH(int, status);
    QVERIFY(!recorded_.empty());
    auto script = lines(recorded_);
    const auto from = std::find(script.begin(), script.end(), after.toStdString());
    const auto at = std::find(from, script.end(), line.toStdString());
    QVERIFY(at != script.end());
    *at = into.toStdString();
    const int number = static_cast<int>(at - script.begin()) + 1 + reportedAfter;

    answerer_->take();
    DesktopHost host;
    Replayer replayer(host, script, 20);
    QSignalSpy finished(&replayer, &Replayer::finished);
    replayer.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    if (status < 0) {
        std::string text;
        for (const std::string& l : script)
            text += l + "\n";
        zarnith::script::TextSource source(text);
        std::ostringstream said;
        zarnith::script::Console console(source, said);
        status = static_cast<int>(console.play());
        QVERIFY2(status != 0, said.str().c_str());
    }
    QCOMPARE(finished.at(0).at(0).toInt(), status);
    const QString expected = QStringLiteral("%1 line %2:").arg(report).arg(number);
    QVERIFY2(replayer.report().startsWith(expected), qPrintable(replayer.report()));
    // The box said so, and the replay went no further.
    const auto boxes = answerer_->take();
    QVERIFY(!boxes.empty());
    QCOMPARE(boxes.back().icon, QMessageBox::Critical);
    QVERIFY2(boxes.back().text.contains(expected), qPrintable(boxes.back().text));
    QVERIFY(!host.run().ended());
}

// A shuffled recording: a line that fails, and later one that cannot be carried out. The replay
// stops at the first, with the console's status, 2, not 1.
void TestRecording::aFailThenAnErrorEndsAsTheConsole() {
    const std::vector<std::string> script = {
        "ok", "tick", "click Start.ok", "tick 3", "expect shown Stats", "tick", "ok"};
    answerer_->take();
    DesktopHost host;
    Replayer replayer(host, script, 50);
    QSignalSpy finished(&replayer, &Replayer::finished);
    replayer.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QVERIFY2(replayer.report().startsWith(QStringLiteral("FAIL line 5:")),
             qPrintable(replayer.report()));
    QCOMPARE(finished.at(0).at(0).toInt(), 2);
}

// The rounds of many `tick` lines run at the replay's speed: at speed 100 a beat of the clock
// runs 100 rounds, whether they are written as one line or as a hundred.
void TestRecording::roundsRunAtTheSpeed() {
    constexpr int lines = 2000;
    constexpr double speed = 100;
    std::vector<std::string> script = {"ok"};
    script.insert(script.end(), lines, "tick 1");
    script.push_back("expect shown Start");
    answerer_->take();
    DesktopHost host;
    Replayer replayer(host, script, speed);
    QSignalSpy finished(&replayer, &Replayer::finished);
    replayer.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QVERIFY2(replayer.report().isEmpty(), qPrintable(replayer.report()));
    QVERIFY(host.run().rounds() >= static_cast<std::uint64_t>(lines));
    QVERIFY2(replayer.beats() <= lines / speed + 1, qPrintable(QString::number(replayer.beats())));
    QVERIFY(replayer.beats() >= lines / speed);
}

// The Help menu saves the game so far, though it is not being recorded to a file; the saved
// recording replays to the state the game is in, the rounds since the last input included.
void TestRecording::savesFromTheHelpMenu() {
    const QString path = QDir(folder_).filePath(QStringLiteral("saved in the shop.zs"));
    QFile::remove(path);
    DesktopHost host;
    zarnith::Recorder recorder(host);
    host.start();
    QTRY_VERIFY(shown(host, ScreenId::Start));
    click(host, ScreenId::Start, "fire");
    click(host, ScreenId::Start, "ok");
    QTRY_VERIFY(shown(host, ScreenId::sel));
    QAction* save = recorder.saveAction();
    QVERIFY(save != nullptr);
    auto* help = host.window(ScreenId::sel)->menuBar()->findChild<QMenu*>(QStringLiteral("hel"));
    QVERIFY(help != nullptr);
    QCOMPARE(help->actions().last(), save);
    QCOMPARE(save->text(), QStringLiteral("&Save a Recording of This Game..."));
    click(host, ScreenId::sel, "sh");
    QTRY_VERIFY(shown(host, ScreenId::Shop));
    click(host, ScreenId::Shop, "Command1");
    QTRY_VERIFY(!answerer_->anyOpen() && !host.driver().isTicking());
    click(host, ScreenId::Shop, "Command5");
    QTRY_VERIFY(shown(host, ScreenId::sel));
    QTRY_VERIFY(!answerer_->anyOpen() && !host.driver().isTicking());

    save->trigger();
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(QFile::exists(path));
    const std::string saved = readAll(path).toStdString();
    QCOMPARE(saved, host.recording().snapshot());
    QVERIFY(saved.starts_with(host.recording().text()));
    QVERIFY(saved.find("expect ended") == std::string::npos);
    QVERIFY(saved.find("expect shown sel\n") != std::string::npos);
    QVERIFY(saved.find("expect inv.i1 = \"1\"\n") != std::string::npos);
    const Replay r = replay(saved);
    QVERIFY2(r.status == ExitStatus::Held, r.output.c_str());
    QCOMPARE(r.signature, zarnith::monkey::signature(host.run()));
    // Saving is no input: the recording goes on as before.
    QVERIFY(!host.recording().finished());
}

// A game opened from a saved game: the file starts again with `load FILE`, and both replays, in
// the console and in the windows, go on from the saved game without a greeting.
void TestRecording::fromASavedGame() {
    const QString saved = QDir(folder_).filePath(QStringLiteral("main menu.zsave"));
    QFile::remove(saved);
    QVERIFY(QFile::copy(QStringLiteral(ZARNITH_SOURCE "/fuzz/load_seeds/main_menu.zsave"), saved));
    std::string problem;
    const auto snapshot = zarnith::loadGame(saved.toStdString(), problem);
    QVERIFY2(snapshot.has_value(), problem.c_str());

    const QString path = QDir(folder_).filePath(QStringLiteral("from a saved game.zs"));
    DesktopHost host;
    zarnith::Recorder recorder(host);
    QString error;
    QVERIFY2(recorder.recordTo(path, error), qPrintable(error));
    QSignalSpy finished(&host, &DesktopHost::finished);
    host.start();
    QTRY_VERIFY(shown(host, ScreenId::Start));
    // As the File menu's Open Game... does it.
    host.restore(*snapshot, saved);
    QTRY_VERIFY(shown(host, ScreenId::sel));
    QVERIFY(recorder.saveAction() != nullptr);
    click(host, ScreenId::sel, "sh");
    QTRY_VERIFY(shown(host, ScreenId::Shop));
    click(host, ScreenId::Shop, "Command1");
    click(host, ScreenId::Shop, "Command5");
    QTRY_VERIFY(shown(host, ScreenId::sel));
    QTRY_VERIFY(!answerer_->anyOpen() && !host.driver().isTicking());
    host.window(ScreenId::sel)->close();
    QTRY_COMPARE(finished.count(), 1);

    const std::string recorded = readAll(path).toStdString();
    QCOMPARE(recorded, host.recording().text());
    const auto written = lines(recorded);
    const auto load = std::find_if(written.begin(), written.end(),
                                   [](const std::string& line) { return !line.starts_with("# "); });
    QVERIFY(load != written.end());
    QCOMPARE(*load, "load " + zarnith::script::quoted(saved.toStdString()));
    QVERIFY(recorded.find("Welcome to Zarnith") == std::string::npos);
    const std::uint64_t signature = zarnith::monkey::signature(host.run());
    const Replay r = replay(recorded);
    QVERIFY2(r.status == ExitStatus::Held, r.output.c_str());
    QCOMPARE(r.signature, signature);

    answerer_->take();
    DesktopHost again;
    Replayer replayer(again, written, 20);
    QSignalSpy over(&replayer, &Replayer::finished);
    replayer.start();
    QTRY_COMPARE_WITH_TIMEOUT(over.count(), 1, 60000);
    QCOMPARE(over.at(0).at(0).toInt(), 0);
    QCOMPARE(zarnith::monkey::signature(again.run()), signature);
    const auto boxes = answerer_->take();
    QCOMPARE(static_cast<long>(boxes.size()), std::count(written.begin(), written.end(), "ok"));
    for (const SeenBox& box : boxes)
        QVERIFY2(!box.text.startsWith(QStringLiteral("Welcome")), qPrintable(box.text));
}

void TestRecording::aFileThatCannotBeWritten() {
    DesktopHost host;
    zarnith::Recorder recorder(host);
    const QString path = QDir(folder_).filePath(QStringLiteral("no such folder/game.zs"));
    QString error;
    QVERIFY(!recorder.recordTo(path, error));
    QVERIFY2(error.startsWith(QStringLiteral("cannot write ") + path), qPrintable(error));
    QVERIFY(!recorder.saveTo(path, error));
    QVERIFY2(error.contains(path), qPrintable(error));
}

QTEST_MAIN(TestRecording)
#include "tst_recording.moc"
