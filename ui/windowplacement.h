// Where each screen's window opens. The game shows one window at a time, so the player's place
// for "the window" passes from each screen to the next: a screen opens where the one before it
// was (the first at its own place), at its own size, kept within reach on the screen, and
// maximised exactly when the one before it was left maximised. The place is always the one the
// player gave a window that was not maximised, so that restoring any window brings it back
// there, whatever screens came and went while maximised.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zarnith {

class WindowPlacement : public QObject {
    Q_OBJECT

public:
    explicit WindowPlacement(QObject* parent = nullptr);

    // Notes where a window that is going away (hidden, or replaced by a restored game) was.
    void leave(const QWidget& window);
    // Puts a window that is about to appear where the last one was.
    void place(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QPoint> at_; // the frame's corner at the player's place, once a window left
    bool maximized_ = false;   // the last window was left maximised
    QMargins frame_;           // the window manager's frame around a window that is not maximised
    QPointer<QWidget> shown_;  // the window placed last
    bool shownNormal_ = false; // ... and whether it has been neither maximised nor full screen
};

} // namespace zarnith
