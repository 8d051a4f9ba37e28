#include "accessible.h"

#include "controlwidgets.h"
#include "screens/access.hpp"
#include "screenwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <vector>

namespace zarnith {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// An option button is a radio button, whatever Qt makes of a button that is checkable but not
// exclusive on its own (a check box): the model keeps one selected in each group.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = static_cast<const QRadioButton*>(widget())->isChecked();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled())
            static_cast<QRadioButton*>(widget())->click();
    }
};

// A picture: an image with its description as its name.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
};

// The client area of a window whose option buttons stand on it: the group that holds them, by
// the group's name; a plain client area otherwise.
class ClientAccessible : public QAccessibleWidget {
public:
    explicit ClientAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
    QAccessible::Role role() const override {
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Grouping;
    }
};

// Where a window's changes of value are spoken: a notification that paints nothing, takes no
// click and no focus, and is shown anew for each piece of news. Orca speaks a notification as
// it is shown; a name change of anything but the focused control it leaves unspoken.
class NewsWidget : public QWidget {
public:
    explicit NewsWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("news"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
    void tell(const QString& news) {
        hide();
        setAccessibleName(news);
        show();
    }
};

class NewsAccessible : public QAccessibleWidget {
public:
    explicit NewsAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// An entry of a menu, with what the eye sees of it besides its caption: an entry to tick that is
// not ticked says so ("Readable Colours, not checked"; a ticked one is checked to AT-SPI, which
// Orca says), and an entry that opens a menu of its own says that ("Zoom, menu"). Qt 6.4 hands
// AT-SPI neither the checkable state nor a role for a submenu, and its menus number only plain
// menu items among their children, so the words go into the name.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuEntryAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu()
                   ? 0
                   : -1;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            QString caption = QString(action_->text()).remove(u'&');
            if (action_->menu() != nullptr)
                caption += QStringLiteral(", menu");
            else if (action_->isCheckable() && !action_->isChecked())
                caption += QStringLiteral(", not checked");
            return caption;
        }
        if (kind == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect place = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !menu_->isVisible() || !action_->isVisible();
        state.focused = menu_->activeAction() == action_;
        state.focusable = true;
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hasPopup = action_->menu() != nullptr;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType kind) override {
        return kind == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        return action_->isEnabled() && !action_->isSeparator() ? QStringList{pressAction()}
                                                               : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !action_->isEnabled())
            return;
        if (action_->menu() != nullptr)
            menu_->setActiveAction(action_);
        else
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override {
        return action_->shortcut().isEmpty()
                   ? QStringList{}
                   : QStringList{action_->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// The menu that holds the entry; none for a menu bar's title, which stays Qt's.
QMenu* menuHolding(QAction* action) {
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder);
            menu != nullptr && menu->actions().contains(action))
            return menu;
    }
    return nullptr;
}

QAccessibleInterface* factory(const QString& key, QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        QMenu* menu = menuHolding(action);
        return menu != nullptr ? new MenuEntryAccessible(menu, action) : nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (key == QLatin1String("zarnith::OptionWidget"))
        return new OptionAccessible(widget);
    if (key == QLatin1String("zarnith::ImageWidget"))
        return new PictureAccessible(widget);
    if (dynamic_cast<NewsWidget*>(widget) != nullptr)
        return new NewsAccessible(widget);
    if (widget->objectName() == QLatin1String("client") &&
        qobject_cast<ScreenWindow*>(widget->parentWidget()) != nullptr)
        return new ClientAccessible(widget);
    return nullptr;
}

// Fusion frames a focused push button in one pixel; the game's frame is two.
class FocusFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            drawFocusFrame(*painter, option->rect.adjusted(1, 1, -1, -1), option->palette);
    }
};

// What a hidden screen's window tells a screen reader waits until it is shown. The game makes a
// screen's window as it creates the screen, most often hidden, and fills it in there; a screen
// reader that heard of it then keeps the states it read (Orca 43 caches them), and Qt tells it
// when a window becomes showing but never that it became visible, so flat review and "where am
// I" would take the window for hidden for good. Held back, the changes reach it once the window
// is on show, each once, with the states as they are then.
class HeldNews {
public:
    static HeldNews& instance() {
        static HeldNews held;
        return held;
    }
    void install() { QAccessible::installUpdateHandler(&HeldNews::handle); }

private:
    struct Held {
        QPointer<QObject> object;
        QAccessible::Event type;
        QAccessible::State changed; // the states changed, for a state change
        QPointer<QWidget> window;
    };

    static void handle(QAccessibleEvent* event) { instance().take(event); }

    static QWidget* hiddenScreenWindow(QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr)
            return nullptr;
        QWidget* window = widget->window();
        return qobject_cast<ScreenWindow*>(window) != nullptr && !window->isVisible() ? window
                                                                                      : nullptr;
    }

    // A control of a window whose menu bar holds the keyboard: Qt gives it the focus back each
    // time a menu closes, even on the way from one menu to the next, where Orca then named it
    // instead of the next menu's entry ("Check your status push button" on Right from File).
    // It is named again once the bar lets go (tellFocus).
    static bool underOpenMenus(QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr || qobject_cast<QMenu*>(widget) != nullptr ||
            qobject_cast<QMenuBar*>(widget) != nullptr ||
            qobject_cast<ScreenWindow*>(widget->window()) == nullptr)
            return false;
        const auto* bar =
            qobject_cast<QMenuBar*>(static_cast<ScreenWindow*>(widget->window())->menuWidget());
        return (bar != nullptr && bar->activeAction() != nullptr) ||
               qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    }

    static bool kept(QAccessible::Event type) {
        return type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged ||
               type == QAccessible::StateChanged || type == QAccessible::ObjectShow ||
               type == QAccessible::ObjectHide;
    }

    void take(QAccessibleEvent* event) {
        QObject* object = event->object();
        const QAccessible::Event type = event->type();
        if (type == QAccessible::Focus && underOpenMenus(object))
            return;
        if (QWidget* window = hiddenScreenWindow(object)) {
            if (kept(type))
                hold(object, type, event, window);
            return;
        }
        pass(event);
        if (type == QAccessible::ObjectShow && qobject_cast<ScreenWindow*>(object) != nullptr)
            release(static_cast<QWidget*>(object));
    }

    void hold(QObject* object, QAccessible::Event type, QAccessibleEvent* event, QWidget* window) {
        // A widget shown or hidden is told as it is once the window shows: one entry for both.
        if (type == QAccessible::ObjectHide)
            type = QAccessible::ObjectShow;
        QAccessible::State changed;
        if (type == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        for (Held& one : held_) {
            if (one.object == object && one.type == type) {
                // The states that Qt tells a screen reader of.
                one.changed.checked |= changed.checked;
                one.changed.disabled |= changed.disabled;
                one.changed.active |= changed.active;
                return;
            }
        }
        held_.push_back({object, type, changed, window});
    }

    void release(QWidget* window) {
        std::vector<Held> now;
        std::vector<Held> later;
        for (Held& one : held_) {
            if (!one.object || !one.window)
                continue;
            (one.window == window ? now : later).push_back(std::move(one));
        }
        held_ = std::move(later);
        for (const Held& one : now) {
            if (!one.object)
                continue;
            if (one.type == QAccessible::StateChanged) {
                QAccessibleStateChangeEvent event(one.object, one.changed);
                pass(&event);
            } else if (one.type == QAccessible::ObjectShow) {
                const bool shown = static_cast<QWidget*>(one.object.data())->isVisible();
                QAccessibleEvent event(one.object,
                                       shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
                pass(&event);
            } else {
                QAccessibleEvent event(one.object, one.type);
                pass(&event);
            }
        }
    }

    // Qt's own handling: the platform's bridge, which an installed handler replaces.
    static void pass(QAccessibleEvent* event) {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(&HeldNews::handle);
    }

    std::vector<Held> held_;
};

// The entry a menu highlights, told as the focus: Qt tells it as it highlights the first entry
// of a menu that is opening, before the menu shows, when Orca does not listen to it yet.
void tellActive(QMenu& menu) {
    QAction* active = menu.activeAction();
    if (!menu.isVisible() || active == nullptr)
        return;
    QAccessibleEvent event(&menu, QAccessible::Focus);
    event.setChild(static_cast<int>(menu.actions().indexOf(active)));
    QAccessible::updateAccessibility(&event);
}

// Hears a menu show and hide: a menu that shows tells its highlighted entry, and one that closes
// back into the menu that opened it (Escape from Zoom) tells that menu's.
class MenuHerald : public QObject {
public:
    explicit MenuHerald(QMenu& menu) : QObject(&menu) { menu.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = static_cast<QMenu*>(watched);
        if (event->type() == QEvent::Show)
            later(menu);
        else if (event->type() == QEvent::Hide)
            later(opener(*menu));
        return false;
    }

private:
    static QMenu* opener(QMenu& menu) {
        for (QObject* holder : menu.menuAction()->associatedObjects()) {
            if (auto* other = qobject_cast<QMenu*>(holder); other != nullptr && other->isVisible())
                return other;
        }
        return nullptr;
    }
    static void later(QMenu* menu) {
        if (menu != nullptr)
            QMetaObject::invokeMethod(
                menu, [menu] { tellActive(*menu); }, Qt::QueuedConnection);
    }
};

} // namespace

void speakMenus(QMenuBar& bar) {
    for (QMenu* menu : bar.findChildren<QMenu*>())
        new MenuHerald(*menu);
}

void tellFocus(QWidget& widget) {
    if (!widget.hasFocus() || !widget.isActiveWindow() ||
        QApplication::activeModalWidget() != nullptr)
        return;
    QAccessibleEvent event(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QStyle* gameStyle() {
    return new FocusFrameStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void installAccessibility() {
    QAccessible::installFactory(factory);
    HeldNews::instance().install();
}

void describeWindow(ScreenWindow& window) {
    const Screen& screen = window.screen();
    window.setAccessibleDescription(text(screenPurpose(screen.id())));
    for (const Control* control : screen.controls()) {
        if (control->kind() == Kind::Option && holderOf(*control) == nullptr) {
            window.client()->setAccessibleName(QString::fromStdString(groupName(*control)));
            break;
        }
    }
    for (ControlWidget* widget : window.controlWidgets())
        describe(*widget);
}

// A button or option button that takes no click now (the tower before the White Key, a level
// not yet open, a spell not learned) is no stop of the keys, so a screen reader meets it only in
// flat review, which reads names alone: its name says it is greyed, as the page's screen reader
// says of it.
void describe(ControlWidget& widget) {
    const Kind kind = widget.control().kind();
    QString name = QString::fromStdString(spokenName(widget.control()));
    if ((kind == Kind::Button || kind == Kind::Option) && !widget.widget().isEnabled())
        name += QStringLiteral(", grayed");
    if (widget.widget().accessibleName() != name)
        widget.widget().setAccessibleName(name);
}

void announce(ScreenWindow& window, const std::vector<std::string>& sentences) {
    if (sentences.empty())
        return;
    QString news;
    for (const std::string& sentence : sentences)
        news +=
            (news.isEmpty() ? QString() : QStringLiteral(". ")) + QString::fromStdString(sentence);
    auto* herald =
        window.findChild<NewsWidget*>(QStringLiteral("news"), Qt::FindDirectChildrenOnly);
    if (herald == nullptr)
        herald = new NewsWidget(&window);
    herald->tell(news);
}

void forgetNews(ScreenWindow& window) {
    if (auto* herald =
            window.findChild<NewsWidget*>(QStringLiteral("news"), Qt::FindDirectChildrenOnly))
        herald->hide();
}

} // namespace zarnith
