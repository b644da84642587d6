#pragma once
// What the game has set in its GL context, kept on our side: a state query
// (glGet*) in a frame stalls the browser on its GPU process, and a call that
// sets what is already set still costs a trip through the command buffer. Every
// pass of the frame sets its state through here; nothing else touches these
// switches, so the cache is the context's own state. It starts as a fresh
// context does.

#include "engine/window/gl.hpp"

namespace engine {

class GlState {
  public:
    enum Cap { kBlend, kDepthTest, kCullFace, kScissorTest, kCapCount };

    void enable(Cap cap, bool on) {
        if (caps_[cap] == on) return;
        caps_[cap] = on;
        static constexpr GLenum kNames[kCapCount] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE,
                                                     GL_SCISSOR_TEST};
        if (on)
            glEnable(kNames[cap]);
        else
            glDisable(kNames[cap]);
    }
    void depthMask(bool on) {
        if (depth_mask_ == on) return;
        depth_mask_ = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void blendFunc(GLenum src_rgb, GLenum dst_rgb, GLenum src_a, GLenum dst_a) {
        if (blend_[0] == src_rgb && blend_[1] == dst_rgb && blend_[2] == src_a &&
            blend_[3] == dst_a)
            return;
        blend_[0] = src_rgb, blend_[1] = dst_rgb, blend_[2] = src_a, blend_[3] = dst_a;
        glBlendFuncSeparate(src_rgb, dst_rgb, src_a, dst_a);
    }
    void useProgram(GLuint p) {
        if (program_ == p) return;
        program_ = p;
        glUseProgram(p);
    }
    void bindVertexArray(GLuint vao) {
        if (vao_ == vao) return;
        vao_ = vao;
        glBindVertexArray(vao);
    }
    /// Binds a 2D texture to a unit (0 .. 3); the active unit is left at `unit`.
    void bindTexture(int unit, GLuint tex) {
        if (textures_[unit] == tex && active_ == unit) return;
        if (active_ != unit) {
            active_ = unit;
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        }
        if (textures_[unit] == tex) return;
        textures_[unit] = tex;
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    /// Something outside the cache bound a texture on the active unit (an upload).
    void forgetTextures() {
        for (GLuint& t : textures_) t = kUnknown;
    }
    void viewport(int x, int y, int w, int h) {
        if (view_[0] == x && view_[1] == y && view_[2] == w && view_[3] == h) return;
        view_[0] = x, view_[1] = y, view_[2] = w, view_[3] = h;
        glViewport(x, y, w, h);
    }
    void bindFramebuffer(GLuint fbo) {
        if (fbo_ == fbo) return;
        fbo_ = fbo;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }

  private:
    static constexpr GLuint kUnknown = ~0u;
    bool caps_[kCapCount] = {};
    bool depth_mask_ = true;
    GLenum blend_[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    GLuint program_ = 0, vao_ = 0, fbo_ = 0;
    int active_ = 0;
    GLuint textures_[4] = {};
    int view_[4] = {-1, -1, -1, -1};
};

/// The state of the game's one GL context.
inline GlState& glState() {
    static GlState state;
    return state;
}

}  // namespace engine
