# Every outside library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ships neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recast_navigation INTERFACE)
target_include_directories(recast_navigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_navigation INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# Debian's stb ships the implementations compiled into libstb.a: include the headers, define nothing.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# The HTTP client of the remote configuration stand-in (and the loopback server of its tests).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Desktop-only libraries: the headless build never needs them.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
# Dear ImGui with its SDL2 and OpenGL 3 back ends (Debian builds them into libimgui.a): the desktop's developer
# overlay. Without it the program builds without the overlay.
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)

set(SNIPER_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder holding DejaVuSans.ttf")
