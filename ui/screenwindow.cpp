#include "screenwindow.h"

#include "artwork.h"
#include "controlwidgets.h"
#include "geometry.h"

#include <QCloseEvent>
#include <QMenuBar>

#include <algorithm>

namespace zarnith {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The controls that can take the focus now, in the screen's focus order.
std::vector<Control*> focusOrder(const Screen& screen) {
    std::vector<Control*> order;
    for (Control* control : screen.controls()) {
        if (control->takesFocus())
            order.push_back(control);
    }
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->decl().focus < b->decl().focus;
    });
    return order;
}

} // namespace

ScreenWindow::ScreenWindow(Screen& screen, QWidget* parent)
    : QMainWindow(parent), screen_(screen), client_(new QWidget(this)) {
    setObjectName(text(screen.name()));
    setWindowTitle(text(screen.decl().caption));
    setWindowIcon(Artwork::windowIcon(screen));
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    buildControls();
    buildMenus();
    applyBackground();

    const QRect area = toPixels(screen.decl().client);
    const int menuHeight = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
    move(area.topLeft());
    client_->resize(area.size());
    resize(area.width(), area.height() + menuHeight);
}

ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::buildControls() {
    // Frames first, so that the controls placed over a frame's area draw on top of it.
    std::vector<std::pair<const Control*, QWidget*>> frames;
    for (Control* control : screen_.controls()) {
        if (control->kind() != Kind::Frame)
            continue;
        auto* frame = new FrameWidget(*control, client_);
        frames.emplace_back(control, frame);
        widgets_.push_back(frame);
    }
    const auto holder = [&](const Control& control) -> QWidget* {
        for (const auto& [frame, widget] : frames) {
            if (control.parent() == frame)
                return widget;
        }
        return client_;
    };
    for (Control* control : screen_.controls()) {
        QWidget* parent = holder(*control);
        switch (control->kind()) {
        case Kind::Label:
            widgets_.push_back(new LabelWidget(*control, parent));
            break;
        case Kind::Button: {
            auto* button = new ButtonWidget(*control, parent);
            connect(button, &QPushButton::clicked, this,
                    [this, control] { emit clicked(*control); });
            widgets_.push_back(button);
            break;
        }
        case Kind::Option: {
            auto* option = new OptionWidget(*control, parent);
            connect(option, &QRadioButton::clicked, this,
                    [this, control] { emit clicked(*control); });
            connect(option, &OptionWidget::doubleClicked, this,
                    [this, control] { emit doubleClicked(*control); });
            connect(option, &OptionWidget::stepped, this,
                    [this, control](int by) { step(*control, by); });
            widgets_.push_back(option);
            break;
        }
        case Kind::Image:
            widgets_.push_back(new ImageWidget(*control, parent));
            break;
        case Kind::Frame:
        case Kind::Menu:
        case Kind::MenuItem:
        case Kind::Timer:
            break;
        }
    }
}

void ScreenWindow::buildMenus() {
    for (Control* menu : screen_.controls()) {
        if (menu->kind() != Kind::Menu)
            continue;
        QMenu* entry = menuBar()->addMenu(text(menu->caption()));
        entry->setObjectName(text(menu->name()));
        for (Control* item : screen_.controls()) {
            if (item->kind() != Kind::MenuItem || item->parent() != menu)
                continue;
            QAction* action = entry->addAction(text(item->caption()));
            action->setObjectName(text(item->name()));
            connect(action, &QAction::triggered, this, [this, item] { emit clicked(*item); });
            actions_.emplace_back(item, action);
        }
    }
}

QWidget* ScreenWindow::widgetFor(std::string_view name) const {
    for (ControlWidget* widget : widgets_) {
        if (widget->control().name() == name)
            return &widget->widget();
    }
    return nullptr;
}

QAction* ScreenWindow::actionFor(std::string_view name) const {
    for (const auto& [item, action] : actions_) {
        if (item->name() == name)
            return action;
    }
    return nullptr;
}

void ScreenWindow::sync(std::uint64_t since) {
    for (ControlWidget* widget : widgets_) {
        if (widget->control().changedAt() > since)
            widget->sync();
    }
    for (const auto& [item, action] : actions_) {
        if (item->changedAt() > since) {
            action->setEnabled(item->enabled());
            action->setVisible(item->visible());
        }
    }
    if (screen_.changedAt() > since)
        applyBackground();
}

void ScreenWindow::applyBackground() {
    const bool black = screen_.background() == Background::Black;
    if (black == client_->autoFillBackground())
        return;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window,
                     black ? QColor(Qt::black) : this->palette().window().color());
    client_->setPalette(palette);
    client_->setAutoFillBackground(black);
}

void ScreenWindow::syncFocus() {
    const Control* focused = screen_.focused();
    if (focused == nullptr)
        return;
    QWidget* widget = widgetFor(focused->name());
    if (widget != nullptr && widget->isVisible() && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
}

void ScreenWindow::step(Control& from, int by) {
    std::vector<Control*> group;
    for (Control* control : focusOrder(screen_)) {
        if (control->kind() == Kind::Option && control->parent() == from.parent())
            group.push_back(control);
    }
    const auto at = std::find(group.begin(), group.end(), &from);
    if (group.size() < 2 || at == group.end())
        return;
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t index = ((at - group.begin()) + by % size + size) % size;
    emit focusMoved(*group[static_cast<std::size_t>(index)]);
}

// Tab stops at one option button per group: the selected one, or the group's first while none
// is selected; the arrow keys move within the group.
bool ScreenWindow::focusNextPrevChild(bool next) {
    std::vector<Control*> order;
    const std::vector<Control*> all = focusOrder(screen_);
    for (Control* control : all) {
        if (control->kind() != Kind::Option || control->selected() ||
            control == screen_.focused()) {
            order.push_back(control);
            continue;
        }
        const bool groupHasStop = std::any_of(all.begin(), all.end(), [control](Control* other) {
            return other->kind() == Kind::Option && other->parent() == control->parent() &&
                   other->selected();
        });
        const bool firstOfGroup = std::none_of(order.begin(), order.end(), [control](Control* o) {
            return o->kind() == Kind::Option && o->parent() == control->parent();
        });
        if (!groupHasStop && firstOfGroup)
            order.push_back(control);
    }
    if (order.empty())
        return false;
    const auto at = std::find(order.begin(), order.end(), screen_.focused());
    std::size_t index = 0;
    if (at != order.end()) {
        const auto current = static_cast<std::size_t>(at - order.begin());
        index = next ? (current + 1) % order.size() : (current + order.size() - 1) % order.size();
    } else if (!next) {
        index = order.size() - 1;
    }
    emit focusMoved(*order[index]);
    return true;
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    if (closable_) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}

} // namespace zarnith
