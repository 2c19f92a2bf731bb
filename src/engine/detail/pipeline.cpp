/*
 * Builds four variants of one shader pair and draws batches of triangles with them. Each draw
 * picks the variant by whether the batch has a texture and whether a threshold is given, then sets
 * uniforms, texture, blending, scissor and vertex arrays before the draw call. The attribute slots
 * are the same in every variant, and the GL context must be current from construction on.
 */
#include "engine/detail/pipeline.h"

#include "engine/log.h"

namespace engine::detail {

namespace {

enum Attribute : GLuint { Position, Tint, Uv, Depth };

// The scale takes pixels to clip space: in a target 800 wide it is 2/800, so x = 600 becomes 1.5 -
// 1 = 0.5. Multiplying by depth and passing depth as w cancels out in the division by w, so the
// position stays put while tint and uv are interpolated in perspective.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 tint;
attribute vec2 uv;
attribute float depth;
uniform vec2 scale;
varying vec4 pixelTint;
varying vec2 pixelUv;
void main() {
    gl_Position = vec4((position * scale - 1.0) * depth, 0.0, depth);
    pixelTint = tint;
    pixelUv = uv;
})";

constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
uniform float threshold;
varying vec4 pixelTint;
varying vec2 pixelUv;
void main() {
    vec4 color = pixelTint;
#ifdef TEXTURED
    color *= texture2D(picture, pixelUv);
#endif
#ifdef TESTED
    if (color.a <= threshold) discard;
#endif
    gl_FragColor = color;
})";

void attachShader(GLuint program, GLenum type, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(type);
    const char* sources[] = {defines, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // The shader is only marked for deletion, and lives as long as it is attached to the program.
    glDeleteShader(shader);
}

// All colours are premultiplied by their alpha.
void setBlend(BlendMode blend) {
    switch (blend) {
        // Returns early, as the code after the switch would turn blending on again.
        case BlendMode::Replace: glDisable(GL_BLEND); return;
        case BlendMode::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    glEnable(GL_BLEND);
}

}  // namespace

void setScissor(const Box& box) {
    glScissor(static_cast<GLint>(box.left), static_cast<GLint>(box.bottom),
              static_cast<GLsizei>(box.right - box.left), static_cast<GLsizei>(box.top - box.bottom));
}

Pipeline::Program::Program(const char* defines) : name(glCreateProgram()) {
    attachShader(name, GL_VERTEX_SHADER, defines, kVertexShader);
    attachShader(name, GL_FRAGMENT_SHADER, defines, kFragmentShader);
    // Slots bound by name take effect at the next link, so these calls must come before it.
    glBindAttribLocation(name, Position, "position");
    glBindAttribLocation(name, Tint, "tint");
    glBindAttribLocation(name, Uv, "uv");
    glBindAttribLocation(name, Depth, "depth");
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) logError("The graphics driver refused a shader program");
    scale = glGetUniformLocation(name, "scale");
    // This is -1 in a program that doesn't use the uniform, so draw sets it only when there is a
    // threshold.
    threshold = glGetUniformLocation(name, "threshold");
}

Pipeline::Pipeline() {
    // Depth is left out because draw switches it on or off for each batch.
    for (GLuint attribute : {Position, Tint, Uv}) glEnableVertexAttribArray(attribute);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
}

void Pipeline::draw(const Batch& batch, Size target, std::optional<float> alphaThreshold) const {
    const Program& program = alphaThreshold ? (batch.texture ? m_texturedTested : m_plainTested)
                                            : (batch.texture ? m_textured : m_plain);
    glUseProgram(program.name);
    glUniform2f(program.scale, 2 / target.width, 2 / target.height);
    if (alphaThreshold) glUniform1f(program.threshold, *alphaThreshold);
    if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture->glName());
    setBlend(batch.blend);
    setScissor(batch.scissor);

    // The batch must hold at least one vertex. The pointers lead straight into its memory, which
    // has to stay in place until glDrawArrays has read it.
    const Vertex& first = batch.vertices.front();
    glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
    glVertexAttribPointer(Tint, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
    glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.uv);
    // Without depths every vertex gets the constant 1, which makes the division by w do nothing.
    // Otherwise there must be one depth for each vertex.
    if (batch.depths.empty()) {
        glDisableVertexAttribArray(Depth);
        glVertexAttrib1f(Depth, 1);
    } else {
        glEnableVertexAttribArray(Depth);
        glVertexAttribPointer(Depth, 1, GL_FLOAT, GL_FALSE, sizeof(float), batch.depths.data());
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
}

}  // namespace engine::detail
