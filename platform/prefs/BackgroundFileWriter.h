#pragma once
// Replaces whole files off the calling thread. Each Write hands over the text a file is to hold;
// a worker writes it beside the file and renames it over, so a reader never sees half a file,
// and a text handed over again before the worker got to it replaces the older one. Replacing a
// file makes the file system flush the new one first, which would stall a frame for a third of a
// millisecond here and longer on a phone's flash.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class BackgroundFileWriter {
  public:
    BackgroundFileWriter() = default;
    // Waits for everything handed over to be written.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Write(std::filesystem::path file, std::string text);
    // Waits until every text handed over so far is in its file.
    void Flush();
    // The first failure since the last call, as a sentence naming the file; empty when none.
    std::string TakeFailure();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::pair<std::filesystem::path, std::string>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::string failure_;
    std::thread worker_;  // started by the first Write
};

}  // namespace engine
