#include "questionbox.h"

#include "screens/game_screen.hpp"
#include "session/presses.hpp"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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
    // The length goes along because a string_view need not end in a null character.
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
    // NoButton tells the constructor to make a button with the answer's own text.
    return QMessageBox::NoButton;
}

// The text in lines of at most `width` pixels, broken after a comma where it must be.
QString wrapped(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QStringList lines;
    QString line;
    for (const QString& part : text.split(QStringLiteral(", "))) {
        const QString longer = line.isEmpty() ? part : line + QStringLiteral(", ") + part;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer + QLatin1Char(',')) > width) {
            lines << line + QLatin1Char(',');
            line = part;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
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
        // The list scrolls where the screen has no room for it whole.
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("answerScroll"));
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setFocusPolicy(Qt::NoFocus);
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("answerList"));
        list = new QVBoxLayout(holder);
        list->setContentsMargins(0, 0, 0, 0);
        scroll_->setWidget(holder);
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
            listedTexts_.push_back(text);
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
    QWidget* holder = scroll_;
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

// The message box sizes itself again whenever its layout asks: the list is fitted after it.
bool QuestionBox::event(QEvent* event) {
    const bool done = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible())
        fitList();
    return done;
}

void QuestionBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    fitList();
    shownAt_ = clock_();
    if (!answers_.empty())
        answers_[default_]->setFocus(Qt::OtherFocusReason);
}

// The message box sizes itself for its text and caps its width well within the screen, so that
// long answers would be cut and a long list would run off the screen: the box takes the width
// its listed answers need, as far as the screen allows (an answer wider than that is broken into
// lines), and the list scrolls within the screen's height.
void QuestionBox::fitList() {
    if (scroll_ == nullptr)
        return;
    const QRect room = screen()->availableGeometry();
    // Room for the window manager's frame and title around the box.
    const int frame = 3 * fontMetrics().height();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const int besides = width() - scroll_->width();
    const int widest = room.width() - frame - besides - bar;
    for (std::size_t i = 0; i < listed_; ++i) {
        auto* button = answers_[i];
        const int padding =
            button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text());
        button->setText(wrapped(button->text(), button->fontMetrics(), widest - padding));
    }
    QWidget* holder = scroll_->widget();
    holder->adjustSize();
    const QSize content = holder->sizeHint();
    const int others = height() - scroll_->height();
    const int one = answers_.front()->sizeHint().height();
    const int tall = std::min(content.height(), std::max(one, room.height() - frame - others));
    const bool scrolls = tall < content.height();
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(tall);
    const int wide = std::min(room.width() - frame,
                              std::max(width(), besides + content.width() + (scrolls ? bar : 0)));
    setFixedSize(wide, others + tall);
    // Kept on the screen, the title bar within reach.
    QRect place = frameGeometry();
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), room.top(),
                             std::max(room.top(), room.bottom() - place.height() + 1)));
    move(place.topLeft() + (pos() - frameGeometry().topLeft()));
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
    // The answer that has the focus is always in view.
    if (event->type() == QEvent::FocusIn && scroll_ != nullptr) {
        for (std::size_t i = 0; i < listed_; ++i) {
            if (watched == answers_[i])
                scroll_->ensureWidgetVisible(answers_[i], 0, 0);
        }
    }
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
    // Set before the signal, so that a slot leading back here cannot answer twice. A slot called
    // directly runs while the box still exists and must not delete it at once, since done(0)
    // follows.
    done_ = true;
    emit answered(static_cast<std::size_t>(found - answers_.begin()));
    done(0);
}

} // namespace zarnith
