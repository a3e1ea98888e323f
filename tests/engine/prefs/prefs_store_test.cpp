/*
 * Checks PrefsStore through the file it leaves behind. A test changes values through one store, or
 * puts prepared bytes in place first, and then opens another store or parses the JSON to see what
 * was kept. PrefsStoreTest supplies the folder, and the derived fixtures add damaged files, wrong
 * entries and files of a newer version. Depending on the case, bad input gets the whole file set
 * aside, one entry dropped, or one entry kept but not read. Problems are reported while a store
 * opens, so a LogCapture has to exist before the store does.
 */
#include "engine/prefs/prefs_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "engine/prefs/atomic_file.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LogCapture;
using testing::ReadFile;
using ::testing::SizeIs;
using testing::TempFolder;
using testing::WriteFile;

// Each test gets its own instance and so its own folder. Stores declared in a test body are
// destroyed before the folder.
class PrefsStoreTest : public ::testing::Test {
  protected:
    // Gives the path only; the file appears once a store writes it or a test puts bytes there.
    std::filesystem::path File() const { return folder.Path() / "prefs.json"; }
    // Matches by the start of the name, because what follows differs from copy to copy.
    std::vector<std::filesystem::path> SetAsideFiles() const {
        return folder.Matching("prefs.json.corrupt-");
    }

    TempFolder folder;
};

TEST_F(PrefsStoreTest, NewStoreOnTheSameFileSeesValuesWithTheirKinds) {
    {
        // The scope ends this store before the next one opens, so the values checked below can
        // only have come from the file.
        PrefsStore store(File());
        store.SetInt("count", 3);
        store.SetString("digits", "3");
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.SetString("empty", "");
        // The literal is split because a hex escape takes in every hex digit after it, and the "e"
        // would become part of \x91. The quotes, newline and tab are there because JSON must
        // escape them.
        store.SetString("name",
                        "\xC4\x90or\xC4\x91"
                        "e \"quoted\"\n\ttab");
    }
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("count", -1), 3);
    // Kinds are not converted in either direction: the number 3 is not readable as text, and the
    // text "3" is not readable as a number.
    EXPECT_EQ(reopened.GetString("count", "default"), "default");
    EXPECT_EQ(reopened.GetString("digits", "default"), "3");
    EXPECT_EQ(reopened.GetInt("digits", -1), -1);
    EXPECT_EQ(reopened.GetInt("lowest", 0), INT_MIN);
    EXPECT_EQ(reopened.GetInt("highest", 0), INT_MAX);
    // An empty text is a stored value, so the key exists and the default is not used.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("name", ""),
              "\xC4\x90or\xC4\x91"
              "e \"quoted\"\n\ttab");
    EXPECT_FALSE(reopened.HasKey("never-set"));
}

TEST_F(PrefsStoreTest, FileHoldsVersionAndTypedEntries) {
    PrefsStore store(File());
    store.SetInt("VORLIN.gamesPlayed", 3);
    store.SetString("VORLIN.language", "english");
    // The store is still open here, so each change must be on disk by the time the setter returns.
    // Comparing parsed documents leaves spacing and member order out of it.
    const auto document = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(document, nlohmann::json::parse(R"({"version": 1, "entries": {
        "VORLIN.gamesPlayed": {"int": 3}, "VORLIN.language": {"text": "english"}}})"));
}

TEST_F(PrefsStoreTest, OverwritingAKeyChangesItsKind) {
    PrefsStore store(File());
    store.SetInt("key", 5);
    store.SetString("key", "five");
    PrefsStore reopened(File());
    // The text replaces the number under the same key, so asking for a number now gives the
    // default.
    EXPECT_EQ(reopened.GetInt("key", -1), -1);
    EXPECT_EQ(reopened.GetString("key", ""), "five");
}

TEST_F(PrefsStoreTest, DeletionsReachTheFile) {
    {
        PrefsStore store(File());
        store.SetInt("kept", 1);
        store.SetInt("removed", 2);
        store.DeleteKey("removed");
    }
    {
        PrefsStore reopened(File());
        EXPECT_EQ(reopened.GetInt("kept", 0), 1);
        EXPECT_FALSE(reopened.HasKey("removed"));
        // This store has only read its entries from disk, so the wipe must also cover what was
        // loaded and not just what was set through this object.
        reopened.DeleteAll();
    }
    PrefsStore cleared(File());
    EXPECT_FALSE(cleared.HasKey("kept"));
    // Deleting everything leaves a file without entries; the file itself is not removed.
    EXPECT_TRUE(std::filesystem::exists(File()));
}

// Several keys land in the file together, of either kind, and go together.
TEST_F(PrefsStoreTest, EntriesAreSetAndDeletedSeveralAtATime) {
    {
        PrefsStore store(File());
        store.SetInt("other", 7);
        store.SetInt("gone", 1);
        // One call adds two keys, changes "other" from 7 to 8 and removes "gone". Naming a key
        // that was never set is allowed and leaves no trace.
        store.UpdateEntries({{"count", 3}, {"name", std::string("three")}, {"other", 8}},
                            {"gone", "never-set"});
    }
    {
        PrefsStore reopened(File());
        // Find returns the value together with its kind, so this would not match the text "3".
        EXPECT_EQ(reopened.Find("count"), std::optional<PrefsValue>(3));
        EXPECT_EQ(reopened.Find("name"), std::optional<PrefsValue>(std::string("three")));
        EXPECT_EQ(reopened.GetInt("other", 0), 8);
        EXPECT_EQ(reopened.Find("gone"), std::nullopt);
        EXPECT_EQ(reopened.Find("never-set"), std::nullopt);
        reopened.UpdateEntries({}, {"count", "name"});
    }
    PrefsStore after(File());
    EXPECT_FALSE(after.HasKey("count"));
    EXPECT_FALSE(after.HasKey("name"));
    EXPECT_EQ(after.GetInt("other", 0), 8);
}

TEST_F(PrefsStoreTest, CreatesMissingFolders) {
    const auto file = folder.Path() / "a" / "b" / "prefs.json";
    // The unnamed store ends with this statement, so the next line reads through a new one.
    PrefsStore(file).SetInt("key", 9);
    EXPECT_EQ(PrefsStore(file).GetInt("key", 0), 9);
}

// After every single write a store opened fresh on the file reads exactly what was written.
TEST_F(PrefsStoreTest, EveryWriteLeavesACompleteFile) {
    LogCapture log;
    PrefsStore store(File());
    std::map<std::string, std::variant<int, std::string>> expected;
    const std::vector<std::string> keys = {"a", "b", "c", "d", "e"};
    // A fixed seed makes a failing step repeatable. The standard defines the output of mt19937,
    // and taking remainders avoids the distributions, whose results differ between libraries.
    std::mt19937 random(12345);
    for (int step = 0; step < 150; ++step) {
        const std::string& key = keys[random() % keys.size()];
        // Of five outcomes two set a number, two set a text and one deletes, so keys often change
        // kind and are sometimes deleted while absent.
        switch (random() % 5) {
            case 0:
            case 1:
                store.SetInt(key, step);
                expected[key] = step;
                break;
            case 2:
            case 3:
                // The text is 0 to 299 characters followed by the step number, so the file shrinks
                // as well as grows. A short write after a long one must not leave the old tail
                // behind.
                store.SetString(key, std::string(random() % 300, 'x') + std::to_string(step));
                expected[key] = store.GetString(key, "");
                break;
            default:
                store.DeleteKey(key);
                expected.erase(key);
        }
        // Opened while the first store is still in use, so nothing may wait for that store to
        // close before it reaches the file.
        PrefsStore fresh(File());
        for (const std::string& name : keys) {
            SCOPED_TRACE("step " + std::to_string(step) + ", key " + name);
            const auto found = expected.find(name);
            ASSERT_EQ(fresh.HasKey(name), found != expected.end());
            if (found == expected.end()) continue;
            if (const int* number = std::get_if<int>(&found->second)) {
                ASSERT_EQ(fresh.GetInt(name, -1), *number);
            } else {
                ASSERT_EQ(fresh.GetString(name, "-"), std::get<std::string>(found->second));
            }
        }
    }
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(folder.Matching("prefs.json.tmp-"), IsEmpty());
}

struct CorruptCase {
    const char* name;
    // A std::string and not a C string, since one case contains a zero byte.
    std::string bytes;
};

// Makes failure messages show the case name and not the raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the folder from PrefsStoreTest and adds only the parameter interface. TestWithParam would
// bring in a second ::testing::Test base.
class CorruptFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsSetAsideAndTheStoreStartsFromDefaults) {
    WriteFile(File(), GetParam().bytes);
    LogCapture log;
    PrefsStore store(File());

    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), 7);
    // An ASSERT, because the next line indexes the list and must not run when it is empty.
    ASSERT_THAT(log.errors, SizeIs(1));
    EXPECT_THAT(log.errors[0], HasSubstr("prefs.json"));
    const auto aside = SetAsideFiles();
    ASSERT_THAT(aside, SizeIs(1));
    // The damaged bytes are moved aside unchanged, so nothing the user had is lost.
    EXPECT_EQ(ReadFile(aside[0]), GetParam().bytes);

    // After the damaged file is out of the way, the store must work and save under the original
    // name.
    store.SetInt("a", 1);
    EXPECT_EQ(PrefsStore(File()).GetInt("a", 0), 1);
}

// The length 11 is given because the string starts with a zero byte, which would otherwise end it:
// 3 escaped bytes and the 8 characters of "garbage{". A higher version number alone does not save
// a file: version 2 without entries is set aside like the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"Garbage", std::string("\x00\xff\x13garbage{", 11)}, CorruptCase{"Empty", ""},
        CorruptCase{"Truncated", R"({"version": 1, "entries": {"a": {"int": 3})"},
        CorruptCase{"TopLevelArray", R"([{"version": 1}])"},
        CorruptCase{"NoVersion", R"({"entries": {"a": {"int": 3}}})"},
        CorruptCase{"VersionZero", R"({"version": 0, "entries": {"a": {"int": 3}}})"},
        CorruptCase{"VersionText", R"({"version": "x", "entries": {"a": {"int": 3}}})"},
        CorruptCase{"VersionFraction", R"({"version": 2.5, "entries": {"a": {"int": 3}}})"},
        CorruptCase{"NewerVersionWithoutEntries", R"({"version": 2, "sync": {}})"},
        CorruptCase{"NoEntries", R"({"version": 1})"},
        CorruptCase{"EntriesArray", R"({"version": 1, "entries": [{"a": 3}]})"},
        CorruptCase{"EntriesText", R"({"version": 1, "entries": "a"})"},
        CorruptCase{"InvalidUtf8", "{\"version\": 1, \"entries\": {\"a\": {\"text\": \"\xff\"}}}"}),
    [](const auto& param) { return std::string(param.param.name); });

// An entry that is not what its kind says costs only itself: the language, the player's id and
// the counts beside it are read as usual. The entry is logged by its key alone, since its value
// may be a secret, and the file is written again without it.
struct WrongEntryCase {
    const char* name;
    // Raw JSON placed as the value of "wrong". It must be valid JSON by itself, or the whole file
    // would count as corrupt and be set aside.
    const char* entry;
};

void PrintTo(const WrongEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class WrongEntryTest : public PrefsStoreTest, public ::testing::WithParamInterface<WrongEntryCase> {
  protected:
    // Surrounds the wrong entry with three good ones, so that the test can tell the loss of one
    // entry from the loss of the file.
    std::string FileWithWrongEntry() const {
        return std::string(R"({"version": 1, "entries": {
            "language": {"text": "english"}, "player": {"text": "p0123456789abcde"},
            "games": {"int": 3}, "wrong": )") +
               GetParam().entry + "}}";
    }
};

TEST_P(WrongEntryTest, IsDroppedWhileTheOthersLoad) {
    WriteFile(File(), FileWithWrongEntry());
    LogCapture log;
    PrefsStore store(File());

    EXPECT_EQ(store.GetString("language", ""), "english");
    EXPECT_EQ(store.GetString("player", ""), "p0123456789abcde");
    EXPECT_EQ(store.GetInt("games", 0), 3);
    EXPECT_FALSE(store.HasKey("wrong"));
    EXPECT_EQ(store.Find("wrong"), std::nullopt);
    ASSERT_THAT(log.errors, SizeIs(1));
    // The quotes are part of the search, so the key must be named as such in the message.
    EXPECT_THAT(log.errors[0], HasSubstr("\"wrong\""));
    // Several cases carry this marker as a value or as a nested key, and neither may reach the
    // log.
    EXPECT_THAT(log.errors[0], ::testing::Not(HasSubstr("s3cr3t")));
    EXPECT_THAT(SetAsideFiles(), IsEmpty());

    // The file is written again at once without it, so the next start has nothing to say.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), nlohmann::json::parse(R"({"version": 1,
        "entries": {"language": {"text": "english"}, "player": {"text": "p0123456789abcde"},
                    "games": {"int": 3}}})"));
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetString("language", ""), "english");
    // The same capture is still running, so a count that stays at one shows that reopening logged
    // no further error.
    EXPECT_THAT(log.errors, SizeIs(1));
}

// The two range cases lie just outside a 32-bit int: 2147483648 is INT_MAX + 1 and -2147483649 is
// INT_MIN - 1. A fraction is not rounded, and an entry with two kinds is dropped even though its
// number alone would be valid.
INSTANTIATE_TEST_SUITE_P(
    Entries, WrongEntryTest,
    ::testing::Values(WrongEntryCase{"IntHoldsText", R"({"int": "s3cr3t"})"},
                      WrongEntryCase{"IntHoldsFraction", R"({"int": 3.5})"},
                      WrongEntryCase{"IntTooLarge", R"({"int": 2147483648})"},
                      WrongEntryCase{"IntTooSmall", R"({"int": -2147483649})"},
                      WrongEntryCase{"IntHoldsNull", R"({"int": null})"},
                      WrongEntryCase{"TextHoldsNumber", R"({"text": 3})"},
                      WrongEntryCase{"TextHoldsObject", R"({"text": {"s3cr3t": true}})"},
                      WrongEntryCase{"TextHoldsBool", R"({"text": false})"},
                      WrongEntryCase{"BareValue", R"("s3cr3t")"},
                      WrongEntryCase{"TwoKinds", R"({"int": 3, "text": "s3cr3t"})"},
                      WrongEntryCase{"NoKind", "{}"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsStoreTest, EveryWrongEntryIsLoggedOnce) {
    WriteFile(File(), R"({"version": 1, "entries": {"a": {"int": "x"}, "b": {"text": 1},
        "c": {"int": 5}}})");
    LogCapture log;
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("c", 0), 5);
    // Two wrong entries give two messages, "a" before "b", and the good entry "c" still loads
    // between those losses.
    ASSERT_THAT(log.errors, SizeIs(2));
    EXPECT_THAT(log.errors[0], HasSubstr("\"a\""));
    EXPECT_THAT(log.errors[1], HasSubstr("\"b\""));
}

TEST_F(PrefsStoreTest, FolderInPlaceOfTheFileIsSetAside) {
    // Something other than a regular file under the store's name is treated like a damaged file:
    // it is moved aside, which frees the name for the write below.
    std::filesystem::create_directory(File());
    LogCapture log;
    PrefsStore store(File());
    EXPECT_THAT(log.errors, SizeIs(1));
    EXPECT_THAT(SetAsideFiles(), SizeIs(1));
    store.SetInt("a", 1);
    EXPECT_EQ(PrefsStore(File()).GetInt("a", 0), 1);
}

// What a newer version wrote and this version does not read survives this version's writes.
class NewerFileTest : public PrefsStoreTest {
  protected:
    // Parses the file anew on each call, so it shows the state after the latest write.
    nlohmann::json OnDisk() const { return nlohmann::json::parse(ReadFile(File())); }

    // A file that a newer version could write: entries of kinds this version does not know, one
    // of them holding every kind of JSON value, and a top-level member of its own.
    const std::string original = R"({"version": 2,
        "sync": {"device": "tablet", "at": 1.5e9, "tags": ["a", "\u0110"], "off": null},
        "entries": {
            "VORLIN.gamesPlayed": {"int": 3},
            "VORLIN.language": {"text": "english"},
            "VORLIN.volume": {"float": 0.75},
            "VORLIN.history": {"list": [1, -2.5, "x", null, true, {"deep": [[]]}]}}})";
};

TEST_F(NewerFileTest, ReadsKnownEntriesAndWritesBackEverythingElse) {
    WriteFile(File(), original);
    LogCapture log;
    PrefsStore store(File());

    EXPECT_EQ(store.GetInt("VORLIN.gamesPlayed", 0), 3);
    EXPECT_EQ(store.GetString("VORLIN.language", ""), "english");
    // An entry of an unknown kind looks absent to callers, and the getters give their default. It
    // is reported as information and not as an error, because it is not lost.
    EXPECT_FALSE(store.HasKey("VORLIN.volume"));
    EXPECT_EQ(store.GetString("VORLIN.volume", "default"), "default");
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(log.infos, ::testing::Contains(HasSubstr("\"VORLIN.volume\"")));
    EXPECT_THAT(log.infos, ::testing::Contains(HasSubstr("\"VORLIN.history\"")));
    EXPECT_THAT(SetAsideFiles(), IsEmpty());

    // A change to one known entry writes the whole file again, which is the moment when unread
    // content could disappear.
    store.SetInt("VORLIN.gamesPlayed", 4);
    auto expected = nlohmann::json::parse(original);
    expected["entries"]["VORLIN.gamesPlayed"]["int"] = 4;
    // Expected is the original with a single number changed, so this also compares the version 2,
    // the "sync" member and both unread entries.
    EXPECT_EQ(OnDisk(), expected);

    // The next start reads this version's own output of the file and keeps it just as well.
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("VORLIN.gamesPlayed", 0), 4);
    // Repeats the check on a file that has already been through one load and save, this time with
    // a deletion.
    reopened.DeleteKey("VORLIN.language");
    expected["entries"].erase("VORLIN.language");
    EXPECT_EQ(OnDisk(), expected);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(NewerFileTest, KeptEntriesShareTheKeysOfThisVersion) {
    WriteFile(File(), original);
    PrefsStore store(File());

    // Setting a key that holds an unread entry must replace that entry; otherwise the file would
    // have two claims on one key.
    store.SetString("VORLIN.volume", "loud");
    EXPECT_EQ(OnDisk()["entries"]["VORLIN.volume"], nlohmann::json::parse(R"({"text": "loud"})"));
    // Once replaced, the newer version's value does not come back when this one's is deleted.
    store.DeleteKey("VORLIN.volume");
    // HasKey reports this entry as absent, yet deleting its key must still remove it from the
    // file.
    store.DeleteKey("VORLIN.history");
    EXPECT_FALSE(OnDisk()["entries"].contains("VORLIN.volume"));
    EXPECT_FALSE(OnDisk()["entries"].contains("VORLIN.history"));

    // A wipe removes every entry but leaves the file recognisable to its newer writer.
    store.DeleteAll();
    auto expected = nlohmann::json::parse(original);
    // Only the entries are emptied. The version stays 2 and "sync" stays as it was.
    expected["entries"] = nlohmann::json::object();
    EXPECT_EQ(OnDisk(), expected);
}

// An entry that a file of this version drops (see WrongEntryTest) is kept as written in a newer
// file, which the newer version may have written by rules of its own.
struct KeptEntryCase {
    const char* name;
    // Raw JSON used as the value of "a"; it must be valid by itself for the surrounding file to
    // parse.
    const char* entry;
};

void PrintTo(const KeptEntryCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits OnDisk and the folder; the test writes its own file around the entry and does not use
// the fixture's original.
class NewerFileEntryTest : public NewerFileTest,
                           public ::testing::WithParamInterface<KeptEntryCase> {};

TEST_P(NewerFileEntryTest, IsKeptAsWrittenWhileTheOthersLoad) {
    // Version 7 shows that the rule holds beyond the next version. "k" is a normal entry whose
    // change later forces the file to be written.
    WriteFile(File(), std::string(R"({"version": 7, "entries": {"k": {"int": 1}, "a": )") +
                          GetParam().entry + "}}");
    LogCapture log;
    PrefsStore store(File());

    EXPECT_EQ(store.GetInt("k", 0), 1);
    // The entry cannot be read in any way: {"int": 3.5} is neither rounded to 3 nor given out as
    // text.
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetString("a", "default"), "default");
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(SetAsideFiles(), IsEmpty());

    store.SetInt("k", 2);
    // The entry must come back with the same JSON value and the version must still be 7; only "k"
    // has moved from 1 to 2.
    EXPECT_EQ(OnDisk(), nlohmann::json::parse(std::string(R"({"version": 7, "entries": {
        "k": {"int": 2}, "a": )") + GetParam().entry +
                                              "}}"));
}

// The same out-of-range numbers that a version 1 file loses are kept here. In the case with
// "stamp", the extra member stops the entry from being read as a plain 3, since saving it as such
// would lose the rest.
INSTANTIATE_TEST_SUITE_P(
    Entries, NewerFileEntryTest,
    ::testing::Values(KeptEntryCase{"UnknownKind", R"({"float": 2.5})"},
                      KeptEntryCase{"IntTooLarge", R"({"int": 2147483648})"},
                      KeptEntryCase{"IntTooSmall", R"({"int": -2147483649})"},
                      KeptEntryCase{"IntHoldsFraction", R"({"int": 3.5})"},
                      KeptEntryCase{"IntHoldsText", R"({"int": "3"})"},
                      KeptEntryCase{"TextHoldsNumber", R"({"text": 3})"},
                      KeptEntryCase{"TwoKinds", R"({"int": 3, "stamp": "2030-01-01"})"},
                      KeptEntryCase{"NoKind", "{}"}, KeptEntryCase{"BareValue", "3"}),
    [](const auto& param) { return std::string(param.param.name); });

// Even at version 1 an unknown kind such as "float" is kept and reported as information. Only an
// entry of a known kind with a wrong value, or one without a proper kind, is dropped as
// WrongEntryTest shows.
TEST_F(PrefsStoreTest, FileOfThisVersionKeepsEntriesOfUnknownKindsAndOtherMembers) {
    const std::string original = R"({"version": 1, "note": "by hand",
        "entries": {"a": {"int": 1}, "b": {"float": 2.5}, "c": {"text": "x"}}})";
    WriteFile(File(), original);
    LogCapture log;
    PrefsStore store(File());

    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(store.GetString("c", ""), "x");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(log.infos, ::testing::Contains(HasSubstr("\"b\"")));
    EXPECT_THAT(SetAsideFiles(), IsEmpty());

    store.SetInt("a", 2);
    auto expected = nlohmann::json::parse(original);
    expected["entries"]["a"]["int"] = 2;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), expected);
}

TEST_F(PrefsStoreTest, RepeatedCorruptionKeepsEverySetAsideCopy) {
    for (int i = 0; i < 3; ++i) {
        WriteFile(File(), "broken " + std::to_string(i));
        // Opening the store is enough to move the broken file aside, so the next round writes to a
        // free name. The copies must get different names even when made in quick succession.
        PrefsStore store(File());
    }
    EXPECT_THAT(SetAsideFiles(), SizeIs(3));
}

TEST_F(PrefsStoreTest, LeftoverTemporaryFilesAreIgnoredAndRemoved) {
    PrefsStore(File()).SetInt("a", 1);
    // One leftover is cut off in the middle and the other is empty. Both go when the store opens,
    // whatever number their names end in, and neither affects the value in the real file.
    WriteFile(folder.Path() / "prefs.json.tmp-99999", R"({"version": 1, "entries": {"a":)");
    WriteFile(folder.Path() / "prefs.json.tmp-1", "");
    LogCapture log;
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_THAT(folder.Matching("prefs.json.tmp-"), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(PrefsStoreTest, LeftoverTemporaryWithoutAStoreGivesAFreshStore) {
    // The leftover is complete and valid, yet it is not taken over. Content counts only once it
    // has been renamed to the store's own name.
    WriteFile(TemporaryPathFor(File()), R"({"version": 1, "entries": {"a": {"int": 4}}})");
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_THAT(folder.Matching("prefs.json.tmp-"), IsEmpty());
}

// Root ignores permission bits, so the folder is made impossible: its parent is a plain file.
TEST_F(PrefsStoreTest, UnwritableLocationKeepsValuesInMemoryAndLogs) {
    WriteFile(folder.Path() / "plain", "not a folder");
    const auto file = folder.Path() / "plain" / "prefs.json";
    LogCapture log;
    PrefsStore store(file);
    // A file that cannot be there is treated as a missing one, so opening is silent and the first
    // error comes with the first write.
    EXPECT_THAT(log.errors, IsEmpty());

    EXPECT_NO_THROW(store.SetInt("count", 2));
    EXPECT_NO_THROW(store.SetString("name", "x"));
    EXPECT_NO_THROW(store.DeleteKey("name"));
    EXPECT_EQ(store.GetInt("count", 0), 2);
    EXPECT_FALSE(store.HasKey("name"));
    // Three changes, three failed writes, one message for each. The changes still take effect in
    // memory, including the deletion.
    ASSERT_THAT(log.errors, SizeIs(3));
    EXPECT_THAT(log.errors[0], HasSubstr("memory"));
}

TEST_F(PrefsStoreTest, RenameOverAFolderFailsWithoutLosingTheTemporaryOrValues) {
    // The store file is replaced by a folder after the store opened: the rename must fail.
    PrefsStore store(File());
    // This can succeed only because opening a store on a missing file does not create it. The
    // folder inside makes the target non-empty.
    std::filesystem::create_directories(File() / "inside");
    LogCapture log;
    store.SetInt("count", 5);
    EXPECT_EQ(store.GetInt("count", 0), 5);
    EXPECT_THAT(log.errors, SizeIs(1));
    // After the failed rename the temporary file is removed, while the new value remains readable
    // from memory.
    EXPECT_THAT(folder.Matching("prefs.json.tmp-"), IsEmpty());
}

// A store made without a path reports an empty File() and works on memory alone, with the same
// calls for setting, reading and wiping.
TEST(PrefsStoreInMemoryTest, KeepsValuesWithoutAFile) {
    PrefsStore store;
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_TRUE(store.File().empty());
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(store.GetString("b", ""), "two");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
}

}  // namespace
}  // namespace engine
