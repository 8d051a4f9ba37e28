// Clicks that fall through: a quick double click on a button that changes the screen would land
// its second half on whatever the new screen or box has under the pointer. The guard keeps every
// window that has just appeared out of reach of the mouse for a moment.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QWindow;

namespace zarnith {

// An application-wide event filter over the window system's mouse events. A press (or the second
// half of a double click) that reaches a window within the double-click interval of its appearing,
// or while the button that was down as it appeared has not yet been released, is dropped, and so is
// the release that goes with it.
class ClickGuard : public QObject {
    Q_OBJECT

public:
    explicit ClickGuard(QObject* parent = nullptr);
    ~ClickGuard() override;

    // Whether a press on the window (a screen or a box) would reach it now.
    bool settled(const QWidget* window) const;

    // The clock that tells how long a window has been on show, in milliseconds: a steady clock,
    // unless a test sets one of its own, so that "at once" and "later" are the moments the test
    // chooses however slowly the machine runs.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    qint64 now() const { return clock_(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Fresh {
        QPointer<QWidget> window;
        qint64 shownAt = 0;
        bool held = false;       // a button was down as it appeared and is still down
        bool swallowing = false; // a press was dropped; its release goes too
    };

    Fresh* freshFor(const QWidget* window);
    Fresh* freshFor(const QWindow* handle);
    const Fresh* freshFor(const QWidget* window) const;
    bool young(const Fresh& fresh) const;
    void appeared(QWidget* window);
    bool mouse(QWindow* receiver, QEvent::Type type, Qt::MouseButtons buttons);

    Clock clock_;
    std::vector<Fresh> fresh_;
    Qt::MouseButtons buttons_; // the buttons down after the last mouse event seen
};

} // namespace zarnith
