// The list of Open Game... on the desktop at every step of View > Zoom, on the screen of the
// tests and on a small one: the box stays within the screen, every listed game is shown whole
// (broken into lines where the screen is narrower than it), and the list scrolls so that the
// answer with the focus is always in view.
#include "controlwidgets.h"
#include "geometry.h"
#include "questionbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// A kept game's line as long as the game writes them.
QString line(int n) {
    return QStringLiteral("fire 100%% water 100%% wind 100%% earth 100%%, campaign level 6, "
                          "tower floor 100, money 999995, on the Main Menu screen, %1 battles "
                          "won (2027-01-02 05:31:%2)")
        .arg(n)
        .arg(n % 60, 2, 10, QLatin1Char('0'));
}

zarnith::Question openGame(int games) {
    zarnith::Question question;
    question.kind = zarnith::Question::Kind::Question;
    question.text = "Which game do you want to open?\nThe games kept here take 40 KB.";
    for (int n = 0; n < games; ++n)
        question.answers.push_back(line(n).toStdString());
    question.listed = question.answers.size();
    question.answers.emplace_back("Another File...");
    question.answers.emplace_back("Cancel");
    question.escapeAnswer = question.answers.size() - 1;
    question.serial = 1;
    return question;
}

// Whether the widget lies wholly within the scroll area's view.
bool inView(const QScrollArea& scroll, const QWidget& widget) {
    const QRect place(widget.mapTo(scroll.viewport(), QPoint(0, 0)), widget.size());
    return scroll.viewport()->rect().contains(place);
}

} // namespace

class TestQuestionBox : public QObject {
    Q_OBJECT

private slots:
    void theListFitsTheScreen_data();
    void theListFitsTheScreen();
};

void TestQuestionBox::theListFitsTheScreen_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("games");
    for (const double zoom : zarnith::zoomSteps) {
        for (const int games : {2, 40}) {
            QTest::addRow("%d%% %d games", static_cast<int>(zoom * 100), games) << zoom << games;
        }
    }
}

void TestQuestionBox::theListFitsTheScreen() {
    QFETCH(double, zoom);
    QFETCH(int, games);
    zarnith::setZoom(zoom);
    QApplication::setFont(zarnith::fontFor({}));
    const zarnith::Question question = openGame(games);
    zarnith::QuestionBox box(question);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect room = box.screen()->availableGeometry();
    QVERIFY2(room.contains(box.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                            .arg(box.frameGeometry().width())
                            .arg(box.frameGeometry().height())
                            .arg(box.frameGeometry().x())
                            .arg(box.frameGeometry().y())
                            .arg(room.width())
                            .arg(room.height())));
    const auto& buttons = box.answerButtons();
    auto* scroll = box.findChild<QScrollArea*>(QStringLiteral("answerScroll"));
    QVERIFY(scroll != nullptr);
    for (int n = 0; n < games; ++n) {
        QAbstractButton* button = buttons[static_cast<std::size_t>(n)];
        // Whole: the button has the room its text asks for, and the text is the game's line.
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        QCOMPARE(button->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), line(n));
    }
    // The focus goes through every answer, and the one that has it is in view.
    for (std::size_t step = 0; step < buttons.size(); ++step) {
        QWidget* focused = QApplication::focusWidget();
        const auto at = std::find(buttons.begin(), buttons.end(), focused);
        QVERIFY(at != buttons.end());
        if (static_cast<int>(at - buttons.begin()) < games)
            QVERIFY2(inView(*scroll, *focused), qPrintable(QString::number(at - buttons.begin())));
        QTest::keyClick(focused, Qt::Key_Up);
    }
    if (games == 40)
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
}

QTEST_MAIN(TestQuestionBox)
#include "tst_questionbox.moc"
