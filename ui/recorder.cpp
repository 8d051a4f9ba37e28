/*
 * Writes the host's recording to files in two independent ways. A sink set on the recording passes
 * each text to one file kept open during play, while a save takes a snapshot and writes it in one
 * go to a file of its own. The menu command leads to the second way through a file dialog, and
 * works without the first. Both the command and the sink call back into this object, so the host
 * must outlive it.
 */
#include "recorder.h"

#include "desktophost.h"
#include "screenwindow.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>

namespace zarnith {

Recorder::Recorder(DesktopHost& host, QObject* parent) : QObject(parent), host_(host) {
    host_.provide(Command::SaveRecording, [this](std::size_t) { askAndSave(); });
}

Recorder::~Recorder() {
    // Both callbacks hold `this`, and the sink uses `file_`, which is destroyed only after this
    // body; they are withdrawn first so that neither can run on a dead object.
    host_.provide(Command::SaveRecording, {});
    host_.recording().setSink(nullptr);
}

QAction* Recorder::saveAction() const {
    const ScreenWindow* menu = host_.window(ScreenId::sel);
    return menu != nullptr ? menu->actionFor(Command::SaveRecording) : nullptr;
}

bool Recorder::recordTo(const QString& path, QString& error) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file->errorString());
        return false;
    }
    file_ = std::move(file);
    writeFailed_ = false;
    host_.recording().setSink([this](std::string_view text, bool anew) {
        const auto size = static_cast<qint64>(text.size());
        // With `anew` the text replaces the file's content. Shrinking a file does not move the
        // write position, hence the seek to 0; without `anew` the text is appended where the last
        // write ended.
        const bool emptied = !anew || (file_->resize(0) && file_->seek(0));
        if ((!emptied || file_->write(text.data(), size) != size || !file_->flush()) &&
            !writeFailed_) {
            // Keeps the message to one per recording, however many writes fail after it;
            // `recordTo` clears the flag for the next file.
            writeFailed_ = true;
            std::fprintf(stderr, "zarnith: the recording stops: cannot write %s: %s\n",
                         qPrintable(file_->fileName()), qPrintable(file_->errorString()));
        }
    });
    return !writeFailed_;
}

bool Recorder::saveTo(const QString& path, QString& error) const {
    QFile file(path);
    const std::string text = host_.recording().snapshot();
    const auto size = static_cast<qint64>(text.size());
    // The flush is part of the test because QFile buffers: a full disk may show only there, after
    // `write` has returned the whole size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        file.write(text.data(), size) != size || !file.flush()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The dialog does not wait: the game goes on behind it, as behind its own boxes, and the
// recording is taken once a file is chosen.
void Recorder::askAndSave() {
    auto* dialog = new QFileDialog(host_.window(ScreenId::sel),
                                   QStringLiteral("Save a Recording of This Game"), QString(),
                                   QStringLiteral("Zarnith recordings (*.zs);;All files (*)"));
    dialog->setObjectName(QStringLiteral("saveRecordingDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(QString::fromUtf8(recordingFileName.data(),
                                         static_cast<qsizetype>(recordingFileName.size())));
    // A cancelled dialog emits no `fileSelected`, so nothing is written.
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString& path) {
        QString error;
        if (saveTo(path, error))
            return;
        // The parent is the dialog's own parent, since the dialog deletes itself on closing and
        // would take a child box with it.
        auto* box =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Save a Recording of This Game"),
                            error, QMessageBox::Ok, dialog->parentWidget());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    dialog->open();
}

} // namespace zarnith
