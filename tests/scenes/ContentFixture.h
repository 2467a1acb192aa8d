/*
 * Every test gets a folder on disk, a registry that knows the three component types below, and an
 * engine. Files go into the folder through Write, and Limb and Holder expose their fields to
 * whatever visitor is passed to VisitFields. Census instead takes a snapshot in Awake and stores
 * it in a static list, which can be read after loading and is emptied for each test.
 */
#pragma once
// A scratch content folder per test, and small components that exercise every kind of field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/ComponentRegistry.h"
#include "scenes/Content.h"

namespace scenes::test {

class Limb : public engine::Behaviour {
    COMPONENT(Limb)
  public:
    float length = 1;
    int segments = 0;
    engine::Ref<engine::GameObject> partner;
    engine::Ref<Limb> mirror;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::GameObject> prefab;
    std::vector<engine::Ref<engine::GameObject>> items;

    // A visitor learns of a field only through this list, so a new member must be added here as
    // well.
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, length);
        FIELD(v, segments);
        FIELD(v, partner);
        FIELD(v, mirror);
        FIELD(v, anchor);
        FIELD(v, prefab);
        FIELD(v, items);
    }
};

class Holder : public engine::Behaviour {
    COMPONENT(Holder)
  public:
    engine::Ref<Limb> limb;
    engine::Ref<Limb> spare;
    std::string label;

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, limb);
        FIELD(v, spare);
        FIELD(v, label);
    }
};

// Records, when it wakes, how much of its scene already exists and whether its reference is
// bound: scene assembly promises both before any Awake.
class Census : public engine::Behaviour {
    COMPONENT(Census)
  public:
    struct Seen {
        std::string name;
        int objects;
        bool otherBound;
    };
    // Static, so snapshots from all instances gather here in the order they woke and outlive their
    // scene.
    static inline std::vector<Seen> seen;

    engine::Ref<engine::GameObject> other;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, other); }
    void Awake() override {
        int count = 0;
        // Totals the objects visited under every root. The callback's comma expression counts
        // first and then returns true.
        for (engine::GameObject* root : gameObject().scene()->GetRootGameObjects())
            root->Walk(true, [&](const engine::GameObject&) { return ++count, true; });
        seen.push_back({name(), count, static_cast<bool>(other)});
    }
};

class ContentTest : public ::testing::Test {
  protected:
    ContentTest() {
        std::string id = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, which would act as a path separator:
        // "Loads/0" becomes "Loads_0".
        std::replace(id.begin(), id.end(), '/', '_');
        root_ = std::filesystem::temp_directory_path() / ("chimera-content-" + id);
        // Clears what an aborted run may have left; a folder that does not exist is no error.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        registry_.Register<Limb>();
        registry_.Register<Holder>();
        registry_.Register<Census>();
        Census::seen.clear();
    }
    ~ContentTest() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path path = root_ / file;
        // Lets `file` include subfolders that do not exist yet.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line endings exactly as given, and the temporary stream closes at the
        // end of the statement, so the text is written out when Write returns.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path root_;
    ComponentRegistry registry_;
    engine::Engine engine_;
};

}  // namespace scenes::test
