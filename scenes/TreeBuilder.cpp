/*
 * Builds GameObjects from parsed JSON, then binds their references and runs the checks that need
 * the finished tree. BuildRoot goes through BuildObject, which recurses over the children, while
 * DeferReference and ReadComponent queue work that cannot be done yet. ResolveReferences and
 * CheckSceneNeeds each empty one queue, so they belong after the building, references first.
 * StartFile must come before a file is built, as errors and queued entries take their file name
 * from it. Problems go to the shared ContentError, and building carries on where it can.
 */
#include "scenes/TreeBuilder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/core/Behaviour.h"
#include "scenes/JsonDocument.h"

namespace scenes {

using engine::FieldReader;
using engine::GameObject;

namespace {

// A key that BuildObject or ReadTransform reads must also be listed here, or content using it is
// reported as having an unknown key. The same holds for the component keys below and
// ReadComponent.
constexpr const char* kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                       "rotation", "scale", "components", "children"};
constexpr const char* kComponentKeys[] = {"type", "enabled", "fields"};
// Layer numbers run from 0 to 31; the messages in ReadLayer spell that range out and have to
// change with it.
constexpr int kLayerCount = 32;

template <size_t N>
std::vector<std::string> Names(const char* const (&list)[N]) {
    return std::vector<std::string>(std::begin(list), std::end(list));
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Empty when no candidate is near enough, so callers can append the result without testing it.
std::string Hint(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string best = ClosestName(word, candidates);
    return best.empty() ? std::string() : " (did you mean " + Quoted(best) + "?)";
}

std::string ChildList(const GameObject& go) {
    std::string list;
    for (const auto& child : go.children()) {
        // Children that are no longer alive are left out, as ChildNamed cannot find them either.
        if (!child->IsAlive()) continue;
        list += list.empty() ? "" : ", ";
        list += child->name;
    }
    return list.empty() ? " (it has no children)" : " (its children: " + list + ")";
}

// The first living child wins when siblings share a name, so a path cannot reach the later ones.
GameObject* ChildNamed(const GameObject& go, std::string_view name) {
    for (const auto& child : go.children())
        if (child->IsAlive() && child->name == name) return child.get();
    return nullptr;
}

// Follows "A/B/C" down from `from`; "" and "." name `from` itself. On failure `why` says which
// step is missing and what was there instead.
GameObject* FollowPath(GameObject* from, std::string_view path, std::string& why) {
    if (path.empty() || path == ".") return from;
    GameObject* at = from;
    size_t begin = 0;
    // The `<=` matters for a trailing slash. In "A/" the first step leaves begin at 2, equal to
    // the size, so the loop runs once more and meets the empty name. In "A/B" begin ends at 4,
    // past the size of 3, and the loop stops.
    while (begin <= path.size()) {
        const size_t slash = std::min(path.find('/', begin), path.size());
        const std::string_view step = path.substr(begin, slash - begin);
        if (step.empty()) {
            why = "the path has an empty name between slashes";
            return nullptr;
        }
        GameObject* next = ChildNamed(*at, step);
        if (!next) {
            why = Quoted(at->name) + " has no child " + Quoted(step) + ChildList(*at);
            return nullptr;
        }
        at = next;
        begin = slash + 1;
    }
    return at;
}

// Reports the problem itself and leaves `out` untouched unless all three numbers are good, so
// callers need only test the result.
bool ReadVector3(TreeBuilder& b, const FieldReader& in, engine::Vector3& out) {
    bool ok = in.IsArray() && in.Size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) ok = in.At(i).IsNumber();
    if (!ok) {
        b.Error(in, "expected [x, y, z], three numbers");
        return false;
    }
    // A double such as 1e39 is valid JSON but above the largest float, about 3.4e38. The
    // comparison is negated so that a NaN, which compares false with everything, is refused too.
    for (size_t i = 0; i < 3; ++i)
        if (!(std::fabs(in.At(i).AsNumber()) <= std::numeric_limits<float>::max())) {
            b.Error(in.At(i), "number out of range (it would be infinite as a float)");
            return false;
        }
    out = {static_cast<float>(in.At(0).AsNumber()), static_cast<float>(in.At(1).AsNumber()),
           static_cast<float>(in.At(2).AsNumber())};
    return true;
}

// Edits between two names, a swap of neighbours counting as one (the commonest typo).
size_t EditDistance(std::string_view a, std::string_view b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the number of edits between the first i characters of `a` and the first j of `b`,
    // with case ignored. The answer is the last cell.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    // Against an empty string, each character costs one edit.
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // "naem" and "name" agree up to d[2][2] = 0. At i = j = 4 the last two letters are
            // swapped, so d[4][4] becomes d[2][2] + 1 = 1 where plain replacements would give 2.
            // The tests on i and j keep the lookups two back within bounds.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates) {
    // A third of the word's length, at least one edit: catches typos, not unrelated names.
    const size_t limit = std::max<size_t>(1, word.size() / 3);
    std::string best;
    // Starting one above the limit lets the single `<` below enforce it. Between equally near
    // candidates the earlier one is kept.
    size_t bestDistance = limit + 1;
    for (const std::string& c : candidates) {
        const size_t d = EditDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

TreeBuilder::TreeBuilder(const ComponentRegistry& components, const LayerResolver& layers,
                         ContentError& errors)
    : components_(components), layers_(layers), errors_(errors) {}

// Takes the file of the latest StartFile, so it is right only while that file is being built. The
// later passes report with the file name stored in each queued entry.
void TreeBuilder::Error(const FieldReader& where, std::string reason) {
    errors_.Add(file_, JsonDocument::PointerOf(where), reason);
}

void TreeBuilder::DeferReference(const FieldReader& where, std::string path,
                                 std::string expectedType,
                                 std::function<bool(engine::Object*)> assign) {
    // With keepReaders_ the address of the reader is stored and its pointer is spelled out only if
    // the reference fails, so the document must stay alive until ResolveReferences has run.
    // Otherwise the pointer text is made now and the document may go. The tree root is stored too,
    // since paths without a prefix start there.
    pending_.push_back({file_, keepReaders_ ? std::string() : JsonDocument::PointerOf(where),
                        keepReaders_ ? &where : nullptr, std::move(path), std::move(expectedType),
                        std::move(assign), treeRoot_, inSceneFile_});
}

void TreeBuilder::StartFile(std::string file, bool inSceneFile) {
    file_ = std::move(file);
    inSceneFile_ = inSceneFile;
}

GameObject* TreeBuilder::BuildRoot(const FieldReader& in, engine::Scene& scene) {
    // BuildObject sets treeRoot_ once the root exists. Clearing it before and after keeps a
    // reference from being tied to the tree built before. The result is null when `in` is no
    // object.
    treeRoot_ = nullptr;
    GameObject* root = BuildObject(in, &scene, nullptr);
    treeRoot_ = nullptr;
    return root;
}

// With a null `parent` the object becomes a root of `scene`, which must then not be null. Children
// are built the other way round, with a parent and a null scene.
GameObject* TreeBuilder::BuildObject(const FieldReader& in, engine::Scene* scene,
                                     engine::Transform* parent) {
    if (!in.IsObject()) {
        Error(in, "expected an object with at least a \"name\"");
        return nullptr;
    }
    static const std::vector<std::string> known = Names(kObjectKeys);
    // KeysWithin settles the usual case without copying names; only when it finds a stranger are
    // the names copied to report each unknown one.
    if (!JsonDocument::KeysWithin(in, known))
        for (const std::string& key : in.MemberNames())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Error(*in.Member(key), "unknown key " + Quoted(key) + Hint(key, known));

    // A bad or missing name is reported, and the object is still built so the rest of it is
    // checked too.
    std::string name = "GameObject";
    if (const FieldReader* v = in.Member("name")) {
        if (!v->IsString()) {
            Error(*v, "expected a string");
        } else if (std::string read = v->AsString(); read.find('/') != std::string::npos) {
            Error(*v, "a name cannot contain '/', which separates names in reference paths");
        } else {
            name = std::move(read);
        }
    } else {
        Error(in, "missing \"name\"");
    }

    GameObject* go =
        parent ? GameObject::Create(name, parent) : GameObject::CreateRoot(*scene, name);
    // Has to be set before the components are read, because references deferred by their fields
    // record it as the start of their paths.
    if (!parent) treeRoot_ = go;

    if (const FieldReader* v = in.Member("tag")) {
        if (v->IsString())
            go->tag = v->AsString();
        else
            Error(*v, "expected a string");
    }
    if (const FieldReader* v = in.Member("layer")) ReadLayer(*v, *go);
    if (const FieldReader* v = in.Member("active")) {
        if (v->IsBool())
            go->SetActive(v->AsBool());
        else
            Error(*v, "expected true or false");
    }
    ReadTransform(in, *go);

    if (const FieldReader* list = in.Member("components")) {
        if (!list->IsArray())
            Error(*list, "expected an array of components");
        else
            for (size_t i = 0; i < list->Size(); ++i) ReadComponent(list->At(i), *go);
    }
    // Each level of children takes one object and one array of the JSON, so the depth limit of 64
    // in JsonDocument keeps this recursion to about 32 objects.
    if (const FieldReader* list = in.Member("children")) {
        if (!list->IsArray())
            Error(*list, "expected an array of objects");
        else
            for (size_t i = 0; i < list->Size(); ++i)
                BuildObject(list->At(i), nullptr, &go->transform());
    }
    return go;
}

// A value that is absent or refused leaves that part of the transform as the new object had it.
void TreeBuilder::ReadTransform(const FieldReader& in, GameObject& go) {
    engine::Transform& t = go.transform();
    engine::Vector3 v;
    if (const FieldReader* p = in.Member("position"); p && ReadVector3(*this, *p, v))
        t.SetLocalPosition(v);
    if (const FieldReader* r = in.Member("rotation"); r && ReadVector3(*this, *r, v))
        t.SetLocalRotation(engine::Quaternion::Euler(v));
    if (const FieldReader* s = in.Member("scale")) {
        // A zero scale hides the object and leaves nothing to invert for its physics and
        // pointer hits.
        const char* kFlat = "a scale of 0 flattens the object to nothing; use a small number";
        // A single number scales all axes alike: 2 gives (2, 2, 2).
        if (s->IsNumber()) {
            const double k = s->AsNumber();
            if (k == 0)
                Error(*s, kFlat);
            else if (!(std::fabs(k) <= std::numeric_limits<float>::max()))
                Error(*s, "number out of range (it would be infinite as a float)");
            else
                t.SetLocalScale(engine::Vector3::one() * static_cast<float>(k));
        } else if (s->IsArray() && ReadVector3(*this, *s, v)) {
            if (v.x == 0 || v.y == 0 || v.z == 0)
                Error(*s, kFlat);
            else
                t.SetLocalScale(v);
        } else if (!s->IsArray()) {
            // Reached only for values that are neither number nor array; a bad array has already
            // been reported by ReadVector3 and must not be reported twice.
            Error(*s, "expected a number or [x, y, z]");
        }
    }
}

void TreeBuilder::ReadLayer(const FieldReader& value, GameObject& go) {
    if (value.IsNumber()) {
        const double n = value.AsNumber();
        // Both 3.5 and 32 are refused here, and the object keeps the layer it had.
        if (!value.IsInteger() || n < 0 || n >= kLayerCount) {
            Error(value, "expected a layer name or a whole number from 0 to 31");
            return;
        }
        go.layer = static_cast<int>(n);
        return;
    }
    if (!value.IsString()) {
        Error(value, "expected a layer name or a whole number from 0 to 31");
        return;
    }
    const std::string name = value.AsString();
    // Without a resolver only the name "Default" is known, as layer 0; any other name is reported
    // as unknown.
    std::optional<int> layer;
    if (layers_)
        layer = layers_(name);
    else if (name == "Default")
        layer = 0;
    if (!layer) {
        Error(value, "unknown layer " + Quoted(name));
        return;
    }
    go.layer = *layer;
}

void TreeBuilder::ReadComponent(const FieldReader& in, GameObject& go) {
    if (!in.IsObject()) {
        Error(in, "expected a component {\"type\": ..., \"fields\": {...}}");
        return;
    }
    static const std::vector<std::string> known = Names(kComponentKeys);
    if (!JsonDocument::KeysWithin(in, known))
        for (const std::string& key : in.MemberNames())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Error(*in.Member(key), "unknown key " + Quoted(key) + Hint(key, known));

    const FieldReader* type = in.Member("type");
    if (!type) {
        Error(in, "missing \"type\"");
        return;
    }
    if (!type->IsString()) {
        Error(*type, "expected a component type name");
        return;
    }
    const std::string typeName = type->AsString();
    // Tested before the registry is asked, so the author is told where to set the values and the
    // object does not get a second Transform.
    if (typeName == engine::Transform::kTypeName) {
        Error(*type,
              "every object has a Transform already; set \"position\", \"rotation\" and "
              "\"scale\" on the object instead");
        return;
    }
    std::unique_ptr<engine::Component> made = components_.Create(typeName);
    if (!made) {
        Error(*type,
              "unknown component type " + Quoted(typeName) + Hint(typeName, components_.Names()));
        return;
    }
    // The object takes ownership here and the raw pointer serves the rest of the method. The
    // component stays on the object even when "enabled" or one of its fields turns out bad.
    engine::Component* component = go.AddComponent(std::move(made));

    if (const FieldReader* enabled = in.Member("enabled")) {
        // Null for a component that is no behaviour. For such a component even "enabled": true is
        // an error.
        auto* behaviour = component->AsBehaviour();
        if (!enabled->IsBool())
            Error(*enabled, "expected true or false");
        else if (behaviour)
            behaviour->SetEnabled(enabled->AsBool());
        else
            Error(*enabled, typeName + " cannot be disabled; remove \"enabled\"");
    }
    const FieldReader* fields = in.Member("fields");
    if (fields) engine::ReadFields(*component, *fields, *this);
    // Scene checks are queued only for scene files, value checks for any file. A null entry means
    // there is nothing to run for this type.
    for (const auto* check : {inSceneFile_ ? components_.SceneCheckFor(typeName) : nullptr,
                              components_.ValueCheckFor(typeName)})
        if (check) {
            // The same choice as in DeferReference: keep the readers, whose document must then
            // outlive CheckSceneNeeds, or copy the pointer and the field names now. The names are
            // needed so that Missing can tell whether the content set a field.
            if (keepReaders_)
                needs_.push_back({check, component, file_, {}, {}, &in, fields});
            else
                needs_.push_back({check, component, file_, JsonDocument::PointerOf(in),
                                  fields && fields->IsObject() ? fields->MemberNames()
                                                               : std::vector<std::string>{},
                                  nullptr, nullptr});
        }
}

namespace {

// One report serves all the queued checks in turn. Start must run before each check, and as it
// keeps only the addresses of its arguments, they have to outlive that check.
class SceneNeedsReport final : public SceneNeeds {
  public:
    SceneNeedsReport(const std::vector<GameObject*>& roots, ContentError& errors)
        : roots_(roots), errors_(errors) {}

    // `where` and `fieldsIn`, when given, stand for `pointer` and `fields`.
    void Start(const std::string& file, const std::string& pointer,
               const std::vector<std::string>& fields, const FieldReader* where,
               const FieldReader* fieldsIn) {
        file_ = &file;
        pointer_ = &pointer;
        fields_ = &fields;
        where_ = where;
        fieldsIn_ = fieldsIn;
    }

    GameObject* FindByName(std::string_view name) const override {
        GameObject* found = nullptr;
        for (GameObject* root : roots_) {
            if (!root || !root->IsAlive()) continue;
            root->Walk(true, [&](const GameObject& go) {
                // The `!found` test keeps the first match whatever is visited afterwards. The cast
                // is sound because the walk starts from a root that is not const; it only hands
                // its objects out as const.
                if (!found && go.name == name) found = const_cast<GameObject*>(&go);
                return !found;
            });
            if (found) break;
        }
        return found;
    }

    void Missing(std::string_view field, std::string reason) override {
        // The field's own value when the content sets it, else the component that needs it.
        bool set = false;
        if (field.empty())
            set = false;
        else if (where_)
            set = fieldsIn_ && fieldsIn_->IsObject() && fieldsIn_->Member(field);
        else
            set = std::find(fields_->begin(), fields_->end(), field) != fields_->end();
        // For a component at "/components/1" with "clip" set, the problem is placed at
        // "/components/1/fields/clip". If "clip" is not set there is no such value to point at, so
        // the place stays "/components/1" and the reason begins with "clip: ".
        std::string at = where_ ? JsonDocument::PointerOf(*where_) : *pointer_;
        if (set) at += "/fields/" + JsonDocument::PointerToken(field);
        if (!field.empty() && !set) reason = std::string(field) + ": " + reason;
        errors_.Add(*file_, at, std::move(reason));
    }

  private:
    const std::vector<GameObject*>& roots_;
    ContentError& errors_;
    const std::string* file_ = nullptr;
    const std::string* pointer_ = nullptr;
    const std::vector<std::string>* fields_ = nullptr;
    const FieldReader* where_ = nullptr;
    const FieldReader* fieldsIn_ = nullptr;
};

}  // namespace

void TreeBuilder::CheckSceneNeeds(const std::vector<GameObject*>& sceneRoots) {
    std::vector<NeedsCheck> needs;
    // Taking the queue first leaves needs_ empty, so no check runs twice if more files are built
    // and checked later.
    needs.swap(needs_);
    SceneNeedsReport report(sceneRoots, errors_);
    for (const NeedsCheck& n : needs) {
        // The component may be gone by the time its check comes up.
        if (!n.component) continue;
        report.Start(n.file, n.pointer, n.fields, n.where, n.fieldsIn);
        (*n.check)(*n.component, report);
    }
}

void TreeBuilder::ResolveReferences(const TemplateLookup& templates,
                                    const std::vector<GameObject*>* sceneRoots) {
    std::vector<Pending> pending;
    // As in CheckSceneNeeds, each queued reference is tried once, whether it binds or fails.
    pending.swap(pending_);
    for (const Pending& p : pending) Resolve(p, templates, sceneRoots);
}

void TreeBuilder::Resolve(const Pending& p, const TemplateLookup& templates,
                          const std::vector<GameObject*>* sceneRoots) {
    static constexpr std::string_view kTemplate = "@template:", kScene = "@scene:";
    // Spelled out only for a report: most references resolve.
    const auto ref = [&] { return "reference " + Quoted(p.path); };
    auto fail = [&](const std::string& reason) {
        errors_.Add(p.file, p.where ? JsonDocument::PointerOf(*p.where) : p.pointer, reason);
    };

    // "@scene:Canvas/Shop:Button" is taken apart in order: the prefix selects the scene, "Button"
    // is the component type, "Canvas" the root and "Shop" the path below it. The prefix has to go
    // first because it holds a colon itself: in "@scene:Shop" the search for a type would
    // otherwise take "Shop" as one.
    std::string_view rest = p.path;
    enum class Start { Tree, Template, Scene } start = Start::Tree;
    if (rest.starts_with(kTemplate)) {
        start = Start::Template;
        rest.remove_prefix(kTemplate.size());
    } else if (rest.starts_with(kScene)) {
        start = Start::Scene;
        rest.remove_prefix(kScene.size());
    } else if (rest.starts_with("@")) {
        fail(ref() +
             " has an unknown form; write a path inside this file's tree, "
             "\"@template:Name\" or \"@scene:Path\"");
        return;
    }

    // An optional ":Type" at the end picks one component of the object.
    std::string_view componentType;
    // The last colon divides, so "A:B:Button" means the Button on an object named "A:B".
    if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        componentType = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
        if (componentType.empty()) {
            fail(ref() + " ends in ':' without a component type");
            return;
        }
    }

    GameObject* object = nullptr;
    std::string why;
    switch (start) {
        case Start::Template:
            // `templates` may be an empty function, which counts as finding nothing. All of the
            // remaining text is the template's name; no path is followed below it.
            object = templates ? templates(rest) : nullptr;
            if (!object) why = "no template named " + Quoted(rest);
            break;
        case Start::Scene: {
            // Both are needed: the reference must come from a file started as a scene, and the
            // caller must have passed the scene's roots.
            if (!p.inSceneFile || !sceneRoots) {
                fail(ref() + ": \"@scene:\" references can only be used in scene files");
                return;
            }
            const std::string_view first = rest.substr(0, rest.find('/'));
            std::vector<std::string> rootNames;
            GameObject* root = nullptr;
            for (GameObject* r : *sceneRoots) {
                if (!r || !r->IsAlive()) continue;
                rootNames.push_back(r->name);
                // The first living root of that name wins, but the loop runs on to gather every
                // living root's name for the hint.
                if (!root && r->name == first) root = r;
            }
            if (!root) {
                why = "the scene has no root object " + Quoted(first) + Hint(first, rootNames);
                break;
            }
            // A shorter `first` means there was a slash. Without that test, plain "Canvas" would
            // ask for substr(7) of 6 characters, which throws.
            const std::string_view below =
                first.size() < rest.size() ? rest.substr(first.size() + 1) : std::string_view();
            // "Canvas/" has to be refused here, as FollowPath reads an empty path as the starting
            // object and would accept it.
            if (first.size() < rest.size() && below.empty()) {
                why = "the path has an empty name between slashes";
                break;
            }
            object = FollowPath(root, below, why);
            break;
        }
        case Start::Tree:
            // The path starts below the root, so "A/B" is child B of the root's child A. An empty
            // path or "." is the root itself, which is how ":Button" picks a component of the
            // root.
            if (GameObject* root = p.treeRoot.Get()) object = FollowPath(root, rest, why);
            break;
    }
    if (!object) {
        fail(ref() + " not found: " + why);
        return;
    }

    // Without a type the object itself is passed to `assign`.
    engine::Object* target = object;
    if (!componentType.empty()) {
        // Transform is allowed by name because every object has one, though ReadComponent refuses
        // it as a type to create.
        if (componentType != engine::Transform::kTypeName && !components_.Contains(componentType)) {
            fail(ref() + ": " + Quoted(componentType) + " is not a component type" +
                 Hint(componentType, components_.Names()));
            return;
        }
        target = nullptr;
        // Takes the first living component whose type name is exactly the one written; the name of
        // a base class does not match.
        for (const auto& c : object->components())
            if (c->IsAlive() && componentType == c->TypeName()) {
                target = c.get();
                break;
            }
        if (!target) {
            fail(ref() + " not found: " + Quoted(object->name) + " has no " +
                 std::string(componentType) + " component");
            return;
        }
    }
    // A false result means the target does not fit the field, so what follows only words the
    // report: by what the object lacks, or by the type that was picked.
    if (p.assign(target)) return;
    const std::string expected = ReadableType(p.expectedType);
    if (componentType.empty())
        fail(ref() + " is not a " + expected + ": " + Quoted(object->name) + " has no " + expected +
             " component");
    else
        fail(ref() + " is a " + std::string(componentType) + ", not a " + expected);
}

// Prefers the name content uses for the type. Otherwise the compiler's name is turned into source
// form and shortened: "N6engine10GameObjectE" becomes "engine::GameObject", then "GameObject".
std::string TreeBuilder::ReadableType(const std::string& typeIdName) const {
    if (std::string registered = components_.NameOfType(typeIdName); !registered.empty())
        return registered;
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free, not delete.
    // On failure the status is not 0 and the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeIdName.c_str(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeIdName;
    // Authors know types by their short names: "engine::GameObject" reads as "GameObject".
    if (const size_t colons = name.rfind("::"); colons != std::string::npos)
        name = name.substr(colons + 2);
    return name;
}

}  // namespace scenes
