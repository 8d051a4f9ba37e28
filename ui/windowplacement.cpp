#include "windowplacement.h"

#include "geometry.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>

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

// A window left as the player had it gives its own place. One left maximised gives the place it
// had before, which Qt keeps as its normal geometry (the client area, inside the frame) once it
// has been shown normal; one that was shown maximised and never restored keeps the place it was
// given. The frame is measured on normal windows only: a maximised one has no borders.
void WindowPlacement::leave(const QWidget& window) {
    if (normal(window)) {
        const QRect inner = window.geometry();
        const QRect outer = window.frameGeometry();
        if (outer != inner)
            frame_ = {inner.left() - outer.left(), inner.top() - outer.top(),
                      outer.right() - inner.right(), outer.bottom() - inner.bottom()};
        at_ = window.pos();
    } else if (&window == shown_ && shownNormal_) {
        at_ = window.normalGeometry().topLeft() - QPoint(frame_.left(), frame_.top());
    }
    maximized_ = (window.windowState() & Qt::WindowMaximized) != 0;
}

// A window hidden maximised is brought back to its own size first, since Qt keeps the
// maximised size on a hidden window and a window manager may take a window as large as the
// screen for a maximised one. Shown maximised, the window is mapped at its place, which the
// window manager keeps to restore it to.
void WindowPlacement::place(QWidget& window) {
    Qt::WindowStates state = window.windowState() & ~(enlarged | Qt::WindowMinimized);
    if (!normal(window)) {
        const QSize own = window.normalGeometry().size();
        window.setWindowState(state);
        if (own.isValid())
            window.resize(own);
    }
    const QPoint at = at_.value_or(window.pos());
    const QRect outer(at, window.size().grownBy(frame_));
    const QScreen* screen = QGuiApplication::screenAt(at + QPoint(frame_.left(), frame_.top()));
    if (screen == nullptr)
        screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    window.move(keepReachable(outer, screen->availableGeometry()));
    if (maximized_)
        state |= Qt::WindowMaximized;
    window.setWindowState(state);
    shown_ = &window;
    shownNormal_ = !maximized_;
    window.installEventFilter(this);
}

// The shown window restored by the player: from now on Qt's normal geometry is its place.
bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched == shown_ && normal(*shown_))
        shownNormal_ = true;
    return QObject::eventFilter(watched, event);
}

} // namespace zarnith
