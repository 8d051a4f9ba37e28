// View > Zoom: every window, its controls, fonts and pictures drawn larger together, the same
// whether a window is built at a zoom or zoomed after; and at every step each caption whole in
// its control and drawn over no other control but where the game declares the two over each
// other. The table of what fits is written to
// screenshots/zoom-fit.txt.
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

// Whether the drawn text fits the area it is laid out in: its width whole, and the last line's
// baseline within the area (below it there are only the descenders, which few captions have and
// which a cut pixel leaves readable).
bool fits(const QRect& drawn, const QRect& area, const QFontMetrics& metrics) {
    return drawn.left() >= area.left() && drawn.right() <= area.right() &&
           drawn.top() >= area.top() - 1 && drawn.bottom() - metrics.descent() <= area.bottom();
}

// The caption as the widget draws it, in its own coordinates. Blanks at the end of a caption
// laid out from the left draw nothing and move nothing.
QRect drawnText(const ControlWidget& widget) {
    const QWidget& w = const_cast<ControlWidget&>(widget).widget();
    QString text = widget.captionText();
    if (widget.captionFlags() & Qt::AlignLeft) {
        while (text.endsWith(u' '))
            text.chop(1);
    }
    return QFontMetrics(w.font()).boundingRect(widget.captionArea(), widget.captionFlags(), text);
}

// The same in the window's client area.
QRect drawnCaption(const ControlWidget& widget, QWidget* client) {
    const QWidget& w = const_cast<ControlWidget&>(widget).widget();
    return drawnText(widget).translated(w.mapTo(client, QPoint()));
}

// A control's box as the game declares it, at the zoom, in the window's client area.
QRect declaredBox(const ControlWidget& widget, QWidget* client) {
    const QWidget* parent = const_cast<ControlWidget&>(widget).widget().parentWidget();
    const QRect place = widget.place();
    return {parent->mapTo(client, place.topLeft()), place.size()};
}

// What a control shows of itself, in the window's client area: a label with neither border nor
// colour of its own shows only its caption; any other control its box as the game declares it,
// at the zoom.
QRect shownPart(const ControlWidget& widget, QWidget* client) {
    const auto* label = qobject_cast<const QLabel*>(&const_cast<ControlWidget&>(widget).widget());
    if (label != nullptr && label->frameStyle() == QFrame::NoFrame && !widget.ownBack().isValid())
        return drawnCaption(widget, client);
    return declaredBox(widget, client);
}

QString fullName(const ControlWidget& widget) {
    return QStringLiteral("%1.%2").arg(
        QString::fromUtf8(widget.control().screen().name().data(),
                          static_cast<qsizetype>(widget.control().screen().name().size())),
        const_cast<ControlWidget&>(widget).widget().objectName());
}

// The captions that the game's declared layout itself cuts, at every zoom, 100 % included: a
// box too small for its caption. Nothing else is excused.
const QStringList cutByTheLayout = {
    // "X-Weak Potion" in a button 25 pixels tall: "X-Weak" and "Potion" need two lines of 13.
    QStringLiteral("Bat.i6"),
};

} // namespace

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoomingAWindowBuildsItAtTheZoom();
    void everyCaptionIsWholeAndClearAtEveryStep();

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

// At every step every caption of every screen is whole in the area its widget lays it out in,
// and clear of every other control's declared box (a frame's caption may sit in the frame's
// own border line, and a control in a frame is inside it), as the game declares them and as a
// new game fills them; only what the declared layout itself does is excused, by name. The table
// says so step by step, with a picture of every window at every step.
void TestZoom::everyCaptionIsWholeAndClearAtEveryStep() {
    for (int i = 0; i < 3; ++i)
        run_.tick();
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    QFile table(QDir(QStringLiteral(ZARNITH_SHOTS)).filePath(QStringLiteral("zoom-fit.txt")));
    QVERIFY(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&table);
    out << "zoom | captions | whole | clear | cut | drawn over | over where declared over\n";
    QStringList faults;
    for (const double step : zoomSteps) {
        setZoom(step);
        QApplication::setFont(fontFor({}));
        int captions = 0;
        QStringList cut;
        QStringList over;
        QStringList declared;
        QStringList clear;
        for (int i = 0; i < screenCount; ++i) {
            Screen& screen = TestSetUp::ensureScreen(run_, static_cast<ScreenId>(i));
            ScreenWindow window(screen);
            window.sync(0);
            window.grab().save(QDir(QStringLiteral(ZARNITH_SHOTS))
                                   .filePath(QStringLiteral("zoom-%1-%2.png")
                                                 .arg(std::lround(step * 100))
                                                 .arg(QString::fromUtf8(screen.name().data()))));
            QWidget* client = window.client();
            for (ControlWidget* widget : window.controlWidgets()) {
                if (widget->captionText().isEmpty())
                    continue;
                ++captions;
                QWidget& w = widget->widget();
                const QFontMetrics metrics(w.font());
                const QRect area = widget->captionArea();
                const QRect drawn = drawnText(*widget);
                if (!fits(drawn, area, metrics) || !w.rect().contains(area))
                    cut << fullName(*widget);
                const QRect caption = drawnCaption(*widget, client);
                const qsizetype overBefore = over.size();
                for (ControlWidget* other : window.controlWidgets()) {
                    QWidget& o = other->widget();
                    if (other == widget || o.isAncestorOf(&w))
                        continue;
                    const QRect under = caption & shownPart(*other, client);
                    if (under.isEmpty())
                        continue;
                    // Where the game declares the two boxes over each other (to a pixel of
                    // rounding), a caption there is the layout's own.
                    const QRect declaredOver =
                        (declaredBox(*widget, client) & declaredBox(*other, client))
                            .adjusted(-1, -1, 1, 1);
                    const QString pair =
                        QStringLiteral("%1 over %2").arg(fullName(*widget), fullName(*other));
                    if (declaredOver.contains(under))
                        declared << pair;
                    else
                        over << pair;
                }
                if (over.size() == overBefore)
                    clear << fullName(*widget);
            }
        }
        out << std::lround(step * 100) << "% | " << captions << " | " << captions - cut.size()
            << " | " << clear.size() << " | " << cut.join(QStringLiteral(" ")) << " | "
            << over.join(QStringLiteral(", ")) << " | " << declared.join(QStringLiteral(", "))
            << "\n";
        for (const QString& name : cut) {
            if (!cutByTheLayout.contains(name))
                faults << QStringLiteral("%1 cut at %2%").arg(name).arg(std::lround(step * 100));
        }
        for (const QString& pair : over)
            faults << QStringLiteral("%1 at %2%").arg(pair).arg(std::lround(step * 100));
        // What is excused is what the layout does: cut at every step.
        for (const QString& name : cutByTheLayout) {
            if (!cut.contains(name))
                faults << QStringLiteral("%1 whole at %2%, no longer to be excused")
                              .arg(name)
                              .arg(std::lround(step * 100));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
