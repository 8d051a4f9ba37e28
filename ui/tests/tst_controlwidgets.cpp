/*
 * Checks the Qt widgets that stand for the model's controls, and the functions that give them
 * their fonts and colours. The font and colour cases call plain functions, while the others build
 * a LabelWidget or OptionWidget on a control of a real screen, fetched through
 * TestSetUp::ensureScreen from the one Run that the object holds. Data flows from model to widget:
 * a case changes the control or clicks through the Run, calls sync() and then reads the widget. In
 * the other direction a widget only emits signals, which the cases count or list.
 */
#include "controlwidgets.h"

#include "boxanswerer.h"

#include "screens/camp.hpp"
#include "screens/game_screen.hpp"
#include "screens/sel.hpp"
#include "screens/start.hpp"
#include "tests/support/set_up.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

using namespace zarnith;

namespace {

// Overrides nothing, so the Run gets Host's own behaviour for every call. A pure virtual function
// added to Host would have to be defined here before host_ could be built.
struct QuietHost : Host {};

// The lines into which a label's caption breaks within its box.
QStringList lines(const QLabel& label) {
    // QLabel has no call that tells where its lines break, so the wrapping is repeated here with
    // the label's own text, font and inner width.
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    // createLine() gives an invalid line once the text is used up. The width must be set before
    // the line is read or the next one made, as it decides where this line ends.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        // The space at which a line breaks belongs to that line: "Sanctuary of " is trimmed to
        // "Sanctuary of".
        result << label.text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return result;
}

} // namespace

class TestControlWidgets : public QObject {
    Q_OBJECT

private slots:
    void fontsKeepSizeAndStyle_data();
    void fontsKeepSizeAndStyle();
    void colours();
    void backColoursFillTheBox();
    void labelsWrapAsTheirCaptionsExpect();
    void optionShowsOnlyTheModelsSelection();
    void doubleClickIsAClickThenTheSecondHalf();
    void labelFollowsItsCaption();

private:
    // Must stay above run_: members are built in the order of their declaration, and run_ is
    // handed host_.
    QuietHost host_;
    Run run_{host_, makeScreen};
};

void TestControlWidgets::fontsKeepSizeAndStyle_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("default") << 8.25 << false << false;
    QTest::newRow("title") << 18.0 << true << true;
    QTest::newRow("Current") << 12.0 << false << false;
    QTest::newRow("Exp.") << 9.75 << true << false;
    QTest::newRow("Inventory") << 13.5 << true << true;
    QTest::newRow("Life") << 8.25 << false << true;
}

// Where "MS Sans Serif" is missing, an installed face of the same size and style stands in.
void TestControlWidgets::fontsKeepSizeAndStyle() {
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = fontFor({.points = points, .bold = bold, .italic = italic});
    // pointSizeF() keeps the fraction; pointSize() would round 8.25 to 8.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QVERIFY2(QFontDatabase::families().contains(font.family()), qPrintable(font.family()));
    // QFont repeats what was asked for, while QFontInfo describes the face that was really
    // matched, so the style is compared on both.
    const QFontInfo shown(font);
    QCOMPARE(shown.italic(), italic);
    QCOMPARE(shown.bold(), bold);
    QVERIFY(QFontMetrics(font).horizontalAdvance(QStringLiteral("Zarnith")) > 0);
}

void TestControlWidgets::colours() {
    const QPalette palette = QApplication::palette();
    // An empty paint gives an invalid colour and not black, so "none set" can be told from a real
    // colour.
    QVERIFY(!colourFor({}, palette).isValid());
    QCOMPARE(colourFor(colour::darkRed, palette), QColor(192, 0, 0));
    QCOMPARE(colourFor(Paint::fixed(255, 192, 128), palette), QColor(255, 192, 128));
    QCOMPARE(colourFor(Paint::highlight(), palette), palette.color(QPalette::Highlight));
    QCOMPARE(colourFor(Paint::menuText(), palette), palette.color(QPalette::WindowText));
}

// The Final Level and the Castle of Hades are drawn on the menu-text colour, in their own text
// colours.
void TestControlWidgets::backColoursFillTheBox() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    const QColor menuText = QApplication::palette().color(QPalette::WindowText);
    // Declared before the widgets on it, so that it is destroyed after them. Were it to go first,
    // it would delete its children, which live on the stack.
    QWidget client;
    OptionWidget level(camp.Option6, &client);
    LabelWidget castle(camp.Label7, &client);
    for (QWidget* widget : {static_cast<QWidget*>(&level), static_cast<QWidget*>(&castle)}) {
        const QImage picture = widget->grab().toImage();
        // Samples near the top right corner, at (98, 1) in a picture 100 pixels wide, to see that
        // the colour reaches the edge of the box and not just the ground behind the caption.
        QCOMPARE(picture.pixelColor(picture.width() - 2, 1), menuText);
    }
    QCOMPARE(level.palette().color(QPalette::Active, QPalette::WindowText), QColor(192, 0, 0));
    QCOMPARE(castle.palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 128, 128));
}

void TestControlWidgets::labelsWrapAsTheirCaptionsExpect() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    QWidget client;
    LabelWidget sanctuary(camp.Label2, &client);
    QCOMPARE(lines(sanctuary), QStringList({"Sanctuary of", "Life"}));
    QCOMPARE(sanctuary.palette().color(QPalette::WindowText), QColor(Qt::white));

    LabelWidget title(camp.Label8, &client);
    QCOMPARE(lines(title), QStringList({"The campaign"}));
    QVERIFY(title.font().bold() && title.font().italic());
    QCOMPARE(title.geometry(), QRect(120, 24, 185, 33));

    // One-line boxes keep their captions on one line.
    LabelWidget fire(camp.Label4, &client);
    QCOMPARE(lines(fire), QStringList({"Temple of fire"}));
    LabelWidget money(TestSetUp::ensureScreen<SelScreen>(run_).Label5, &client);
    QCOMPARE(lines(money), QStringList({"Money $"}));
    QCOMPARE(money.pos(), QPoint(256, 72));

    // Text is shown as it is, never as markup.
    QCOMPARE(title.textFormat(), Qt::PlainText);
}

// Qt never checks an option by itself: a click is only reported, and the widget shows the
// model's selected flag once the model has changed it.
void TestControlWidgets::optionShowsOnlyTheModelsSelection() {
    auto& start = TestSetUp::ensureScreen<StartScreen>(run_);
    QWidget client;
    OptionWidget fire(start.fire, &client);
    OptionWidget water(start.water, &client);
    client.show();
    QSignalSpy clicks(&fire, &QAbstractButton::clicked);
    QTest::mouseClick(&fire, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!fire.isChecked());

    start.show(); // the focus goes to water, which becomes selected
    // The model has changed, but the widgets take it over only when synced, so both are synced
    // before either is read.
    water.sync();
    fire.sync();
    QVERIFY(water.isChecked());
    QVERIFY(!fire.isChecked());
    QCOMPARE(run_.click(start.fire), Refusal::None);
    water.sync();
    fire.sync();
    QVERIFY(fire.isChecked());
    QVERIFY(!water.isChecked());
    // A QRadioButton is auto-exclusive by default, and Qt would then uncheck its siblings without
    // asking the model.
    QVERIFY(!water.autoExclusive());
    QCOMPARE(fire.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void TestControlWidgets::doubleClickIsAClickThenTheSecondHalf() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    QWidget client;
    OptionWidget level(camp.Option1, &client);
    client.show();
    QStringList events;
    connect(&level, &QAbstractButton::clicked, this, [&] { events << "Click"; });
    connect(&level, &OptionWidget::doubleClicked, this, [&] { events << "DblClick"; });
    doubleClick(&level);
    // The second press brings DblClick, and the release after it must not add another Click.
    QCOMPARE(events, QStringList({"Click", "DblClick"}));
    events.clear();
    QTest::keyClick(&level, Qt::Key_Space);
    QCOMPARE(events, QStringList({"Click"}));
}

void TestControlWidgets::labelFollowsItsCaption() {
    auto& camp = TestSetUp::ensureScreen<CampScreen>(run_);
    QWidget client;
    LabelWidget progress(camp.lv, &client);
    QCOMPARE(progress.text(), QStringLiteral("1"));
    // isHidden() tells the label's own state. isVisible() would be false throughout, since client
    // is never shown.
    QVERIFY(progress.isHidden());
    camp.lv.setCaption("2");
    camp.lv.setVisible(true);
    progress.sync();
    QCOMPARE(progress.text(), QStringLiteral("2"));
    QVERIFY(!progress.isHidden());
}

QTEST_MAIN(TestControlWidgets)
#include "tst_controlwidgets.moc"
