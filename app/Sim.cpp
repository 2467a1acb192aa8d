#include "app/Sim.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {
namespace {

constexpr int kSweepLevels = 60;

struct Stats {
    int runs = 0, wins = 0;
    double seconds = 0, health = 0;
    std::string build;  // the first run's body and parts
};

// One fight on a fresh temporary data folder; status as PlayLevel's.
int SimulateOnce(const Options& options, int level, const Build* build, uint64_t seed,
                 Stats& stats) {
    std::string dir = (std::filesystem::temp_directory_path() / "chimera-sim-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "chimera: cannot make a temporary data folder\n");
        return 1;
    }
    Options run = options;
    run.dataDir = dir;
    run.seed = seed;
    int status = 0;
    {
        GameSession session(run);
        status = session.Start();
        if (status == 0) {
            // Before the first frame: the start-up scene reads the stored level after 0.1 s.
            WriteProgressUpTo(level);
            const LevelResult r = PlayLevel(session.engine(), build, Until::ResultPanel);
            status = r.status;
            if (status == 0) {
                stats.runs += 1;
                stats.wins += r.win ? 1 : 0;
                stats.seconds += r.fightSeconds;
                stats.health += r.healthLeft;
                if (stats.build.empty()) {
                    stats.build = r.body;
                    for (const std::string& part : r.parts) stats.build += " " + part;
                }
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}

// One row of the sweep table: the bot's own build at `level` over `runs` fights.
int SweepRow(const Options& options, int level, int runs, std::string& row) {
    Stats s;
    for (int i = 0; i < runs; ++i)
        if (const int rc = SimulateOnce(options, level, nullptr, options.seed + i, s); rc != 0)
            return rc;
    char line[512];
    std::snprintf(line, sizeof line, "%5d  %4d  %8.2f  %12.2f  %16.1f  ", level, s.wins,
                  static_cast<double>(s.wins) / s.runs, s.seconds / s.runs, s.health / s.runs);
    row = line + s.build;
    return 0;
}

// What a worker sends back for each level: the level, the status, the row's length, the row.
struct RowHeader {
    int32_t level, status;
    uint32_t size;
};

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A worker is a process of its own: the settings store, the data folder and the publisher
// stand-ins are one per process, so workers can only run side by side apart. Worker `w` of `n`
// takes every n-th level from `first`.
[[noreturn]] void RunSweepWorker(const Options& options, int first, int last, int runs, int w,
                                 int n, int fd) {
    for (int level = first + w; level <= last; level += n) {
        std::string row;
        const int rc = SweepRow(options, level, runs, row);
        const RowHeader h{level, rc, static_cast<uint32_t>(row.size())};
        if (!WriteAll(fd, &h, sizeof h) || !WriteAll(fd, row.data(), row.size())) break;
        if (rc != 0) break;
    }
    close(fd);
    std::fflush(stderr);
    _exit(0);
}

// Reads what the workers send and prints the rows in level order as soon as each is next.
// The first failing level ends the table there with its status.
int CollectSweep(std::vector<int>& fds, int first, int last, std::FILE* out) {
    std::map<int, std::pair<int, std::string>> done;
    std::map<int, std::string> partial;  // bytes read so far from each pipe
    int next = first, status = 0;
    std::vector<pollfd> polls;
    while (!fds.empty() && next <= last && status == 0) {
        polls.clear();
        for (int fd : fds) polls.push_back({fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) continue;
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t got = read(p.fd, buf, sizeof buf);
            if (got <= 0) {
                close(p.fd);
                fds.erase(std::find(fds.begin(), fds.end(), p.fd));
                continue;
            }
            std::string& bytes = partial[p.fd];
            bytes.append(buf, static_cast<size_t>(got));
            while (bytes.size() >= sizeof(RowHeader)) {
                RowHeader h;
                std::memcpy(&h, bytes.data(), sizeof h);
                if (bytes.size() < sizeof h + h.size) break;
                done[h.level] = {h.status, bytes.substr(sizeof h, h.size)};
                bytes.erase(0, sizeof h + h.size);
            }
        }
        for (auto it = done.find(next); it != done.end() && status == 0; it = done.find(next)) {
            status = it->second.first;
            if (status == 0) std::fprintf(out, "%s\n", it->second.second.c_str());
            std::fflush(out);
            ++next;
        }
    }
    for (int fd : fds) close(fd);
    // A worker that died before its level's row leaves the table short.
    if (status == 0 && next <= last) {
        std::fprintf(stderr, "chimera: a sweep worker stopped before level %d\n", next);
        status = 1;
    }
    return status;
}

int RunSweep(const Options& options) {
    const int runs = options.runs > 0 ? options.runs : 3;
    const int first = options.simLevel > 0 ? options.simLevel : 1;
    const int last = options.simLevel > 0 ? options.simLevel : kSweepLevels;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return PrintSweep(options, first, last, runs, options.jobs > 0 ? options.jobs : cores, stdout);
}

}  // namespace

void WriteProgressUpTo(int level) {
    int index = Data::CurrentUsableDataIndex();
    int bodies = Data::UsableBodyMaxIndex();
    int shop = Data::ActiveSiluete();
    // The win rules of the level manager and the result panel, applied to every level before
    // this one.
    for (int l = 1; l < level; ++l) {
        if (l % 2 == 0 && l <= 41) index += 2;
        if (l % 4 == 0 && l < 38) bodies += 1;
        if (l % 2 == 0) shop += 2;
    }
    Data::SetLevel(level);
    Data::SetLevelShow(level);
    Data::SetCurrentUsableDataIndex(index);
    Data::SetUsableBodyMaxIndex(bodies);
    Data::SetActiveSiluete(shop);
    engine::PlayerPrefs::Save();
}

int PrintSweep(const Options& options, int first, int last, int runs, int jobs, std::FILE* out) {
    jobs = std::min(jobs, last - first + 1);
    std::fprintf(out, "level  wins  win_rate  mean_fight_s  mean_health_left  build\n");
    // What is buffered now would be written again by every worker.
    std::fflush(out);
    std::fflush(stdout);
    std::fflush(stderr);
    if (jobs <= 1) {
        for (int level = first; level <= last; ++level) {
            std::string row;
            if (const int rc = SweepRow(options, level, runs, row); rc != 0) return rc;
            std::fprintf(out, "%s\n", row.c_str());
            std::fflush(out);
        }
        return 0;
    }
    std::vector<int> fds;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            for (int fd : fds) close(fd);
            RunSweepWorker(options, first, last, runs, w, jobs, pipeFds[1]);
        }
        close(pipeFds[1]);
        if (pid < 0) {
            close(pipeFds[0]);
            break;
        }
        fds.push_back(pipeFds[0]);
        workers.push_back(pid);
    }
    if (static_cast<int>(workers.size()) != jobs) {
        std::fprintf(stderr, "chimera: cannot start %d sweep workers\n", jobs);
        for (int fd : fds) close(fd);
        for (pid_t pid : workers) waitpid(pid, nullptr, 0);
        return 1;
    }
    const int status = CollectSweep(fds, first, last, out);
    // Workers past a failed level have nothing left to say.
    if (status != 0)
        for (pid_t pid : workers) kill(pid, SIGTERM);
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    return status;
}

int RunSim(const Options& options) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    if (options.command.size() != 1) {
        std::fprintf(stderr, "chimera: sim takes no further words\n");
        return 2;
    }
    if (options.sweep) return RunSweep(options);
    if (options.simLevel < 1 || options.simBody.empty() || options.simParts.empty()) {
        std::fprintf(stderr,
                     "chimera: sim needs --level, --body and --parts, or --sweep\n"
                     "usage: chimera sim --level L --body NAME --parts A,B,... [--runs M] "
                     "[--seed S]\n");
        return 2;
    }
    const Build build{options.simBody, options.simParts};
    const int runs = options.runs > 0 ? options.runs : 20;
    Stats s;
    for (int i = 0; i < runs; ++i)
        if (const int rc = SimulateOnce(options, options.simLevel, &build, options.seed + i, s);
            rc != 0)
            return rc;
    std::printf(
        "level %d body %s: %d runs, win rate %.2f, mean fight %.2f s, mean health left %.1f\n",
        options.simLevel, options.simBody.c_str(), s.runs, static_cast<double>(s.wins) / s.runs,
        s.seconds / s.runs, s.health / s.runs);
    return 0;
}

}  // namespace app
