// Where each screen's window opens. The game shows one window at a time, so the player's place
// for "the window" passes from each screen to the next: a screen opens where the one before it
// was (the first at its own place), at its own size, kept within reach on the screen, and
// maximised exactly when the one before it was left maximised. The place is always the one the
// player gave a window that was not maximised, so that restoring any window brings it back
// there, whatever screens came and went while maximised. Places are the frame's corner, as the
// player sees the window; the window manager's frame is measured on the windows themselves.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>
#include <vector>

namespace zarnith {

class WindowPlacement : public QObject {
    Q_OBJECT

public:
    explicit WindowPlacement(QObject* parent = nullptr);

    // Notes where a window that is going away (hidden, or replaced by a restored game) was.
    void leave(const QWidget& window);
    // Puts a window that is about to appear where the last one was, at its own size.
    void place(QWidget& window, const QSize& own);
    // The window on view has a new size of its own (View > Zoom), which it has taken unless it
    // is maximised: it is kept within reach, or takes that size once the player restores it.
    void resized(QWidget& window, const QSize& own);

    // The window manager's frame around a window that is not maximised, as measured last.
    QMargins frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Seen {
        QPoint corner;
        QSize size;
    };
    static constexpr std::size_t seenKept = 4;

    // The frame's corner of a window from its client area, with the frame measured last.
    QPoint cornerOf(const QWidget& window) const;
    void refitOnceRestored();

    std::optional<QPoint> at_;   // the frame's corner at the player's place, once a window left
    bool maximized_ = false;     // the last window was left maximised
    QMargins frame_;             // the window manager's frame around a window that is not maximised
    bool frameMeasured_ = false; // ... measured on a window, not guessed
    QPointer<QWidget> shown_;    // the window placed last
    std::optional<QPoint> normalAt_; // ... its place when it was last normal, if ever
    std::vector<Seen> seen_;         // ... its last places and sizes while normal
    QSize enlargedSize_;             // ... its size while maximised
    QSize own_;                      // ... its own size
    bool refit_ = false;             // ... zoomed while maximised: its own size once restored
};

} // namespace zarnith
