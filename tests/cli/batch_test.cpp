// Runs the tester's tool as a tester does: request lines in, answer lines out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/emulated.h"

namespace {

using nlohmann::json;

// The requests go through the tool's batch mode, and its answers are checked as JSON values or by
// their error texts. RunBatch() writes the lines to a file in a folder of its own, lets the shell
// redirect input and output, and returns the answers in order. The tests match answers to requests
// by position, so they assert the number of answers before indexing. One test takes its requests
// from a case file through LoadCases(); the others build theirs in code, for damaged bytes,
// oversized arrays, long texts and deep nesting.
std::vector<std::string> RunBatch(const std::vector<std::string>& lines) {
    // Counts the calls within this process. Together with the process id it gives each call its
    // own folder, even when several test processes run at once.
    static int runs = 0;
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("vorlin-cli-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    const auto in = dir / "in.jsonl";
    const auto out = dir / "out.jsonl";
    {
        // The inner block closes the file before the tool reads it. Binary mode and whole strings
        // keep each byte as given, zero bytes included.
        std::ofstream file(in, std::ios::binary);
        for (const std::string& line : lines) file << line << '\n';
    }
    const std::string command = ::testing::emulated::ShellCommand(VORLIN_CLI_PATH) + " batch < " +
                                in.string() + " > " + out.string();
    // Error answers do not change the exit code: even a batch of bad requests must end with 0.
    // EXPECT lets the function go on, so the folder is still removed.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> answers;
    std::ifstream file(out, std::ios::binary);
    for (std::string line; std::getline(file, line);) answers.push_back(line);
    std::filesystem::remove_all(dir);
    return answers;
}

// A request line with what it should give. A default json is null, so a case that sets no expected
// value stands for an error.
struct Case {
    std::string line;
    json expected;  // one answer, a list of acceptable answers, or null for an error
    bool anyOf = false;
};

// Reads one JSON object per line. A file that cannot be opened gives an empty list, which the test
// asserts against; a line that is no JSON, even an empty one, throws.
std::vector<Case> LoadCases() {
    std::ifstream file(std::string(VORLIN_CLI_TESTS_DIR) + "/batch_cases.jsonl");
    std::vector<Case> cases;
    for (std::string text; std::getline(file, text);) {
        const json entry = json::parse(text);
        Case c;
        // "raw" is sent as it stands and can therefore hold text that is not JSON; "request" is
        // written out on a single line, as the batch input needs.
        c.line = entry.contains("raw") ? entry["raw"].get<std::string>() : entry["request"].dump();
        if (entry.contains("expect")) c.expected = entry["expect"];
        // Takes precedence over "expect" if an entry has both.
        if (entry.contains("expect_any")) {
            c.expected = entry["expect_any"];
            c.anyOf = true;
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(CliBatch, AnswersEveryCaseOfTheRulesAndTexts) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_FALSE(cases.empty());
    std::vector<std::string> lines;
    // All cases go through one run of the tool, so a case that stops it or adds a line shows up in
    // the count of answers.
    for (const Case& c : cases) lines.push_back(c.line);
    const std::vector<std::string> answers = RunBatch(lines);
    ASSERT_EQ(answers.size(), cases.size()) << "one answer per request line";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Keeps the failure message short when a request is very long.
        const std::string shown = c.line.substr(0, 200);
        json answer;
        ASSERT_NO_THROW(answer = json::parse(answers[i])) << answers[i];
        if (c.expected.is_null()) {
            // Asserted before the lookup, so the next line only reads an "error" that is there.
            ASSERT_TRUE(answer.contains("error")) << shown << " -> " << answers[i];
            EXPECT_FALSE(answer["error"].get<std::string>().empty());
        } else if (c.anyOf) {
            bool matched = false;
            for (const json& option : c.expected) matched = matched || option == answer;
            EXPECT_TRUE(matched) << shown << " -> " << answers[i];
        } else {
            EXPECT_EQ(answer, c.expected) << shown;
        }
    }
}

TEST(CliBatch, BytesThatAreNoTextGetAnErrorAndTheToolGoesOn) {
    // The byte 0xff never occurs in UTF-8, and 0xc3 opens a two-byte character that the quote cuts
    // off. The zero bytes need the explicit length, because a plain literal would end at the first
    // one.
    const std::vector<std::string> answers =
        RunBatch({"\xff\xfe{\"op\":", std::string("{\"op\":\"decode\",\"code\":\"A-\xc3\"}"),
                  std::string("\0\0", 2), "{\"op\":\"decode\",\"code\":\"A-S\"}"});
    ASSERT_EQ(answers.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(json::parse(answers[i]).contains("error")) << answers[i];
    // A correct request after three broken ones must get its normal answer.
    EXPECT_EQ(json::parse(answers[3]), json::parse(R"({"card":"A-S"})"));
}

// Repeats nine codes in turn, so from the tenth card on they are duplicates: CardArray(2) gives
// ["A-S","2-H"] and CardArray(0) gives []. CardArray(52) has the size of a deck without being one.
std::string CardArray(std::size_t count) {
    const char* const codes[] = {"A-S", "2-H", "3-D", "4-C", "5-S", "6-H", "7-D", "8-C", "9-S"};
    std::string array = "[";
    for (std::size_t i = 0; i < count; ++i)
        array += std::string(i ? "," : "") + "\"" + codes[i % 9] + "\"";
    return array + "]";
}

// Gives "" when there is no error, so a wrongly accepted request fails the comparison instead of
// throwing.
std::string ErrorOf(const std::string& answer) {
    const json parsed = json::parse(answer);
    return parsed.contains("error") ? parsed["error"].get<std::string>() : "";
}

// The rules' searches grow faster than the cards they get: more than a deck is refused at once
// (10^5 cards used to take up to 39 s), a whole deck is still answered.
TEST(CliBatch, ArraysOfMoreCardsThanADeckHoldsAreRefused) {
    // The limit is tested far above it and at its edge: 53 cards are refused, 52 are answered even
    // though the array holds duplicates.
    const std::string many = CardArray(10000);
    const std::string deck = CardArray(52);
    const std::vector<std::string> answers = RunBatch({
        R"({"op":"judge","played":"K-S","selected":)" + many + "}",
        R"({"op":"take","played":"K-S","table":)" + many + "}",
        R"({"op":"reverse","played":"K-S","table":)" + many + R"(,"selected":[]})",
        R"({"op":"points","cards":)" + CardArray(53) + "}",
        R"({"op":"take","played":"K-S","table":)" + deck + "}",
        R"({"op":"points","cards":)" + deck + "}",
    });
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(ErrorOf(answers[0]), "\"selected\" holds 10000 cards; a deck has 52");
    EXPECT_EQ(ErrorOf(answers[1]), "\"table\" holds 10000 cards; a deck has 52");
    EXPECT_EQ(ErrorOf(answers[2]), "\"table\" holds 10000 cards; a deck has 52");
    EXPECT_EQ(ErrorOf(answers[3]), "\"cards\" holds 53 cards; a deck has 52");
    EXPECT_TRUE(json::parse(answers[4]).contains("take")) << answers[4];
    EXPECT_TRUE(json::parse(answers[5]).contains("points")) << answers[5];
}

// An answer quotes at most the start of a long text; a request nested beyond any use is refused
// before anything walks it.
TEST(CliBatch, LongTextsAreCutInTheErrorAndDeepRequestsRefused) {
    // A million bytes, of which an error may quote only the first 64, followed by the full length.
    const std::string huge(1000000, 'x');
    const std::vector<std::string> answers = RunBatch({
        R"({"op":")" + huge + R"("})",
        R"({"op":"decode","code":)" + std::string("\"") + huge + R"("})",
        R"({"op":"points","cards":[")" + huge + R"("]})",
        R"({"op":"text","lang":"en","key":")" + huge + R"("})",
        std::string(100000, '[') + std::string(100000, ']'),
        R"({"op":"decode","code":"A-S","x":)" + std::string(200, '[') + std::string(200, ']') + "}",
    });
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(ErrorOf(answers[0]),
              "unknown op \"" + std::string(64, 'x') + "\"... (1000000 bytes)");
    // A text that is no card code is a valid question for decode, so the answer is a null card and
    // not an error. In the points request the same text is an error that names its position.
    EXPECT_EQ(json::parse(answers[1]), json::parse(R"({"card":null})"));
    EXPECT_EQ(ErrorOf(answers[2]),
              "\"cards\"[0]: \"" + std::string(64, 'x') + "\"... (1000000 bytes) is no card code");
    EXPECT_EQ(ErrorOf(answers[3]),
              "unknown text key \"" + std::string(64, 'x') + "\"... (1000000 bytes)");
    // Answer 4 belongs to a bare array nested 100,000 deep. Answer 5 belongs to a decode request
    // that would be fine without its extra field "x", nested 200 deep: the depth counts even
    // there.
    for (const std::size_t deep : {4u, 5u}) {
        EXPECT_EQ(ErrorOf(answers[deep]), "not a JSON object: nested deeper than 100 levels");
    }
    // A general bound beside the exact texts: no answer may carry the long input back.
    for (const std::string& answer : answers)
        EXPECT_LT(answer.size(), 200u) << answer.substr(0, 200);
}

}  // namespace
