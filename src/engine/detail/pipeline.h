// The shader programs of one GL context, and the calls that draw a batch with them.
#pragma once

#include <optional>

#include "engine/detail/batch_queue.h"
#include "engine/detail/gl.h"

namespace engine::detail {

void setScissor(const Box& box);

class Pipeline {
public:
    Pipeline();

    // With a threshold, pixels that have no more alpha than it are left alone.
    void draw(const Batch& batch, Size target, std::optional<float> alphaThreshold) const;

private:
    struct Program {
        explicit Program(const char* defines);

        GLuint name;
        GLint scale;
        GLint threshold;
    };

    // Separate programs, because a software rasteriser pays for every look-up and test on every pixel.
    Program m_plain{""};
    Program m_textured{"#define TEXTURED\n"};
    Program m_plainTested{"#define TESTED\n"};
    Program m_texturedTested{"#define TEXTURED\n#define TESTED\n"};
};

}  // namespace engine::detail
