#pragma once
// Builds object trees (templates and scene roots) from content values, reading component fields
// through engine::ReadFields and collecting every problem into a ContentError. References are
// only recorded while building; ResolveReferences binds them once every tree they may point
// into exists. Internal to the scenes library.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "scenes/ComponentRegistry.h"
#include "scenes/ContentError.h"
#include "scenes/LayerResolver.h"

namespace scenes {

// A template's root object by template name; null when there is none.
using TemplateLookup = std::function<engine::GameObject*(std::string_view name)>;

class TreeBuilder final : public engine::FieldReadContext {
  public:
    TreeBuilder(const ComponentRegistry& components, const LayerResolver& layers,
                ContentError& errors);

    // Names the file that the following problems and references belong to; `inSceneFile`
    // allows "@scene:" references.
    void StartFile(std::string file, bool inSceneFile);
    // Promises that every document read from stays alive until ResolveReferences and
    // CheckSceneNeeds have run, so the pointers of references and checks are worked out only
    // for the few that report a problem.
    void KeepReadersUntilChecked() { keepReaders_ = true; }
    // Builds the object `in` describes, with its subtree, as a root of `scene`. Returns null
    // when `in` is not an object.
    engine::GameObject* BuildRoot(const engine::FieldReader& in, engine::Scene& scene);

    // Binds every reference recorded since the last call. `sceneRoots` are where "@scene:" paths
    // start; null when building templates.
    void ResolveReferences(const TemplateLookup& templates,
                           const std::vector<engine::GameObject*>* sceneRoots);

    // Runs the scene checks (SceneNeeds) of the scene-file components built since the last
    // call, looking names up among `sceneRoots`, and the value checks of every component built
    // since. Call once their references are bound.
    void CheckSceneNeeds(const std::vector<engine::GameObject*>& sceneRoots);

    // Reports a problem with a value of the file being built.
    void Error(const engine::FieldReader& where, std::string reason) override;
    void DeferReference(const engine::FieldReader& where, std::string path,
                        std::string expectedType,
                        std::function<bool(engine::Object*)> assign) override;

  private:
    struct Pending {
        std::string file;
        std::string pointer;                         // when `where` is not kept
        const engine::FieldReader* where = nullptr;  // while readers are kept
        std::string path;
        std::string expectedType;
        std::function<bool(engine::Object*)> assign;
        engine::Ref<engine::GameObject> treeRoot;
        bool inSceneFile;
    };

    struct NeedsCheck {
        const ComponentRegistry::SceneCheck* check;
        engine::Ref<engine::Component> component;
        std::string file;
        std::string pointer;                            // the component's, when `where` is not kept
        std::vector<std::string> fields;                // the ones its content sets, likewise
        const engine::FieldReader* where = nullptr;     // the component, while readers are kept
        const engine::FieldReader* fieldsIn = nullptr;  // its "fields", likewise
    };

    engine::GameObject* BuildObject(const engine::FieldReader& in, engine::Scene* scene,
                                    engine::Transform* parent);
    void ReadTransform(const engine::FieldReader& in, engine::GameObject& go);
    void ReadLayer(const engine::FieldReader& value, engine::GameObject& go);
    void ReadComponent(const engine::FieldReader& in, engine::GameObject& go);
    void Resolve(const Pending& p, const TemplateLookup& templates,
                 const std::vector<engine::GameObject*>* sceneRoots);
    std::string ReadableType(const std::string& typeIdName) const;

    const ComponentRegistry& components_;
    const LayerResolver& layers_;
    ContentError& errors_;
    std::string file_;
    engine::GameObject* treeRoot_ = nullptr;
    bool inSceneFile_ = false;
    bool keepReaders_ = false;
    std::vector<Pending> pending_;
    std::vector<NeedsCheck> needs_;
};

// The closest of `candidates` to `word` when it is a likely misspelling, else empty.
std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace scenes
