#include "messagebox.h"

#include <QAbstractButton>
#include <QTest>

using zarnith::Box;
using zarnith::Icon;

Q_DECLARE_METATYPE(zarnith::Icon)

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheBox_data();
    void showsTheBox();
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

    const Box box{"<b>Not</b> enough MP for this spell", icon, title.toStdString()};
    zarnith::MessageBox dialog(box);
    QCOMPARE(dialog.icon(), shown);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.text(), QStringLiteral("<b>Not</b> enough MP for this spell"));
    QCOMPARE(dialog.textFormat(), Qt::PlainText);
    QCOMPARE(dialog.buttons().size(), 1);
    QCOMPARE(dialog.standardButton(dialog.buttons().first()), QMessageBox::Ok);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(icon == Icon::None, dialog.iconPixmap().isNull());
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
