/*
 * Keeps global shader values in a service of the current engine, reached through Globals() on each
 * call, so nothing is held in statics here. Floats and colours are separate maps, so one name can
 * have a value in both. Keywords are a set: a name is either present or absent.
 */
#include "platform/render/Shader.h"

#include <map>
#include <set>

#include "platform/core/Engine.h"

namespace engine {
namespace {

class ShaderGlobals final : public EngineService {
  public:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::set<std::string, std::less<>> keywords;
};

ShaderGlobals& Globals() {
    return Engine::Current().Service<ShaderGlobals>();
}

}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    auto& floats = Globals().floats;
    // Searching first means a string is built only for a name not seen before.
    auto it = floats.find(name);
    if (it == floats.end()) {
        floats.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Shader::GetGlobalFloat(std::string_view name) {
    const auto& floats = Globals().floats;
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
    auto& colors = Globals().colors;
    auto it = colors.find(name);
    if (it == colors.end()) {
        colors.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

Color Shader::GetGlobalColor(std::string_view name) {
    const auto& colors = Globals().colors;
    auto it = colors.find(name);
    return it == colors.end() ? Color::white() : it->second;
}

// Tells a float set to 0 from one never set, which the getter can't. Keywords don't count.
bool Shader::HasGlobal(std::string_view name) {
    const ShaderGlobals& g = Globals();
    return g.floats.find(name) != g.floats.end() || g.colors.find(name) != g.colors.end();
}

// Enabling isn't counted: after two enables, one DisableKeyword turns the keyword off.
void Shader::EnableKeyword(std::string_view keyword) {
    Globals().keywords.emplace(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = Globals().keywords;
    auto it = keywords.find(keyword);
    if (it != keywords.end()) keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& keywords = Globals().keywords;
    return keywords.find(keyword) != keywords.end();
}

std::vector<std::string> Shader::enabledKeywords() {
    const auto& keywords = Globals().keywords;
    // Returns a copy in the set's order, so later keyword changes don't affect it.
    return {keywords.begin(), keywords.end()};
}

}  // namespace engine
