/*
 * Tints the Image on its own object once, and does nothing without one.
 */
#include "shop/ImageColorChanger.h"

#include "platform/ui/Image.h"

void ImageColorChanger::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(normal);
}
