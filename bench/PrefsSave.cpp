// One explicit save of 20 changed keys to a settings file on disk, with 100 other keys already
// stored; the frame budget wants this well under 5 ms. Setting the 20 values is inside the
// timing (it is memory only and small next to the commit).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace {

void PrefsSave20ChangedKeys(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        engine::PrefsStore store(folder / "prefs.sqlite");
        for (int i = 0; i < 100; ++i) store.SetInt("Stored" + std::to_string(i), i);
        if (!store.Save()) state.SkipWithError("first save failed");

        std::vector<std::string> keys;
        for (int i = 0; i < 20; ++i) keys.push_back("Changed" + std::to_string(i));
        int32_t n = 0;
        for (auto _ : state) {
            ++n;
            for (size_t i = 0; i < keys.size(); ++i) {
                switch (i % 3) {
                    case 0:
                        store.SetInt(keys[i], n);
                        break;
                    case 1:
                        store.SetFloat(keys[i], static_cast<float>(n) * 0.5f);
                        break;
                    default:
                        store.SetString(keys[i], "value " + std::to_string(n));
                        break;
                }
            }
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(PrefsSave20ChangedKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
