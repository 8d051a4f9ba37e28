#include "screenwindow.h"

#include "accessible.h"
#include "accesskey.h"
#include "artwork.h"
#include "controlwidgets.h"
#include "geometry.h"
#include "screens/access.hpp"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

#include <array>
#include <cmath>
#include <optional>

namespace zarnith {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The keys that the run answers, as Qt names them; no key with Ctrl, Alt or Meta.
std::optional<Key> keyFor(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers() & Qt::ShiftModifier ? Key::Backtab : Key::Tab;
    case Qt::Key_Backtab:
        return Key::Backtab;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    default:
        return std::nullopt;
    }
}

} // namespace

ScreenWindow::ScreenWindow(Screen& screen, QWidget* parent)
    : QMainWindow(parent), screen_(screen), client_(new QWidget(this)) {
    // The game's own light colours, whatever the desktop's: declared colours are meant for them.
    setPalette(gamePalette());
    setObjectName(text(screen.name()));
    setWindowTitle(text(screen.decl().caption));
    setWindowIcon(Artwork::windowIcon(screen));
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    buildControls();
    buildMenus();
    applyBackground();
    describeWindow(*this);
    // Every key that reaches the window or one of its controls passes by the window first.
    installEventFilter(this);
    client_->installEventFilter(this);
    for (ControlWidget* widget : widgets_)
        widget->widget().installEventFilter(this);

    move(toPixels(screen.decl().client).topLeft());
    fitClient();
}

QSize ScreenWindow::ownSize() const {
    const QRect area = toPixels(screen_.decl().client);
    const int menuHeight = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
    return {area.width(), area.height() + menuHeight};
}

// A maximised window keeps the screen's size: a window manager takes a new size for a restore.
// It gets its own size once the player has restored it (see windowplacement.h).
void ScreenWindow::fitClient() {
    client_->resize(toPixels(screen_.decl().client).size());
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(ownSize());
}

void ScreenWindow::applyZoom() {
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(QApplication::font());
    menuBar()->setFont(QApplication::font());
    for (ControlWidget* widget : widgets_)
        widget->rezoom();
    for (QAction* action : zoomActions_)
        action->setChecked(action->data().toDouble() == zoom());
    fitClient();
}

void ScreenWindow::offerZoomSteps(const std::function<bool(double)>& fits) {
    for (QAction* action : zoomActions_)
        action->setEnabled(fits(action->data().toDouble()));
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
    // A frame holds what is declared in it and, for a screen reader, what the game's table
    // places in it (screens/access.hpp): the battle's spells stand in their frame.
    const auto holder = [&](const Control& control) -> QWidget* {
        for (const auto& [frame, widget] : frames) {
            if (holderOf(control) == frame)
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
        case Kind::Count:
            break;
        }
    }
}

// The menus: the game's own, each with the table's entries in the table's order (the game's own
// items among the view's), and the view's menu beside the first of them. A command offered here
// that has no entry here has its key on the window alone. Entries show their captions with
// access keys (accesskey.h); the captions in the model stay as declared.
void ScreenWindow::buildMenus() {
    QString barKeys = QString(viewMenuCaption.front()).toLower(); // the View menu's
    for (const Control* menu : screen_.controls()) {
        if (menu->kind() != Kind::Menu)
            continue;
        buildMenu(menu->name(), text(menu->caption()), barKeys);
        if (readableAction_ == nullptr) {
            QString viewKeys;
            buildMenu(viewMenu, text(viewMenuCaption), viewKeys);
        }
    }
    QString windowKeys;
    for (const CommandRow& row : commands) {
        if (commandActions_[index(row.command)] == nullptr && !row.desktopKey.empty() &&
            offeredOn(row.command, screen_.id()))
            addAction(buildCommand(row, nullptr, windowKeys));
    }
    if (menuWidget() == nullptr)
        return;
    // The bar's own keys stay its own; once it lets go, the control that had the focus gets
    // it back (see eventFilter).
    menuBar()->installEventFilter(this);
    speakMenus(*menuBar());
    // A menu closed with Escape leaves Qt's bar holding the keyboard with nothing highlighted,
    // where Enter opens the menu again: once the last menu of the bar has closed, by any way
    // out, the bar lets go.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QMetaObject::invokeMethod(this, &ScreenWindow::leaveClosedMenus, Qt::QueuedConnection);
        });
    }
    // F10 opens the menu bar at its first menu; the arrow keys go on from there.
    auto* barKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(barKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void ScreenWindow::buildMenu(std::string_view name, const QString& caption, QString& barKeys) {
    QMenu* entry = menuBar()->addMenu(withAccessKey(caption, barKeys));
    entry->setObjectName(text(name));
    entry->setPalette(gamePalette());
    QString itemKeys;
    for (const CommandRow& row : commands) {
        if (row.menu != name || !offeredOn(row.command, screen_.id()))
            continue;
        if (row.separated && !entry->isEmpty())
            entry->addSeparator();
        QAction* action = buildCommand(row, entry, itemKeys);
        // The key works on the window with the menu closed.
        if (!row.desktopKey.empty())
            addAction(action);
    }
}

// The command's action, in the menu when there is one: its caption, its key, and the game's own
// item's flags where it is one.
QAction* ScreenWindow::buildCommand(const CommandRow& row, QMenu* menu, QString& itemKeys) {
    const QString caption = withAccessKey(text(captionOf(row.command)), itemKeys);
    auto* action = menu != nullptr ? menu->addAction(caption) : new QAction(caption, this);
    action->setObjectName(text(row.name));
    if (!row.desktopKey.empty())
        action->setShortcut(
            QKeySequence::fromString(text(row.desktopKey), QKeySequence::PortableText));
    commandActions_[index(row.command)] = action;
    if (const Control* item = row.item.empty() ? nullptr : screen_.find(row.item)) {
        action->setEnabled(item->enabled());
        action->setVisible(item->visible());
        actions_.emplace_back(item, action);
    }
    if (row.command == Command::Zoom && menu != nullptr) {
        buildZoom(*menu, action);
        return action;
    }
    if (row.command == Command::ReadableColours) {
        action->setCheckable(true);
        readableAction_ = action;
    }
    connect(action, &QAction::triggered, this, [this, command = row.command](bool checked) {
        emit commandChosen(command, checked ? 1 : 0);
    });
    return action;
}

// View > Zoom: a menu of its steps, the one in use checked.
void ScreenWindow::buildZoom(QMenu& view, QAction* entry) {
    auto* steps = new QMenu(entry->text(), &view);
    steps->setObjectName(entry->objectName());
    steps->setPalette(gamePalette());
    entry->setMenu(steps);
    auto* group = new QActionGroup(steps);
    for (std::size_t i = 0; i < zoomSteps.size(); ++i) {
        const double step = zoomSteps[i];
        QAction* action = steps->addAction(QStringLiteral("%1%").arg(std::lround(step * 100)));
        action->setObjectName(QStringLiteral("zoom%1").arg(std::lround(step * 100)));
        action->setCheckable(true);
        action->setChecked(step == zoom());
        action->setData(step);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, i] { emit commandChosen(Command::Zoom, i); });
        zoomActions_.push_back(action);
    }
}

// Only the view's commands are ever taken away; the game's own items follow their flags.
void ScreenWindow::setOffered(Command command, bool offered) {
    if (QAction* action = commandActions_[index(command)]) {
        action->setVisible(offered);
        action->setEnabled(offered);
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
    const std::optional<Command> command = commandNamed(name);
    return command ? actionFor(*command) : nullptr;
}

void ScreenWindow::sync(std::uint64_t since) {
    bool changed = false;
    for (ControlWidget* widget : widgets_) {
        if (widget->control().changedAt() > since) {
            widget->sync();
            changed = true;
        }
    }
    // A spoken name may read the captions of other controls ("Current HP 5 of 5").
    if (changed) {
        for (ControlWidget* widget : widgets_)
            describe(*widget);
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
    if (readable_)
        paintCaptions();
}

void ScreenWindow::setReadableColours(bool readable) {
    if (readableAction_ != nullptr)
        readableAction_->setChecked(readable);
    if (readable == readable_)
        return;
    readable_ = readable;
    paintCaptions();
}

void ScreenWindow::paintCaptions() {
    for (ControlWidget* widget : widgets_)
        widget->paintCaption(readable_, groundFor(*widget));
}

ControlWidget* ScreenWindow::controlWidgetFor(const Control& control) const {
    for (ControlWidget* widget : widgets_) {
        if (&widget->control() == &control)
            return widget;
    }
    return nullptr;
}

QColor ScreenWindow::groundFor(const ControlWidget& widget) const {
    if (const QColor own = widget.ownBack(); own.isValid())
        return own;
    for (const Control* holder = widget.control().parent(); holder != nullptr;
         holder = holder->parent()) {
        if (const ControlWidget* frame = controlWidgetFor(*holder)) {
            if (const QColor back = frame->ownBack(); back.isValid())
                return back;
        }
    }
    return client_->palette().color(QPalette::Active, QPalette::Window);
}

void ScreenWindow::syncFocus() {
    const Control* focused = screen_.focused();
    if (focused == nullptr)
        return;
    QWidget* widget = widgetFor(focused->name());
    // The menu bar keeps the keyboard while the player goes through its menus.
    if (const auto* bar = qobject_cast<QMenuBar*>(menuWidget());
        bar != nullptr && bar->activeAction() != nullptr)
        return;
    if (widget != nullptr && widget->isVisible() && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
}

void ScreenWindow::leaveClosedMenus() {
    if (QApplication::activePopupWidget() != nullptr)
        return; // the player went on to another menu
    menuBar()->setActiveAction(nullptr);
    syncFocus();
    if (QWidget* focused = focusWidget())
        tellFocus(*focused);
}

// Qt moves the focus on its own when the focused widget goes away; the run keeps its own, which
// the next sync draws.
bool ScreenWindow::focusNextPrevChild(bool) {
    return true;
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt's menu bar can keep the keyboard after its last menu has closed (Alt+F, Escape,
    // Alt+V, Escape, Escape leaves it with the focus and nothing highlighted), so after each of
    // its events the focus goes back to the control once the bar is no longer in use.
    if (watched == menuWidget()) {
        if (type == QEvent::KeyPress || type == QEvent::FocusIn ||
            type == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, &ScreenWindow::syncFocus, Qt::QueuedConnection);
        return QMainWindow::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const std::optional<Key> key = keyFor(keyEvent);
    if (!key)
        return QMainWindow::eventFilter(watched, event);
    // A held key presses once; a button's own press and release never click.
    if (type == QEvent::KeyPress &&
        !(keyEvent.isAutoRepeat() && (*key == Key::Space || *key == Key::Enter)))
        emit keyPressed(*key);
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
