#include "questionbox.h"

#include "screens/game_screen.hpp"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zarnith {
namespace {

QMessageBox::Icon iconFor(Question::Kind kind) {
    switch (kind) {
    case Question::Kind::Question:
        return QMessageBox::Question;
    case Question::Kind::Error:
        return QMessageBox::Critical;
    case Question::Kind::Information:
        return QMessageBox::Information;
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

} // namespace

QuestionBox::QuestionBox(const zarnith::Question& question, QWidget* parent)
    : QMessageBox(iconFor(question.kind), fromStd(applicationTitle), fromStd(question.text),
                  QMessageBox::NoButton, parent) {
    serial_ = question.serial;
    setObjectName(QStringLiteral("sessionQuestion"));
    setWindowModality(Qt::ApplicationModal);
    setTextFormat(Qt::PlainText);
    const std::size_t count = question.answers.size();
    const std::size_t listed = count > 3 ? count - 2 : 0;
    QVBoxLayout* list = nullptr;
    if (listed > 0) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("answerList"));
        list = new QVBoxLayout(holder);
        list->setContentsMargins(0, 0, 0, 0);
        // The list goes where the row of buttons was, and the row below it.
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
    for (std::size_t i = 0; i < count; ++i) {
        const QString text = fromStd(question.answers[i]);
        QAbstractButton* button = nullptr;
        if (i < listed) {
            auto* push = new QPushButton(text, this);
            push->setAutoDefault(false);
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
        answers_.push_back(button);
    }
    if (!answers_.empty()) {
        if (auto* first = qobject_cast<QPushButton*>(answers_.front()))
            setDefaultButton(first);
        setEscapeButton(answers_.back());
    }
    connect(this, &QMessageBox::buttonClicked, this, &QuestionBox::choose);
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
