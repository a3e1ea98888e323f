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

std::vector<std::string> RunBatch(const std::vector<std::string>& lines) {
    static int runs = 0;
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("vorlin-cli-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    const auto in = dir / "in.jsonl";
    const auto out = dir / "out.jsonl";
    {
        std::ofstream file(in, std::ios::binary);
        for (const std::string& line : lines) file << line << '\n';
    }
    const std::string command = ::testing::emulated::ShellCommand(VORLIN_CLI_PATH) + " batch < " +
                                in.string() + " > " + out.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> answers;
    std::ifstream file(out, std::ios::binary);
    for (std::string line; std::getline(file, line);) answers.push_back(line);
    std::filesystem::remove_all(dir);
    return answers;
}

struct Case {
    std::string line;
    json expected;  // one answer, a list of acceptable answers, or null for an error
    bool anyOf = false;
};

std::vector<Case> LoadCases() {
    std::ifstream file(std::string(VORLIN_CLI_TESTS_DIR) + "/batch_cases.jsonl");
    std::vector<Case> cases;
    for (std::string text; std::getline(file, text);) {
        const json entry = json::parse(text);
        Case c;
        c.line = entry.contains("raw") ? entry["raw"].get<std::string>() : entry["request"].dump();
        if (entry.contains("expect")) c.expected = entry["expect"];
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
    for (const Case& c : cases) lines.push_back(c.line);
    const std::vector<std::string> answers = RunBatch(lines);
    ASSERT_EQ(answers.size(), cases.size()) << "one answer per request line";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string shown = c.line.substr(0, 200);
        json answer;
        ASSERT_NO_THROW(answer = json::parse(answers[i])) << answers[i];
        if (c.expected.is_null()) {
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
    const std::vector<std::string> answers =
        RunBatch({"\xff\xfe{\"op\":", std::string("{\"op\":\"decode\",\"code\":\"A-\xc3\"}"),
                  std::string("\0\0", 2), "{\"op\":\"decode\",\"code\":\"A-S\"}"});
    ASSERT_EQ(answers.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(json::parse(answers[i]).contains("error")) << answers[i];
    EXPECT_EQ(json::parse(answers[3]), json::parse(R"({"card":"A-S"})"));
}

}  // namespace
