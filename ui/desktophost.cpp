#include "desktophost.h"

#include "accessible.h"
#include "contrast.h"
#include "controlwidgets.h"
#include "geometry.h"
#include "messagebox.h"
#include "model/snapshot.hpp"
#include "questionbox.h"
#include "screens/game_screen.hpp"
#include "screenwindow.h"
#include "session/timeline_file.hpp"
#include "zoomfit.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace zarnith {

namespace {

const QString readableKey = QStringLiteral("view/readableColours");
const QString zoomKey = QStringLiteral("view/zoom");

// The kept zoom, when it is one of the menu's steps.
double keptZoom(const QVariant& kept) {
    for (const double step : zoomSteps) {
        if (kept.toDouble() == step)
            return step;
    }
    return 1.0;
}

QSettings settings() {
    return QSettings(QStringLiteral("Zarnith"), QStringLiteral("Zarnith"));
}

} // namespace

DesktopHost::DesktopHost(QObject* parent, Storage* storage)
    : QObject(parent), session_(*this, storage, makeScreen), driver_([this] { return round(); }),
      // The player's own choice, else the desktop's high-contrast setting.
      readable_(settings().value(readableKey, desktopAsksForContrast()).toBool()) {
    zarnith::setZoom(keptZoom(settings().value(zoomKey)));
    QApplication::setFont(fontFor({}));
    // The kept step on a screen without room for it: the largest that fits, this time only.
    if (const double fitting = fittingZoom(zoom(), availableArea(nullptr), placement_.frame());
        fitting != zoom()) {
        zarnith::setZoom(fitting);
        QApplication::setFont(fontFor({}));
    }
    if (storage != nullptr) {
        // The storage wakes the game only when another copy asks for the lock or lets it go;
        // where it cannot watch, the game looks a few times a second.
        const bool watched = storage->listen([this] {
            QMetaObject::invokeMethod(this, &DesktopHost::hearOthers, Qt::QueuedConnection);
        });
        if (!watched) {
            poll_.setInterval(250);
            connect(&poll_, &QTimer::timeout, this, &DesktopHost::hearOthers);
            poll_.start();
        }
        storage_ = storage;
    }
}

// Only news (a question, a run that ends) wakes the clock: a game left alone stays idle.
void DesktopHost::hearOthers() {
    const std::size_t questions = session_.questions().size();
    const std::uint64_t asked = questions == 0 ? 0 : session_.questions().back().serial;
    const std::uint64_t revision = run().revision();
    session_.poll();
    const std::size_t now = session_.questions().size();
    if (now != questions || (now > 0 && session_.questions().back().serial != asked) ||
        run().revision() != revision)
        afterInput();
}

void DesktopHost::setZoom(double factor) {
    zarnith::setZoom(factor);
    QApplication::setFont(fontFor({}));
    for (auto& window : windows_) {
        if (window)
            window->applyZoom();
    }
    if (const Screen* shown = run().shown()) {
        ScreenWindow& window = *windows_[static_cast<std::size_t>(shown->id())];
        placement_.resized(window, window.ownSize());
        offerZoomSteps(window);
    }
    settings().setValue(zoomKey, factor);
}

QRect DesktopHost::availableArea(const QWidget* window) {
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// A step of View > Zoom is offered where the screen of the window on view has room for it.
void DesktopHost::offerZoomSteps(ScreenWindow& window) {
    const QRect available = availableArea(&window);
    const QMargins frame = placement_.frame();
    window.offerZoomSteps([&](double step) { return zoomFits(step, available, frame); });
}

DesktopHost::~DesktopHost() {
    if (storage_ != nullptr)
        storage_->listen({});
    driver_.stop();
    for (const QPointer<MessageBox>& box : boxes_) {
        if (box)
            box->disconnect(this);
    }
}

void DesktopHost::start() {
    session_.start();
    afterInput();
}

bool DesktopHost::round() {
    if (run().ended())
        return false;
    const bool changed = session_.tick();
    if (changed)
        sync();
    else
        tellNews();
    return changed;
}

void DesktopHost::sync() {
    const std::uint64_t revision = run().revision();
    if (revision == synced_)
        return;
    const std::uint64_t since = synced_;
    synced_ = revision;
    // Hide before showing, so that no two screens are on view at once.
    for (Screen* screen : run().created()) {
        ScreenWindow& window = *windows_[static_cast<std::size_t>(screen->id())];
        window.sync(since);
        if (!screen->visible() && window.isVisible()) {
            placement_.leave(window);
            window.hide();
            forgetNews(window);
        }
    }
    if (const Screen* shown = run().shown()) {
        ScreenWindow& window = *windows_[static_cast<std::size_t>(shown->id())];
        if (!window.isVisible()) {
            placement_.place(window, window.ownSize());
            offerZoomSteps(window);
            window.show();
            window.raise();
            window.activateWindow();
        }
        window.syncFocus();
    }
    tellNews();
}

// The news waits while a question of the session is open: it is heard once the player is back
// on the game.
void DesktopHost::tellNews() {
    if (!session_.questions().empty())
        return;
    if (Screen* shown = run().shown())
        announce(*windows_[static_cast<std::size_t>(shown->id())], narrator_.news(run()));
}

void DesktopHost::setReadableColours(bool readable) {
    readable_ = readable;
    for (auto& window : windows_) {
        if (window)
            window->setReadableColours(readable);
    }
    settings().setValue(readableKey, readable);
}

QWidget* DesktopHost::shownWindow() const {
    const Screen* shown = session_.run().shown();
    return shown == nullptr ? nullptr : windows_[static_cast<std::size_t>(shown->id())].get();
}

void DesktopHost::screenCreated(Screen& screen) {
    auto window = std::make_unique<ScreenWindow>(screen);
    connect(window.get(), &ScreenWindow::clicked, this, &DesktopHost::clicked);
    connect(window.get(), &ScreenWindow::doubleClicked, this, &DesktopHost::doubleClicked);
    connect(window.get(), &ScreenWindow::keyPressed, this,
            [this, &screen](Key key) { keyPressed(screen, key); });
    connect(window.get(), &ScreenWindow::closeRequested, this,
            [this, &screen] { closeRequested(screen); });
    connect(window.get(), &ScreenWindow::commandChosen, this, &DesktopHost::commandChosen);
    for (const CommandRow& row : commands)
        window->setOffered(row.command, offers(row.command));
    window->setReadableColours(readable_);
    windows_[static_cast<std::size_t>(screen.id())] = std::move(window);
}

// The box opens over the screen on view and does not wait: the handler that opened it waits in
// the run, and the clock goes on. Answering it dismisses the run's innermost box.
void DesktopHost::boxOpened(const Box& box) {
    sync();
    auto* dialog = new MessageBox(box, shownWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog] { answered(dialog); });
    boxes_.emplace_back(dialog);
    dialog->open();
    driver_.wake();
}

void DesktopHost::answered(MessageBox* box) {
    if (boxes_.empty() || boxes_.back() != box)
        return;
    boxes_.pop_back();
    session_.dismiss();
    afterInput();
    // The keyboard goes back to the screen on view, which may not be the one the box opened
    // over.
    if (boxes_.empty()) {
        if (QWidget* shown = shownWindow(); shown != nullptr && !shown->isActiveWindow())
            shown->activateWindow();
    }
}

void DesktopHost::runEnded() {
    driver_.stop();
    poll_.stop();
    if (storage_ != nullptr)
        storage_->listen({});
    for (QuestionBox* question : questions_) {
        question->disconnect(this);
        question->close();
    }
    questions_.clear();
    for (const QPointer<MessageBox>& box : boxes_) {
        if (box) {
            box->disconnect(this);
            box->close();
        }
    }
    boxes_.clear();
    for (auto& window : windows_) {
        if (window) {
            window->allowClose();
            window->hide();
        }
    }
    emit finished();
}

void DesktopHost::afterInput() {
    sync();
    driver_.wake();
}

void DesktopHost::clicked(Control& control) {
    session_.click(control);
    afterInput();
}

// Qt has reported the first click of the pair already; only the second half is left, and it
// reaches the control on the same terms as a click.
void DesktopHost::doubleClicked(Control& control) {
    session_.secondClick(control);
    afterInput();
}

void DesktopHost::keyPressed(Screen& screen, Key key) {
    session_.key(screen, key);
    afterInput();
}

void DesktopHost::closeRequested(Screen& screen) {
    session_.close(screen);
    afterInput();
}

// A command refused leaves the view's own ticks as they were: Readable Colours stays as it is.
void DesktopHost::commandChosen(Command command, std::size_t choice) {
    if (!session_.perform(command, choice) && command == Command::ReadableColours)
        setReadableColours(readable_);
    afterInput();
}

void DesktopHost::provide(Command command, Part part) {
    parts_[static_cast<std::size_t>(command)] = std::move(part);
    // What one part brings may offer another command too (Go Back... keeps games as Open Game...).
    for (auto& window : windows_) {
        for (const CommandRow& row : commands) {
            if (window)
                window->setOffered(row.command, offers(row.command));
        }
    }
}

void DesktopHost::provideHints(HintWorker worker) {
    hintWorker_ = std::move(worker);
    provide(Command::Hint, {});
}

bool DesktopHost::offers(Command command) const {
    switch (command) {
    case Command::SaveGame:
    case Command::OpenGame:
    case Command::SaveRecording:
        return static_cast<bool>(parts_[static_cast<std::size_t>(command)]);
    case Command::GoBack:
        // Going back keeps the game as it stood among the kept games, which Open Game... lists.
        return offers(Command::OpenGame);
    case Command::Hint:
        return static_cast<bool>(hintWorker_);
    default:
        return true;
    }
}

void DesktopHost::carryOut(Command command, std::size_t choice) {
    switch (command) {
    case Command::ReadableColours:
        setReadableColours(choice != 0);
        break;
    case Command::Zoom:
        if (const double step = zoomSteps[std::min(choice, zoomSteps.size() - 1)];
            zoomFits(step, availableArea(shownWindow()), placement_.frame()))
            setZoom(step);
        break;
    default:
        if (const Part& part = parts_[static_cast<std::size_t>(command)])
            part(choice);
        break;
    }
}

void DesktopHost::workOutHint(std::uint64_t serial, const HintState& state) {
    if (hintWorker_)
        hintWorker_(serial, state);
}

// Spoken as the news is, through the window on view.
void DesktopHost::say(const std::string& words) {
    if (const Screen* shown = run().shown(); shown != nullptr && !words.empty())
        announce(*windows_[static_cast<std::size_t>(shown->id())], {words});
}

// The game goes on with the timeline kept beside its file, when one is there and can be read.
void DesktopHost::restore(const Snapshot& snapshot, const QString& file) {
    const std::string path = QFile::encodeName(file).toStdString();
    std::string problem;
    std::optional<Timeline> timeline = readTimelineBeside(path, problem);
    session_.load(snapshot, path, timeline ? std::move(*timeline) : Timeline());
}

void DesktopHost::restore(const Snapshot& snapshot, const QString& where, Timeline timeline) {
    session_.load(snapshot, QFile::encodeName(where).toStdString(), std::move(timeline));
}

void DesktopHost::runReplacing() {
    // The restored game's screen opens where the one on view was.
    if (const QWidget* shown = shownWindow(); shown != nullptr && shown->isVisible())
        placement_.leave(*shown);
    for (const QPointer<MessageBox>& box : boxes_) {
        if (box) {
            box->disconnect(this);
            box->close();
        }
    }
    boxes_.clear();
    for (auto& window : windows_)
        window.reset();
}

void DesktopHost::runReplaced() {
    synced_ = 0;
    narrator_.reset();
    afterInput();
}

// The question opens over the screen on view, as the game's boxes do; the answer reaches the
// session once the box has gone, since it may replace the run and its windows.
void DesktopHost::asked(const Question& question) {
    sync();
    auto* box = new QuestionBox(question, shownWindow(), [this] { return guard_.now(); });
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QuestionBox::answered, this,
            [this, box, serial = question.serial](std::size_t choice) {
                questions_.erase(std::remove(questions_.begin(), questions_.end(), box),
                                 questions_.end());
                QTimer::singleShot(0, this, [this, serial, choice] {
                    // A question the session has taken back meanwhile is not answered.
                    const auto& open = session_.questions();
                    if (!open.empty() && open.back().serial == serial)
                        session_.answer(choice);
                    afterInput();
                });
            });
    questions_.push_back(box);
    box->open();
}

void DesktopHost::withdrawn(const Question& question) {
    for (QuestionBox* box : questions_) {
        if (box->serial() != question.serial)
            continue;
        questions_.erase(std::remove(questions_.begin(), questions_.end(), box), questions_.end());
        box->disconnect(this);
        box->close();
        return;
    }
}

// Open Game...'s part is the file dialog of its Another File....
void DesktopHost::chooseFile() {
    if (const Part& part = parts_[static_cast<std::size_t>(Command::OpenGame)])
        part(0);
}

} // namespace zarnith
