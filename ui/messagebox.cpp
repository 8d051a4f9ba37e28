#include "messagebox.h"

#include "controlwidgets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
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
    // A screen reader announces the box as an alert by its title, then its text, which it reads
    // from the box's label (a description as well would be spoken a second time), and then the
    // focused OK.
    setAccessibleName(windowTitle());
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
    // The window manager draws the title in a face of its own, most often the desktop's title
    // face in bold: the wider of that and the game's, with a fifth to spare.
    int widest = 0;
    int height = 0;
    for (QFont font : {QApplication::font("QMdiSubWindowTitleBar"),
                       QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        widest = std::max(widest, metrics.horizontalAdvance(title));
        height = std::max(height, metrics.height());
    }
    const int button =
        std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), height + 8);
    // The icon on the left and the close, maximise and minimise buttons on the right.
    return widest * 6 / 5 + 4 * button + height;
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
