// Both stores of the game's own files, the preferences and the embedded statistics tree, on a
// file they cannot use as it is: each starts empty, logs one line, never hangs or crashes, and
// keeps the file where the user can still find it.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/db/database.h"
#include "engine/db/db_test_support.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/platform/bounded_json.h"
#include "engine/platform/stored_file.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/unsaved_writes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LogCapture;
using testing::ReadFile;
using ::testing::SizeIs;
using testing::TempFolder;
using testing::WriteFile;

// One value under the key "a", read and written the way the game does it on either store.
class Store {
  public:
    virtual ~Store() = default;
    virtual std::optional<int> Get() = 0;
    virtual void Set(int value) = 0;
};

class Prefs final : public Store {
  public:
    explicit Prefs(const fs::path& file) : store_(file) {}
    std::optional<int> Get() override {
        if (!store_.HasKey("a")) return std::nullopt;
        return store_.GetInt("a", 0);
    }
    void Set(int value) override { store_.SetInt("a", value); }

  private:
    PrefsStore store_;
};

class Tree final : public Store {
  public:
    explicit Tree(const fs::path& file) : database_(std::make_shared<EmbeddedTreeDatabase>(file)) {}
    std::optional<int> Get() override {
        const Json value = testing::ReadNow(database_.Root().Child("a"));
        if (value.is_null()) return std::nullopt;
        return value.get<int>();
    }
    void Set(int value) override {
        database_.Root().Child("a").SetValue(value);
        database_.WaitUntilIdle();
    }

  private:
    Database database_;
};

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Store>(const fs::path&)> open;
};

const StoreKind kStores[] = {
    {"Prefs", [](const fs::path& file) { return std::make_unique<Prefs>(file); }},
    {"Tree", [](const fs::path& file) { return std::make_unique<Tree>(file); }},
};

std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    text += "1";
    for (int i = 0; i < levels; ++i) text += "}";
    return text;
}

// What lies at the store's path; answers what must be found set aside, as a description.
struct FileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path& aside)> kept;
};

bool HoldsBytes(const fs::path& file, const std::string& bytes) {
    return fs::is_regular_file(file) && ReadFile(file) == bytes;
}

FileCase Written(const char* name, std::string bytes) {
    return {name, [bytes](const fs::path& file) { WriteFile(file, bytes); },
            [bytes](const fs::path& aside) { return HoldsBytes(aside, bytes); }};
}

const FileCase kFiles[] = {
    // 15,000 levels used to overflow the stack in the normaliser, at every start.
    Written("NestedFifteenThousandLevels", Nested(15000)),
    Written("NestedOneLevelTooDeep", Nested(static_cast<int>(kJsonDepthLimit) + 1)),
    Written("TopLevelArray", "[1, 2]"),
    Written("TopLevelNumber", "5"),
    Written("TopLevelText", "\"x\""),
    {"Folder", [](const fs::path& file) { fs::create_directory(file); },
     [](const fs::path& aside) { return fs::is_directory(aside); }},
    // Opening a FIFO for reading used to wait for a writer for ever.
    {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
     [](const fs::path& aside) { return fs::is_fifo(aside); }},
    // An endless device used to be read until the memory ran out.
    {"LinkToAnEndlessDevice", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     [](const fs::path& aside) { return fs::read_symlink(aside) == "/dev/zero"; }},
    // Sparse: no disk is used, and nothing of it is read.
    {"LargerThanAnyStoreFile",
     [](const fs::path& file) {
         WriteFile(file, "{}");
         fs::resize_file(file, kStoredFileLimit + 1);
     },
     [](const fs::path& aside) { return fs::file_size(aside) == kStoredFileLimit + 1; }},
};

struct UnusableCase {
    StoreKind store;
    FileCase file;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.store.name << c.file.name;
}

class UnusableStoreFileTest : public ::testing::TestWithParam<UnusableCase> {
  protected:
    fs::path File() const { return folder.Path() / "store.json"; }
    TempFolder folder;
};

TEST_P(UnusableStoreFileTest, IsSetAsideWithOneLogLineAndTheStoreStartsEmpty) {
    const UnusableCase& c = GetParam();
    c.file.make(File());
    {
        LogCapture log;
        const std::unique_ptr<Store> store = c.store.open(File());
        EXPECT_EQ(store->Get(), std::nullopt);
        ASSERT_THAT(log.errors, SizeIs(1));
        EXPECT_THAT(log.errors[0], HasSubstr("store.json"));
        EXPECT_THAT(log.errors[0], HasSubstr("set it aside"));

        const auto aside = folder.Matching("store.json.corrupt-");
        ASSERT_THAT(aside, SizeIs(1));
        EXPECT_TRUE(c.file.kept(aside[0]));

        store->Set(4);
        EXPECT_EQ(store->Get(), 4);
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    EXPECT_EQ(c.store.open(File())->Get(), 4);
}

std::vector<UnusableCase> AllCases() {
    std::vector<UnusableCase> cases;
    for (const StoreKind& store : kStores) {
        for (const FileCase& file : kFiles) cases.push_back({store, file});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableStoreFileTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& param) {
                             return std::string(param.param.store.name) + param.param.file.name;
                         });

class StoreKindTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override { UnsavedWrites::Reset(); }
    void TearDown() override { UnsavedWrites::Reset(); }
    TempFolder folder;
};

// A full disk, or a folder that cannot be made (root ignores permission bits, so its parent is
// a plain file): the value lives on in memory, and the player is to be told once, not at every
// write that fails.
TEST_P(StoreKindTest, AStoreThatCannotWriteItsFileNotesItForThePlayerOnce) {
    WriteFile(folder.Path() / "plain", "not a folder");
    LogCapture log;
    const std::unique_ptr<Store> store = GetParam().open(folder.Path() / "plain" / "store.json");
    EXPECT_FALSE(UnsavedWrites::Any());

    store->Set(4);
    EXPECT_EQ(store->Get(), 4);
    EXPECT_TRUE(UnsavedWrites::Any());
    EXPECT_TRUE(UnsavedWrites::TakeNotice());
    store->Set(5);
    EXPECT_FALSE(UnsavedWrites::TakeNotice());
    EXPECT_EQ(store->Get(), 5);
    EXPECT_THAT(log.errors, SizeIs(2));
}

TEST_P(StoreKindTest, AStoreThatWritesItsFileNotesNothing) {
    GetParam().open(folder.Path() / "store.json")->Set(4);
    EXPECT_FALSE(UnsavedWrites::Any());
    EXPECT_FALSE(UnsavedWrites::TakeNotice());
}

// Runs check in a child process as a user who may not read the test's files (root reads any);
// answers its exit code, 0 when every check held.
int AsAnotherUser(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(90);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// Unreadable only for want of permission: nobody's damage. Renaming it, or saving over it,
// would lose the user's values; the folder is open to all, so either would succeed.
TEST_P(StoreKindTest, AFileOutOfReachIsLeftAloneAndNothingIsWrittenOverIt) {
    const fs::path file = folder.Path() / "store.json";
    const std::string original = "{\"kept\": 1}";
    WriteFile(file, original);
    fs::permissions(file, fs::perms::none);
    fs::permissions(folder.Path(), fs::perms::all);
    const StoreKind kind = GetParam();

    const int failed = AsAnotherUser([&] {
        LogCapture log;
        const std::unique_ptr<Store> store = kind.open(file);
        if (store->Get()) return 1;
        if (log.errors.size() != 1) return 2;
        if (log.errors[0].find("memory only") == std::string::npos) return 3;
        store->Set(4);
        if (store->Get() != 4) return 4;
        // Nothing will be saved in this run, and the player is to hear of it.
        if (!UnsavedWrites::Any()) return 5;
        return 0;
    });
    EXPECT_EQ(failed, 0) << "the check that failed in the child";

    EXPECT_EQ(ReadFile(file), original);
    EXPECT_THAT(folder.Matching("store.json."), IsEmpty());
}

TEST_P(StoreKindTest, AStoreReachedThroughALinkIsWrittenToItsTarget) {
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "real.json";
    const fs::path link = folder.Path() / "store.json";
    fs::create_symlink(fs::path("elsewhere") / "real.json", link);

    GetParam().open(link)->Set(4);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(GetParam().open(target)->Get(), 4);
    EXPECT_EQ(GetParam().open(link)->Get(), 4);
    EXPECT_THAT(folder.Matching("store.json."), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreKindTest, ::testing::ValuesIn(kStores),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
