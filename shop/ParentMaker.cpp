/*
 * Copies size and position from a template image picked by index; an index outside the chosen
 * list, or an empty slot in it, logs a warning and leaves the image untouched.
 */
#include "shop/ParentMaker.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

void ParentMaker::SetScale(bool icon, engine::Image& image, int index) {
    const auto& list = icon ? icons : storeFrames;
    const auto i = static_cast<size_t>(index);
    if (index < 0 || i >= list.size() || !list[i]) {
        engine::Log::Warning("ParentMaker: no frame " + std::to_string(index));
        return;
    }
    engine::Image& source = *list[i];
    engine::RectTransform::Of(image.gameObject())
        .SetSize(engine::RectTransform::Of(source.gameObject()).size());
    image.transform().SetPosition(source.transform().position());
}
