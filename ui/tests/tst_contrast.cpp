// Readable colours: the contrast of the game's captions, the colour of the same hue that reads
// at 4.5:1, View > Readable Colours on the windows (kept for the next game), and the game's
// light colours on a dark desktop.

#include "boxanswerer.h"
#include "contrast.h"
#include "controlwidgets.h"
#include "desktophost.h"
#include "screens/camp.hpp"
#include "screens/game_screen.hpp"
#include "screenwindow.h"
#include "tests/support/set_up.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>

using namespace zarnith;

Q_DECLARE_METATYPE(zarnith::ScreenId)

namespace {

struct QuietHost : Host {};

const QColor window(239, 239, 239);

// The pixel of the widget's caption that stands out most from the colour at its top-left
// corner (which no caption covers), and the ratio between the two. An option button's round
// mark is left out.
double drawnContrast(QWidget& widget) {
    const QImage picture = widget.grab().toImage();
    const QColor ground = picture.pixelColor(0, 0);
    const int from = qobject_cast<QRadioButton*>(&widget) != nullptr ? 20 : 0;
    double best = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = from; x < picture.width(); ++x)
            best = std::max(best, contrastRatio(picture.pixelColor(x, y), ground));
    }
    return best;
}

void save(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(ZARNITH_SHOTS));
    QVERIFY(widget.grab().save(QDir(QStringLiteral(ZARNITH_SHOTS)).filePath(name + ".png")));
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ratios_data();
    void ratios();
    void readableKeepsTheHue_data();
    void readableKeepsTheHue();
    void captionsOnTheWindows_data();
    void captionsOnTheWindows();
    void blackMapReadsItsOwnWay();
    void choiceInTheViewMenuIsKept();
    void darkDesktopKeepsTheGameLight();
    void focusFrameIsTwoPixelsAtThreeToOne();

private:
    QuietHost quiet_;
    Run run_{quiet_, makeScreen};
};

void TestContrast::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Zarnith"), QStringLiteral("Zarnith")).clear();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestContrast::ratios_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << window << window << 1.0;
    QTest::newRow("white caption") << QColor(Qt::white) << window << 1.15;
    QTest::newRow("yellow caption") << QColor(Qt::yellow) << window << 1.07;
    QTest::newRow("green caption") << QColor(Qt::green) << window << 1.19;
    QTest::newRow("pink Inventory") << QColor(255, 192, 192) << window << 1.35;
    QTest::newRow("orange Items' Shop") << QColor(255, 192, 128) << window << 1.39;
    QTest::newRow("blue caption") << QColor(Qt::blue) << window << 7.47;
    QTest::newRow("teal caption") << QColor(0, 128, 128) << window << 4.15;
    QTest::newRow("dark red on black") << QColor(192, 0, 0) << QColor(Qt::black) << 3.24;
}

void TestContrast::ratios() {
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(text, ground) - ratio) < 0.01,
             qPrintable(QString::number(contrastRatio(text, ground))));
    QCOMPARE(contrastRatio(text, ground), contrastRatio(ground, text));
}

void TestContrast::readableKeepsTheHue_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("changes");
    QTest::newRow("white") << QColor(Qt::white) << window << true;
    QTest::newRow("yellow") << QColor(Qt::yellow) << window << true;
    QTest::newRow("green") << QColor(Qt::green) << window << true;
    QTest::newRow("pink") << QColor(255, 192, 192) << window << true;
    QTest::newRow("orange") << QColor(255, 192, 128) << window << true;
    QTest::newRow("highlight") << QColor(48, 140, 198) << window << true;
    QTest::newRow("teal") << QColor(0, 128, 128) << window << true;
    QTest::newRow("black") << QColor(Qt::black) << window << false;
    QTest::newRow("blue") << QColor(Qt::blue) << window << false;
    QTest::newRow("dark red on black") << QColor(192, 0, 0) << QColor(Qt::black) << true;
    QTest::newRow("maroon on black") << QColor(128, 0, 0) << QColor(Qt::black) << true;
    QTest::newRow("pink on black") << QColor(255, 128, 128) << QColor(Qt::black) << false;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << false;
    QTest::newRow("black on black") << QColor(Qt::black) << QColor(Qt::black) << true;
}

// Readable enough, of the same hue and saturation, and no further from the declared colour
// than it must be: one step of lightness back towards it would not read.
void TestContrast::readableKeepsTheHue() {
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(bool, changes);
    const QColor shown = readableOn(text, ground);
    QVERIFY2(contrastRatio(shown, ground) >= readableContrast, qPrintable(shown.name()));
    QCOMPARE(shown != text, changes);
    if (!changes)
        return;
    const QColor before = text.toHsl();
    const QColor after = shown.toHsl();
    if (before.hslSaturation() > 0) {
        QVERIFY2(std::abs(before.hslHueF() - after.hslHueF()) < 0.01, qPrintable(shown.name()));
        QVERIFY(std::abs(before.hslSaturationF() - after.hslSaturationF()) < 0.05);
    }
    const int step = after.lightness() < before.lightness() ? 2 : -2;
    const QColor nearer = QColor::fromHsl(after.hslHue(), after.hslSaturation(),
                                          std::clamp(after.lightness() + step, 0, 255));
    QVERIFY2(contrastRatio(nearer, ground) < readableContrast + 0.2, qPrintable(shown.name()));
    qInfo("%s on %s: %.2f:1 -> %s %.2f:1", qPrintable(text.name()), qPrintable(ground.name()),
          contrastRatio(text, ground), qPrintable(shown.name()), contrastRatio(shown, ground));
}

void TestContrast::captionsOnTheWindows_data() {
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Sanctuary of Life") << ScreenId::camp << "Label2";
    QTest::newRow("Temple of Earth") << ScreenId::camp << "Label6";
    QTest::newRow("Temple of wind") << ScreenId::camp << "Label5";
    QTest::newRow("earth") << ScreenId::Start << "earth";
    QTest::newRow("wind") << ScreenId::Start << "wind";
    QTest::newRow("Inventory") << ScreenId::inv << "Label1";
    QTest::newRow("The Items' Shop") << ScreenId::Shop << "Label1";
    QTest::newRow("Earth on the status") << ScreenId::Stats << "Label4";
}

// As declared the caption hardly shows; in readable colours its colour reads at 4.5:1 on what
// is behind it (the drawn pixels, smoothed at their edges, at 4:1 at least), and every caption
// of the window reads too.
void TestContrast::captionsOnTheWindows() {
    QFETCH(ScreenId, id);
    QFETCH(QString, caption);
    ScreenWindow screen(TestSetUp::ensureScreen(run_, id));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QWidget& widget = *screen.widgetFor(caption.toStdString());
    const double declared = drawnContrast(widget);
    QVERIFY2(declared < 2, qPrintable(QString::number(declared)));
    if (caption == "Label2" || caption == "earth")
        save(screen, QStringLiteral("declared-") + screen.objectName());
    screen.setReadableColours(true);
    const double readable = drawnContrast(widget);
    QVERIFY2(readable >= 4, qPrintable(QString::number(readable)));
    qInfo("%s.%s drawn at %.2f:1, readable %.2f:1", qPrintable(screen.objectName()),
          qPrintable(caption), declared, readable);
    for (ControlWidget* control : screen.controlWidgets()) {
        const QColor text =
            control->widget().palette().color(QPalette::Active, control->widget().foregroundRole());
        const double ratio = contrastRatio(text, screen.groundFor(*control));
        QVERIFY2(ratio >= readableContrast, qPrintable(control->widget().objectName()));
    }
    save(screen, QStringLiteral("readable-") + screen.objectName());
    screen.setReadableColours(false);
    QVERIFY(drawnContrast(widget) < 2);
}

// The map turns black at the final level: white reads there as declared, and the dark red of
// the final level on its black box is made lighter.
void TestContrast::blackMapReadsItsOwnWay() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    ScreenWindow screen(camp);
    screen.setReadableColours(true);
    QLabel& sanctuary = *qobject_cast<QLabel*>(screen.widgetFor("Label2"));
    const QColor onDefault = sanctuary.palette().color(QPalette::WindowText);
    QVERIFY(onDefault != QColor(Qt::white));
    const std::uint64_t before = run_.revision();
    camp.setBackground(Background::Black);
    camp.Option6.setVisible(true);
    camp.Label7.setVisible(true);
    screen.sync(before);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(sanctuary.palette().color(QPalette::WindowText), QColor(Qt::white));
    QWidget& finalLevel = *screen.widgetFor("Option6");
    QVERIFY(contrastRatio(finalLevel.palette().color(QPalette::WindowText), Qt::black) >= 4.5);
    QVERIFY(drawnContrast(finalLevel) >= 4);
    save(screen, QStringLiteral("readable-camp-black"));
    camp.setBackground(Background::Default);
    camp.Option6.setVisible(false);
    camp.Label7.setVisible(false);
}

// View > Readable Colours on the main menu turns every window's colours; the next game starts
// with the same choice.
void TestContrast::choiceInTheViewMenuIsKept() {
    BoxAnswerer answerer;
    {
        DesktopHost host;
        QVERIFY(!host.readableColours());
        host.start();
        QTRY_VERIFY(host.window(ScreenId::Start) != nullptr &&
                    host.window(ScreenId::Start)->isVisible());
        QTest::mouseClick(host.window(ScreenId::Start)->widgetFor("ok"), Qt::LeftButton);
        QTRY_VERIFY(host.window(ScreenId::inv) != nullptr);
        QAction* readable = host.window(ScreenId::sel)->findChild<QAction*>("readableColours");
        QVERIFY(readable != nullptr && readable->isCheckable() && !readable->isChecked());
        readable->trigger();
        QVERIFY(readable->isChecked());
        for (ScreenId id : {ScreenId::sel, ScreenId::inv, ScreenId::Bat, ScreenId::Start})
            QVERIFY(host.window(id)->readableColours());
        QWidget& title = *host.window(ScreenId::inv)->widgetFor("Label1");
        QVERIFY(contrastRatio(title.palette().color(QPalette::WindowText), window) >= 4.5);
    }
    QVERIFY(QSettings(QStringLiteral("Zarnith"), QStringLiteral("Zarnith"))
                .value(QStringLiteral("view/readableColours"))
                .toBool());
    DesktopHost next;
    QVERIFY(next.readableColours());
    next.start();
    QTRY_VERIFY(next.window(ScreenId::Start) != nullptr);
    QVERIFY(next.window(ScreenId::Start)->readableColours());
    next.setReadableColours(false);
    QVERIFY(!QSettings(QStringLiteral("Zarnith"), QStringLiteral("Zarnith"))
                 .value(QStringLiteral("view/readableColours"))
                 .toBool());
}

// A dark palette on the desktop: the game's windows keep their light colours, and the black
// text of a caption without a colour of its own still shows.
void TestContrast::darkDesktopKeepsTheGameLight() {
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(dark);
    {
        ScreenWindow menu(TestSetUp::ensureScreen(run_, ScreenId::sel));
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QImage picture = menu.client()->grab().toImage();
        QCOMPARE(picture.pixelColor(picture.width() - 2, picture.height() - 2), window);
        QWidget& money = *menu.widgetFor("Label4");
        QCOMPARE(money.palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(drawnContrast(money) >= 10);
        QVERIFY(drawnContrast(*menu.widgetFor("sta")) >= 10);
        save(menu, QStringLiteral("dark-desktop-sel"));
    }
    QApplication::setPalette(desktop);
}

// The focused button and option button are framed in 2 pixels of the highlight colour, which
// reads at 3:1 or better against the grey around it (and against black, where the map turns).
void TestContrast::focusFrameIsTwoPixelsAtThreeToOne() {
    ScreenWindow start(TestSetUp::ensureScreen(run_, ScreenId::Start));
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    const QColor highlight = start.palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(contrastRatio(highlight, window) >= 3);
    QVERIFY(contrastRatio(highlight, Qt::black) >= 3);
    for (const char* name : {"ok", "water"}) {
        QWidget& widget = *start.widgetFor(name);
        widget.setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(widget.hasFocus());
        const QImage picture = widget.grab().toImage();
        // Along a line through the middle, the frame's two pixels on the left and the right.
        const int y = picture.height() / 2;
        int left = -1;
        for (int x = 0; x < picture.width() / 2 && left < 0; ++x) {
            if (picture.pixelColor(x, y) == highlight)
                left = x;
        }
        QVERIFY2(left >= 0, name);
        QCOMPARE(picture.pixelColor(left + 1, y), highlight);
        QVERIFY2(contrastRatio(picture.pixelColor(left + 2, y), highlight) >= 3, name);
    }
    save(start, QStringLiteral("focus-frame-Start"));
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
