/*
 * Reads a script line by line with raw POSIX reads into a 64 KiB buffer. next calls readLine,
 * which hands out the bytes between at_ and end_ and refills the buffer when they hold no further
 * line break. over_ is set for good at the end of the input, on a read error or on an overlong
 * line, so later calls yield nothing; only problem() tells a failure from a plain end. readScript
 * joins openScript and a FileSource, which takes over the descriptor, to collect a whole script.
 */
#include "tools/script/reader.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace zarnith::script {
namespace {

constexpr std::size_t bufferBytes = 64 * 1024;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string tooLong() {
    return "the line is longer than " + std::to_string(maxLineBytes) + " bytes";
}

} // namespace

FileSource::FileSource(int fd) : fd_(fd), buffer_(bufferBytes) {}

FileSource::~FileSource() {
    if (fd_ > STDIN_FILENO)
        ::close(fd_);
}

bool FileSource::next(std::string& line) {
    if (!readLine(line))
        return false;
    // The exchange clears first_ whatever the first line holds, so a mark that opens a later line
    // stays in its text.
    if (std::exchange(first_, false) && line.starts_with(byteOrderMark))
        line.erase(0, byteOrderMark.size());
    return true;
}

bool FileSource::readLine(std::string& line) {
    line.clear();
    while (!over_) {
        const char* begin = buffer_.data() + at_;
        const std::size_t left = end_ - at_;
        const auto* found = static_cast<const char*>(std::memchr(begin, '\n', left));
        const std::size_t take = found != nullptr ? static_cast<std::size_t>(found - begin) : left;
        // Checked before the append, so line never grows past the bound; exactly maxLineBytes
        // bytes still pass.
        if (line.size() + take > maxLineBytes) {
            problem_ = tooLong();
            over_ = true;
            break;
        }
        line.append(begin, take);
        if (found != nullptr) {
            at_ += take + 1;
            return true;
        }
        at_ = end_ = 0;
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0) {
            // A signal interrupted the read before it gave data; at_ and end_ are both 0, so the
            // next turn finds nothing to scan and reads again.
            if (errno == EINTR)
                continue;
            problem_ = std::string("cannot read the script: ") + std::strerror(errno);
            over_ = true;
            break;
        }
        if (got == 0) {
            // As std::getline: a last line without its line break is a line.
            over_ = true;
            return !line.empty();
        }
        end_ = static_cast<std::size_t>(got);
    }
    line.clear();
    return false;
}

int openScript(const std::string& path, std::string& problem) {
    if (path == "-")
        return STDIN_FILENO;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        problem = std::strerror(errno);
    return fd;
}

bool readScript(const std::string& path, std::vector<std::string>& lines, std::string& problem) {
    const int fd = openScript(path, problem);
    if (fd < 0) {
        problem = "cannot open " + path + ": " + problem;
        return false;
    }
    FileSource source(fd);
    try {
        for (std::string line; source.next(line);)
            lines.push_back(line);
    } catch (const std::bad_alloc&) {
        problem = path + " line " + std::to_string(lines.size() + 1) + ": out of memory";
        return false;
    }
    if (const std::string failed = source.problem(); !failed.empty()) {
        problem = path + " line " + std::to_string(lines.size() + 1) + ": " + failed;
        return false;
    }
    return true;
}

} // namespace zarnith::script
