/*
 * Turns each .json file below the animators folder into a registered controller, or into lines
 * saying why it was turned down. Paths are gathered and sorted first, then each file goes through
 * parsing, field reading and a name check before it is registered; a problem at one step skips
 * that file and the loop goes on. The loop and the context handed to field reading share one error
 * list.
 */
#include "scenes/Animators.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/anim/AnimatorController.h"
#include "scenes/JsonDocument.h"

namespace scenes {
namespace {

class ControllerContext final : public engine::FieldReadContext {
  public:
    ControllerContext(std::string file, ContentError& err) : file_(std::move(file)), err_(err) {}
    void Error(const engine::FieldReader& where, std::string reason) override {
        err_.Add(file_, JsonDocument::PointerOf(where), reason);
    }
    // Nothing here can bind a reference later, so it is reported at once and the binding callback
    // is dropped uncalled.
    void DeferReference(const engine::FieldReader& where, std::string, std::string,
                        std::function<bool(engine::Object*)>) override {
        err_.Add(file_, JsonDocument::PointerOf(where),
                 "an animator controller cannot refer to scene objects");
    }

  private:
    std::string file_;
    ContentError& err_;
};

}  // namespace

ContentError LoadAnimators(const std::filesystem::path& root) {
    ContentError err;
    const std::filesystem::path dir = root / "animators";
    if (!std::filesystem::is_directory(dir)) return err;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order on every machine

    std::set<std::string> names;
    for (const auto& path : files) {
        const std::string file = std::filesystem::relative(path, root).generic_string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string parseError, pointer;
        std::unique_ptr<JsonDocument> doc = JsonDocument::Parse(text.str(), parseError, pointer);
        if (!doc) {
            err.Add(file, pointer, parseError);
            continue;
        }
        auto controller = std::make_shared<engine::AnimatorController>();
        // Field reading reports through the context, so a grown count is the sign of failure: 2
        // messages before and 3 after skips this file, 2 and 2 lets it through.
        const size_t before = err.messages.size();
        ControllerContext ctx(file, err);
        engine::ReadFields(*controller, doc->root(), ctx);
        if (err.messages.size() != before) continue;
        if (controller->name.empty()) {
            err.Add(file, "/name", "an animator controller needs a name");
            continue;
        }
        // The first file in sorted order keeps a shared name; files skipped above never reserve
        // theirs.
        if (!names.insert(controller->name).second) {
            err.Add(file, "/name",
                    "another controller is already named \"" + controller->name + "\"");
            continue;
        }
        engine::AnimatorController::Register(std::move(controller));
    }
    return err;
}

}  // namespace scenes
