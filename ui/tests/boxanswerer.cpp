/*
 * Drives the interface in tests through simulated mouse input and the running event loop. A 5 ms
 * timer looks for the active modal message box, records it once, then clicks OK when the waiting
 * conditions allow. Progress is kept as properties on the box itself, so a later tick resumes
 * where the last stopped.
 */
#include "boxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

void passTimerRounds(int times) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int fired = 0;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    timer.start(1);
    // The minute is only a ceiling: by default the wait ends at the twentieth timeout.
    QTRY_VERIFY_WITH_TIMEOUT(fired >= times, 60'000);
}

void doubleClick(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

void WindowMouse::send(QWidget* target, bool down) {
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    QVERIFY(window != nullptr);
    const QPointF local = target->mapTo(top, QPointF(target->rect().center()));
    // The buttons argument is the state after the event, hence none on a release.
    qt_handleMouseEvent(window, local, window->mapToGlobal(local),
                        down ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
                        down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, {},
                        static_cast<int>(now_));
    QCoreApplication::processEvents();
}

BoxAnswerer::BoxAnswerer(QObject* parent) : QObject(parent) {
    connect(&poll_, &QTimer::timeout, this, &BoxAnswerer::poll);
    poll_.start(5);
}

// A box still open keeps its "noted" mark, so it is not recorded again in the next batch.
std::vector<SeenBox> BoxAnswerer::take() {
    std::vector<SeenBox> boxes;
    boxes.swap(seen_);
    return boxes;
}

bool BoxAnswerer::anyOpen() const {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
}

void BoxAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    if (!box->property("noted").toBool()) {
        box->setProperty("noted", true);
        seen_.push_back({box->icon(), box->windowTitle(), box->text(),
                         static_cast<int>(box->buttons().size())});
    }
    if (ready_ && !ready_())
        return;
    if (hold_) {
        if (!hold_())
            return;
        // Cleared once it holds, so it delays one box, whereas ready_ is asked again on each tick.
        hold_ = nullptr;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr)
        return;
    if (box->property("answered").toBool())
        return;
    // Marked before the click, so a tick that finds the box still open does not press twice.
    box->setProperty("answered", true);
    QTest::mouseClick(ok, Qt::LeftButton);
}
