// The box in which the desktop shows what the session asks or tells (session/question.hpp): a
// message box with the game's title, an icon, the text and one button per answer. Enter presses
// the default (the first), Escape the last. A long list of answers (Open Game...'s kept games)
// stands one under another above the last two. It does not wait: `answered` comes once the
// player has chosen.
#pragma once

#include "session/question.hpp"

#include <QMessageBox>

#include <vector>

class QAbstractButton;

namespace zarnith {

class QuestionBox : public QMessageBox {
    Q_OBJECT

public:
    explicit QuestionBox(const zarnith::Question& question, QWidget* parent = nullptr);

    // The question's serial within its session.
    std::uint64_t serial() const { return serial_; }
    // The buttons, one per answer, in the question's order.
    const std::vector<QAbstractButton*>& answerButtons() const { return answers_; }

signals:
    void answered(std::size_t choice);

private:
    void choose(QAbstractButton* button);

    std::vector<QAbstractButton*> answers_;
    std::uint64_t serial_ = 0;
    bool done_ = false;
};

} // namespace zarnith
