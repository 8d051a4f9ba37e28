#include "hinter.h"

#include "accesskey.h"
#include "desktophost.h"
#include "screenwindow.h"
#include "tools/solve/hint.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace zarnith {

Hinter::Hinter(DesktopHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(&host_, &DesktopHost::windowCreated, this, &Hinter::windowCreated);
    for (int id = 0; id < screenCount; ++id) {
        if (ScreenWindow* window = host_.window(static_cast<ScreenId>(id)))
            windowCreated(window);
    }
}

QString Hinter::hint() const {
    return QString::fromStdString(solve::hintFor(host_.run()));
}

// The box does not wait: the game goes on behind it, and it is no box of the game's.
void Hinter::show(QWidget* over) const {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = hint();
    QApplication::restoreOverrideCursor();
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Hint"), text,
                                QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("hintBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// On the windows with a Help menu, Help > Hint; on the others F2 alone.
void Hinter::windowCreated(ScreenWindow* window) {
    auto* help = window->menuBar()->findChild<QMenu*>(QStringLiteral("hel"));
    // Its access key is its first letter that the entries before it have not taken.
    QString taken = help != nullptr ? accessKeysOf(*help) : QString();
    const QString caption = withAccessKey(QStringLiteral("Hint"), taken);
    auto* action = new QAction(caption, window);
    action->setObjectName(QStringLiteral("hint"));
    action->setShortcut(QKeySequence(Qt::Key_F2));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, window] { show(window); });
    if (help != nullptr)
        help->addAction(action);
    else
        window->addAction(action);
}

} // namespace zarnith
