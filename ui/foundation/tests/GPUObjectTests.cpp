// The GPU objects' lifetimes and the GL state the layer leaves behind: deferred release at the end
// of a frame, saved and restored bindings, the extension entry points.

#include "ui/foundation/ZebGLExtensionFunctions.h"
#include "ui/foundation/tests/support/GPUTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace gpu_object_tests {

using namespace juce::gl;

namespace
{
// Needs the context current, so it is called only inside jobs run on the OpenGL thread.
GLint binding(GLenum query)
{
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

// The element array buffer binding belongs to the bound vertex array, so its query answers for
// whichever vertex array is bound at that moment.
constexpr std::array<GLenum, 5> restoredQueries = {GL_TEXTURE_BINDING_2D, GL_VERTEX_ARRAY_BINDING,
                                                   GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING,
                                                   GL_FRAMEBUFFER_BINDING};

// One GL object of each kind the guard restores, bound.
struct BoundObjects
{
    GLuint texture = 0, vertexArray = 0, arrayBuffer = 0, elementBuffer = 0, framebuffer = 0;

    // Generating only reserves a name; the first bind creates the object. The vertex array is
    // bound before the element buffer because it is the vertex array that records that binding.
    BoundObjects()
    {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &arrayBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        glGenBuffers(1, &elementBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }

    // Deleting an object that is still bound in the current context sets its binding back to 0. A
    // test that expects the earlier bindings afterwards therefore depends on something else
    // putting them back.
    ~BoundObjects()
    {
        glDeleteTextures(1, &texture);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &arrayBuffer);
        glDeleteBuffers(1, &elementBuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }

    // Built from the generated names, not from GL queries, with the same keys as
    // currentBindings(), so the two maps can be compared whole.
    std::map<GLenum, GLint> names() const
    {
        return {{GL_TEXTURE_BINDING_2D, static_cast<GLint>(texture)},
                {GL_VERTEX_ARRAY_BINDING, static_cast<GLint>(vertexArray)},
                {GL_ARRAY_BUFFER_BINDING, static_cast<GLint>(arrayBuffer)},
                {GL_ELEMENT_ARRAY_BUFFER_BINDING, static_cast<GLint>(elementBuffer)},
                {GL_FRAMEBUFFER_BINDING, static_cast<GLint>(framebuffer)}};
    }
};

std::map<GLenum, GLint> currentBindings()
{
    std::map<GLenum, GLint> values;
    for (const GLenum query : restoredQueries)
        values[query] = binding(query);
    return values;
}
} // namespace

// Objects flagged before the frame's last pop are released and unlisted by it; an object flagged
// after that pop stays alive, and listed, until the next frame ends. The test keeps only weak
// references, so an unlisted object is gone.
TEST(GPULayer, ReleaseRequestedObjectsAreFreedWhenTheFrameEnds)
{
    // The first row tells whether the C++ objects still exist, the second whether GL still knows
    // their names. An object could pass one and fail the other, for example if it were unlisted
    // without deleting its texture.
    struct Lives
    {
        bool texture = false, layer = false, later = false;
        bool textureName = false, layerFramebuffer = false, laterName = false;
    };
    GLTestWindow window(64, 32);
    Lives afterFirstFrame;
    Lives afterSecondFrame;
    RGBAImage drawn;
    window.run([&] {
        ZebGPUContext gpu;
        std::weak_ptr<ZebTexture> texture, later;
        std::weak_ptr<ZebRenderTarget> layer;
        GLuint textureName = 0, layerFramebuffer = 0, laterName = 0;
        const auto lives = [&] {
            return Lives{!texture.expired(),
                         !layer.expired(),
                         !later.expired(),
                         glIsTexture(textureName) == GL_TRUE,
                         glIsFramebuffer(layerFramebuffer) == GL_TRUE,
                         glIsTexture(laterName) == GL_TRUE};
        };
        {
            // Declared before the shared pointers below, so it is destroyed after them: when the
            // frame ends, this block no longer holds a reference that could keep an object alive.
            WindowFrame frame(gpu, 64, 32);
            const auto madeTexture = uploadedTexture(
                32, 32, paintPixels(32, 32, [](gfx::Canvas& canvas) { canvas.clear(0xFF20A040u); }), 0, 0);
            const auto madeLayer = ZebRenderTarget::withNewFramebuffer({0, 0}, {16, 16});
            madeLayer->attachTexture();
            const auto madeLater = uploadedTexture(
                32, 32, paintPixels(32, 32, [](gfx::Canvas& canvas) { canvas.clear(0xFFA04020u); }), 32, 0);
            // Once the block's own pointers are gone, the context's list is what keeps these three
            // alive, which is why the third can still be locked after the frame.
            gpu.addObject(madeTexture);
            gpu.addObject(madeLayer);
            gpu.addObject(madeLater);
            texture = madeTexture;
            layer = madeLayer;
            later = madeLater;
            // The GL names are copied now because a freed object can no longer be asked for them.
            textureName = madeTexture->id;
            layerFramebuffer = madeLayer->framebuffer;
            laterName = madeLater->id;
            gpu.quad->drawTexture(*madeTexture);
            gpu.quad->drawTexture(*madeLater);
            drawn = frame.read();
            madeTexture->releaseRequested = true;
            madeLayer->releaseRequested = true;
        }
        // The locked pointer lives only for this statement, so it does not count in lives() below.
        // If the object is already gone, nothing is dereferenced and the expectation on
        // afterFirstFrame.later reports it.
        if (const auto stillListed = later.lock())
            stillListed->releaseRequested = true;
        afterFirstFrame = lives();
        {
            // Draws nothing; opening and closing a frame is enough to release what was flagged
            // since the last one.
            WindowFrame frame(gpu, 64, 32);
        }
        afterSecondFrame = lives();
        gpu.releaseAll();
    });
    saveTestImage(drawn);
    EXPECT_FALSE(afterFirstFrame.texture);
    EXPECT_FALSE(afterFirstFrame.textureName);
    EXPECT_FALSE(afterFirstFrame.layer);
    EXPECT_FALSE(afterFirstFrame.layerFramebuffer);
    EXPECT_TRUE(afterFirstFrame.later);
    EXPECT_TRUE(afterFirstFrame.laterName);
    EXPECT_FALSE(afterSecondFrame.later);
    EXPECT_FALSE(afterSecondFrame.laterName);
}

// Around code that binds other objects of every kind, the guard puts back what was bound; a
// negative saved value puts back 0; a query it does not handle is left alone. The GPU context
// does the same for the vertex array and texture it found at its first push, at its last pop.
TEST(GPULayer, SavedBindingsAreRestored)
{
    GLTestWindow window(32, 32);
    std::map<GLenum, GLint> before, restored, restoredFromNegative, afterFrame, beforeFrame;
    GLint programAfterRestore = -1;
    GLint programInUse = -1;
    window.run([&] {
        const BoundObjects original;
        before = original.names();
        {
            // Declared before the other objects, so it is destroyed after them. Their deletion
            // drops the bindings to 0, and the guard then has to bring the original names back
            // over those zeros.
            const ScopedGLBindings guard{GL_TEXTURE_BINDING_2D, GL_VERTEX_ARRAY_BINDING, GL_ARRAY_BUFFER_BINDING,
                                         GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_FRAMEBUFFER_BINDING};
            const BoundObjects other;
        }
        restored = currentBindings();

        // Made without queries and filled by hand, which gives it saved values that a real query
        // would not return.
        ScopedGLBindings negative;
        for (const GLenum query : restoredQueries)
            negative.bindings[query] = -1;
        // The current program stands for a query the guard does not handle. The saved 0 would
        // unbind the program if it were applied, so the program still being in use shows that the
        // entry was skipped.
        negative.bindings[GL_CURRENT_PROGRAM] = 0;
        const BoundObjects other;
        ZebGPUContext gpu;
        glUseProgram(gpu.quad->shader->program);
        programInUse = binding(GL_CURRENT_PROGRAM);
        negative.restore();
        restoredFromNegative = currentBindings();
        programAfterRestore = binding(GL_CURRENT_PROGRAM);

        // The restore above left the five bindings at 0. Fresh objects give the frame nonzero
        // names to put back; comparing 0 with 0 would prove nothing.
        const BoundObjects frameStart;
        beforeFrame = currentBindings();
        {
            WindowFrame frame(gpu, 32, 32);
            const auto texture = uploadedTexture(8, 8, paintPixels(8, 8, [](gfx::Canvas& c) { c.clear(~0u); }), 0, 0);
            gpu.quad->drawTexture(*texture);
            texture->release();
        }
        afterFrame = currentBindings();
        gpu.releaseAll();
        // Leaves the default framebuffer bound when the job hands the thread back to JUCE.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
    EXPECT_EQ(restored, before);
    for (const GLenum query : restoredQueries)
        EXPECT_EQ(restoredFromNegative.at(query), 0) << std::hex << query;
    // Without a nonzero program in use, the equality on the next line would hold trivially.
    EXPECT_NE(programInUse, 0);
    EXPECT_EQ(programAfterRestore, programInUse);
    // Only these two are compared, since the context restores the vertex array and the texture;
    // the other three bindings in the maps are not checked here.
    EXPECT_EQ(afterFrame.at(GL_TEXTURE_BINDING_2D), beforeFrame.at(GL_TEXTURE_BINDING_2D));
    EXPECT_EQ(afterFrame.at(GL_VERTEX_ARRAY_BINDING), beforeFrame.at(GL_VERTEX_ARRAY_BINDING));
}

// The two extension entry points come from JUCE's loader and work: a multisampled texture made
// with one is resolved into the window with the other. An entry that is already filled is kept.
TEST(GPULayer, ExtensionEntryPointsWork)
{
    GLTestWindow window(48, 24);
    ZebGLExtensionFunctions loaded;
    bool keptTheFilledEntry = false;
    GLenum multisampleStatus = 0;
    RGBAImage drawn;
    window.run([&] {
        loadGLExtensionFunctions(loaded);
        ZebGLExtensionFunctions prefilled;
        // Has the entry point's signature and does nothing. It captures nothing, so it converts to
        // a plain function pointer, and the unary plus below forces that conversion for the
        // comparison.
        const auto keep = [](GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) {};
        prefilled.glBlitFramebuffer = keep;
        loadGLExtensionFunctions(prefilled);
        keptTheFilledEntry = prefilled.glBlitFramebuffer == +keep && prefilled.glTexImage2DMultisample != nullptr;
        // Leaves only the job; the ASSERTs after run() then report the null entry and stop the
        // test before any pixel of the undrawn image is read.
        if (loaded.glTexImage2DMultisample == nullptr || loaded.glBlitFramebuffer == nullptr)
            return;

        GLuint texture = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
        loaded.glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_RGBA8, 48, 24, GL_TRUE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, texture, 0);
        multisampleStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glViewport(0, 0, 48, 24);
        glClearColor(0.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Separate read and draw bindings: the blit copies from the multisampled texture to the
        // window, and the black clear below reaches only the draw side, so the cyan stays.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Resolving samples needs source and destination of equal size, here 24 x 24. Only the
        // left half is copied, so x = 12 turns cyan and x = 36 keeps the black of the clear.
        loaded.glBlitFramebuffer(0, 0, 24, 24, 0, 0, 24, 24, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Also moves the read binding to the window, because glReadPixels cannot read from a
        // multisampled framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawn = GLTestWindow::readPixels(0, 0, 48, 24);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    });
    saveTestImage(drawn);
    ASSERT_NE(loaded.glTexImage2DMultisample, nullptr);
    ASSERT_NE(loaded.glBlitFramebuffer, nullptr);
    EXPECT_TRUE(keptTheFilledEntry);
    EXPECT_EQ(multisampleStatus, static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(drawn.at(12, 12), rgba(0, 255, 255));
    EXPECT_EQ(drawn.at(36, 12), rgba(0, 0, 0));
}

}  // namespace gpu_object_tests
