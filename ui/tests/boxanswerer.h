// Answers the game's message boxes in a test, as a player would: it waits for a box to open,
// notes what it shows and presses its OK button.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// Lets the event loop go round until a 1 ms timer of its own has fired `times` times: long
// enough for any timer of the game that is still going to show itself, however busy the
// machine (where a sleep of a fixed time may be a single pass of the loop). For the checks that
// nothing more happens.
void passTimerRounds(int times = 20);

// A double click as the window system delivers it: a click, then a second press that also
// comes as a double-click event, then the release.
void doubleClick(QWidget* widget);

// The mouse as the window system drives it: each event goes to the window under the pointer,
// which passes it on to its widgets. Each is stamped with the time of the mouse's own clock,
// which moves only when the test lets time pass, and which the click guard can read too
// (ClickGuard::setClock). Two presses at once are then no time apart however slowly the
// machine runs, so that Qt itself makes two at one place into a double click, and "later" is
// as long as the test says.
class WindowMouse {
public:
    qint64 now() const { return now_; }
    // As a player who waits before the next press.
    void wait(qint64 ms) { now_ += ms; }

    void press(QWidget* target) { send(target, true); }
    void release(QWidget* target) { send(target, false); }
    void click(QWidget* target) {
        press(target);
        release(target);
    }
    // A click, then a second press and release on what is there by then, at once.
    void doubleClick(QWidget* first, QWidget* second) {
        click(first);
        click(second);
    }

private:
    void send(QWidget* target, bool down);

    qint64 now_ = 1'000'000'000; // well clear of the stamps that QTest gives its own events
};

struct SeenBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    int buttons;
};

class BoxAnswerer : public QObject {
    Q_OBJECT

public:
    explicit BoxAnswerer(QObject* parent = nullptr);

    // The next box is answered only once `ready` holds (the game goes on behind it meanwhile).
    void holdNextUntil(std::function<bool()> ready) { hold_ = std::move(ready); }
    // Every box is answered only once `ready` holds, such as the run being at rest, so that the
    // rounds the game runs behind a box do not depend on how soon the answerer looks (nullptr:
    // at once, as before).
    void answerWhen(std::function<bool()> ready) { ready_ = std::move(ready); }
    const std::vector<SeenBox>& seen() const { return seen_; }
    // The boxes seen so far, then forgets them.
    std::vector<SeenBox> take();
    bool anyOpen() const;

private:
    void poll();

    QTimer poll_;
    std::vector<SeenBox> seen_;
    std::function<bool()> hold_;
    std::function<bool()> ready_;
};
