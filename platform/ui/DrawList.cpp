#include "platform/ui/DrawList.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicWalk.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// The item's look, from its graphic; false for a graphic kind no renderer draws.
bool Describe(const GraphicVisit& v, DrawItem& item) {
    if (const auto* image = dynamic_cast<const Image*>(v.graphic)) {
        item.kind = DrawItem::Kind::Image;
        item.sprite = image->sprite();
        item.imageType = image->type();
        item.fillMethod = image->fillMethod();
        item.fillOrigin = image->fillOrigin();
        item.fillAmount = image->fillAmount();
        item.fillClockwise = image->fillClockwise();
        return true;
    }
    if (const auto* label = dynamic_cast<const TextLabel*>(v.graphic)) {
        item.kind = DrawItem::Kind::Text;
        item.text = label->text();
        item.fontSize = label->fontSize();
        item.alignment = label->alignment();
        return true;
    }
    return false;
}

// Places a world-space item where the camera sees its rect: the upright screen rect around the
// projected corners, with a scale that turns the element's units into those pixels, so sizes
// and fonts shrink with distance. False when the rect is behind the near plane.
bool Project(const Camera& camera, const GraphicVisit& v, DrawItem& item) {
    const Rect r = v.rect->WorldRect();
    const float z = v.rect->transform().position().z;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3 s =
            camera.WorldToScreenPoint({i & 1 ? r.xMax() : r.x, i & 2 ? r.yMax() : r.y, z});
        if (s.z <= camera.nearClipPlane) return false;
        x0 = i ? std::min(x0, s.x) : s.x;
        x1 = i ? std::max(x1, s.x) : s.x;
        y0 = i ? std::min(y0, s.y) : s.y;
        y1 = i ? std::max(y1, s.y) : s.y;
    }
    const float metres = std::max(r.height, r.width);
    const float pixels = r.height >= r.width ? y1 - y0 : x1 - x0;
    if (metres <= 0 || pixels <= 0) return false;
    const float unitMetres = v.canvas->transform().lossyScale().y;
    const float k = pixels / metres * unitMetres;  // screen pixels per canvas unit
    item.canvasScale = k;
    item.rect = {x0 / k, y0 / k, (x1 - x0) / k, (y1 - y0) / k};
    item.clipped = false;  // masks clip in screen units only
    return true;
}

}  // namespace

std::vector<DrawItem> BuildDrawList() {
    std::vector<DrawItem> items;
    const EventSystem* es = Engine::Current().FindService<EventSystem>();
    if (!es) return items;
    std::vector<Canvas*> world, screen;
    for (Canvas* c : es->CanvasesInDrawOrder()) (c->worldSpace() ? world : screen).push_back(c);
    const Camera* camera = Camera::main();
    if (!camera) world.clear();
    // Signs in the scene go under the screen's own canvases, the farthest first.
    if (camera) {
        const Vector3 eye = camera->transform().position(), fwd = camera->transform().forward();
        std::stable_sort(world.begin(), world.end(), [&](const Canvas* a, const Canvas* b) {
            return Vector3::Dot(a->transform().position() - eye, fwd) >
                   Vector3::Dot(b->transform().position() - eye, fwd);
        });
    }
    auto add = [&](const GraphicVisit& v) {
        if (v.hiddenMask) return;
        Color c = v.graphic->color() * v.graphic->tint();
        c.a *= v.group.alpha;
        if (c.a <= 0) return;
        DrawItem item{};
        item.source = v.graphic;
        item.canvasSortingOrder = v.canvas->sortingOrder();
        item.canvasScale = v.canvas->scaleFactor();
        item.rect = v.rect->WorldRect();
        item.color = c;
        item.clipped = v.clipped;
        item.clip = v.clip;
        if (!Describe(v, item)) return;
        if (v.canvas->worldSpace()) {
            if (!Project(*camera, v, item)) return;
        } else {
            const Transform& t = v.rect->transform();
            const float z = t.rotation().eulerAngles().z;
            if (z > 0.01f && z < 359.99f) {
                item.rotation = z;
                const Vector3 p = t.position();
                item.pivot = {p.x, p.y};
            }
        }
        items.push_back(std::move(item));
    };
    WalkGraphics(world, add);
    WalkGraphics(screen, add);
    return items;
}

}  // namespace engine
