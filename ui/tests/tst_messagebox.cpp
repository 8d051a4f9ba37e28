/*
 * Checks the message box dialog built from a Box, which holds a text, an icon and a title.
 * Properties such as the icon, the texts and the single button are read from a dialog that is
 * never opened, while width and position need one that is on view over a parent window. The last
 * test swaps the application's palette before it builds its dialog and puts the old one back at
 * the end, as the palette is shared by the whole program.
 */
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

using zarnith::Box;
using zarnith::Icon;

// The icon is a column of the data table, and QTest stores and fetches columns by their registered
// type.
Q_DECLARE_METATYPE(zarnith::Icon)

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheBox_data();
    void showsTheBox();
    void wideEnoughForItsTitle_data();
    void wideEnoughForItsTitle();
    void lightWhateverTheDesktop();
};

void TestMessageBox::showsTheBox_data() {
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("shown");

    QTest::newRow("none") << Icon::None << "Zarnith(v1.3)" << QMessageBox::NoIcon;
    QTest::newRow("error") << Icon::Error << "Zarnith(v1.3)" << QMessageBox::Critical;
    QTest::newRow("warning") << Icon::Warning << "Focus" << QMessageBox::Warning;
    QTest::newRow("information") << Icon::Information << "About..." << QMessageBox::Information;
}

// One OK button, the icon of its kind, the title and the text exactly as given (the text is
// never read as markup).
void TestMessageBox::showsTheBox() {
    QFETCH(Icon, icon);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, shown);

    // The tags are there on purpose: read as rich text, they would vanish from view and turn the
    // word bold.
    const Box box{"<b>Not</b> enough MP for this spell", icon, title.toStdString()};
    zarnith::MessageBox dialog(box);
    QCOMPARE(dialog.icon(), shown);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.text(), QStringLiteral("<b>Not</b> enough MP for this spell"));
    QCOMPARE(dialog.textFormat(), Qt::PlainText);
    QCOMPARE(dialog.buttons().size(), 1);
    QCOMPARE(dialog.standardButton(dialog.buttons().first()), QMessageBox::Ok);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    // Holds in both directions: no picture for Icon::None, and a picture for each other kind.
    QCOMPARE(icon == Icon::None, dialog.iconPixmap().isNull());
}

// The texts are short, so that in a row such as "Opponent attacks" it is the title that asks for
// the width.
void TestMessageBox::wideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("attack") << "Opponent attacks"
                            << "You lost 2 HP";
    QTest::newRow("application") << "Zarnith(v1.3)"
                                 << "No more tents";
    QTest::newRow("taunt") << "Holy Sage "
                           << "Hm.";
    QTest::newRow("focus") << "Focus"
                           << "MP increased";
}

// The title bar shows the whole title, beside the window's icon and its buttons (at least
// 16 pixels each, and a margin), and the box opens over the middle of its screen's window.
void TestMessageBox::wideEnoughForItsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QWidget screen;
    screen.setGeometry(120, 80, 459, 440);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The parent lives on the stack, so the box must be declared after it: it is then destroyed
    // first and the parent never tries to delete it.
    zarnith::MessageBox box({text.toStdString(), Icon::Warning, title.toStdString()}, &screen);
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
    // The allowance comes to 80 pixels, so a title 100 pixels wide needs a box of at least 180.
    QVERIFY2(box.width() >= titleWidth + 4 * 16 + 16,
             qPrintable(QStringLiteral("%1 for a title of %2").arg(box.width()).arg(titleWidth)));
    const QPoint off = box.frameGeometry().center() - screen.frameGeometry().center();
    // The offsets in x and y are added up: 1 and 1 still pass, 2 and 1 do not. Centres are whole
    // pixels, so odd and even sizes can't always match exactly.
    QVERIFY(off.manhattanLength() <= 2);
    box.done(0);
}

// On a dark desktop the box keeps the game's light colours, so its black text shows.
void TestMessageBox::lightWhateverTheDesktop() {
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    // Set before the box is built, so that the box meets the dark colours from its construction
    // on.
    QApplication::setPalette(dark);
    zarnith::MessageBox box({"No more tents", Icon::Error, "Zarnith(v1.3)"});
    QCOMPARE(box.palette().color(QPalette::Window), QColor(239, 239, 239));
    QCOMPARE(box.palette().color(QPalette::WindowText), QColor(Qt::black));
    // The palette alone would not show what is painted, so a pixel near the corner, clear of text
    // and icon, is compared as well.
    const QImage picture = box.grab().toImage();
    QCOMPARE(picture.pixelColor(2, 2), QColor(239, 239, 239));
    QApplication::setPalette(desktop);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
