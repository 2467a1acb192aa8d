#pragma once
// Opens the settings store on a file in a fresh temporary folder, for tests of what a save makes
// durable. Reopen drops everything unsaved, as a restart would.
#include <filesystem>
#include <random>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

namespace testing_support {

class TempPrefs {
  public:
    TempPrefs() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("chimera-prefs-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        Reopen();
    }
    ~TempPrefs() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Reopen() { engine::PlayerPrefs::Open(dir_ / "prefs.sqlite"); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace testing_support
