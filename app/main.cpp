// chimera: the game's executable. Tools and headless runs are subcommands; exceptions from the
// loader and tools stop here with a readable message.
#include <cstdio>
#include <exception>

#include "app/Bot.h"
#include "app/FightReplay.h"
#include "app/HeadlessScript.h"
#include "app/Options.h"
#include "app/SelfCheck.h"
#include "app/Sim.h"
#include "app/Tools.h"
#include "app/window/WindowRun.h"
#if defined(__ANDROID__)
// SDL's Android activity loads the game as a library and calls SDL_main, which this makes of main.
#include <SDL_main.h>

#include "app/phone/PhoneStorage.h"
#endif

int main(int argc, char** argv) {
    try {
        const app::ParseResult parsed = app::ParseOptions(argc, argv);
        if (!parsed.error.empty()) {
            // One line, so a script or a person sees the fault itself; --help has the rest.
            std::fprintf(stderr, "chimera: %s (chimera --help lists the options)\n",
                         parsed.error.c_str());
            return 2;
        }
#if defined(__ANDROID__)
        // A phone starts without flags: settings and content live in the app's own folder.
        app::Options phone = parsed.options;
        app::UsePhoneStorage(phone);
        const app::Options& opt = phone;
#else
        const app::Options& opt = parsed.options;
#endif
        if (opt.help) {
            std::fputs(app::UsageText(), stdout);
            return 0;
        }
        if (opt.selfcheck) return app::RunSelfCheck(opt);
        const auto& cmd = opt.command;
        if (cmd.size() >= 2 && cmd[0] == "content" && cmd[1] == "check")
            return app::RunContentCheck(opt);
        if (cmd.size() == 2 && cmd[0] == "prefs" && cmd[1] == "dump") return app::RunPrefsDump(opt);
        if (cmd.size() == 2 && cmd[0] == "prefs" && cmd[1] == "export")
            return app::RunPrefsExport(opt);
        if (cmd.size() == 3 && cmd[0] == "prefs" && cmd[1] == "import")
            return app::RunPrefsImport(opt);
        if (!cmd.empty() && cmd[0] == "sim") return app::RunSim(opt);
        if (cmd.size() == 2 && cmd[0] == "replay") return app::RunReplay(opt);
        if (!cmd.empty()) {
            std::fprintf(stderr, "chimera: unknown command \"%s\"\n%s", cmd[0].c_str(),
                         app::UsageText());
            return 2;
        }
        if (opt.script) return app::RunHeadlessScript(opt);
        if (opt.bot) return app::RunBot(opt);
        if (opt.screenshot) return app::RunWindow(opt);
        if (opt.headless) {
            std::fprintf(stderr, "chimera: --headless needs --bot, --script or --selfcheck\n%s",
                         app::UsageText());
            return 2;
        }
        return app::RunDefault(opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chimera: %s\n", e.what());
        return 1;
    }
}
