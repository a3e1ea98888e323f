// Transactions on the embedded tree kept in memory: what the update sees and what it writes, its
// failures, its events, and its place among the other operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/db/database.h"
#include "engine/db/db_test_support.h"
#include "engine/db/embedded_tree_database.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::ReadNow;
using testing::Recorder;

// Each test starts with an empty tree in memory. Updates and handlers run on the worker, so a test
// waits until it is idle before it looks at the recorder or at locals they filled.
class TransactionTest : public ::testing::Test {
  protected:
    Database database{std::make_shared<EmbeddedTreeDatabase>()};
    DatabaseReference root = database.Root();
    Recorder recorder;
};

// One row of the table: with stored in the node, the update gives next, the transaction reports
// line, and the node then holds after. For example, 41 with an update that gives nothing reports
// "t = 41 kept" and leaves 41.
struct TransactCase {
    const char* name;
    Json stored;               // null: absent
    // The two empty answers differ: nullopt leaves the node alone and reports "kept", while a null
    // Json removes the node and reports "written".
    std::optional<Json> next;  // what the update gives
    std::string line;          // what the transaction reports
    Json after;                // the node afterwards
};

// GoogleTest finds this by the namespace of its argument, so it must stay in the same one as
// TransactCase. It prints the name in place of the whole row.
void PrintTo(const TransactCase& c, std::ostream* os) {
    *os << c.name;
}

class TransactCaseTest : public TransactionTest,
                         public ::testing::WithParamInterface<TransactCase> {};

TEST_P(TransactCaseTest, TheUpdateSeesTheStoredValueAndWhatItGivesIsStored) {
    const TransactCase& c = GetParam();
    const DatabaseReference node = root.Child("stats/counter");
    // A null here writes nothing into the tree, which gives the cases that start from an absent
    // node.
    node.SetValue(c.stored);
    // A neighbour under the same parent, to show that the transaction touches its own node only,
    // even when it removes it.
    root.Child("stats/other").SetValue(1);
    std::vector<Json> seen;
    node.RunTransaction(
        [&](const Json& current) {
            // Every run of the update is noted, so the check below covers both the value it was
            // given and that it ran just once.
            seen.push_back(current);
            return c.next;
        },
        recorder.Transaction("t"), recorder.Failure("t"));
    database.WaitUntilIdle();

    EXPECT_THAT(seen, ElementsAre(c.stored)) << "the update ran other than once";
    EXPECT_THAT(recorder.Lines(), ElementsAre(c.line));
    EXPECT_EQ(ReadNow(node), c.after);
    EXPECT_EQ(ReadNow(root.Child("stats/other")), Json(1));
}

// In "ReportedAsStored" the update gives ["p", null]. The index becomes a name and the null is
// dropped, so both the report and the node show {"0":"p"}: the handler gets what was stored, not
// what the update returned. The names also become part of the test names, so they keep to letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransactCaseTest,
    ::testing::Values(TransactCase{"AbsentIsWritten", Json(), 1, "t = 1 written", 1},
                      TransactCase{"StoredIsReplaced", 41, 42, "t = 42 written", 42},
                      TransactCase{"TextBecomesANumber", "41", 42, "t = 42 written", 42},
                      TransactCase{"NothingKeepsTheValue", 41, std::nullopt, "t = 41 kept", 41},
                      TransactCase{"NothingKeepsTheAbsence", Json(), std::nullopt,
                                   "t = absent kept", Json()},
                      TransactCase{"NullRemoves", "x", Json(), "t = absent written", Json()},
                      TransactCase{"ReportedAsStored", Json(), Json::array({"p", Json()}),
                                   R"(t = {"0":"p"} written)", Json{{"0", "p"}}},
                      TransactCase{"NodeWithChildren", Json{{"a", 1}}, Json{{"a", 1}, {"b", 2}},
                                   R"(t = {"a":1,"b":2} written)", Json{{"a", 1}, {"b", 2}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransactionTest, AnUpdateThatThrowsFailsAndLeavesTheTreeAsItWas) {
    const DatabaseReference node = root.Child("counter");
    node.SetValue(41);
    std::vector<std::string> messages;
    // Records the line as usual and keeps the message as well, which the recorder leaves out.
    auto failure = [&](const DatabaseError& error) {
        recorder.Failure("t")(error);
        messages.push_back(error.message);
    };
    node.RunTransaction(
        [](const Json&) -> std::optional<Json> { throw std::runtime_error("boom"); },
        recorder.Transaction("t"), failure);
    // An int is not a std::exception, so it has no text to pass on, but it must be caught all the
    // same: an exception that left the worker's thread would end the process.
    node.RunTransaction([](const Json&) -> std::optional<Json> { throw 7; },
                        recorder.Transaction("t"), failure);
    // An empty update cannot be called and is reported like one that throws.
    node.RunTransaction({}, recorder.Transaction("t"), failure);
    // The worker goes on with what comes after.
    node.RunTransaction([](const Json& current) { return Json(current.get<int>() + 1); },
                        recorder.Transaction("t"), failure);
    database.WaitUntilIdle();

    EXPECT_THAT(recorder.Lines(), ElementsAre("t failed invalidValue", "t failed invalidValue",
                                              "t failed invalidValue", "t = 42 written"));
    // Stops the test here if a message is missing, since messages[0] is read next. That message
    // must name both the node and the text of the exception.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_THAT(messages[0], HasSubstr("counter"));
    EXPECT_THAT(messages[0], HasSubstr("boom"));
}

TEST_F(TransactionTest, AValueTheTreeCannotHoldFailsLikeSetAndWritesNothing) {
    const DatabaseReference node = root.Child("counter");
    node.SetValue(41);
    // The three values break the rules in different places: a bad name at the top, an empty name
    // one level down, and a text that is not UTF-8. Each goes through a transaction and through
    // SetValue, which must refuse it with the same code.
    for (const Json& bad : {Json{{"x.y", 1}}, Json{{"ok", Json{{"", 1}}}}, Json("\xC3")}) {
        // The update copies bad, because it may run on the worker after the loop has moved on to
        // the next value.
        node.RunTransaction([bad](const Json&) { return bad; }, recorder.Transaction("t"),
                            recorder.Failure("t"));
        node.SetValue(bad, {}, recorder.Failure("set"));
    }
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre("t failed invalidValue", "set failed invalidValue",
                                              "t failed invalidValue", "set failed invalidValue",
                                              "t failed invalidValue", "set failed invalidValue"));
    EXPECT_EQ(ReadNow(root), Json::parse(R"({"counter":41})"));
}

TEST_F(TransactionTest, ListenersHearEachChangeOnce) {
    const DatabaseReference node = root.Child("game/score");
    node.AddValueListener(recorder.Listener("score"));
    root.Child("game").AddValueListener(recorder.Listener("game"));
    // Both listeners first hear that their node is absent; waiting and clearing leaves only the
    // changes below.
    database.WaitUntilIdle();
    recorder.Clear();

    const auto increment = [](const Json& current) {
        return Json(current.is_null() ? 1 : current.get<int>() + 1);
    };
    // The score goes from absent to 1, and the last increment makes it 2. The three transactions
    // between them change nothing, so two changes heard by two listeners give four lines.
    node.RunTransaction(increment);
    node.RunTransaction([](const Json&) { return std::nullopt; });                    // nothing
    // This one does give a value, but it equals the stored one, and the listeners hear only real
    // changes.
    node.RunTransaction([](const Json& current) { return std::optional(current); });  // the same
    node.RunTransaction([](const Json&) -> std::optional<Json> { throw std::runtime_error("x"); });
    node.RunTransaction(increment);
    database.WaitUntilIdle();

    EXPECT_THAT(recorder.Lines(), ElementsAre("score = 1", R"(game = {"score":1})", "score = 2",
                                              R"(game = {"score":2})"));
}

TEST_F(TransactionTest, TransactionsTakeTheirPlaceAmongTheOtherOperations) {
    const DatabaseReference node = root.Child("n");
    // Relies on a number being there: get<int>() throws for null, so the write of 1 has to come
    // first.
    const auto doubled = [](const Json& current) { return Json(current.get<int>() * 2); };
    node.SetValue(1);
    // Each step sees what the one before it left: 1 doubled is 2, the read gives 2, the write sets
    // 5, and 5 doubled is 10.
    node.RunTransaction(doubled, recorder.Transaction("t1"));
    node.GetValueOnce(recorder.Read("r"));
    node.SetValue(5, recorder.Success("w"));
    node.RunTransaction(doubled, recorder.Transaction("t2"), recorder.Failure("t2"));
    database.WaitUntilIdle();

    EXPECT_THAT(recorder.Lines(),
                ElementsAre("t1 = 2 written", "r = 2", "w ok", "t2 = 10 written"));
    ASSERT_EQ(recorder.Threads().size(), 1u);
    EXPECT_NE(*recorder.Threads().begin(), std::this_thread::get_id());
}

TEST_F(TransactionTest, AHandlerMayStartTheNextTransaction) {
    // As a record does when its key is taken: it tries the next one from the handler.
    root.Child("records/a").SetValue("first");
    // The function calls itself by name, so its handler captures save by reference. It has to live
    // until the wait below returns. The key is copied, since the argument is gone when the handler
    // runs.
    std::function<void(std::string)> save = [&](std::string key) {
        root.Child("records/" + key)
            .RunTransaction(
                [](const Json& current) -> std::optional<Json> {
                    // The check and the write are one transaction, so no other operation can take
                    // the key in between. Giving nothing leaves the stored record as it is.
                    if (!current.is_null()) return std::nullopt;
                    return Json("second");
                },
                [&, key](const Snapshot& snapshot, bool written) {
                    recorder.Transaction(key)(snapshot, written);
                    // A record that was kept means the key was taken, so the next try is one
                    // letter longer: "a" holds "first", and "aa" is free.
                    if (!written) save(key + "a");
                });
    };
    save("a");
    // Also waits for the second transaction, which is started only from the first one's handler.
    database.WaitUntilIdle();
    EXPECT_THAT(recorder.Lines(), ElementsAre(R"(a = "first" kept)", R"(aa = "second" written)"));
    EXPECT_EQ(ReadNow(root.Child("records")), Json({{"a", "first"}, {"aa", "second"}}));
}

}  // namespace
}  // namespace engine
