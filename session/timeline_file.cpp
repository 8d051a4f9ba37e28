/*
 * Ties a timeline to the file beside its saved game, treating a missing file as an empty timeline
 * on reading and as nothing to replace on writing.
 */
#include "session/timeline_file.hpp"

#include "model/files.hpp"

#include <cerrno>
#include <sys/stat.h>

namespace zarnith {
namespace {

// Only ENOENT counts as absence, so a file that cannot be examined is not mistaken for none. lstat
// does not follow links, so a dangling link counts as standing there.
bool standsThere(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

} // namespace

std::optional<Timeline> readTimelineBeside(const std::string& savePath, std::string& problem) {
    const std::string path = timelinePathBeside(savePath);
    if (!standsThere(path))
        return Timeline();
    std::string text;
    problem = readWholeFile(path, timelineSizeLimit, text);
    std::optional<Timeline> timeline;
    if (problem.empty())
        timeline = Timeline::read(text, problem);
    if (!timeline)
        problem = "its timeline " + path + " cannot be read: " + problem;
    return timeline;
}

std::string writeTimelineBeside(const std::string& savePath, const Timeline& timeline) {
    const std::string path = timelinePathBeside(savePath);
    if (timeline.empty() && !standsThere(path))
        return {};
    // The callback judges the start of the file already there: an empty answer allows replacing
    // it, a reason refuses.
    return writeFileAtomically(path, timeline.text(), [](std::string_view head) -> std::string {
        if (head.starts_with("zarnith-timeline "))
            return {};
        return "the file there is not a Zarnith timeline, and a save replaces nothing else";
    });
}

} // namespace zarnith
