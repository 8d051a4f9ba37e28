#include "questionbox.h"

#include "screens/game_screen.hpp"
#include "session/presses.hpp"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace zarnith {
namespace {

QMessageBox::Icon iconFor(Question::Kind kind) {
    switch (kind) {
    case Question::Kind::Question:
        return QMessageBox::Question;
    case Question::Kind::Error:
        return QMessageBox::Critical;
    case Question::Kind::Information:
    case Question::Kind::Count:
        break;
    }
    return QMessageBox::Information;
}

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The answers that are the toolkit's own buttons, so that they read and act as usual.
QMessageBox::StandardButton standardFor(std::string_view answer) {
    if (answer == "OK")
        return QMessageBox::Ok;
    if (answer == "Yes")
        return QMessageBox::Yes;
    if (answer == "No")
        return QMessageBox::No;
    if (answer == "Cancel")
        return QMessageBox::Cancel;
    return QMessageBox::NoButton;
}

qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

QuestionBox::QuestionBox(const zarnith::Question& question, QWidget* parent, Clock clock)
    : QMessageBox(iconFor(question.kind),
                  fromStd(question.title.empty() ? applicationTitle : question.title),
                  fromStd(question.text), QMessageBox::NoButton, parent),
      listed_(std::min(question.listed, question.answers.size())), default_(question.defaultAnswer),
      escape_(question.escapeAnswer), unbidden_(question.unbidden), serial_(question.serial),
      clock_(clock ? std::move(clock) : Clock(steadyMs)) {
    setObjectName(QStringLiteral("sessionQuestion"));
    setWindowModality(Qt::ApplicationModal);
    setTextFormat(Qt::PlainText);
    QVBoxLayout* list = nullptr;
    if (listed_ > 0) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("answerList"));
        list = new QVBoxLayout(holder);
        list->setContentsMargins(0, 0, 0, 0);
        placeList();
    }
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        const QString text = fromStd(question.answers[i]);
        QAbstractButton* button = nullptr;
        if (i < listed_) {
            // A listed answer is a button of the dialog's like the others: with the focus it
            // is the one that Enter presses.
            auto* push = new QPushButton(text, this);
            push->setAutoDefault(true);
            connect(push, &QPushButton::clicked, this, [this, push] { choose(push); });
            list->addWidget(push);
            button = push;
        } else if (const auto standard = standardFor(question.answers[i]);
                   standard != QMessageBox::NoButton) {
            button = addButton(standard);
        } else {
            button = addButton(text, QMessageBox::AcceptRole);
        }
        button->setObjectName(QStringLiteral("answer%1").arg(i));
        button->installEventFilter(this);
        answers_.push_back(button);
    }
    // Tab and the arrow keys go through the answers in the question's order.
    for (std::size_t i = 1; i < answers_.size(); ++i)
        setTabOrder(answers_[i - 1], answers_[i]);
    default_ = std::min(default_, answers_.empty() ? 0 : answers_.size() - 1);
    escape_ = std::min(escape_, answers_.empty() ? 0 : answers_.size() - 1);
    if (!answers_.empty()) {
        if (auto* first = qobject_cast<QPushButton*>(answers_[default_])) {
            if (default_ < listed_)
                first->setDefault(true);
            else
                setDefaultButton(first);
        }
        setEscapeButton(answers_[escape_]);
    }
    installEventFilter(this);
    connect(this, &QMessageBox::buttonClicked, this, &QuestionBox::choose);
}

// The list goes where the row of buttons was, and the row below it.
void QuestionBox::placeList() {
    auto* holder = findChild<QWidget*>(QStringLiteral("answerList"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* row = findChild<QDialogButtonBox*>();
    const int at = grid != nullptr && row != nullptr ? grid->indexOf(row) : -1;
    if (at >= 0) {
        int line = 0, column = 0, lines = 0, columns = 0;
        grid->getItemPosition(at, &line, &column, &lines, &columns);
        grid->removeWidget(row);
        grid->addWidget(holder, line, column, 1, columns);
        grid->addWidget(row, line + 1, column, lines, columns);
    } else if (grid != nullptr) {
        grid->addWidget(holder, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void QuestionBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    shownAt_ = clock_();
    if (!answers_.empty())
        answers_[default_]->setFocus(Qt::OtherFocusReason);
}

// Escape gives the session's answer; Up and Down go through the answers as Tab does.
void QuestionBox::keyPressEvent(QKeyEvent* event) {
    if (!answers_.empty() && event->modifiers() == Qt::NoModifier) {
        const auto focused = std::find(answers_.begin(), answers_.end(), focusWidget());
        switch (event->key()) {
        case Qt::Key_Escape:
            choose(answers_[escape_]);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (focused != answers_.end()) {
                const std::size_t at = static_cast<std::size_t>(focused - answers_.begin());
                const std::size_t count = answers_.size();
                const std::size_t next =
                    event->key() == Qt::Key_Down ? (at + 1) % count : (at + count - 1) % count;
                answers_[next]->setFocus(Qt::TabFocusReason);
                return;
            }
            break;
        default:
            break;
        }
    }
    QMessageBox::keyPressEvent(event);
}

bool QuestionBox::takesKeys() const {
    return !unbidden_ ||
           !Presses::keepsKey(static_cast<double>(clock_()), static_cast<double>(shownAt_));
}

bool QuestionBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        if (!takesKeys())
            return true;
        break;
    default:
        break;
    }
    return QMessageBox::eventFilter(watched, event);
}

void QuestionBox::choose(QAbstractButton* button) {
    const auto found = std::find(answers_.begin(), answers_.end(), button);
    if (done_ || found == answers_.end())
        return;
    done_ = true;
    emit answered(static_cast<std::size_t>(found - answers_.begin()));
    done(0);
}

} // namespace zarnith
