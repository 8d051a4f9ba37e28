#include "windowplacement.h"

#include "geometry.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace zarnith {

namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

bool normal(const QWidget& window) {
    return !(window.windowState() & enlarged);
}

} // namespace

WindowPlacement::WindowPlacement(QObject* parent) : QObject(parent) {
    // Until a window has been framed, a guess at the window manager's title bar.
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    frame_ = {4, title + 4, 4, 4};
}

QPoint WindowPlacement::cornerOf(const QWidget& window) const {
    return window.geometry().topLeft() - QPoint(frame_.left(), frame_.top());
}

// A window left as the player had it gives its own place. One left maximised gives the place it
// had before it was maximised, as this placement saw it; one that was shown maximised and never
// restored keeps the place it was given. The frame is measured on normal windows only: a
// maximised one may have no borders.
void WindowPlacement::leave(const QWidget& window) {
    if (normal(window)) {
        const QRect inner = window.geometry();
        const QRect outer = window.frameGeometry();
        if (outer != inner) {
            frame_ = {inner.left() - outer.left(), inner.top() - outer.top(),
                      outer.right() - inner.right(), outer.bottom() - inner.bottom()};
            frameMeasured_ = true;
        }
        // Qt may know no frame: on the first window, before the window manager has framed it,
        // its corner is the one it was given; on a window restored from maximised, Qt can lose
        // its frame, and the corner is worked out from the client area.
        at_ = frameMeasured_ ? cornerOf(window) : window.pos();
    } else if (&window == shown_ && normalAt_) {
        at_ = *normalAt_;
    }
    maximized_ = (window.windowState() & Qt::WindowMaximized) != 0;
}

// A window hidden maximised is brought back to normal first, since Qt keeps the maximised size
// on a hidden window and a window manager may take a window as large as the screen for a
// maximised one. Shown maximised, the window is mapped at its place and its own size, which the
// window manager keeps to restore it to.
void WindowPlacement::place(QWidget& window, const QSize& own) {
    Qt::WindowStates state = window.windowState() & ~(enlarged | Qt::WindowMinimized);
    if (!normal(window))
        window.setWindowState(state);
    const QPoint at = at_.value_or(window.pos());
    const QPoint inside(frame_.left(), frame_.top());
    const QScreen* screen = QGuiApplication::screenAt(at + inside);
    if (screen == nullptr)
        screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QPoint corner =
        keepReachable(QRect(at, own.grownBy(frame_)), screen->availableGeometry());
    // Once the frame has been measured, the client area goes inside the frame's corner: Qt's
    // move() takes the frame's corner with the frame it knew last, and a window hidden since has
    // none, so it would put the client area at the corner and the frame a border and a title
    // bar above and left of it, each time the window came back. Before that, the windows have
    // never been shown (the first ones, or a restored game's), and Qt hands the corner it is
    // given to the window manager as the frame's.
    if (frameMeasured_) {
        window.setGeometry(QRect(corner + inside, own));
    } else {
        window.resize(own);
        window.move(corner);
    }
    if (maximized_)
        state |= Qt::WindowMaximized;
    window.setWindowState(state);
    shown_ = &window;
    seen_.clear();
    normalAt_.reset();
    if (!maximized_)
        normalAt_ = corner;
    own_ = own;
    refit_ = false;
    window.installEventFilter(this);
}

// A window on view that has grown (View > Zoom) is moved in as far as it must to stay within
// reach, as a window that opens is; a maximised one takes its size once it is restored.
void WindowPlacement::resized(QWidget& window, const QSize& own) {
    if (&window != shown_)
        return;
    own_ = own;
    if (!normal(window)) {
        refit_ = true;
        enlargedSize_ = window.size();
        return;
    }
    if (!window.isVisible() || window.screen() == nullptr)
        return;
    const QRect outer = window.frameGeometry();
    const QPoint corner = keepReachable(outer, window.screen()->availableGeometry());
    if (corner != outer.topLeft())
        window.move(corner);
}

// The shown window's places while normal, and what maximising and restoring do to it. A window
// manager may report a maximise in either order, the new geometry first or the new state first,
// so the place before it is the last one seen at another size than the maximised one.
bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != shown_ || !shown_->isVisible())
        return QObject::eventFilter(watched, event);
    QWidget& window = *shown_;
    if (normal(window) && (type == QEvent::Move || type == QEvent::Resize)) {
        if (seen_.size() == seenKept)
            seen_.erase(seen_.begin());
        seen_.push_back({cornerOf(window), window.size()});
        if (refit_)
            refitOnceRestored();
    } else if (!normal(window) && type == QEvent::WindowStateChange) {
        enlargedSize_ = window.size();
        const auto before = std::find_if(seen_.rbegin(), seen_.rend(), [&](const Seen& seen) {
            return seen.size != enlargedSize_;
        });
        if (before != seen_.rend())
            normalAt_ = before->corner;
        seen_.clear();
    } else if (normal(window) && type == QEvent::WindowStateChange && refit_) {
        refitOnceRestored();
    }
    return QObject::eventFilter(watched, event);
}

// A window zoomed while maximised takes its own size once the window manager has put it back
// where it was (its state and its geometry come in either order), so that its corner stays
// there.
void WindowPlacement::refitOnceRestored() {
    QWidget& window = *shown_;
    if (window.size() == enlargedSize_)
        return;
    refit_ = false;
    QTimer::singleShot(0, &window, [this, &window] {
        if (&window == shown_ && normal(window))
            window.resize(own_);
    });
}

} // namespace zarnith
