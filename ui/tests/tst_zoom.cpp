// View > Zoom: every window, its controls, fonts and pictures drawn larger together, the same
// whether a window is built at a zoom or zoomed after; and at every step each caption whole in
// its control. The table of what fits is written to screenshots/zoom-fit.txt.
#include "controlwidgets.h"
#include "geometry.h"
#include "screens/game_screen.hpp"
#include "screenwindow.h"
#include "tests/support/set_up.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextStream>

#include <cmath>

using namespace zarnith;

namespace {

struct QuietHost : Host {};

// Whether the needed rectangle fits the area: its width whole, and the last line's baseline
// within the area (below it there are only the descenders, which few captions have and which a
// cut pixel leaves readable).
bool fits(const QRect& needed, const QRect& area, const QFontMetrics& metrics) {
    return needed.left() >= area.left() && needed.right() <= area.right() &&
           needed.top() >= area.top() - 1 && needed.bottom() - metrics.descent() <= area.bottom();
}

// Whether the caption fits whole in the area its widget draws it in, the way it draws it.
bool whole(QWidget& widget) {
    const QFontMetrics metrics(widget.font());
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const QRect area = label->contentsRect();
        const QRect needed = metrics.boundingRect(
            area, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
            label->text());
        return fits(needed, area, metrics);
    }
    if (auto* option = qobject_cast<QRadioButton*>(&widget)) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect indicator =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        const QRect area(indicator.right() + 4, 0, option->width() - indicator.right() - 4,
                         option->height());
        const QRect needed = metrics.boundingRect(
            area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, option->text());
        return fits(needed, area, metrics);
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        const QRect area = button->rect().adjusted(2, 1, -2, -1);
        const QRect needed =
            metrics.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        return fits(needed, area, metrics);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(&widget))
        return metrics.horizontalAdvance(frame->title()) + 12 <= frame->width();
    return true;
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoomingAWindowBuildsItAtTheZoom();
    void everyCaptionIsWholeAtEveryStep();

private:
    QuietHost host_;
    Run run_{host_, makeScreen};
};

void TestZoom::init() {
    run_.start();
}

void TestZoom::cleanup() {
    setZoom(1.0);
    QApplication::setFont(fontFor({}));
}

// A window zoomed after it was built has each control where a window built at that zoom has
// it, at its size and in its font; the window grows with the zoom.
void TestZoom::zoomingAWindowBuildsItAtTheZoom() {
    for (int i = 0; i < screenCount; ++i) {
        Screen& screen = TestSetUp::ensureScreen(run_, static_cast<ScreenId>(i));
        setZoom(1.0);
        QApplication::setFont(fontFor({}));
        ScreenWindow zoomed(screen);
        const QSize before = zoomed.client()->size();
        for (const double step : zoomSteps) {
            setZoom(step);
            QApplication::setFont(fontFor({}));
            zoomed.applyZoom();
            ScreenWindow built(screen);
            QCOMPARE(zoomed.client()->size(), built.client()->size());
            QVERIFY(std::abs(zoomed.client()->width() - before.width() * step) <= 1);
            for (ControlWidget* widget : built.controlWidgets()) {
                const std::string_view name = widget->control().name();
                QWidget* other = zoomed.widgetFor(name);
                QVERIFY(other != nullptr);
                QCOMPARE(other->geometry(), widget->widget().geometry());
                QCOMPARE(other->font(), widget->widget().font());
            }
            QCOMPARE(zoomed.menuBar()->font(), QApplication::font());
            // The View menu stands beside the game's own menus, on the main menu.
            if (auto* action = zoomed.findChild<QAction*>(
                    QStringLiteral("zoom%1").arg(std::lround(step * 100))))
                QVERIFY(action->isChecked());
            else
                QVERIFY(screen.id() != ScreenId::sel);
        }
    }
}

// At every step every caption of every screen is whole in its control, as the game declares
// them and as a new game fills them, where it is whole at 100%; the table says so control by
// control, with a picture of every window at every step.
void TestZoom::everyCaptionIsWholeAtEveryStep() {
    for (int i = 0; i < 3; ++i)
        run_.tick();
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    QFile table(QDir(QStringLiteral(ZARNITH_SHOTS)).filePath(QStringLiteral("zoom-fit.txt")));
    QVERIFY(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&table);
    out << "zoom | captions | whole | cut\n";
    QStringList cut;
    QStringList cutAtFirst;
    for (const double step : zoomSteps) {
        setZoom(step);
        QApplication::setFont(fontFor({}));
        int captions = 0;
        QStringList cutHere;
        for (int i = 0; i < screenCount; ++i) {
            Screen& screen = TestSetUp::ensureScreen(run_, static_cast<ScreenId>(i));
            ScreenWindow window(screen);
            window.sync(0);
            window.grab().save(QDir(QStringLiteral(ZARNITH_SHOTS))
                                   .filePath(QStringLiteral("zoom-%1-%2.png")
                                                 .arg(std::lround(step * 100))
                                                 .arg(QString::fromUtf8(screen.name().data()))));
            for (ControlWidget* widget : window.controlWidgets()) {
                if (widget->control().caption().empty() || widget->control().kind() == Kind::Image)
                    continue;
                ++captions;
                if (!whole(widget->widget()))
                    cutHere << QStringLiteral("%1.%2").arg(QString::fromUtf8(screen.name().data()),
                                                           widget->widget().objectName());
            }
        }
        out << std::lround(step * 100) << "% | " << captions << " | " << captions - cutHere.size()
            << " | " << cutHere.join(QStringLiteral(" ")) << "\n";
        if (step == zoomSteps[0])
            cutAtFirst = cutHere;
        for (const QString& name : cutHere) {
            if (!cutAtFirst.contains(name))
                cut << QStringLiteral("%1 at %2%").arg(name).arg(std::lround(step * 100));
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
