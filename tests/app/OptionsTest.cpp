// The bot and simulator flags: what a person can get wrong comes back as a message, never as a
// half-parsed command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Feeds command lines to the option parser and checks both sides of its contract: a bad line
// returns an error naming what is at fault, and a good one returns an empty error with the options
// filled in. Parse builds an argv as main would get it, with the program name in front. The
// refusal tests run through tables of words paired with the text the error must contain, while the
// others check parsed fields one by one.
app::ParseResult Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "chimera");
    std::vector<char*> argv;
    // Pointers are taken only after the insert, which may move the strings. They point into this
    // call's own copy of the words, so the result must not keep them.
    for (auto& w : words) argv.push_back(w.data());
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionsTest, BadBotAndSimFlagsAreRefusedWithTheFlagNamed) {
    // The cases cover values that are missing, not numbers, out of range or empty, an empty entry
    // inside a list, and words outside a fixed set.
    const struct {
        std::vector<std::string> words;
        const char* named;
    } cases[] = {
        {{"--headless", "--bot", "--levels", "ten"}, "--levels"},
        {{"--headless", "--bot", "--levels", "-1"}, "--levels"},
        {{"--headless", "--bot", "--levels"}, "--levels"},
        {{"sim", "--level", "0"}, "--level"},
        {{"sim", "--runs", "3x"}, "--runs"},
        {{"sim", "--sweep", "--jobs", "0"}, "--jobs"},
        {{"sim", "--parts", "TigerLegs,,TigerHead"}, "--parts"},
        {{"sim", "--body", ""}, "--body"},
        {{"--headless", "--test-group", "4"}, "--test-group"},
        {{"--headless", "--test-group", "0"}, "--test-group"},
        {{"--headless", "--remote-config"}, "--remote-config"},
        {{"--headless", "--ads", "sometimes"}, "--ads"},
        {{"--headless", "--ads"}, "--ads"},
    };
    for (const auto& c : cases) {
        const app::ParseResult r = Parse(c.words);
        // A line that is wrongly accepted fails here too, since nothing is found in an empty
        // error.
        EXPECT_NE(r.error.find(c.named), std::string::npos)
            << c.words.back() << " gave \"" << r.error << "\"";
    }
}

// Each of these was once read as something else or silently dropped; every one must come back
// as one line that names the flag (or the word) at fault.
TEST(OptionsTest, HostileCommandLinesAreRefusedNamingTheFlag) {
    // 300 characters is over the 255-byte limit that common file systems put on one name; the
    // accepted forms below include a name of exactly 255.
    const std::string longName(300, 'd');
    // The long seed is 2^64, one more than 64 bits hold. The --at values such as 0x10, 1e2, inf
    // and .5 are forms that strtod would take, so passing them on to it unchecked would let them
    // through.
    const struct {
        std::vector<std::string> words;
        const char* named;
    } cases[] = {
        {{"--headless", "--bot", "--seed", "-1"}, "--seed"},
        {{"--headless", "--bot", "--seed", "+5"}, "--seed"},
        {{"--headless", "--bot", "--seed", "18446744073709551616"}, "--seed"},
        {{"--headless", "--bot", "--seed", ""}, "--seed"},
        {{"--screenshot", "a.png", "--at", "0x10"}, "--at"},
        {{"--screenshot", "a.png", "--at", "1e2"}, "--at"},
        {{"--screenshot", "a.png", "--at", "inf"}, "--at"},
        {{"--screenshot", "a.png", "--at", ".5"}, "--at"},
        {{"--at", "2"}, "--at needs --screenshot"},
        {{"--headless", "--bot", "--script", "win"}, "--bot and --script"},
        {{"--headless", "--bot", "extra"}, "unknown command \"extra\""},
        {{"prefs", "dump", "now"}, "\"now\""},
        {{"content", "check", "content", "again"}, "\"again\""},
        {{"sim", "fast"}, "\"fast\""},
        {{"replay"}, "replay needs the file"},
        {{"prefs", "import"}, "needs the progress code"},
        {{"prefs", "import", "A", "B"}, "\"B\""},
        {{"prefs", "export", "now"}, "\"now\""},
        {{"replay", "a.txt", "b.txt"}, "\"b.txt\""},
        {{"--headless", "--bot", "--save-fights", ""}, "--save-fights"},
        {{"--headless", "--bot", "--save-fights"}, "--save-fights"},
        {{"--data-dir", "/tmp/" + longName + "/x"}, "--data-dir"},
    };
    for (const auto& c : cases) {
        const app::ParseResult r = Parse(c.words);
        std::string line;
        // Each word is cut to 20 characters so the 300-character name doesn't flood the failure
        // message.
        for (const auto& w : c.words) line += w.substr(0, 20) + " ";
        EXPECT_NE(r.error.find(c.named), std::string::npos) << line << "gave \"" << r.error << "\"";
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << line;
    }
}

TEST(OptionsTest, TheAcceptedFormsStillParse) {
    // Zero is a seed like any other here and must not be refused.
    const app::ParseResult shot = Parse({"--screenshot", "a.png", "--at", "1.5", "--seed", "0"});
    ASSERT_EQ(shot.error, "");
    EXPECT_DOUBLE_EQ(shot.options.screenshotAt, 1.5);
    EXPECT_EQ(shot.options.seed, 0u);
    // The largest 64-bit value, 2^64 - 1, has to arrive exactly; going through a signed or
    // floating type would lose it.
    const app::ParseResult big = Parse({"--headless", "--bot", "--seed", "18446744073709551615"});
    ASSERT_EQ(big.error, "");
    EXPECT_EQ(big.options.seed, 18446744073709551615u);
    EXPECT_EQ(Parse({"content", "check", "somewhere"}).error, "");
    EXPECT_EQ(Parse({"prefs", "export", "--data-dir", "/tmp/d"}).error, "");
    // The command keeps the plain words in order, so the code is at index 2 after "prefs" and
    // "import", and the flag that follows doesn't shift it.
    EXPECT_EQ(Parse({"prefs", "import", "1ABC-DEFG", "--data-dir", "/tmp/d"}).options.command[2],
              "1ABC-DEFG");
    EXPECT_EQ(Parse({"--data-dir", "/tmp/" + std::string(255, 'd')}).error, "");
    EXPECT_EQ(Parse({"--headless"}).options.ads, app::AdsMode::Fill) << "a phone has ads";
    EXPECT_EQ(Parse({"--ads", "off"}).options.ads, app::AdsMode::Off);
    EXPECT_EQ(Parse({"--ads", "nofill"}).options.ads, app::AdsMode::NoFill);
    EXPECT_EQ(Parse({"--ads", "flaky"}).options.ads, app::AdsMode::Flaky);
}

TEST(OptionsTest, ASimCommandLineCarriesItsBuild) {
    const app::ParseResult r = Parse({"sim", "--level", "12", "--body", "Frog", "--parts",
                                      "TigerLegs,DogHead", "--runs", "5", "--seed", "9"});
    ASSERT_EQ(r.error, "");
    // Flags and their values are taken out of the command, which leaves only "sim".
    EXPECT_EQ(r.options.command, std::vector<std::string>{"sim"});
    EXPECT_EQ(r.options.simLevel, 12);
    EXPECT_EQ(r.options.simBody, "Frog");
    // The list is split at the commas and keeps its order.
    EXPECT_EQ(r.options.simParts, (std::vector<std::string>{"TigerLegs", "DogHead"}));
    EXPECT_EQ(r.options.runs, 5);
    EXPECT_EQ(r.options.seed, 9u);
}

TEST(OptionsTest, ASweepCarriesItsWorkerCount) {
    // Zero comes from leaving --jobs out; typing --jobs 0 is refused in the first table.
    EXPECT_EQ(Parse({"sim", "--sweep"}).options.jobs, 0) << "0: one worker per core";
    EXPECT_EQ(Parse({"sim", "--sweep", "--jobs", "4", "--runs", "3"}).options.jobs, 4);
    EXPECT_TRUE(Parse({"--startup-report"}).options.startupReport);
}

TEST(OptionsTest, ASavedFightIsPlayedAndTheBotSavesItsFights) {
    const app::ParseResult replay = Parse({"replay", "fight.txt", "--fast"});
    ASSERT_EQ(replay.error, "");
    // The file to replay is the second command word, not the value of a flag.
    EXPECT_EQ(replay.options.command, (std::vector<std::string>{"replay", "fight.txt"}));
    EXPECT_TRUE(replay.options.fast);
    const app::ParseResult bot = Parse({"--headless", "--bot", "--save-fights", "/tmp/f"});
    ASSERT_EQ(bot.error, "");
    EXPECT_EQ(bot.options.saveFights, std::optional<std::string>("/tmp/f"));
    // Without the flag the optional stays unset. An empty path can't be confused with that, as it
    // is refused above.
    EXPECT_FALSE(Parse({"--headless", "--bot"}).options.saveFights);
}

}  // namespace
