#include "messagebox.h"

namespace zarnith {

MessageBox::MessageBox(const Box& box, QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("messageBox"));
    setIcon(iconFor(box.icon));
    setWindowTitle(QString::fromStdString(box.title));
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(box.text));
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
}

QMessageBox::Icon MessageBox::iconFor(zarnith::Icon icon) {
    switch (icon) {
    case zarnith::Icon::None:
        return QMessageBox::NoIcon;
    case zarnith::Icon::Error:
        return QMessageBox::Critical;
    case zarnith::Icon::Warning:
        return QMessageBox::Warning;
    case zarnith::Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace zarnith
