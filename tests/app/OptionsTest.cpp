// The bot and simulator flags: what a person can get wrong comes back as a message, never as a
// half-parsed command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

app::ParseResult Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "chimera");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionsTest, BadBotAndSimFlagsAreRefusedWithTheFlagNamed) {
    const struct {
        std::vector<std::string> words;
        const char* named;
    } cases[] = {
        {{"--headless", "--bot", "--levels", "ten"}, "--levels"},
        {{"--headless", "--bot", "--levels", "-1"}, "--levels"},
        {{"--headless", "--bot", "--levels"}, "--levels"},
        {{"sim", "--level", "0"}, "--level"},
        {{"sim", "--runs", "3x"}, "--runs"},
        {{"sim", "--parts", "TigerLegs,,TigerHead"}, "--parts"},
        {{"sim", "--body", ""}, "--body"},
    };
    for (const auto& c : cases) {
        const app::ParseResult r = Parse(c.words);
        EXPECT_NE(r.error.find(c.named), std::string::npos)
            << c.words.back() << " gave \"" << r.error << "\"";
    }
}

TEST(OptionsTest, ASimCommandLineCarriesItsBuild) {
    const app::ParseResult r = Parse({"sim", "--level", "12", "--body", "Frog", "--parts",
                                      "TigerLegs,DogHead", "--runs", "5", "--seed", "9"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.command, std::vector<std::string>{"sim"});
    EXPECT_EQ(r.options.simLevel, 12);
    EXPECT_EQ(r.options.simBody, "Frog");
    EXPECT_EQ(r.options.simParts, (std::vector<std::string>{"TigerLegs", "DogHead"}));
    EXPECT_EQ(r.options.runs, 5);
    EXPECT_EQ(r.options.seed, 9u);
}

}  // namespace
