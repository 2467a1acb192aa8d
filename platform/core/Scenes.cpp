// Scene loading and instancing: the scene-management half of the Engine.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {

void Engine::SetBuildList(std::vector<SceneDefinition> scenes) {
    buildList_ = std::move(scenes);
}

// Only records the request, so the caller's scene stays intact while its code is running. A later
// valid call replaces an earlier one: 2 and then 3 leaves 3 pending.
void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(sceneCountInBuildSettings()) + " scenes)");
        return;
    }
    pendingLoad_ = buildIndex;
}

void Engine::UnloadActiveScene() {
    // Services hear of the unload first, while the scene's objects still exist.
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnSceneUnloading();
    // The loop runs over a copy of the root list, so callbacks that add or remove roots do not
    // disturb the iteration. Memory is released only by the clear below, after every tree has had
    // its callbacks.
    for (GameObject* root : active_->GetRootGameObjects()) DestroyTree(*root);
    active_->roots_.clear();
    // Destroys queued for objects of the old scene are moot now.
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.life->alive; });
    CompactRoutines();
}

void Engine::LoadSceneNow(int buildIndex) {
    // Checked before the unload, so a bad index leaves the current scene running.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(sceneCountInBuildSettings()) + " scenes)");
        return;
    }
    UnloadActiveScene();
    const SceneDefinition& def = buildList_[buildIndex];
    active_ = std::make_unique<Scene>(def.name, buildIndex, SceneKind::Regular);
    {
        // Holds back every wake until the whole scene is built, so an Awake can find objects
        // created after its own. The batch closes at the end of this block, which puts the wakes
        // ahead of the listeners unless an outer batch is open.
        CreationBatch batch(*this);
        if (def.build) def.build(*active_);
    }
    // Iterates a copy because a listener may add or remove listeners. One removed during this pass
    // is still called; one added waits for the next load.
    auto listeners = loadedListeners_;
    for (auto& [id, listener] : listeners) listener(*active_);
}

int Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    const int id = nextListenerId_++;
    loadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(loadedListeners_, [id](const auto& l) { return l.first == id; });
}

namespace {

// Builds a detached copy of `src` and its subtree; records every pair in `map` and every
// component pair in `pairs` for the field copy that follows.
std::unique_ptr<GameObject> CloneTree(
    const GameObject& src, GameObject* newParent, CloneMap& map,
    std::vector<std::pair<const Component*, Component*>>& pairs,
    const std::function<std::unique_ptr<GameObject>(std::string)>& make) {
    std::unique_ptr<GameObject> copy = make(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    map.Add(&src, copy.get());
    const Transform& st = src.transform();
    Transform& dt = copy->transform();
    dt.SetLocalPosition(st.localPosition());
    dt.SetLocalRotation(st.localRotation());
    dt.SetLocalScale(st.localScale());
    map.Add(&st, &dt);
    for (const auto& c : src.components()) {
        // The Transform came with the new object and was copied above; adding it again would give
        // the copy two.
        if (c.get() == &st || !c->IsAlive()) continue;
        Component* raw = copy->AddComponent(c->NewSame());
        // The copy has no scene yet, so IsLive is false and this sets the flag without running any
        // callback.
        if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
            static_cast<Behaviour*>(raw)->SetEnabled(sb->enabled());
        map.Add(c.get(), raw);
        pairs.emplace_back(c.get(), raw);
    }
    (void)newParent;
    // Children are not copied here: copyChildren in Instantiate clones them one by one and sets
    // their active flag, parent and scene.
    return copy;
}

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.IsAlive()) {
        Log::Error("Instantiate called with a destroyed object");
        return nullptr;
    }
    // Spans the whole function, so the wakes queued by OnActivated run when it returns, or later
    // if an outer batch is open.
    CreationBatch batch(*this);
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // The copy is built inside the templates store, where nothing wakes, then moved into place
    // once its fields are copied, so every Awake sees a complete object.
    auto make = [](std::string n) { return std::unique_ptr<GameObject>(new GameObject(n)); };
    std::function<void(const GameObject&, GameObject&)> copyChildren = [&](const GameObject& s,
                                                                           GameObject& d) {
        for (const auto& sc : s.children()) {
            if (!sc->IsAlive()) continue;
            std::unique_ptr<GameObject> dc = CloneTree(*sc, &d, map, pairs, make);
            dc->activeSelf_ = sc->activeSelf();
            dc->SetParentObject(&d);  // moves the epoch: the switch above is seen too
            dc->scene_ = templates_.get();
            // Taken before the move empties dc; the object itself keeps its address when its owner
            // changes.
            GameObject& ref = *dc;
            d.children_.push_back(std::move(dc));
            copyChildren(*sc, ref);
        }
    };
    std::unique_ptr<GameObject> root = CloneTree(original, nullptr, map, pairs, make);
    root->activeSelf_ = original.activeSelf();
    GameObject::TouchHierarchy();
    root->scene_ = templates_.get();
    copyChildren(original, *root);
    // Runs only after the whole tree is cloned, so the map already holds every pair, including
    // objects that come later in the walk than the field being copied.
    for (auto& [from, to] : pairs) CopyFields(*to, *from, map);

    // The raw pointer is needed because root is moved into its owner's list below.
    GameObject* raw = root.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->SetParentObject(&p);
        raw->SetScene(p.scene_);
        p.children_.push_back(std::move(root));
    } else {
        raw->SetScene(active_.get());
        active_->roots_.push_back(std::move(root));
    }
    raw->transform().Touch();
    GameObject::TouchHierarchy();
    // A copy of an inactive original, or one placed under an inactive parent, stays asleep until
    // it is activated. Under a template parent OnActivated returns without waking anything.
    if (raw->activeInHierarchy()) OnActivated(*raw);
    return raw;
}

}  // namespace engine
