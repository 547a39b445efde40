// Dear ImGui's OpenGL 3 renderer, built for the calls OpenGL ES 3.0 shares with OpenGL 3.3 core so that
// one copy serves both contexts (the copy inside libimgui uses desktop-only calls that fail under ES). GL
// functions come from libepoxy, which dispatches to whichever context is current. This object's
// definitions take the place of the library's, which the linker then leaves out.
#include <epoxy/gl.h>

// Leave out the desktop-only polygon mode, and keep the system ES header from redeclaring epoxy's calls.
#undef GL_POLYGON_MODE
#define __gles2_gl3_h_
#define IMGUI_IMPL_OPENGL_ES3

#include "imgui_impl_opengl3.cpp"
