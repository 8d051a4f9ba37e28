#include "accessible.h"

#include "controlwidgets.h"
#include "screens/access.hpp"
#include "screenwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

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

QAccessibleInterface* factory(const QString& key, QObject* object) {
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

} // namespace

QStyle* gameStyle() {
    return new FocusFrameStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void installAccessibility() {
    QAccessible::installFactory(factory);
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

void describe(ControlWidget& widget) {
    const QString name = QString::fromStdString(spokenName(widget.control()));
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

} // namespace zarnith
