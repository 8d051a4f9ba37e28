/*
 * Turns the command line into a RecordingOptions and then runs the program by it. Reading stops at
 * the first mistake, and combinations are checked after the loop, so the options may come in any
 * order. Playing takes one of two paths, a replay or a live game with a Recorder beside it, and
 * both end in the application's event loop unless a file fails or the game is over at once.
 */
#include "recordingoptions.h"

#include "desktophost.h"
#include "recorder.h"
#include "replayer.h"

#include <QApplication>
#include <QFile>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zarnith {

bool isRecordingOption(std::string_view argument) {
    return argument == "--record" || argument == "--replay" || argument == "--speed";
}

std::optional<RecordingOptions> readRecordingOptions(int argc, const char* const argv[],
                                                     std::string& error) {
    RecordingOptions options;
    bool speedGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (!isRecordingOption(option))
            continue; // the caller's to read
        if (i + 1 == argc) {
            error =
                std::string(option) + (option == "--speed" ? " needs a number" : " needs a file");
            return std::nullopt;
        }
        // The value is taken whatever it looks like, and the step past it keeps it from being read
        // as an option: `--record --speed` records to a file named --speed.
        const char* value = argv[++i];
        if (option == "--speed") {
            const std::string_view text = value;
            double speed = 0;
            const auto [end, problem] =
                std::from_chars(text.data(), text.data() + text.size(), speed);
            // The number must fill the whole argument, so "2x" is refused, and so are "0" and
            // "-1". from_chars also reads "inf" and "nan", which isfinite turns away.
            if (speedGiven || problem != std::errc{} || end != text.data() + text.size() ||
                !std::isfinite(speed) || speed <= 0) {
                error = speedGiven
                            ? "--speed is given twice"
                            : "--speed needs a number above 0, not '" + std::string(text) + "'";
                return std::nullopt;
            }
            options.speed = speed;
            speedGiven = true;
            continue;
        }
        QString& file = option == "--record" ? options.record : options.replay;
        // A name that is already filled in shows that the option came before, so an empty value is
        // refused here and cannot hide a repeat.
        if (!file.isEmpty() || *value == '\0') {
            error = std::string(option) + (file.isEmpty() ? " needs a file" : " is given twice");
            return std::nullopt;
        }
        file = QFile::decodeName(value);
    }
    if (!options.record.isEmpty() && !options.replay.isEmpty()) {
        error = "--record and --replay do not go together";
        return std::nullopt;
    }
    // speedGiven is needed because a speed of 1 is also the default: `--record a --speed 1` is
    // still an error.
    if (speedGiven && options.replay.isEmpty()) {
        error = "--speed goes with --replay";
        return std::nullopt;
    }
    return options;
}

int playGame(DesktopHost& host, const RecordingOptions& options) {
    QString error;
    if (!options.replay.isEmpty()) {
        std::vector<std::string> lines;
        if (!Replayer::read(options.replay, lines, error)) {
            std::fprintf(stderr, "zarnith: %s\n", qPrintable(error));
            return 2;
        }
        Replayer replayer(host, std::move(lines), options.speed);
        // Connected before start(), which can play a short recording to its end. The queued call
        // then waits for exec(); an exit() made before the loop runs would be lost.
        QObject::connect(
            &replayer, &Replayer::finished, qApp,
            [](int status) { QCoreApplication::exit(status); }, Qt::QueuedConnection);
        replayer.start();
        return QApplication::exec();
    }
    // Made without --record too, for its menu entry, and before host.start(), so that a recording
    // to a file is set up before the game begins.
    Recorder recorder(host);
    if (!options.record.isEmpty() && !recorder.recordTo(options.record, error)) {
        std::fprintf(stderr, "zarnith: %s\n", qPrintable(error));
        return 2;
    }
    QObject::connect(&host, &DesktopHost::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    host.start();
    // A game that ended during start() needs no event loop.
    if (host.run().ended())
        return 0;
    return QApplication::exec();
}

} // namespace zarnith
