#pragma once
// The GL declarations the desktop program compiles against. On the desktop they are libepoxy's, which resolves
// every function at run time for whichever context the window made (3.3 core, or ES 3.0 with --gles). With
// SNIPER_GL_ES3_HEADERS they are the platform's own OpenGL ES 3.0 header, as on a phone: it declares nothing
// beyond ES 3.0, so a call or constant the phone lacks does not compile (the build checks app/desktop that
// way, see app/desktop/CMakeLists.txt).

#if defined(SNIPER_GL_ES3_HEADERS)
#include <GLES3/gl3.h>
// The extensions' constants; whether the context has one is asked at run time (HasGlExtension in GlCore.h).
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif
