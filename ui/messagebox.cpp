#include "messagebox.h"

#include "controlwidgets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QStyle>

namespace zarnith {

MessageBox::MessageBox(const Box& box, QWidget* parent) : QMessageBox(parent) {
    setPalette(gamePalette());
    setObjectName(QStringLiteral("messageBox"));
    setIcon(iconFor(box.icon));
    setWindowTitle(QString::fromStdString(box.title));
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(box.text));
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
    // The box sizes itself to its layout, so the row of buttons is given the title's width.
    if (auto* buttons = findChild<QDialogButtonBox*>(); buttons != nullptr && layout() != nullptr) {
        const QMargins margins = layout()->contentsMargins();
        buttons->setMinimumWidth(widthForTitle(windowTitle()) - margins.left() - margins.right());
    }
}

int MessageBox::widthForTitle(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight),
                                metrics.height() + 8);
    // The icon on the left and the close, maximise and minimise buttons on the right.
    return metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.averageCharWidth();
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
