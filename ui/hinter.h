// The hint: Help > Hint (F2) shows the next step of the shortest way from where the player is,
// worked out by the solver (tools/solve/hint) on a copy of the game, in a box of the desktop's
// own. Like the recording entry it is a view's action, no control of the game: the game's state
// and its behaviour are untouched.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace zarnith {

class DesktopHost;
class ScreenWindow;

class Hinter : public QObject {
    Q_OBJECT

public:
    explicit Hinter(DesktopHost& host, QObject* parent = nullptr);

    // The hint for the game as it is now.
    QString hint() const;
    // Shows it in a box over the window.
    void show(QWidget* over) const;

private:
    void windowCreated(ScreenWindow* window);

    DesktopHost& host_;
};

} // namespace zarnith
