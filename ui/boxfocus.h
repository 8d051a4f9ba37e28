// The keyboard stays with an open box. A click on a window that the box holds back (the screen
// behind it, or an outer box) makes that window the active one under many window managers, and
// the keys that then go to it are dropped by the box's modality: Enter, Space and Escape would
// answer nothing. The keeper hands the activation straight back to the box.
#pragma once

#include <QObject>

class QWindow;

namespace zarnith {

class BoxFocus : public QObject {
    Q_OBJECT

public:
    explicit BoxFocus(QObject* parent = nullptr);

private:
    void focusMoved(QWindow* window);
};

} // namespace zarnith
