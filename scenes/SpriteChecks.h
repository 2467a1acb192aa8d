#pragma once
// sprites.json (the recipes the renderer paints pictures from, see app/render/SpriteBook.h) is
// read by the renderer leniently: an unknown shape, a bad colour or a mesh without a primitive
// quietly falls back. The content check holds it to what the renderer understands instead.
#include <filesystem>

#include "scenes/ContentError.h"

namespace scenes {

// Every problem of `root`/sprites.json; a missing file is fine (every sprite is a fallback).
ContentError CheckSprites(const std::filesystem::path& root);

}  // namespace scenes
