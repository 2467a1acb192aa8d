// A process killed at any point of a save loop leaves the file holding one whole save: the last
// one that completed, or the one in flight when its commit had already landed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

using namespace engine;

namespace {

constexpr int KeyCount = 64;
constexpr int32_t RoundSpan = 1'000'000;  // round r writes numbers from r * RoundSpan + 1
constexpr int SavesBeforeKill = 5;
constexpr int PipeTimeoutMs = 10'000;

std::string KeyName(int i) {
    return "key" + std::to_string(i);
}

// Save n writes every key as n, a string naming n, and the key "Odd" only when n is odd, so a
// torn save shows as keys that disagree.
[[noreturn]] void RunSaver(const std::filesystem::path& path, int32_t first, int reportFd) {
    Log::SetConsoleEnabled(false);
    PrefsStore store(path);
    for (int32_t n = first; n < first + RoundSpan - 1; ++n) {
        for (int i = 0; i < KeyCount; ++i) store.SetInt(KeyName(i), n);
        store.SetString("Label", "save " + std::to_string(n));
        if (n % 2 != 0) {
            store.SetInt("Odd", n);
        } else {
            store.DeleteKey("Odd");
        }
        // Reporting n before saving it means: every save before n has completed.
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(2);
        if (!store.Save()) _exit(3);
    }
    _exit(0);
}

// The next number the child reported, or nothing once it is gone or silent too long.
std::optional<int32_t> ReadReport(int fd, int timeoutMs) {
    int32_t n = 0;
    size_t got = 0;
    while (got < sizeof n) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
        const ssize_t r = read(fd, reinterpret_cast<char*>(&n) + got, sizeof n - got);
        if (r <= 0) return std::nullopt;
        got += static_cast<size_t>(r);
    }
    return n;
}

void SpinFor(std::chrono::microseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

TEST(PrefsCrash, KillDuringASaveLoopLeavesExactlyOneWholeSave) {
    engine::testing::TempFolder folder;
    const auto path = folder / "prefs.sqlite";
    // Each round kills the saver a little later into a save, sweeping the kill across the
    // commit; every round starts from the file the previous kill left.
    const int delaysUs[] = {0, 10, 25, 50, 100, 200, 400, 800};
    int32_t round = 0;
    for (int delayUs : delaysUs) {
        ++round;
        SCOPED_TRACE("kill " + std::to_string(delayUs) + " us after a save began");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int32_t first = round * RoundSpan + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunSaver(path, first, fds[1]);
        }
        close(fds[1]);

        int32_t announced = 0;
        while (announced < first + SavesBeforeKill) {
            const auto n = ReadReport(fds[0], PipeTimeoutMs);
            if (!n) break;
            announced = *n;
        }
        SpinFor(std::chrono::microseconds(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports already in the pipe when the kill landed still count.
        while (const auto n = ReadReport(fds[0], 0)) announced = *n;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "saver stopped on its own, status " << status;
        ASSERT_GE(announced, first + SavesBeforeKill);

        LogCapture log;
        PrefsStore store(path);
        EXPECT_TRUE(log.lines.empty()) << log.Messages().front();
        const int32_t saved = store.GetInt(KeyName(0), -1);
        EXPECT_TRUE(saved == announced - 1 || saved == announced)
            << "file holds save " << saved << ", last announced " << announced;
        for (int i = 1; i < KeyCount; ++i) ASSERT_EQ(store.GetInt(KeyName(i), -1), saved) << i;
        EXPECT_EQ(store.GetString("Label", ""), "save " + std::to_string(saved));
        EXPECT_EQ(store.GetInt("Odd", -1), saved % 2 != 0 ? saved : -1);
    }
}

}  // namespace
