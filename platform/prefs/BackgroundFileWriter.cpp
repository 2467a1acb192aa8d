/*
 * Passes texts from the calling threads to a single worker through a queue guarded by mutex_.
 * Write adds or updates an entry and wakes the worker, which Run keeps looping over the front
 * entry, calling Replace with the lock released. Flush sleeps on idle_ until the queue is empty
 * and no write is under way.
 */
#include "platform/prefs/BackgroundFileWriter.h"

#include <fstream>
#include <system_error>

namespace engine {
namespace {

// Empty when written, else what went wrong.
std::string Replace(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // Checked after the flush, so a buffered write that failed shows up before the rename and
        // the old file stays in place.
        if (!out) return "cannot write " + temp.string();
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) return "cannot replace " + file.string() + " (" + ec.message() + ")";
    return {};
}

}  // namespace

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void BackgroundFileWriter::Write(std::filesystem::path file, std::string text) {
    {
        std::lock_guard lock(mutex_);
        bool replaced = false;
        // A path waits here at most once. An entry the worker has already taken is gone from the
        // queue, so a newer text for that file is queued and written after it.
        for (auto& [path, pending] : queue_)
            if (path == file) pending = std::move(text), replaced = true;
        if (!replaced) queue_.emplace_back(std::move(file), std::move(text));
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string BackgroundFileWriter::TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, {});
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        auto [file, text] = std::move(queue_.front());
        queue_.erase(queue_.begin());
        // Marks the entry that has left the queue but is not yet on disk; without it Flush could
        // return too early.
        busy_ = true;
        lock.unlock();
        std::string failure = Replace(file, text);
        lock.lock();
        busy_ = false;
        if (!failure.empty() && failure_.empty()) failure_ = std::move(failure);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
