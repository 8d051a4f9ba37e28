#include "desktophost.h"

#include "messagebox.h"
#include "screens/game_screen.hpp"
#include "screens/sel.hpp"
#include "screenwindow.h"

namespace zarnith {

DesktopHost::DesktopHost(QObject* parent)
    : QObject(parent), run_(std::make_unique<Run>(*this, makeScreen)),
      driver_([this] { return round(); }) {}

DesktopHost::~DesktopHost() {
    driver_.stop();
}

void DesktopHost::start() {
    run_->start();
    sync();
    driver_.wake();
}

bool DesktopHost::round() {
    if (run_->ended())
        return false;
    const bool changed = run_->tick();
    if (changed)
        sync();
    return changed;
}

void DesktopHost::sync() {
    const std::uint64_t revision = run_->revision();
    if (revision == synced_)
        return;
    const std::uint64_t since = synced_;
    synced_ = revision;
    // Hide before showing, so that no two screens are on view at once.
    for (Screen* screen : run_->created()) {
        ScreenWindow& window = *windows_[static_cast<std::size_t>(screen->id())];
        window.sync(since);
        if (!screen->visible() && window.isVisible())
            window.hide();
    }
    for (Screen* screen : run_->created()) {
        ScreenWindow& window = *windows_[static_cast<std::size_t>(screen->id())];
        if (screen->visible() && !window.isVisible()) {
            window.show();
            window.raise();
            window.activateWindow();
        }
        if (screen->visible())
            window.syncFocus();
    }
}

QWidget* DesktopHost::shownWindow() const {
    for (Screen* screen : run_->created()) {
        if (screen->visible())
            return windows_[static_cast<std::size_t>(screen->id())].get();
    }
    return nullptr;
}

void DesktopHost::screenCreated(Screen& screen) {
    auto window = std::make_unique<ScreenWindow>(screen);
    connect(window.get(), &ScreenWindow::clicked, this, &DesktopHost::clicked);
    connect(window.get(), &ScreenWindow::doubleClicked, this, &DesktopHost::doubleClicked);
    connect(window.get(), &ScreenWindow::focusMoved, this, &DesktopHost::focusMoved);
    connect(window.get(), &ScreenWindow::closeRequested, this, &DesktopHost::closeRequested);
    windows_[static_cast<std::size_t>(screen.id())] = std::move(window);
}

// The box waits in a nested event loop; the driver's box clock keeps the rounds going meanwhile,
// and the run itself holds back clicks and the opener's timer.
void DesktopHost::waitOnBox(Run&, const Box& box) {
    sync();
    MessageBox dialog(box, shownWindow());
    driver_.enterBox();
    dialog.exec();
    driver_.leaveBox();
}

void DesktopHost::runEnded() {
    driver_.stop();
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
    run_->click(control);
    afterInput();
}

// Qt has reported the first click of the pair already; only the second half is left, and it
// reaches the control on the same terms as a click.
void DesktopHost::doubleClicked(Control& control) {
    run_->secondClick(control);
    afterInput();
}

void DesktopHost::focusMoved(Control& control) {
    run_->moveFocus(control);
    afterInput();
}

// The close box of any window is taken as Exit: the farewell box, then the end of the run.
void DesktopHost::closeRequested() {
    if (!run_->boxes().empty() || run_->ended())
        return;
    run_->command(run_->screen<SelScreen>().Exit);
    afterInput();
}

} // namespace zarnith
