// Answers the game's message boxes in a test, as a player would: it waits for a box to open,
// notes what it shows and presses its OK button.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// A double click as the window system delivers it: a click, then a second press that also
// comes as a double-click event, then the release.
void doubleClick(QWidget* widget);

// The mouse as the window system drives it: each event goes to the window under the pointer,
// which passes it on to its widgets, stamped with the real time, so that Qt itself makes two
// quick presses at one place into a double click.
class WindowMouse {
public:
    void press(QWidget* target) { send(target, true); }
    void release(QWidget* target) { send(target, false); }
    void click(QWidget* target) {
        press(target);
        release(target);
    }
    // A click, then a second press and release on what is there by then.
    void doubleClick(QWidget* first, QWidget* second) {
        click(first);
        click(second);
    }

private:
    void send(QWidget* target, bool down);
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
    const std::vector<SeenBox>& seen() const { return seen_; }
    // The boxes seen so far, then forgets them.
    std::vector<SeenBox> take();
    bool anyOpen() const;

private:
    void poll();

    QTimer poll_;
    std::vector<SeenBox> seen_;
    std::function<bool()> hold_;
};
