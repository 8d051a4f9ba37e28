/*
 * Drops mouse presses that reach a window too soon after it came up. A Show event goes to
 * appeared(), which starts or restarts the window's entry in fresh_; a press or release goes to
 * mouse(), which judges it by that entry. buttons_ carries the button state from one mouse event
 * to the next Show. The Show comes to the QWidget but the mouse events to its QWindow, so an entry
 * can be found by either.
 */
#include "clickguard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace zarnith {

namespace {

// The windows that the player clicks into: screens and boxes, never menus or tooltips.
bool guarded(const QWidget& widget) {
    if (!widget.isWindow())
        return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

ClickGuard::ClickGuard(QObject* parent) : QObject(parent), clock_(steadyMs) {
    qApp->installEventFilter(this);
}

ClickGuard::~ClickGuard() {
    // The application object may already be gone when the guard is destroyed.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

ClickGuard::Fresh* ClickGuard::freshFor(const QWidget* window) {
    // The pointer returned goes into the vector, so it holds only until an entry is added or
    // erased.
    const auto at = std::find_if(fresh_.begin(), fresh_.end(),
                                 [window](const Fresh& fresh) { return fresh.window == window; });
    return at == fresh_.end() ? nullptr : &*at;
}

ClickGuard::Fresh* ClickGuard::freshFor(const QWindow* handle) {
    const auto at = std::find_if(fresh_.begin(), fresh_.end(), [handle](const Fresh& fresh) {
        return fresh.window && fresh.window->windowHandle() == handle;
    });
    return at == fresh_.end() ? nullptr : &*at;
}

const ClickGuard::Fresh* ClickGuard::freshFor(const QWidget* window) const {
    return const_cast<ClickGuard*>(this)->freshFor(window);
}

bool ClickGuard::young(const Fresh& fresh) const {
    // With an interval of 400 ms, a window shown at 1000 is young at 1399 but not at 1400; `held`
    // keeps it young however long that lasts.
    return fresh.held || clock_() - fresh.shownAt < QApplication::doubleClickInterval();
}

bool ClickGuard::settled(const QWidget* window) const {
    const Fresh* fresh = freshFor(window);
    return fresh == nullptr || !young(*fresh);
}

void ClickGuard::appeared(QWidget* window) {
    // Entries that mouse() has let go have a null window too. They leave before the lookup, as
    // erasing moves the others.
    std::erase_if(fresh_, [](const Fresh& fresh) { return fresh.window.isNull(); });
    Fresh* fresh = freshFor(window);
    if (fresh == nullptr)
        fresh = &fresh_.emplace_back(Fresh{window, 0, false, false});
    fresh->shownAt = clock_();
    fresh->held = buttons_ != Qt::NoButton;
    fresh->swallowing = false;
}

// Returns whether the event is dropped.
bool ClickGuard::mouse(QWindow* receiver, QEvent::Type type, Qt::MouseButtons buttons) {
    Fresh* fresh = freshFor(receiver);
    bool drop = false;
    if (fresh != nullptr) {
        if (type == QEvent::MouseButtonRelease) {
            drop = fresh->held || fresh->swallowing;
            // With two buttons down, the first release keeps the flag, so the second is dropped as
            // well.
            if (buttons == Qt::NoButton)
                fresh->swallowing = false;
        } else if (young(*fresh)) {
            drop = true;
            // Remembered because the release may come after the interval has run out.
            fresh->swallowing = true;
        } else if (!fresh->swallowing) {
            // Settled: the window is an old one now.
            fresh->window = nullptr;
        }
    }
    // Once every button is up, no window waits for the release of the press that opened it.
    if (type == QEvent::MouseButtonRelease && buttons == Qt::NoButton) {
        // The release may have gone to another window than the one that opened, so every entry is
        // cleared; `drop` has been decided by then.
        for (Fresh& other : fresh_)
            other.held = false;
    }
    return drop;
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::Show:
        if (watched->isWidgetType() && guarded(*static_cast<QWidget*>(watched)))
            appeared(static_cast<QWidget*>(watched));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        // The window system's events reach the window first, and its widgets through it.
        if (!watched->isWindowType())
            break;
        const Qt::MouseButtons buttons = static_cast<QMouseEvent*>(event)->buttons();
        const bool drop = mouse(static_cast<QWindow*>(watched), type, buttons);
        // Stored before the event travels on, so that a window opened by its handler finds the
        // button down.
        buttons_ = buttons;
        if (drop) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zarnith
