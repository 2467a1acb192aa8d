#pragma once
// A headless game on the shipped content, on a fresh temporary data folder that holds the
// progress of a player who won every level before `level`. The folder goes with the session.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Sim.h"
#include "platform/log/Log.h"

namespace testing_support {

class ShippedSession {
  public:
    // Without ads unless a test asks: the game's own tests keep the old run of play.
    explicit ShippedSession(int level, uint64_t seed = 1, app::AdsMode ads = app::AdsMode::Off)
        : ShippedSession(level, [&](app::Options& o) {
              o.seed = seed;
              o.ads = ads;
          }) {}
    // The same with the run's options set by `configure` (test group, network, ...).
    ShippedSession(int level, const std::function<void(app::Options&)>& configure) {
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
        dir_ = (std::filesystem::temp_directory_path() / "chimera-shipped-XXXXXX").string();
        if (!mkdtemp(dir_.data())) dir_.clear();
        app::Options options;
        options.headless = true;
        options.dataDir = dir_;
        options.ads = app::AdsMode::Off;
        configure(options);
        session_ = std::make_unique<app::GameSession>(options);
        if (session_->Start() != 0) {
            session_.reset();
            return;
        }
        app::WriteProgressUpTo(level);
    }
    ~ShippedSession() {
        session_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ShippedSession(const ShippedSession&) = delete;
    ShippedSession& operator=(const ShippedSession&) = delete;

    bool started() const { return session_ != nullptr; }
    engine::Engine& engine() { return session_->engine(); }

  private:
    std::string dir_;
    std::unique_ptr<app::GameSession> session_;
};

}  // namespace testing_support
