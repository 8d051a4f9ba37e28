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
