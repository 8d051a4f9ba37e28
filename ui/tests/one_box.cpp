// The smallest Qt program that shows one message box and waits: what an idle window costs the
// machine, against which ui/tests/idle_wakeups.sh holds the game.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::Information, QStringLiteral("One box"),
                    QStringLiteral("Nothing happens here."));
    box.show();
    return QApplication::exec();
}
