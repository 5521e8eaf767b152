// Programs, uniforms, render state and vertex streams.

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/console.h"
#include "engine/graphics/gpu/device.h"

namespace Kiro::Gpu {

namespace {

/// In the order of the mesh's streams.
constexpr std::array AttributeNames = {"inPosition", "inNormal", "inColor", "inUv0", "inUv1", "inUv2", "inUv3"};

// Each in the order of its enumeration.
constexpr GLenum BlendFactors[] = {GL_ZERO,
                                   GL_ONE,
                                   GL_DST_COLOR,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA,
                                   GL_SRC_ALPHA_SATURATE,
                                   GL_ONE_MINUS_SRC_ALPHA};
// Entries 0 and 8 both pass everything. The first entry is also what Pick falls back on, so an
// unknown number means no test.
constexpr GLenum Comparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum StencilOperations[] = {GL_KEEP, GL_ZERO, GL_REPLACE};

// Numbers can come from material properties, so they may be out of range. A negative one wraps to
// a huge size_t, fails the comparison and gets the first entry, as one past the end does.
GLenum Pick(std::span<const GLenum> table, int number) {
    return table[std::size_t(number) < table.size() ? number : 0];
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// The compiler's complaints; empty on success.
std::string CompileInto(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // Filled with zeros, so that it reads as an empty string when nothing is written. A longer log
    // is cut to fit.
    std::array<char, 2048> log{};
    if (!compiled) glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    // A stage that failed is attached as well. Linking then fails, so ProgramFor has just the link
    // status to check.
    glAttachShader(program, shader);
    // Just marks the shader for deletion: GL keeps it as long as it is attached to the program.
    glDeleteShader(shader);
    return log.data();
}

// Leaves the buffer bound to `target`, and uploads the values when the buffer is new or its mirror
// is stale. Whoever changes the values must therefore mark the mirror, or the GPU goes on using
// the old ones.
template <class T>
void BindBuffer(GLenum target, Mirror& mirror, const std::vector<T>& values) {
    const bool isNew = !mirror.object;
    if (isNew) mirror.object = Object(Kind::Buffer);
    glBindBuffer(target, mirror.object.Name());
    if (!isNew && !mirror.stale) return;
    // The first upload is taken as the one that lasts. Values that come a second time are expected
    // to change again, and the hint to the driver says so.
    glBufferData(target, GLsizeiptr(values.size() * sizeof(T)), values.data(),
                 isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    mirror.stale = false;
}

// Feeds an attribute from an array with one value per vertex. An array of any other length, most
// often an empty one, is not read at all, and every vertex gets `absent` instead.
template <class T>
void BindAttribute(GLuint index, Mirror& mirror, const std::vector<T>& values, int vertexCount, Vector4 absent) {
    if (std::ssize(values) != vertexCount) {
        // The vertex array object is shared, so this attribute may still point into the buffer of
        // the mesh drawn before.
        glDisableVertexAttribArray(index);
        glVertexAttrib4fv(index, &absent.x);
        return;
    }
    // Must come before glVertexAttribPointer, which records the buffer that is bound at the time
    // of the call.
    BindBuffer(GL_ARRAY_BUFFER, mirror, values);
    glEnableVertexAttribArray(index);
    if constexpr (std::is_same_v<T, Color32>) {
        // Normalized: bytes of 0 to 255 reach the shader as 0 to 1.
        glVertexAttribPointer(index, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    } else {
        glVertexAttribPointer(index, T::length(), GL_FLOAT, GL_FALSE, 0, nullptr);
    }
}

}  // namespace

// The first source that has the property wins, in the order of the list. A material thus hides the
// shader's defaults, and these hide built-in and global values of the same name. Returns null when
// none has it. Callers pass that straight to std::get_if, which takes null and returns null.
const ShaderProperties::Value* Device::Lookup(const DrawCall& call, PropertyId id) const {
    const ShaderProperties* const sources[] = {call.overrides, call.material,    &call.shader->defaults,
                                               &_builtIns,     &ShaderGlobals(), &call.shader->fallbacks};
    for (const ShaderProperties* source : sources) {
        if (const auto* value = source ? source->Find(id) : nullptr) return value;
    }
    return nullptr;
}

bool Device::IsEnabled(const DrawCall& call, const Shader::Keyword& keyword) const {
    // A keyword tied to a texture is on when the lookup finds a texture there that is not null.
    // Its name is not asked for in that case.
    if (keyword.texture) {
        const auto* texture = std::get_if<std::shared_ptr<TextureSource>>(Lookup(call, *keyword.texture));
        return texture && *texture;
    }
    const auto enables = [&](const ShaderProperties* source) {
        return source && source->IsKeywordEnabled(keyword.name);
    };
    // One source is enough, so overrides can turn a keyword on but cannot turn off what the
    // material or the globals enable.
    return enables(call.material) || enables(call.overrides) || enables(&ShaderGlobals());
}

// Finds the program in three steps: in the shader's own map, then among the programs linked for
// other shaders, and at last by compiling it. A program that fails to link is kept as well, so its
// error is written once and Draw skips it from then on.
const Shader::Program& Device::ProgramFor(const DrawCall& call) {
    const Shader& shader = *call.shader;
    std::uint32_t variant = 0;
    for (std::size_t i = 0; i < shader.keywords.size(); ++i) {
        const Shader::Keyword& keyword = shader.keywords[i];
        // Keyword i owns bit i: with the first and third of three on, the variant is 1 + 4 = 5.
        // Keywords with a uniform leave their bit at 0, since SetUniforms switches them without
        // another program. The others must have an index below 32 to fit.
        if (!keyword.uniform) variant |= std::uint32_t(IsEnabled(call, keyword)) << i;
    }

    auto& program = shader._programs[{call.pass, variant}];
    if (program && program->object) return *program;

    // Shaders that differ only in their header share the program: the driver holds a lot for each one.
    const std::string vertex = shader.StageSource(Shader::Stage::Vertex, call.pass, variant);
    const std::string fragment = shader.StageSource(Shader::Stage::Fragment, call.pass, variant);
    // Each program stores which keyword feeds which uniform. Equal sources with other switches
    // must not share one, so the switches are part of the key.
    std::string switches;
    for (const Shader::Keyword& keyword : shader.keywords) {
        if (keyword.uniform)
            switches += fmt::format("{} {}\n", keyword.name, std::bit_cast<std::uint64_t>(*keyword.uniform));
    }
    // The zero bytes keep the parts apart: "ab" with "c" must not look like "a" with "bc". The
    // length beside the hash makes it less likely that two different programs get the same key.
    const LinkedKey key{std::hash<std::string>()(vertex + '\0' + fragment + '\0' + switches),
                        vertex.size() + fragment.size()};
    // The map holds weak pointers, so a program goes away with the last shader that uses it, and
    // lock then gives null.
    if (const auto linked = _linked[key].lock(); linked && linked->object) return *(program = linked);

    program = std::make_shared<Shader::Program>();
    _linked[key] = program;
    program->object = Object(Kind::Program);
    const GLuint name = program->object.Name();

    std::string log = CompileInto(name, GL_VERTEX_SHADER, vertex);
    log += CompileInto(name, GL_FRAGMENT_SHADER, fragment);
    // Has to come before linking, which is when locations take effect. Index i is the number of
    // the mesh's stream, and BindAttribute relies on that in every program.
    for (GLuint i = 0; i < AttributeNames.size(); ++i) glBindAttribLocation(name, i, AttributeNames[i]);
    glLinkProgram(name);

    std::array<char, 1024> text{};
    GLint linked = 0, uniformCount = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        glGetProgramInfoLog(name, text.size(), nullptr, text.data());
        Console::Write(LogType::Error, fmt::format("Shader {}, pass {}, does not compile: {}{}", shader.name,
                                                   shader.passes[call.pass].name, log, text.data()));
        return *program;
    }
    program->isLinked = true;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint i = 0; i < uniformCount; ++i) {
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(name, i, text.size(), nullptr, &count, &type, text.data());
        const std::string_view uniform = text.data();
        // GL reports an array under the name of its first element, so "_Weights[0]" becomes the
        // property "_Weights". A name without a bracket stays whole, because substr accepts npos.
        const PropertyId id(uniform.substr(0, uniform.find('[')));
        const auto switched = std::ranges::find(shader.keywords, std::optional(id), &Shader::Keyword::uniform);
        program->uniforms.push_back({id, glGetUniformLocation(name, text.data()), type, count,
                                     switched != shader.keywords.end() ? std::optional(*switched) : std::nullopt});
    }
    return *program;
}

void Device::BindTexture(int unit, const TextureSource* texture, bool alwaysSmooth) {
    // The unit is chosen before the texture is asked for: preparing one may upload it, which binds
    // it, and that would disturb a unit that is already set up.
    glActiveTexture(GL_TEXTURE0 + unit);
    // Without a texture the sampler reads white, which leaves a colour that is multiplied by it
    // unchanged.
    glBindTexture(GL_TEXTURE_2D, texture ? texture->Prepare(*this) : SinglePixel(_whitePixel, {255, 255, 255, 255}));

    // A texture that cannot be filtered stays on nearest even when the shader asks for smooth
    // sampling.
    const bool smooth =
        texture && texture->IsFilterable() && (alwaysSmooth || texture->filterMode != FilterMode::Point);
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    GLint minify = magnify;
    // Trilinear blends two neighbouring levels, the other smooth modes take the nearest one.
    // Without smoothing, the minifying filter names no levels, so just the full picture is
    // sampled.
    if (smooth && texture->HasMipMaps()) {
        minify = texture->filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    const GLint wrap = texture && texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // These settings belong to the texture and not to the unit. They are set at each bind because
    // shaders can ask for the same texture with different smoothing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Writes to the program that is in use, so glUseProgram must come first. A program keeps its
// uniforms between draws and may be shared by shaders, so a property without a value is written as
// a default and does not keep what the last draw left.
void Device::SetUniforms(const DrawCall& call, const Shader::Program& program) {
    int unit = 0;
    for (const auto& [id, location, type, count, keyword] : program.uniforms) {
        if (keyword) {
            glUniform1f(location, IsEnabled(call, *keyword) ? 1 : 0);
            continue;
        }
        // May be null, or hold another type than the uniform has. In both cases the std::get_if
        // calls below give null, and the default is used.
        const ShaderProperties::Value* value = Lookup(call, id);
        const auto* givenVector = std::get_if<Vector4>(value);
        const Vector4 vector = givenVector ? *givenVector : Vector4();
        const auto* givenMatrix = std::get_if<Matrix4>(value);
        const Matrix4 matrix = givenMatrix ? *givenMatrix : Matrix4();
        switch (type) {
            case GL_FLOAT_VEC2: glUniform2fv(location, 1, &vector.x); break;
            case GL_FLOAT_VEC3: glUniform3fv(location, 1, &vector.x); break;
            case GL_FLOAT_VEC4: glUniform4fv(location, 1, &vector.x); break;
            case GL_FLOAT_MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, &matrix[0].x); break;
            case GL_SAMPLER_2D: {
                const auto* texture = std::get_if<std::shared_ptr<TextureSource>>(value);
                BindTexture(unit, texture ? texture->get() : nullptr,
                            std::ranges::count(call.shader->smoothed, id) > 0);
                // Tells the sampler the unit that was just bound, then moves on, so each sampler
                // has a unit of its own.
                glUniform1i(location, unit++);
                break;
            }
            case GL_FLOAT:
                if (count == 1) {
                    const float* number = std::get_if<float>(value);
                    glUniform1f(location, number ? *number : 0);
                } else {
                    const auto* given = std::get_if<std::vector<float>>(value);
                    std::vector<float> numbers = given ? *given : std::vector<float>();
                    // Fits the list to the declared length: three numbers for an array of four get
                    // a 0 at the end, and a fifth would be cut off.
                    numbers.resize(count);
                    glUniform1fv(location, count, numbers.data());
                }
                break;
            default: break;
        }
    }
}

// A setting tied to a property takes the number that Lookup finds, cut to an integer. It falls
// back on the number written in the pass when there is no property, or none with a float.
int Device::StateOf(const DrawCall& call, const StateValue& setting) const {
    const float* value = setting.property ? std::get_if<float>(Lookup(call, *setting.property)) : nullptr;
    return value ? int(*value) : setting.number;
}

bool Device::UsesDepth(const DrawCall& call) const {
    const ShaderPass& pass = call.shader->passes[call.pass];
    const auto read = [&](const StateValue& setting) { return StateOf(call, setting); };
    // Against a blank buffer, everything in view passes these two tests.
    const GLenum depthTest = Pick(Comparisons, read(pass.depthTest));
    // With depth writes off and no stencil, a pass that tests with 4 (GL_LEQUAL) needs no depth
    // memory, while one with 2 (GL_LESS) does.
    const bool testsDepth = depthTest != GL_ALWAYS && depthTest != GL_LEQUAL;
    const bool usesStencil = Pick(Comparisons, read(pass.stencilTest)) != GL_ALWAYS ||
                             Pick(StencilOperations, read(pass.stencilPass)) != GL_KEEP;
    return read(pass.depthWrite) != 0 || testsDepth || usesStencil;
}

// Sets all of this state for each draw, since nothing records what the last draw or a clear left
// behind.
void Device::SetState(const DrawCall& call) {
    const ShaderPass& pass = call.shader->passes[call.pass];
    const auto read = [&](const StateValue& setting) { return StateOf(call, setting); };

    // The covering triangle has no side that a pass could mean, so it is not culled.
    const auto cull = call.geometry.mesh ? CullMode(read(pass.cull)) : CullMode::Off;
    Switch(GL_CULL_FACE, cull != CullMode::Off);
    glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Front faces run clockwise. A mirroring transform, such as a scale of (-1, 1, 1) with
    // determinant -1, turns their winding round, so the other direction counts as front.
    glFrontFace(glm::determinant(glm::mat3(call.geometry.localToWorld)) < 0 ? GL_CCW : GL_CW);

    // Stays on even for passes that test nothing, because GL writes no depth while the test is
    // off. GL_ALWAYS serves those passes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(Pick(Comparisons, read(pass.depthTest)));
    glDepthMask(read(pass.depthWrite) != 0);
    const auto offset = float(read(pass.depthOffset));
    Switch(GL_POLYGON_OFFSET_FILL, offset != 0);
    // One number serves both as the factor for the slope and as the constant units.
    glPolygonOffset(offset, offset);

    const GLenum stencilTest = Pick(Comparisons, read(pass.stencilTest));
    const GLenum stencilPass = Pick(StencilOperations, read(pass.stencilPass));
    // GL changes the stencil only while its test is on, so an operation other than keep turns it
    // on even if everything passes.
    Switch(GL_STENCIL_TEST, stencilTest != GL_ALWAYS || stencilPass != GL_KEEP);
    glStencilFunc(stencilTest, read(pass.stencilReference), 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, stencilPass);

    // Alpha is coverage: it is never weighted by itself.
    const GLenum source = Pick(BlendFactors, read(pass.sourceBlend));
    const GLenum destination = Pick(BlendFactors, read(pass.destinationBlend));
    // One and zero just replace what is there, which is the same as no blending.
    Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Drawing alpha 0.5 over 0.5 with the usual source alpha blend gives 0.5 + 0.5 * 0.5 = 0.75.
    // Weighted by itself, the source would add just 0.25, and the result would stay at 0.5.
    glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
    const int mask = read(pass.colorMask);
    glColorMask((mask & MaskRed) != 0, (mask & MaskGreen) != 0, (mask & MaskBlue) != 0, (mask & MaskAlpha) != 0);

    const PixelRect scissor = _viewpoint.scissor.value_or(_viewpoint.viewport);
    // Without a scissor of its own the draw is limited by the viewport. The test must then be
    // switched off, since ClearBound leaves it on with its own area.
    Switch(GL_SCISSOR_TEST, scissor != _viewpoint.viewport);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
}

void Device::DrawMesh(const DrawCall& call) {
    const Mesh& mesh = *call.geometry.mesh;
    const Deformation* deformed = call.geometry.deformation;
    const int count = mesh.VertexCount();
    auto& streams = mesh._streams;

    // A deformation replaces positions and normals, with buffers of its own, while colours, uvs
    // and indices still come from the mesh. Its arrays need one entry per vertex of the mesh, or
    // the constant is used.
    BindAttribute(Mesh::PositionStream, deformed ? deformed->positionStream : streams[Mesh::PositionStream],
                  deformed ? deformed->positions : mesh._positions, count, {0, 0, 0, 1});
    BindAttribute(Mesh::NormalStream, deformed ? deformed->normalStream : streams[Mesh::NormalStream],
                  deformed ? deformed->normals : mesh._normals, count, {0, 0, -1, 0});
    BindAttribute(Mesh::ColorStream, streams[Mesh::ColorStream], mesh._colors, count, Vector4(1));
    for (int channel = 0; channel < Mesh::UvChannels; ++channel) {
        const int stream = Mesh::FirstUvStream + channel;
        BindAttribute(stream, streams[stream], mesh._uvs[channel], count, Vector4());
    }
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streams[Mesh::IndexStream], mesh._indices);

    const auto indices = mesh.SubMesh(call.subMesh);
    // The submesh is a view into the mesh's whole index list. Its distance from the start, in
    // bytes, is what GL wants: a submesh that starts at index 6 has the offset 24.
    const std::size_t offset = std::size_t(indices.data() - mesh._indices.data()) * sizeof(std::uint32_t);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes an offset into the bound buffer as a pointer.
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
}

void Device::DrawCover() {
    // One triangle twice as large as the view in each direction. Uvs grow with it, so the visible
    // corner at (1, 1) gets exactly uv (1, 1), and what lies beyond is clipped.
    static const std::vector<Vector2> corners{{-1, -1}, {-1, 3}, {3, -1}}, uvs{{0, 0}, {0, 2}, {2, 0}};
    // Switches off what the last mesh left on in the shared vertex array. The two streams that are
    // needed are switched on again below.
    for (GLuint i = 0; i < AttributeNames.size(); ++i) glDisableVertexAttribArray(i);
    glVertexAttrib4f(Mesh::ColorStream, 1, 1, 1, 1);
    BindAttribute(Mesh::PositionStream, _coverCorners, corners, 3, {});
    BindAttribute(Mesh::FirstUvStream, _coverUvs, uvs, 3, {});
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws within Begin and End. The order of the steps matters: the matrices must be in the
// built-ins before SetUniforms looks them up, and the draw is booked at the end so that Clear
// knows which pixels to reset.
void Device::Draw(const DrawCall& call) {
    if (IsLost()) return;
    const Shader::Program& program = ProgramFor(call);
    if (!program.isLinked) return;

    const Matrix4& localToWorld = call.geometry.localToWorld;
    const Matrix4 localToView = _viewpoint.worldToCamera * localToWorld;
    _builtIns.SetMatrix("_LocalToWorld", localToWorld);
    _builtIns.SetMatrix("_LocalToView", localToView);
    _builtIns.SetMatrix("_LocalToClip", _viewpoint.projection * localToView);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a scale
    // of (2, 1, 1) becomes (0.5, 1, 1). The lengths change, too.
    _builtIns.SetMatrix("_NormalToView", Matrix4(glm::transpose(glm::inverse(glm::mat3(localToView)))));

    GiveDepthIfUsed(call);  // Before the textures are bound: making storage binds it.
    glUseProgram(program.object.Name());
    SetUniforms(call, program);
    // After the steps above, because giving a target memory clears it, and that changes the
    // scissor and the write masks.
    SetState(call);
    call.geometry.mesh ? DrawMesh(call) : DrawCover();

    for (RenderTarget* target : {_buffers.color.get(), _buffers.secondColor.get()}) {
        if (target) target->_drawnColor = target->_drawnColor.Union(call.coverage);
    }
    // Without memory the depth buffer is still blank, and this draw did not need it. Otherwise the
    // coverage is added even if the pass writes no depth, which at worst makes a later clear do
    // more than it must.
    if (_buffers.depth && _buffers.depth->_depth) {
        _buffers.depth->_drawnDepth = _buffers.depth->_drawnDepth.Union(call.coverage);
    }
}

}  // namespace Kiro::Gpu
