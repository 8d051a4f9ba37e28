#include "boxfocus.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace zarnith {

BoxFocus::BoxFocus(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &BoxFocus::focusMoved);
}

// The innermost modal window is the one that answers the keys; any other of the game's windows
// that becomes active while it is open gives the activation back, and the box comes up above
// it. Menus, tooltips and the box's own windows are left alone.
void BoxFocus::focusMoved(QWindow* window) {
    QWidget* box = QApplication::activeModalWidget();
    if (window == nullptr || box == nullptr || !box->isVisible() || box->windowHandle() == window)
        return;
    const QWidget* active = QWidget::find(window->winId());
    if (active == nullptr || !active->isWindow() || box->isAncestorOf(active))
        return;
    const Qt::WindowType type = active->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return;
    box->raise();
    box->activateWindow();
}

} // namespace zarnith
