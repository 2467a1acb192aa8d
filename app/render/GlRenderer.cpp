/*
 * Draws a frame with OpenGL: sky, instanced meshes, shadows and particles from a SceneBatch, then
 * the canvas, the ads and a text overlay as UI triangles. Init must succeed before Render, with a
 * current GL context; it builds the programs, the primitive meshes, the sprite atlas and the font
 * texture, and last paints the model icons, which need the others. Sprites enter the atlas the
 * first time a UI mesh asks for their name and keep their cell from then on. GL state carries over
 * from one pass to the next, so the order of the passes and the resets between them matter.
 */
#include "app/render/GlRenderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "app/render/AdOverlay.h"
#include "app/render/Font.h"
#include "app/render/Meshes.h"
#include "app/render/ModelIcon.h"
#include "app/render/SceneBatch.h"
#include "app/render/Shaders.h"
#include "app/render/SpriteBook.h"
#include "app/render/UiGeometry.h"
#include "core/Palette.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/DrawList.h"

namespace app {
namespace {

using engine::Color;

constexpr int kAtlasSize = 2048;
constexpr int kCell = 128;  // sprite pictures are painted at this size
// One spare pixel on either side of a cell gives a stride of 130, so a row holds 2048 / 130 = 15
// cells and the atlas 225.
constexpr int kCellStride = kCell + 2;
constexpr int kCellsPerRow = kAtlasSize / kCellStride;
// Init builds one mesh for each PrimitiveType value from 0 to 8, and draws index `meshes` by that
// value. A new primitive has to raise this count.
constexpr int kPrimitiveCount = 9;

// The light comes from above, behind the camera's usual place at -Z, a little from the left.
const engine::Vector3 kLightDir = [] {
    const engine::Vector3 d{-0.35f, 0.85f, -0.45f};
    return d / d.magnitude();
}();

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A shader property: a uniform not named u…, filled by name for each draw.
struct Property {
    // This is the name looked up in the material and then among the global shader values, so it
    // must match the uniform's spelling in the shader source.
    std::string name;
    GLint location;
    bool isColor;
    float fallback[4];
};

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
    std::vector<Property> properties;

    // Compiles and links, then asks GL for the active uniforms and fills both tables from the
    // answer. The fragment shader is compiled only if the vertex shader was, so `error` keeps the
    // first message.
    bool Build(const char* vs, const char* fs, std::string* error) {
        const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
        const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
        if (!v || !f) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // A shader attached to a program is only marked for deletion here; GL frees it together
        // with the program.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            if (error) *error = std::string("shader link: ") + log;
            return false;
        }
        GLint count = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                               name);
            const GLint loc = glGetUniformLocation(id, name);
            uniforms[name] = loc;
            // The leading 'u' is reserved for values the renderer sets itself. Only floats and
            // four-component vectors become properties; a uniform of another type needs its own
            // glUniform call.
            if (name[0] != 'u' && (type == GL_FLOAT || type == GL_FLOAT_VEC4))
                properties.push_back({name, loc, type == GL_FLOAT_VEC4, {0, 0, 0, 0}});
        }
        return true;
    }
    // An unknown name, or a uniform the linker dropped as unused, gives -1. GL ignores a glUniform
    // call at that location, so callers need no check.
    GLint operator[](const char* name) const {
        auto it = uniforms.find(name);
        return it == uniforms.end() ? -1 : it->second;
    }
};

// What a property reads when neither the material nor the global values have it.
void FallbackOf(Property& p) {
    static const std::unordered_map<std::string, std::array<float, 4>> kDefaults = {
        {"_Color", {1, 1, 1, 1}}, {"_EmissionColor", {0, 0, 0, 0}}, {"_Glossiness", {0.35f}},
        {"WindSpeed", {1}},       {"MicroFrequency", {3}},
    };
    // A name missing from the table keeps the zeros from Build. Entries with one number have zeros
    // behind it, and a float property reads only the first.
    auto it = kDefaults.find(p.name);
    if (it != kDefaults.end()) std::memcpy(p.fallback, it->second.data(), sizeof p.fallback);
}

void SetVec3(GLint loc, const float* v) {
    glUniform3f(loc, v[0], v[1], v[2]);
}

// `indexCount` counts 16-bit indices, as the draw calls pass GL_UNSIGNED_SHORT.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

}  // namespace

struct GlRenderer::Impl {
    Program mesh, sky, shadow, particle, ui;
    GpuMesh meshes[kPrimitiveCount];
    GLuint instanceBuffer = 0;
    GLuint shadowVao = 0, shadowVbo = 0, particleVao = 0, particleVbo = 0, uiVao = 0, uiVbo = 0;
    GLuint emptyVao = 0;
    GLuint spriteAtlas = 0, fontAtlas = 0;

    Font font;
    SpriteBook book;
    struct Cell {
        SpriteCell cell;
        SpriteRecipe recipe;
        // Names past the atlas's capacity are stored with -1 too, so they are found on the next
        // lookup and not tried again.
        int index = -1;  // in the atlas; -1 when it was full
    };
    std::unordered_map<std::string, Cell> cells;  // node-based: recipes keep their address
    // Grows up to 225 and stays there when the atlas is full, so at most 224 names get a picture.
    int nextCell = 1;                             // cell 0 is plain white
    SceneBatch batch;
    UiMesh uiMesh;
    std::vector<engine::DrawItem> overlayItems;

    // Index 16 is column 1 of row 1, so its picture starts at pixel 131 in both directions and the
    // coordinates run from 131.5 / 2048 to 258.5 / 2048. The recipe pointer is left null; Lookup
    // fills it in for named sprites.
    SpriteCell CellRect(int index) const {
        const int cx = (index % kCellsPerRow) * kCellStride + 1;
        const int cy = (index / kCellsPerRow) * kCellStride + 1;
        // Half a texel in, so filtering never reads the neighbour.
        const float k = 1.0f / kAtlasSize;
        return {(static_cast<float>(cx) + 0.5f) * k, (static_cast<float>(cy) + 0.5f) * k,
                (static_cast<float>(cx + kCell) - 0.5f) * k,
                (static_cast<float>(cy + kCell) - 0.5f) * k, nullptr};
    }

    // A painted picture (top row first) into atlas cell `index`, which wants the bottom row first.
    void Upload(int index, const std::vector<uint8_t>& px) {
        // `px` must hold 128 * 128 RGBA pixels, since the loop copies that many rows whatever its
        // size. The copy leaves the caller's picture unchanged.
        std::vector<uint8_t> flipped(px.size());
        const size_t row = static_cast<size_t>(kCell) * 4;
        for (int y = 0; y < kCell; ++y)
            std::memcpy(&flipped[static_cast<size_t>(y) * row],
                        &px[static_cast<size_t>(kCell - 1 - y) * row], row);
        glBindTexture(GL_TEXTURE_2D, spriteAtlas);
        glTexSubImage2D(GL_TEXTURE_2D, 0, (index % kCellsPerRow) * kCellStride + 1,
                        (index / kCellsPerRow) * kCellStride + 1, kCell, kCell, GL_RGBA,
                        GL_UNSIGNED_BYTE, flipped.data());
    }

    // `paint` false only reserves the cell, for a picture drawn into it by the GPU.
    SpriteCell Lookup(const std::string& name, bool paint = true) {
        // An empty name means no picture: it samples the white cell and is not stored in `cells`.
        if (name.empty()) return CellRect(0);
        auto it = cells.find(name);
        if (it != cells.end()) return it->second.cell;
        Cell c;
        c.recipe = book.Recipe(name);
        const int index = nextCell < kCellsPerRow * kCellsPerRow ? nextCell++ : -1;
        if (index < 0) {
            // The atlas is full: the sprite shows as a plain tinted rect.
            c.cell = CellRect(0);
            c.recipe = {};
            c.recipe.shape = SpriteShape::Rect;
        } else if (!paint) {
            c.cell = CellRect(index);
            c.index = index;
        } else {
            Upload(index, SpriteBook::Paint(c.recipe, kCell));
            c.cell = CellRect(index);
            c.index = index;
        }
        auto [pos, _] = cells.emplace(name, std::move(c));
        // The pointer can only be set after the move into the map, as the recipe's address changes
        // with it.
        pos->second.cell.recipe = &pos->second.recipe;
        return pos->second.cell;
    }

    bool PaintModels();
    void DrawModel(const ModelIconView& view, const SpriteRecipe& recipe, size_t firstInstance);

    // Sets the uniforms of `p`, which must be the program in use. The material's own value wins,
    // then the global one, then the fallback; `m` may be null. All properties are written on each
    // call, so nothing is left over from the previous material.
    void BindProperties(const Program& p, const engine::Material* m) {
        for (const Property& prop : p.properties) {
            if (prop.isColor) {
                Color c{prop.fallback[0], prop.fallback[1], prop.fallback[2], prop.fallback[3]};
                if (m && m->HasProperty(prop.name))
                    c = m->GetColor(prop.name);
                else if (engine::Shader::HasGlobal(prop.name))
                    c = engine::Shader::GetGlobalColor(prop.name);
                glUniform4f(prop.location, c.r, c.g, c.b, c.a);
            } else {
                float v = prop.fallback[0];
                if (m && m->HasProperty(prop.name))
                    v = m->GetFloat(prop.name);
                else if (engine::Shader::HasGlobal(prop.name))
                    v = engine::Shader::GetGlobalFloat(prop.name);
                glUniform1f(prop.location, v);
            }
        }
    }

    // Uploads the whole mesh once and draws it batch by batch in order, so later batches cover
    // earlier ones. The caller sets blending and turns the depth test off.
    void DrawUi(const UiMesh& m, const ViewRect& view, int& drawCalls) {
        if (m.vertices.empty()) return;
        glUseProgram(ui.id);
        // The UI's pixels are the engine's screen's; the view may show that screen scaled.
        const int sw = engine::Screen::width(), sh = engine::Screen::height();
        // Before the engine has a screen size the view's own size stands in, which makes both
        // scales 1 and avoids dividing by zero.
        const float screenW = static_cast<float>(sw > 0 ? sw : view.width);
        const float screenH = static_cast<float>(sh > 0 ? sh : view.height);
        const float kx = static_cast<float>(view.width) / screenW;
        const float ky = static_cast<float>(view.height) / screenH;
        glUniform2f(ui["uViewSize"], screenW, screenH);
        glUniform1i(ui["uSprites"], 0);
        glUniform1i(ui["uFont"], 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, spriteAtlas);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, fontAtlas);
        // Unit 0 is made active again so that a later Upload binds the sprite atlas there and
        // leaves the font's unit alone.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(UiVertex)),
                     m.vertices.data(), GL_STREAM_DRAW);
        for (const UiBatch& b : m.batches) {
            if (b.count == 0) continue;
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // The scissor box is in framebuffer pixels and ignores the viewport, so it has to
                // be scaled and shifted by hand. With a 1080 wide screen shown in a 540 wide view,
                // kx is 0.5 and a clip starting at 100 starts 50 pixels from the view's left edge.
                glScissor(view.x + static_cast<GLint>(static_cast<float>(b.clipX) * kx),
                          view.y + static_cast<GLint>(static_cast<float>(b.clipY) * ky),
                          static_cast<GLsizei>(static_cast<float>(b.clipW) * kx),
                          static_cast<GLsizei>(static_cast<float>(b.clipH) * ky));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++drawCalls;
        }
        // The scissor also limits glClear and later draws, so it must not stay on after a clipped
        // last batch.
        glDisable(GL_SCISSOR_TEST);
    }
};

// The renderer is counted from construction, not from Init, and the destructor takes the count
// back even if Init never ran.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    engine::Graphics::CountRenderer(+1);
}

GlRenderer::~GlRenderer() {
    engine::Graphics::CountRenderer(-1);
    Impl& d = *impl_;
    // Without the first program Init made no buffers or textures, and no GL call is made. After an
    // Init that stopped later, the names not yet created are 0, which the glDelete functions
    // ignore. Otherwise the GL context must still be current here.
    if (!d.mesh.id) return;
    for (GpuMesh& m : d.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    const GLuint buffers[] = {d.instanceBuffer, d.shadowVbo, d.particleVbo, d.uiVbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {d.shadowVao, d.particleVao, d.uiVao, d.emptyVao};
    glDeleteVertexArrays(4, arrays);
    const GLuint textures[] = {d.spriteAtlas, d.fontAtlas};
    glDeleteTextures(2, textures);
    for (Program* p : {&d.mesh, &d.sky, &d.shadow, &d.particle, &d.ui}) glDeleteProgram(p->id);
}

// Stops at the first failure and returns false with the message in `error`. Shaders, font and
// sprite recipes come first, so the buffers and textures are only made once those have loaded.
bool GlRenderer::Init(const std::filesystem::path& contentDir, std::string* error) {
    Impl& d = *impl_;
    if (!d.mesh.Build(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !d.sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !d.shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !d.particle.Build(shaders::kParticleVertex, shaders::kParticleFragment, error) ||
        !d.ui.Build(shaders::kUiVertex, shaders::kUiFragment, error))
        return false;
    // Only the mesh program's properties get defaults, as it is the only program passed to
    // BindProperties.
    for (Property& p : d.mesh.properties) FallbackOf(p);
    const auto fontStart = std::chrono::steady_clock::now();
    if (!d.font.Load(Font::kDefaultPath, error)) return false;
    fontSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - fontStart).count();
    if (std::string e = d.book.Load(contentDir / "sprites.json"); !e.empty()) {
        if (error) *error = e;
        return false;
    }

    glGenBuffers(1, &d.instanceBuffer);
    for (int i = 0; i < kPrimitiveCount; ++i) {
        const MeshData data = BuildPrimitive(static_cast<engine::PrimitiveType>(i));
        GpuMesh& m = d.meshes[i];
        glGenVertexArrays(1, &m.vao);
        // The vertex array must be bound before the index buffer, because it records that binding
        // along with the attribute layout. Draws then bind only the vertex array.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, capSide)));
        // Attributes 3 to 7 are five vec4s of instance data and advance once per instance. Their
        // pointers are set at draw time, since they depend on where the group starts in the
        // instance buffer.
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    // Interleaved float streams rebuilt every frame.
    const auto stream = [](GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        int total = 0;
        for (int s : sizes) total += s;
        int offset = 0;
        GLuint index = 0;
        for (int s : sizes) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(
                index++, s, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(total * sizeof(float)),
                reinterpret_cast<void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
            offset += s;
        }
    };
    // These sums must match the data: 6 floats per shadow vertex and 9 per particle vertex, as
    // Render passes to drawStream, and 9 floats in a UiVertex.
    stream(d.shadowVao, d.shadowVbo, {3, 2, 1});
    stream(d.particleVao, d.particleVbo, {3, 2, 4});
    stream(d.uiVao, d.uiVbo, {2, 2, 4, 1});
    // The sky draws three vertices without any attributes, but a core profile context still needs
    // a vertex array bound.
    glGenVertexArrays(1, &d.emptyVao);
    glBindVertexArray(0);

    // The pixel rows handed to GL have no padding at their ends, while GL's default expects rows
    // aligned to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &d.spriteAtlas);
    glBindTexture(GL_TEXTURE_2D, d.spriteAtlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, p, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Cell 0 is filled together with its border. White leaves a tint unchanged, so items without a
    // picture can go through the same shader as sprites.
    const std::vector<uint8_t> white(static_cast<size_t>(kCellStride) * kCellStride * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCellStride, kCellStride, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());

    glGenTextures(1, &d.fontAtlas);
    glBindTexture(GL_TEXTURE_2D, d.fontAtlas);
    // The font's rows go up as they are, top row first. The glyph quads already allow for that in
    // their v coordinates, so no flip is needed as for sprites.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, d.font.atlasWidth(), d.font.atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, d.font.atlas().data());
    for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, p, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Model icons are drawn once here; where that cannot be done they keep their painted outline.
    d.PaintModels();
    return true;
}

// Draws the parts of one icon, each as a single instance: part i reads instance firstInstance + i,
// so the instance data must follow the order of recipe.model. The mesh program must be in use,
// with viewport and scissor set to the icon's cell.
void GlRenderer::Impl::DrawModel(const ModelIconView& view, const SpriteRecipe& recipe,
                                 size_t firstInstance) {
    glUniformMatrix4fv(mesh["uViewProj"], 1, GL_FALSE, view.viewProjection.data());
    const float cam[3] = {view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z};
    const float light[3] = {view.lightDirection.x, view.lightDirection.y, view.lightDirection.z};
    SetVec3(mesh["uCameraPos"], cam);
    SetVec3(mesh["uLightDir"], light);
    const GLsizei stride = SceneBatch::kInstanceFloats * sizeof(float);
    for (size_t i = 0; i < recipe.model.size(); ++i) {
        const engine::PrimitiveType type = recipe.model[i].primitive;
        const GpuMesh& m = meshes[static_cast<int>(type)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // An instanced draw starts at instance 0, so the offset goes into the attribute pointers.
        // They refer to the buffer bound at the time of the call, hence the bind above.
        const uintptr_t base = (firstInstance + i) * static_cast<uintptr_t>(stride);
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        if (type == engine::PrimitiveType::Quad || type == engine::PrimitiveType::Membrane)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glUniform1f(mesh["uCapsule"], type == engine::PrimitiveType::Capsule ? 1.f : 0.f);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    }
}

// Works in two passes: it first reserves cells and gathers all instances, so that one upload
// serves every icon, then draws them into the atlas. Returns false when the framebuffer could not
// be used and the icons were painted instead.
bool GlRenderer::Impl::PaintModels() {
    struct Icon {
        const Cell* cell;
        ModelIconView view;
        size_t firstInstance;
    };
    std::vector<Icon> icons;
    std::vector<float> instances;
    for (const std::string& name : book.Names()) {
        if (book.Recipe(name).model.empty()) continue;
        Lookup(name, false);
        // firstInstance is the number of instances gathered so far: after a first icon with 3
        // parts the next one starts at 3. The pointer into `cells` stays valid while later lookups
        // add entries.
        Icon icon{&cells.at(name), {}, instances.size() / SceneBatch::kInstanceFloats};
        if (icon.cell->index < 0 || !FrameModelIcon(icon.cell->recipe, icon.view)) continue;
        instances.insert(instances.end(), icon.view.instances.begin(), icon.view.instances.end());
        icons.push_back(std::move(icon));
    }
    if (icons.empty()) return true;

    // Drawn straight into their atlas cells, with a depth buffer over the atlas rows they take.
    int rows = 0;
    // If the highest index is 16, two rows are in use and the depth buffer is 260 pixels high. It
    // may be smaller than the atlas, because GL limits drawing to the area all attachments share.
    for (const Icon& icon : icons) rows = std::max(rows, icon.cell->index / kCellsPerRow + 1);
    const int height = std::min(kAtlasSize, rows * kCellStride);
    GLint previous = 0;
    // The caller's framebuffer need not be 0, so it is remembered and bound again at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint depth = 0, target = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kAtlasSize, height);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, spriteAtlas, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (ok) {
        // With blending off, the shader's colour and alpha are stored in the cell as they are,
        // over a background cleared to transparent.
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(mesh.id);
        // There is no material for icons, so properties come from the global values or the
        // fallbacks.
        BindProperties(mesh, nullptr);
        glUniform3f(mesh["uLightColor"], 0.80f, 0.76f, 0.70f);
        glUniform3f(mesh["uSkyAmbient"], 0.40f, 0.42f, 0.46f);
        glUniform3f(mesh["uGroundAmbient"], 0.30f, 0.27f, 0.25f);
        const float noFog[3] = {1, 1, 1};
        SetVec3(mesh["uFogColor"], noFog);
        glUniform2f(mesh["uFog"], 1e6f, 2e6f);
        // Uniforms keep their value in the program until set again. Render writes uMode for each
        // group and uTime whenever an engine is current.
        glUniform1i(mesh["uMode"], 0);
        glUniform1f(mesh["uTime"], 0);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                     instances.data(), GL_STREAM_DRAW);
        for (const Icon& icon : icons) {
            const int x = (icon.cell->index % kCellsPerRow) * kCellStride + 1;
            const int y = (icon.cell->index / kCellsPerRow) * kCellStride + 1;
            glViewport(x, y, kCell, kCell);
            // glClear ignores the viewport but obeys the scissor. Without this box, clearing for
            // one icon would wipe the cells drawn before it and the white cell.
            glScissor(x, y, kCell, kCell);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawModel(icon.view, icon.cell->recipe, icon.firstInstance);
        }
        // Init goes on with plain state after this. The viewport and clear colour are left
        // changed, and Render sets both at its start.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(1, &depth);
    // Without a framebuffer the reserved cells get their painted outline.
    if (!ok)
        for (const Icon& icon : icons)
            Upload(icon.cell->index, SpriteBook::Paint(icon.cell->recipe, kCell));
    return ok;
}

int GlRenderer::SpriteCellSize() {
    return kCell;
}

// Reads a sprite's picture back from the atlas as RGBA, bottom row first, making the sprite if it
// is new. The result is always 128 * 128 * 4 = 65536 bytes; it stays all zero for an empty name or
// a sprite that found no room.
std::vector<uint8_t> GlRenderer::SpritePixels(const std::string& name) {
    Impl& d = *impl_;
    d.Lookup(name);
    const auto it = d.cells.find(name);
    std::vector<uint8_t> px(static_cast<size_t>(kCell) * kCell * 4, 0);
    if (it == d.cells.end() || it->second.index < 0) return px;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    // GL reads pixels from a framebuffer, so the atlas is attached to a temporary one and the
    // previous binding is restored afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, d.spriteAtlas, 0);
    const int index = it->second.index;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels((index % kCellsPerRow) * kCellStride + 1, (index / kCellsPerRow) * kCellStride + 1,
                 kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &target);
    return px;
}

void GlRenderer::Render(int drawableWidth, int drawableHeight) {
    Impl& d = *impl_;
    stats_ = {};
    const ViewRect view = FitPortrait(drawableWidth, drawableHeight);

    // glClear obeys the scissor and the depth mask, so both are reset first; otherwise old depth
    // values could survive into this frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The whole drawable is cleared to a dark colour, then drawing is limited to the fitted view.
    // What lies outside the view keeps that colour.
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.06f, 0.05f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(view.x, view.y, view.width, view.height);

    SceneBatch& b = d.batch;
    b.reduced = lowPower_;
    // Collects the frame's scene into the batch for the view's aspect ratio; everything read from
    // `b` below depends on this call.
    b.Gather(static_cast<float>(view.width) / static_cast<float>(view.height));
    const Color bg = b.background;
    // The camera's background colour, pushed toward a clear blue sky over a bright horizon.
    const float zenith[3] = {bg.r * 0.5f + 0.12f, bg.g * 0.5f + 0.27f, bg.b * 0.5f + 0.48f};
    const float horizon[3] = {zenith[0] + (0.94f - zenith[0]) * 0.72f,
                              zenith[1] + (0.97f - zenith[1]) * 0.72f,
                              zenith[2] + (1.0f - zenith[2]) * 0.72f};
    const float below[3] = {horizon[0] * 0.75f, horizon[1] * 0.78f, horizon[2] * 0.72f};
    const float light[3] = {kLightDir.x, kLightDir.y, kLightDir.z};

    if (b.hasCamera) {
        // With the depth test off, depth is not written either. The sky leaves the cleared depth
        // as it is and all scene geometry can draw over it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(d.sky.id);
        const float right[3] = {b.cameraRight.x * b.halfWidth, b.cameraRight.y * b.halfWidth,
                                b.cameraRight.z * b.halfWidth};
        const float up[3] = {b.cameraUp.x * b.halfHeight, b.cameraUp.y * b.halfHeight,
                             b.cameraUp.z * b.halfHeight};
        const float forward[3] = {b.cameraForward.x, b.cameraForward.y, b.cameraForward.z};
        SetVec3(d.sky["uRight"], right);
        SetVec3(d.sky["uUp"], up);
        SetVec3(d.sky["uForward"], forward);
        SetVec3(d.sky["uZenith"], zenith);
        SetVec3(d.sky["uHorizon"], horizon);
        SetVec3(d.sky["uBelow"], below);
        SetVec3(d.sky["uLightDir"], light);
        glBindVertexArray(d.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(d.mesh.id);
        glUniformMatrix4fv(d.mesh["uViewProj"], 1, GL_FALSE, b.viewProjection.data());
        const float cam[3] = {b.cameraPosition.x, b.cameraPosition.y, b.cameraPosition.z};
        SetVec3(d.mesh["uCameraPos"], cam);
        SetVec3(d.mesh["uLightDir"], light);
        glUniform3f(d.mesh["uLightColor"], 0.78f, 0.74f, 0.68f);
        // The ambient light and the fog take the horizon's colour, so meshes follow the camera's
        // background and fade towards the same tone the sky shows.
        glUniform3f(d.mesh["uSkyAmbient"], horizon[0] * 0.36f, horizon[1] * 0.38f,
                    horizon[2] * 0.42f);
        glUniform3f(d.mesh["uGroundAmbient"], 0.30f, 0.26f, 0.24f);
        SetVec3(d.mesh["uFogColor"], horizon);
        glUniform2f(d.mesh["uFog"], 25.0f, 140.0f);
        // With no current engine both uniforms keep the values they last had.
        if (engine::Engine* e = engine::Engine::TryCurrent()) {
            glUniform1f(d.mesh["uTime"], static_cast<float>(e->time().time));
            glUniform1i(d.mesh["uWindDebug"],
                        engine::Shader::IsKeywordEnabled("_WINDDEBUGVIEW_ON") ? 1 : 0);
        }

        glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
        // One upload holds the instances of all groups, opaque and transparent; each group then
        // reads its own slice from firstInstance on.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(float)),
                     b.instances.data(), GL_STREAM_DRAW);
        // Draws one group in a single instanced call. It does not select the program, so the mesh
        // program must be in use, and blending and depth writes are left to the caller.
        const auto drawGroup = [&](const MeshGroup& g) {
            const GpuMesh& m = d.meshes[static_cast<int>(g.primitive)];
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
            const GLsizei stride = SceneBatch::kInstanceFloats * sizeof(float);
            const uintptr_t base = static_cast<uintptr_t>(g.firstInstance) * stride;
            for (GLuint a = 0; a < 5; ++a)
                glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
            // Closed primitives hide their far side; flat ones show both.
            if (g.primitive == engine::PrimitiveType::Quad ||
                g.primitive == engine::PrimitiveType::Membrane)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            glUniform1f(d.mesh["uCapsule"],
                        g.primitive == engine::PrimitiveType::Capsule ? 1.f : 0.f);
            glUniform1i(d.mesh["uMode"], static_cast<int>(g.mode));
            d.BindProperties(d.mesh, g.material);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    g.instanceCount);
            ++stats_.drawCalls;
            stats_.meshInstances += g.instanceCount;
        };
        // Triangles rebuilt every frame (shadows, particles): upload and draw with `program`.
        const auto drawStream = [&](auto& program, GLuint vao, GLuint vbo,
                                    const std::vector<float>& vertices, int floatsPerVertex) {
            glUseProgram(program.id);
            glUniformMatrix4fv(program["uViewProj"], 1, GL_FALSE, b.viewProjection.data());
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                         vertices.data(), GL_STREAM_DRAW);
            glDrawArrays(
                GL_TRIANGLES, 0,
                static_cast<GLsizei>(vertices.size() / static_cast<size_t>(floatsPerVertex)));
            ++stats_.drawCalls;
        };
        // Opaque groups go first, with depth writes on, so that shadows, transparent groups and
        // particles can be tested against them.
        glDisable(GL_BLEND);
        for (const MeshGroup& g : b.groups)
            if (!g.transparent) drawGroup(g);

        glEnable(GL_BLEND);
        // This blending expects colours already multiplied by alpha: (0.5, 0, 0, 0.5) over white
        // gives (1, 0.5, 0.5).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones but write no depth, so they do not cut
        // holes into each other. Their drawing order decides how they mix.
        glDepthMask(GL_FALSE);
        if (!b.shadowVertices.empty()) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // The negative offset pulls shadows slightly towards the viewer, so one lying on a
            // surface passes the depth test without flickering against it.
            glPolygonOffset(-1, -1);
            drawStream(d.shadow, d.shadowVao, d.shadowVbo, b.shadowVertices, 6);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        // The shadow stream may have switched programs, and drawGroup sets its uniforms on
        // whichever is in use.
        glUseProgram(d.mesh.id);
        for (const MeshGroup& g : b.groups)
            if (g.transparent) drawGroup(g);
        if (!b.particleVertices.empty()) {
            drawStream(d.particle, d.particleVao, d.particleVbo, b.particleVertices, 9);
            // A particle is two triangles: 6 vertices of 9 floats make 54, so 108 floats count as
            // 2 particles.
            stats_.particles = static_cast<int>(b.particleVertices.size() / 54);
        }
        // Depth writes and face culling go back to what the next clear and the UI triangles need.
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
    } else {
        // With no camera the view is filled with the horizon colour. The scissor box confines the
        // clear to the view, as the viewport would not.
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
        glClearColor(horizon[0], horizon[1], horizon[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // The canvas over everything.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // New sprites are painted and uploaded through this while a UI mesh is built, so the first
    // frame showing a sprite does that extra work.
    const SpriteLookup lookup = [&d](const std::string& name) { return d.Lookup(name); };
    std::vector<engine::DrawItem> items = engine::BuildDrawList();
    // Recolouring has to come before the mesh is built, since the mesh is made from the items as
    // they are then.
    Palette::Apply(items);
    BuildUiMesh(items, d.font, lookup, d.uiMesh);
    stats_.uiVertices = static_cast<int>(d.uiMesh.vertices.size());
    d.DrawUi(d.uiMesh, view, stats_.drawCalls);

    // A network's banner and full-screen ad, over the game as a phone shows them.
    if (const std::vector<engine::DrawItem> ads =
            AdOverlayItems(static_cast<float>(view.width), static_cast<float>(view.height));
        !ads.empty()) {
        // The ads get a mesh of their own, drawn after the canvas. With the depth test off, this
        // order alone puts them on top.
        UiMesh adMesh;
        BuildUiMesh(ads, d.font, lookup, adMesh);
        d.DrawUi(adMesh, view, stats_.drawCalls);
    }

    if (!overlay_.empty()) {
        d.overlayItems.clear();
        // Lines are stacked down from the top with y pointing up. In a view 800 high, 3 lines give
        // a panel from 718 to 792; the first line's rect starts at 770 and the third's at 726.
        const float line = 22, pad = 8, lines = static_cast<float>(overlay_.size());
        engine::DrawItem panel{};
        panel.kind = engine::DrawItem::Kind::Image;
        panel.canvasScale = 1;
        panel.color = {0, 0, 0, 0.6f};
        panel.rect = {pad, static_cast<float>(view.height) - pad - line * lines - pad, 220,
                      line * lines + pad};
        // The panel goes in before the texts so that they are drawn over it.
        d.overlayItems.push_back(panel);
        for (size_t i = 0; i < overlay_.size(); ++i) {
            engine::DrawItem t{};
            t.kind = engine::DrawItem::Kind::Text;
            t.canvasScale = 1;
            t.color = {0.9f, 1, 0.6f, 1};
            t.text = overlay_[i];
            t.fontSize = 16;
            t.alignment = engine::TextAlignment::Left;
            t.rect = {pad * 2,
                      static_cast<float>(view.height) - pad - line * static_cast<float>(i + 1), 600,
                      line};
            d.overlayItems.push_back(t);
        }
        UiMesh overlayMesh;
        BuildUiMesh(d.overlayItems, d.font, lookup, overlayMesh);
        d.DrawUi(overlayMesh, view, stats_.drawCalls);
    }
    // Cell 0 is the white one and belongs to no sprite, hence the minus one.
    stats_.sprites = d.nextCell - 1;
    glBindVertexArray(0);
}

// Blocks until the GPU has finished all commands issued so far, so time measured up to its return
// includes the drawing itself.
void GlRenderer::WaitForGpu() {
    glFinish();
}

// Reads from the bottom-left corner of the framebuffer bound at the time, bottom row first.
// WritePng expects that order.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool GlRenderer::WritePng(const std::filesystem::path& file, int width, int height,
                          const std::vector<uint8_t>& rgba) {
    // PNG rows run from the top, so the picture is flipped while writing. The flag is global to
    // stb_image_write and stays on for later writes in the program.
    stbi_flip_vertically_on_write(1);
    // `rgba` must hold at least width * height * 4 bytes without row padding. The result is false
    // when the file could not be written.
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace app
