// The box in which the desktop shows what the session asks or tells (session/question.hpp): a
// message box with the question's title (the game's unless it has its own), an icon, the text
// and one button per answer. The session says which answer has the focus as it appears and
// which Escape gives; Enter and Space answer with the button that has the focus, as the arrow
// keys and Tab move it. A list of answers (Open Game...'s kept games) stands one under another
// above the others, as wide as its answers and scrolling within the screen's height, the
// focused answer in view. A box that comes on its own (the hint) takes no key for the guard's
// moment after it appears (session/presses.hpp). It does not wait: `answered` comes once the player
// has chosen.
#pragma once

#include "session/question.hpp"

#include <QMessageBox>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QScrollArea;

namespace zarnith {

class QuestionBox : public QMessageBox {
    Q_OBJECT

public:
    // `clock` tells the time in milliseconds, as the click guard reads it.
    using Clock = std::function<qint64()>;
    explicit QuestionBox(const zarnith::Question& question, QWidget* parent = nullptr,
                         Clock clock = {});

    // The question's serial within its session.
    std::uint64_t serial() const { return serial_; }
    // The buttons, one per answer, in the question's order.
    const std::vector<QAbstractButton*>& answerButtons() const { return answers_; }

signals:
    void answered(std::size_t choice);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeList();
    void fitList();
    void choose(QAbstractButton* button);
    // Whether the keys reach the box yet.
    bool takesKeys() const;

    std::vector<QAbstractButton*> answers_;
    QScrollArea* scroll_ = nullptr; // holds the listed answers, if any
    QStringList listedTexts_;       // their texts before they are fitted to the screen
    std::size_t listed_ = 0;
    std::size_t default_ = 0;
    std::size_t escape_ = 0;
    bool unbidden_ = false;
    std::uint64_t serial_ = 0;
    Clock clock_;
    qint64 shownAt_ = 0;
    bool done_ = false;
};

} // namespace zarnith
