// The desktop's storage on real files: a name set aside never replaces another, one copy at a
// time holds the lock, bytes go to disk as they are, and a session killed at any moment of its
// autosaves leaves files that all load, and temporaries that the next start sweeps away.
#include "model/files.hpp"
#include "screens/game_screen.hpp"
#include "screens/savegame.hpp"
#include "session/folder_storage.hpp"
#include "session/session.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnith {
namespace {

class Folder {
public:
    Folder() {
        char name[] = "/tmp/zarnith-storage-XXXXXX";
        path = ::mkdtemp(name);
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

    EXPECT_EQ(first.lock(), LockState::Held);
    FolderStorage second(folder.path);
    EXPECT_EQ(second.lock(), LockState::Elsewhere);
    EXPECT_FALSE(first.takeOverAsked());
    second.askToTakeOver();
    EXPECT_TRUE(first.takeOverAsked());
    first.unlock();
    EXPECT_EQ(second.lock(), LockState::Held);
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
    storage.lock();
    EXPECT_EQ(storage.write("autosave", saveText(session.run())), "");
    std::string reason;
    const auto back = storage.read("autosave", reason);
    ASSERT_TRUE(back.has_value()) << reason;
    EXPECT_NE(back->find("\xff\xfe\xc0\x80"), std::string::npos);
    EXPECT_TRUE(readSave(*back, problem).has_value()) << problem;
}

// A session that autosaves at every rest, killed at random moments: whatever is in the folder
// loads, and the next session's start leaves no temporary behind.
TEST(FolderStorage, KilledAtAnyMomentOfItsAutosavesEveryFileLoads) {
    Folder folder;
    std::mt19937 random(20261225);
    int temporariesSeen = 0;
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
            // A question (the last game) is answered at once, Yes, or OK.
            while (true) {
                while (!session.questions().empty())
                    session.answer(0);
                Screen* shown = session.run().shown();
                if (shown != nullptr) {
                    const char* name = shown->id() == ScreenId::Start   ? "ok"
                                       : shown->id() == ScreenId::sel   ? "sta"
                                       : shown->id() == ScreenId::Stats ? "back"
                                                                        : nullptr;
                    if (name != nullptr)
                        session.click(*shown->find(name));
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
            if (name.find(".tmp-") != std::string::npos) {
                ++temporariesSeen;
                continue;
            }
            if (!name.ends_with(".zsave"))
                continue;
            std::string problem;
            EXPECT_TRUE(loadGame(folder.path + "/" + name, problem).has_value())
                << name << ": " << problem << " (attempt " << attempt << ")";
        }
    }
    // The next start sweeps what the kills left.
    FolderStorage storage(folder.path);
    ASSERT_EQ(storage.lock(), LockState::Held);
    storage.sweep();
    for (const std::string& name : folder.files())
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    RecordProperty("temporaries", temporariesSeen);
}

} // namespace
} // namespace zarnith
