// The desktop's storage on real files: a name set aside never replaces another, one copy at a
// time holds the lock, bytes go to disk as they are, and a session killed at any moment of its
// autosaves leaves files that all load, and temporaries that the next start sweeps away.
#include "model/files.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/folder_storage.hpp"
#include "session/session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnith {
namespace {

class Folder {
public:
    explicit Folder(const char* where = "/tmp") {
        std::string name = std::string(where) + "/zarnith-storage-XXXXXX";
        path = ::mkdtemp(name.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::string path;
};

std::string readSeed(const char* name) {
    std::string text;
    EXPECT_EQ(
        readWholeFile(std::string(ZARNITH_SOURCE "/fuzz/load_seeds/") + name, saveSizeLimit, text),
        "");
    return text;
}

TEST(FolderStorage, SetAsideNeverReplacesAndTheLockIsOneCopys) {
    Folder folder;
    FolderStorage first(folder.path);
    EXPECT_EQ(first.unavailable(), "");
    EXPECT_EQ(first.write("autosave", "one"), "");
    EXPECT_EQ(first.write("other", "two"), "");
    EXPECT_NE(first.setAside("autosave", "other"), "");
    std::string reason;
    EXPECT_EQ(first.read("other", reason), "two");
    EXPECT_EQ(first.read("autosave", reason), "one");
    EXPECT_EQ(first.setAside("autosave", "kept"), "");
    EXPECT_FALSE(first.read("autosave", reason).has_value());
    EXPECT_EQ(reason, "");

    EXPECT_EQ(first.lock(reason), LockState::Held);
    FolderStorage second(folder.path);
    EXPECT_EQ(second.lock(reason), LockState::Elsewhere);
    EXPECT_FALSE(first.takeOverAsked());
    second.askToTakeOver();
    EXPECT_TRUE(first.takeOverAsked());
    first.unlock();
    EXPECT_EQ(second.lock(reason), LockState::Held);
    EXPECT_FALSE(second.takeOverAsked()); // answered by taking the lock
}

TEST(FolderStorage, AFileWhereTheFolderShouldBeKeepsNothing) {
    Folder folder;
    const std::string file = folder.path + "/Zarnith";
    EXPECT_EQ(writeFileAtomically(file, "not a folder"), "");
    FolderStorage storage(file);
    EXPECT_NE(storage.unavailable(), "");
    EXPECT_NE(storage.write("autosave", "text"), "");
}

// Bytes that are not UTF-8 in a caption stay as they are, and the autosave written from such a
// game loads again.
TEST(FolderStorage, BytesThatAreNotUtf8GoToDiskAsTheyAre) {
    std::string text = readSeed("main_menu.zsave");
    const std::string from = "If this is your first time";
    text.replace(text.find(from), from.size(), "\xff\xfe\xc0\x80");
    const std::size_t sum = text.rfind("checksum ");
    text.resize(sum);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(checksumOf(text)));
    text += "checksum " + std::string(hex) + "\n";
    std::string problem;
    if (!readSave(text, problem))
        GTEST_SKIP() << "the loader refuses such captions: " << problem;

    Folder folder;
    FolderStorage storage(folder.path);
    struct Quiet final : SessionHost {
    } host;
    Session session(host, &storage, makeScreen);
    session.openGame(text, "odd.zsave");
    std::string reason;
    storage.lock(reason);
    EXPECT_EQ(storage.write("autosave", saveText(session.run())), "");
    const auto back = storage.read("autosave", reason);
    ASSERT_TRUE(back.has_value()) << reason;
    EXPECT_NE(back->find("\xff\xfe\xc0\x80"), std::string::npos);
    EXPECT_TRUE(readSave(*back, problem).has_value()) << problem;
}

// A session that autosaves at every rest, killed at random moments: whatever is in the folder
// loads, the timeline beside the autosave with every point of it, and the next session's start
// leaves no temporary behind. The game goes into Level1's battle and leaves it by Retreat, over
// and over, so that the timeline grows with each.
TEST(FolderStorage, KilledAtAnyMomentOfItsAutosavesEveryFileLoads) {
    Folder folder;
    std::mt19937 random(20261225);
    int temporariesSeen = 0;
    std::size_t points = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FolderStorage storage(folder.path);
            struct Quiet final : SessionHost {
            } host;
            Session session(host, &storage, makeScreen);
            session.start();
            session.dismiss();
            while (session.tick()) {
            }
            // A question (the last game) is answered at once, Yes, or OK, and so is a box.
            while (true) {
                while (!session.questions().empty())
                    session.answer(0);
                Screen* shown = session.run().shown();
                if (!session.run().boxes().empty()) {
                    session.dismiss();
                } else if (shown != nullptr) {
                    const char* name = shown->id() == ScreenId::Start  ? "ok"
                                       : shown->id() == ScreenId::sel  ? "cam"
                                       : shown->id() == ScreenId::camp ? "Option1"
                                       : shown->id() == ScreenId::Bat  ? "Command1"
                                                                       : nullptr;
                    if (name != nullptr && session.click(*shown->find(name)) == Refusal::None &&
                        shown->id() == ScreenId::camp) {
                        session.tick();
                        session.secondClick(*shown->find(name));
                    }
                }
                while (session.tick()) {
                }
            }
        }
        ::usleep(2000 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const std::string& name : folder.files()) {
            if (isPartialWrite(name)) {
                ++temporariesSeen;
                continue;
            }
            std::string problem;
            if (name.ends_with(".ztimeline")) {
                std::string text;
                ASSERT_EQ(readWholeFile(folder.path + "/" + name, timelineSizeLimit, text), "");
                const std::optional<Timeline> timeline = Timeline::read(text, problem);
                ASSERT_TRUE(timeline.has_value())
                    << name << ": " << problem << " (attempt " << attempt << ")";
                points = std::max(points, timeline->size());
                for (std::size_t i = 0; i < timeline->size(); ++i)
                    EXPECT_TRUE(readSave(timeline->gameAt(i), problem).has_value())
                        << name << " point " << i + 1 << ": " << problem;
                continue;
            }
            if (!name.ends_with(".zsave"))
                continue;
            EXPECT_TRUE(loadGame(folder.path + "/" + name, problem).has_value())
                << name << ": " << problem << " (attempt " << attempt << ")";
        }
    }
    // The next start sweeps what the kills left.
    FolderStorage storage(folder.path);
    std::string reason;
    ASSERT_EQ(storage.lock(reason), LockState::Held);
    storage.sweep();
    for (const std::string& name : folder.files())
        EXPECT_FALSE(isPartialWrite(name)) << name;
    RecordProperty("temporaries", temporariesSeen);
    // The battles came: the timeline kept points across the kills.
    EXPECT_GT(points, 10u);
}

} // namespace
} // namespace zarnith

namespace zarnith {
namespace {

void writeFile(const std::string& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Runs `work` in a child process as another user than root (nobody) when the tests run as root,
// else as this one; yields the child's exit status.
int asAnotherUser(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// The sweep at the start removes what an interrupted write left, and nothing else: a file the
// player named stays, whatever its name, and so does a file of the writer's kind of name that
// is not the writer's (another content, another owner, another name for it, a write under way).
TEST(FolderStorage, TheSweepRemovesOnlyWhatAWriteLeftBehind) {
    const std::string save = readSeed("main_menu.zsave");
    struct Case {
        std::string name;
        std::string text;
        bool removed;
    };
    const std::string partial = ".autosave.zsave.zarnith-partial-";
    std::vector<Case> cases = {
        {"mygame.zsave.backup", save, false},
        {"mygame.zsave.level4", save, false},
        {"mygame.zsave.before", save, false},
        {"mygame.zsave.copy01", save, false},
        {"mygame.zsave.tmp-x", save, false},
        {"mygame.zsave.tmp-Ab12Cd", save.substr(0, 100), false},
        {".mygame.zsave.tmp-Ab12Cd", "", false},
        {partial + "Ab12Cd", save.substr(0, 1000), true},
        {partial + "Zz9900", "", true},
        {partial + "Ab12C", save.substr(0, 1000), false},
        {partial + "Ab12Cd0", save.substr(0, 1000), false},
        {partial + "notes1", "my notes, not a game", false},
        {partial + "linked", save.substr(0, 10), false},
        {partial + "inuse0", save.substr(0, 10), false},
    };
    Folder folder;
    for (const Case& c : cases)
        writeFile(folder.path + "/" + c.name, c.text);
    // Another name for it: a file the player linked there.
    ASSERT_EQ(::link((folder.path + "/" + partial + "linked").c_str(),
                     (folder.path + "/mine.zsave").c_str()),
              0);
    // A write of another copy under way holds its temporary.
    const int inUse = ::open((folder.path + "/" + partial + "inuse0").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);
    if (::geteuid() == 0) {
        const std::string other = folder.path + "/" + partial + "other0";
        writeFile(other, "");
        ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
        cases.push_back({partial + "other0", "", false});
    }
    FolderStorage storage(folder.path);
    std::string reason;
    ASSERT_EQ(storage.lock(reason), LockState::Held);
    storage.sweep();
    ::close(inUse);
    const std::vector<std::string> left = folder.files();
    for (const Case& c : cases) {
        const bool stays = std::find(left.begin(), left.end(), c.name) != left.end();
        EXPECT_EQ(stays, !c.removed) << c.name;
    }
}

// A lock that cannot be taken for any reason but another copy holding it is never Held; one
// left by another user (root, by `sudo zarnith`) is taken for reading, and so still keeps one
// copy at a time.
TEST(FolderStorage, ALockThatCannotBeTakenIsNeverHeld) {
    {
        Folder folder;
        ASSERT_EQ(::mkdir((folder.path + "/game.lock").c_str(), 0755), 0);
        FolderStorage storage(folder.path);
        std::string reason;
        EXPECT_EQ(storage.lock(reason), LockState::Unknown);
        EXPECT_NE(reason.find("game.lock"), std::string::npos) << reason;
    }
    // As root the file is root's and the copies run as nobody; otherwise the file is this
    // user's, without the permission to write it (0444) or to read it either (0000).
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : {mode_t(root ? 0644 : 0444), mode_t(root ? 0600 : 0000)}) {
        SCOPED_TRACE(mode);
        Folder folder;
        ::chmod(folder.path.c_str(), 0777);
        const std::string lock = folder.path + "/game.lock";
        writeFile(lock, "");
        ::chmod(lock.c_str(), mode);
        const bool readable = (mode & 0044) != 0;
        EXPECT_EQ(asAnotherUser([&] {
                      FolderStorage first(folder.path);
                      FolderStorage second(folder.path);
                      std::string reason;
                      const LockState one = first.lock(reason);
                      if (!readable)
                          return one == LockState::Unknown && !reason.empty() ? 0 : 1;
                      if (one != LockState::Held)
                          return 2;
                      return second.lock(reason) == LockState::Elsewhere ? 0 : 3;
                  }),
                  0);
    }
}

// The copy that holds the lock is found; stopped, it is said not to answer, and ending it frees
// the lock.
TEST(FolderStorage, AStoppedHolderIsToldAndEndedSoTheLockComesFree) {
    Folder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FolderStorage holder(folder.path);
        std::string reason;
        if (holder.lock(reason) != LockState::Held)
            ::_exit(1);
        const char one = 1;
        if (::write(ready[1], &one, 1) != 1)
            ::_exit(2);
        while (true)
            ::pause();
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    FolderStorage storage(folder.path);
    std::string reason;
    EXPECT_EQ(storage.lock(reason), LockState::Elsewhere);
    EXPECT_EQ(storage.holder(), child);
    EXPECT_TRUE(storage.holderAnswers());
    ::kill(child, SIGSTOP);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_FALSE(storage.holderAnswers());
    EXPECT_EQ(storage.endHolder(), "");
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(storage.lock(reason), LockState::Held);
    EXPECT_EQ(storage.holder(), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Counts the news a storage's watch hears, and waits for it.
class Ears {
public:
    std::function<void()> news() {
        return [this] {
            const std::lock_guard<std::mutex> hold(mutex_);
            ++heard_;
            changed_.notify_all();
        };
    }
    // Whether news came beyond `count` within a generous bound.
    bool heardMoreThan(int count) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(30), [&] { return heard_ > count; });
    }
    int heard() {
        const std::lock_guard<std::mutex> hold(mutex_);
        return heard_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int heard_ = 0;
};

// The watch wakes a copy when another asks for the lock, and when the holder lets it go, also
// by its death; no clock is needed to hear either.
TEST(FolderStorage, TheWatchHearsATakeOverAndALockLetGo) {
    Folder folder;
    FolderStorage first(folder.path);
    std::string reason;
    ASSERT_EQ(first.lock(reason), LockState::Held);
    Ears firstEars;
    ASSERT_TRUE(first.listen(firstEars.news()));
    FolderStorage second(folder.path);
    ASSERT_EQ(second.lock(reason), LockState::Elsewhere);
    Ears secondEars;
    ASSERT_TRUE(second.listen(secondEars.news()));
    const int before = secondEars.heard();
    second.askToTakeOver();
    ASSERT_TRUE(firstEars.heardMoreThan(0));
    EXPECT_TRUE(first.takeOverAsked());
    // The second hears its own request too; then the first lets go.
    ASSERT_TRUE(secondEars.heardMoreThan(before));
    const int asked = secondEars.heard();
    first.unlock();
    ASSERT_TRUE(secondEars.heardMoreThan(asked));
    EXPECT_EQ(second.lock(reason), LockState::Held);
    EXPECT_FALSE(second.takeOverAsked());
    second.unlock();

    // A holder killed outright lets it go too.
    const pid_t child = ::fork();
    if (child == 0) {
        FolderStorage holder(folder.path);
        std::string why;
        if (holder.lock(why) != LockState::Held)
            ::_exit(1);
        while (true)
            ::pause();
    }
    while (second.holder() != child)
        ::usleep(1000);
    EXPECT_EQ(second.lock(reason), LockState::Elsewhere);
    const int alive = secondEars.heard();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(secondEars.heardMoreThan(alive));
    EXPECT_EQ(second.lock(reason), LockState::Held);
}

// Files written within one step of the system's file clock keep the order of their writes, and
// Open Game... lists the autosave above the previous one.
TEST(FolderStorage, WritesInOneClockStepKeepTheirOrder) {
    Folder folder("/dev/shm");
    FolderStorage storage(folder.path);
    std::vector<std::string> written;
    for (int i = 0; i < 30; ++i) {
        written.push_back("autosave.kept-" + std::to_string(i));
        ASSERT_EQ(storage.write(written.back(), "x"), "");
    }
    std::vector<StoredGame> listed = storage.list();
    std::sort(listed.begin(), listed.end(),
              [](const StoredGame& a, const StoredGame& b) { return a.time < b.time; });
    ASSERT_EQ(listed.size(), written.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].name, written[i]);
        if (i > 0) {
            EXPECT_LT(listed[i - 1].time, listed[i].time);
        }
    }
    // A clock that moves in whole steps (or a file dated ahead by another machine) gives the
    // files one time: the next write is still dated after them.
    const timespec ahead[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 3600, 0}};
    for (const std::string& name : written)
        ASSERT_EQ(::utimensat(AT_FDCWD, storage.path(name).c_str(), ahead, 0), 0);
    FolderStorage again(folder.path);
    ASSERT_EQ(again.write("autosave", "x"), "");
    std::int64_t newest = 0;
    std::int64_t others = 0;
    for (const StoredGame& game : again.list()) {
        std::int64_t& latest = game.name == "autosave" ? newest : others;
        latest = std::max(latest, game.time);
    }
    EXPECT_GT(newest, others);

    Folder games("/dev/shm");
    FolderStorage files(games.path);
    struct Quiet final : SessionHost {
    } host;
    Session session(host, &files, makeScreen);
    session.start();
    session.dismiss();
    const auto settle = [&] {
        while (session.tick()) {
        }
    };
    settle();
    Screen& start = *session.run().shown();
    session.click(*start.find("ok"));
    settle();
    for (const char* name : {"sta", "back"}) {
        session.click(*session.run().shown()->find(name));
        settle();
    }
    const std::vector<KeptGame> kept = session.keptGames();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, autosaveName);
    EXPECT_EQ(kept[1].name, previousAutosaveName);
}

} // namespace
} // namespace zarnith
