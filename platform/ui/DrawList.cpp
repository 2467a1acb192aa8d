#include "platform/ui/DrawList.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicWalk.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<DrawItem> BuildDrawList() {
    std::vector<DrawItem> items;
    const EventSystem* es = Engine::Current().FindService<EventSystem>();
    if (!es) return items;
    WalkGraphics(es->CanvasesInDrawOrder(), [&](const GraphicVisit& v) {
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
        if (const auto* image = dynamic_cast<const Image*>(v.graphic)) {
            item.kind = DrawItem::Kind::Image;
            item.sprite = image->sprite();
            item.imageType = image->type();
            item.fillMethod = image->fillMethod();
            item.fillOrigin = image->fillOrigin();
            item.fillAmount = image->fillAmount();
            item.fillClockwise = image->fillClockwise();
        } else if (const auto* label = dynamic_cast<const TextLabel*>(v.graphic)) {
            item.kind = DrawItem::Kind::Text;
            item.text = label->text();
            item.fontSize = label->fontSize();
            item.alignment = label->alignment();
        } else {
            return;
        }
        items.push_back(std::move(item));
    });
    return items;
}

}  // namespace engine
