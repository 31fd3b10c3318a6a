/*
 * Draws a developer panel over the finished game picture with Dear ImGui and decides which SDL
 * events the game still gets to see. Create brings up the ImGui context and then its two backends,
 * and the destructor takes them down in the opposite order. HandleEvent feeds input to ImGui while
 * the panel is shown, and Draw builds and renders one complete ImGui frame, reading the game's
 * state afresh through the section methods. Frame times are recorded even while the panel is
 * hidden. The world drawings go to ImGui's background list, so they lie beneath the panel and must
 * be issued between NewFrame and Render. Without SNIPER_HAVE_IMGUI the same methods are empty and
 * Create returns null.
 */
#include "app/desktop/DevOverlay.h"

#include "app/desktop/DesktopWindow.h"

#if defined(SNIPER_HAVE_IMGUI)

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cxxabi.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <variant>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleOwners.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/context/LevelContext.h"
#include "game/encounter/TacSpawnPoint.h"
#include "game/state/DataSaver.h"

namespace desktop {

namespace {

// "game::SniperController" for a component (the compiler's name, demangled).
std::string TypeName(const engine::Component& component) {
    // typeid looks through the reference to the object's own class when that class has virtual
    // functions, so a derived component shows its derived name.
    const char* mangled = typeid(component).name();
    int status = 0;
    // With a null buffer __cxa_demangle allocates the result with malloc, and the caller has to
    // release it with free.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The name is copied into a string before the buffer is freed. If demangling fails the mangled
    // name is shown, and free accepts the null pointer.
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    return name;
}

// A world point to the overlay's points (origin top left; the window's pixels have their origin bottom left);
// false when the point is behind the camera.
bool ProjectToOverlay(const engine::Camera& camera, const DesktopWindow& window, engine::Vector3 world, ImVec2& out) {
    // Pixels to points: a window 2880 pixels wide with a DisplaySize of 1440 gives 0.5. A width of
    // zero would divide by zero, so the scale is then 1.
    const float scale = window.width() > 0 ? ImGui::GetIO().DisplaySize.x / static_cast<float>(window.width()) : 1;
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    // Subtracting from the height turns y over: at height 1800 and scale 0.5, a pixel y of 1600
    // becomes (1800 - 1600) * 0.5 = 100 points from the top.
    out = ImVec2(p.x * scale, (static_cast<float>(window.height()) - p.y) * scale);
    // `out` is filled even when the answer is false, so callers must test the result before using
    // it. Points less than 0.05 in front of the camera are refused as well.
    return p.z > 0.05f;
}

// Draws one object and, by recursion, its children. Children are visited only while the node is
// open, so a closed branch costs a single line.
void DrawObject(const engine::GameObject& object) {
    // The nodes all use the fixed id "object", so the address is what tells them apart. It also
    // keeps a node open when two objects share a name or one is renamed.
    ImGui::PushID(&object);
    const engine::Transform& transform = object.transform();
    // Component 0 is the Transform, so a count of 1 means there is nothing to list. ImGui reports
    // a leaf as open, so its position is still printed.
    const bool leaf = transform.childCount() == 0 && object.componentCount() <= 1;
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.0f));
    const bool open = ImGui::TreeNodeEx("object", leaf ? ImGuiTreeNodeFlags_Leaf : 0, "%s", object.name.c_str());
    // Popped right after the label, so the grey does not spread to the lines inside the node. The
    // condition must match the one that pushed the colour, or ImGui's style stack goes out of
    // balance.
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    if (open) {
        for (std::size_t i = 1; i < object.componentCount(); ++i) {  // 0 is the Transform, shown as the tree
            if (const engine::Component* component = object.GetComponentAt(i)) {
                ImGui::BulletText("%s", TypeName(*component).c_str());
            }
        }
        const engine::Vector3 p = transform.position();
        ImGui::TextDisabled("at (%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                            static_cast<double>(p.z));
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            if (const engine::Transform* child = transform.GetChild(i)) DrawObject(child->gameObject());
        }
        // TreePop belongs only to a node that reported itself open, while PopID below runs in both
        // cases.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DrawScene(const engine::Scene& scene) {
    ImGui::PushID(&scene);
    // The id "scene" is fixed and the text is separate, so a changing object count does not close
    // the node. The pushed address keeps the scenes apart.
    if (ImGui::TreeNode("scene", "%s%s (%zu objects)", scene.name().c_str(),
                        scene.isPersistent() ? " [persistent]" : "", scene.objectCount())) {
        for (const engine::GameObject* root : scene.roots()) DrawObject(*root);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace

// Returns null in a release build that did not ask for the overlay, and when a backend fails to
// start, so callers must be ready to run without one.
std::unique_ptr<DevOverlay> DevOverlay::Create(DesktopWindow& window, bool shownAtStart, const char* glslVersion) {
#if defined(NDEBUG)
    if (!shownAtStart) return nullptr;  // release builds offer it only when asked for
#endif
    // Compares the ImGui version and struct sizes seen by this source with those of the linked
    // library. It comes before the context is created.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window layout is not worth a file in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.92f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) || !ImGui_ImplOpenGL3_Init(glslVersion)) {
        ImGui::DestroyContext();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. The object is made only
    // once both backends are running, which lets the destructor shut both down without asking.
    std::unique_ptr<DevOverlay> overlay(new DevOverlay(window));
    overlay->_shown = shownAtStart;
    return overlay;
}

DevOverlay::~DevOverlay() {
    // The backends go first because their shutdown works on the ImGui context, which must still
    // exist. The OpenGL backend also deletes its GL objects here, so the window's GL context has
    // to be alive.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// `sdlEvent` must point to an SDL_Event; the untyped pointer keeps SDL out of the header. F1 is
// tested before the shown check, otherwise a hidden panel could not be opened.
bool DevOverlay::HandleEvent(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    // Key repeats are ignored, so holding F1 toggles once instead of flickering.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
        _shown = !_shown;
        return true;
    }
    // While hidden, ImGui gets no input and the game receives the event.
    if (!_shown) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui works out the capture flags in NewFrame, so the answer reflects the last frame drawn,
    // not the event just passed in.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            // Other events, such as those about the window, have been shown to ImGui above but
            // still go on to the game.
            return false;
    }
}

void DevOverlay::Draw(engine::Engine& engine, double frameSeconds) {
    // Stored before the shown check, so the graph already has its history when the panel opens.
    // 0.02 seconds is stored as 20 ms.
    _frameMs[_next] = static_cast<float>(frameSeconds * 1000.0);
    // `_next` is the slot to write next and wraps from 239 to 0. `_count` stops at 240, after
    // which a new time replaces the oldest one.
    _next = (_next + 1) % _frameMs.size();
    _count = std::min(_count + 1, _frameMs.size());
    if (!_shown) return;
    // The sections below use static accessors such as Camera::main() and Time::owners(), which
    // take no engine argument, so this engine has to be the current one first.
    engine.MakeCurrent();
    // The backends start the frame before ImGui does: the SDL one sets the display size and
    // elapsed time that ImGui::NewFrame reads, and ProjectToOverlay uses that display size too.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // No layout file is kept, so this position and size apply once per run, and moving the window
    // lasts until the program ends.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is collapsed, but End must be called either way.
    if (ImGui::Begin("Developer (F1)")) {
        DrawFrames();
        if (ImGui::CollapsingHeader("Time", ImGuiTreeNodeFlags_DefaultOpen)) DrawClocks(engine);
        if (ImGui::CollapsingHeader("Level", ImGuiTreeNodeFlags_DefaultOpen)) DrawLevel();
        // A closed header skips its section, so the scene walk and the preference snapshot cost
        // nothing until they are opened.
        if (ImGui::CollapsingHeader("Scenes")) DrawScenes();
        if (ImGui::CollapsingHeader("Preferences")) DrawPreferences();
        ImGui::Checkbox("draw navigation paths and spawn points", &_gizmos);
        ImGui::Checkbox("draw collider boxes", &_colliders);
    }
    ImGui::End();
    // Drawn outside the window block, so the world drawings stay on screen while the panel is
    // collapsed.
    if (_gizmos) DrawGizmos();
    if (_colliders) DrawColliders();
    // Render closes the frame. Nothing may be added to a draw list after it, and the draw data it
    // produces is valid until the next NewFrame.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawFrames() {
    // Draw has already stored a time when it calls this, so the test guards the division by
    // `_count` for a caller that has not.
    if (_count == 0) return;
    float sum = 0, worst = 0;
    // Slots fill from 0 upwards, so the first `_count` slots hold real times both before and after
    // the ring wraps.
    for (std::size_t i = 0; i < _count; ++i) {
        sum += _frameMs[i];
        worst = std::max(worst, _frameMs[i]);
    }
    const float mean = sum / static_cast<float>(_count);
    // The newest time sits just before `_next`. Adding the size first keeps the unsigned sum from
    // going below zero: `_next` 0 gives 239 and `_next` 5 gives 4.
    const std::size_t last = (_next + _frameMs.size() - 1) % _frameMs.size();
    ImGui::Text("frame %.2f ms, mean %.2f ms (%.0f fps), worst %.2f ms", static_cast<double>(_frameMs[last]),
                static_cast<double>(mean), mean > 0 ? 1000.0 / static_cast<double>(mean) : 0.0,
                static_cast<double>(worst));
    ImGui::Text("%dx%d px, %s", _window.width(), _window.height(),
                _window.swapMode() == SwapMode::Adaptive ? "adaptive vsync"
                : _window.swapMode() == SwapMode::Vsync  ? "vsync"
                : _window.frameCapHz() > 0               ? "vsync refused, paced"
                                                         : "no vsync");
    // The ring from its oldest frame, so the graph scrolls to the left.
    const int offset = _count < _frameMs.size() ? 0 : static_cast<int>(_next);
    // The top of the graph is 33.4 ms or twice the mean, whichever is larger: a mean of 10 ms
    // keeps 33.4, a mean of 20 ms raises it to 40.
    ImGui::PlotLines("##frames", _frameMs.data(), static_cast<int>(_count), offset, "frame ms (last 240)", 0.0f,
                     std::max(33.4f, 2.0f * mean), ImVec2(-1, 60));
}

void DevOverlay::DrawClocks(engine::Engine& engine) {
    const engine::FrameClock& clock = engine.clock();
    ImGui::Text("time scale %.3f", static_cast<double>(engine::Time::timeScale()));
    ImGui::Text("game %.2f s, unscaled %.2f s, real %.2f s", clock.time, clock.unscaledTime,
                clock.realtimeSinceStartup);
    ImGui::Text("frame %lld, fixed step %.3f s", static_cast<long long>(clock.frameCount),
                static_cast<double>(clock.fixedDeltaTime));
    // Without device services the line is left out, since there is no focus or pause state to
    // report.
    if (const auto* device = engine.GetSubsystem<engine::DeviceServices>()) {
        ImGui::Text("focused %s, paused %s", device->hasFocus() ? "yes" : "no", device->isPaused() ? "yes" : "no");
    }
    DrawTimeOwners();
}

// Who holds the clock: when the game stands still or runs slow, this says which flow asked for it.
void DevOverlay::DrawTimeOwners() {
    const engine::TimeOwnersView view = engine::Time::owners().View();
    ImGui::Text("scale %.3f written by %s%s", static_cast<double>(view.scale),
                view.lastWriter.empty() ? "nobody yet" : view.lastWriter.c_str(), view.suspended ? ", suspended" : "");
    if (view.owners.empty()) {
        ImGui::TextDisabled("no claims, runs or holds");
        return;
    }
    for (const engine::TimeOwnerView& owner : view.owners) {
        const char* kind = owner.kind == engine::TimeOwnerKind::Claim        ? "claim"
                           : owner.kind == engine::TimeOwnerKind::SlowMotion ? "slow motion"
                                                                             : "hold";
        // A hold is listed without a scale; claims and slow motions show theirs, and whether they
        // have yielded.
        if (owner.kind == engine::TimeOwnerKind::Hold) {
            ImGui::BulletText("%s: %s%s", kind, owner.name.c_str(), owner.bound ? " (bound)" : "");
        } else {
            ImGui::BulletText("%s: %s at %.3f%s%s", kind, owner.name.c_str(), static_cast<double>(owner.scale),
                              owner.yielded ? ", yielded" : "", owner.bound ? " (bound)" : "");
        }
    }
}

void DevOverlay::DrawLevel() {
    // Progress comes from the saved data and is printed first, so it can be read even with no
    // level in play.
    ImGui::Text("progress: mission %d, level %d, global level %d", game::DataSaver::CurrentMission(),
                game::DataSaver::CurrentMissionLevel(), game::DataSaver::GlobalLevels());
    const game::LevelContext* context = game::LevelContext::Instance.Get();
    if (context == nullptr) {
        ImGui::TextDisabled("no level in play");
        return;
    }
    const game::LevelInPlay& level = context->levelInPlay;
    // `loopedIndex` counts from 0 and is shown from 1, so index 0 reads as layout 1.
    ImGui::Text("in play: mission %d level %d (global %d), layout %d%s", level.mission, level.missionLevel,
                level.globalLevel, level.loopedIndex + 1, level.defend ? ", defend" : "");
    ImGui::Text("outcome %s; player dead %s, bullet camera %s, double kill %s",
                context->IsLevelCompleted() ? "won"
                : context->IsLevelFailed()  ? "lost"
                                            : "open",
                context->PlayerIsDead() ? "yes" : "no", context->DoingCinematicBullet() ? "yes" : "no",
                context->DoingDoubleKill() ? "yes" : "no");
}

void DevOverlay::DrawScenes() {
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        if (const engine::Scene* scene = engine::SceneManager::GetSceneAt(i)) DrawScene(*scene);
    }
}

// Draws agents' paths and spawn points in overlay coordinates. With no main camera there is
// nothing to project with, so nothing is drawn.
void DevOverlay::DrawGizmos() {
    const engine::Camera* camera = engine::Camera::main().Get();
    if (camera == nullptr) return;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    const auto project = [&](engine::Vector3 world, ImVec2& out) {
        return ProjectToOverlay(*camera, _window, world, out);
    };
    const ImU32 path = IM_COL32(255, 210, 60, 230), spawn = IM_COL32(60, 230, 255, 230);
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene == nullptr) continue;
        for (const engine::GameObject* root : scene->roots()) {
            for (const engine::NavMeshAgent* agent : root->GetComponentsInChildren<engine::NavMeshAgent>()) {
                const std::vector<engine::Vector3>& corners = agent->path().corners;
                ImVec2 a, b;
                // Starting at 1 pairs each corner with the one before it: three corners give two
                // lines, and an empty or single-corner path gives none. A segment with an end
                // behind the camera is dropped whole.
                for (std::size_t c = 1; c < corners.size(); ++c) {
                    if (project(corners[c - 1], a) && project(corners[c], b)) draw.AddLine(a, b, path, 2.0f);
                }
            }
            for (const game::TacSpawnPoint* point : root->GetComponentsInChildren<game::TacSpawnPoint>(true)) {
                const engine::Vector3 at = point->transform().position();
                ImVec2 centre, edge;
                // Projecting a second point, offset along the camera's right, gives the radius on
                // screen, so the circle shrinks with distance. That offset runs sideways in the
                // picture, so the x difference is enough.
                const engine::Vector3 side = at + camera->transform().right() * game::TacSpawnPoint::kGizmoRadius;
                if (!project(at, centre) || !project(side, edge)) continue;
                // At least 2 points, so a distant spawn point remains visible.
                const float radius = std::max(2.0f, std::abs(edge.x - centre.x));
                draw.AddCircle(centre, radius, spawn, 16, 1.5f);
                draw.AddText(ImVec2(centre.x + radius + 2, centre.y - 7), spawn, point->spawnId.c_str());
            }
        }
    }
}

// Draws the boxes that collider->bounds() reports, aligned to the world axes, so a rotated
// collider appears as the box around it.
void DevOverlay::DrawColliders() {
    const engine::Camera* camera = engine::Camera::main().Get();
    if (camera == nullptr) return;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    const auto project = [&](engine::Vector3 world, ImVec2& out) {
        return ProjectToOverlay(*camera, _window, world, out);
    };
    // The world-space box of each collider in the physics world (bodies orange, static blue, triggers green):
    // enough to see a wall without a collider, a body left behind, or a trigger where a spawn should be.
    const ImU32 body = IM_COL32(255, 150, 40, 200), still = IM_COL32(90, 150, 255, 160),
                trigger = IM_COL32(80, 230, 120, 200);
    // Bit 0 of a corner's index picks x, bit 1 y and bit 2 z. An edge joins two indices that
    // differ in one bit: 5 (101) and 7 (111) differ in y alone. Reordering the corners breaks this
    // table.
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                          {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene == nullptr) continue;
        for (const engine::GameObject* root : scene->roots()) {
            for (const engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>()) {
                if (!collider->inWorld()) continue;
                const engine::Bounds box = collider->bounds();
                const engine::Vector3 lo = box.Min(), hi = box.Max();
                ImVec2 corners[8];
                bool visible = true;
                // Corner 5 is (hi.x, lo.y, hi.z). The loop stops at the first corner that cannot
                // be projected and leaves the rest unset, so `visible` must be tested before
                // drawing lines.
                for (int c = 0; c < 8 && visible; ++c) {
                    const engine::Vector3 at{(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
                    visible = project(at, corners[c]);
                }
                // One corner behind the camera hides the whole box, which includes a box the
                // camera is standing in.
                if (!visible) continue;
                // The trigger test comes first, so a trigger with a rigidbody is green, not
                // orange.
                const ImU32 colour = collider->isTrigger() ? trigger : collider->attachedRigidbody() ? body : still;
                for (const auto& edge : kEdges) draw.AddLine(corners[edge[0]], corners[edge[1]], colour, 1.0f);
            }
        }
    }
}

void DevOverlay::DrawPreferences() {
    // EndTable may be called only when BeginTable returned true, hence the early return. The fixed
    // height of 260 gives the scrolling table its own area.
    if (!ImGui::BeginTable(
            "prefs", 2,
            ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_Resizable | ImGuiTableFlags_ScrollY,
            ImVec2(0, 260))) {
        return;
    }
    ImGui::TableSetupColumn("key");
    ImGui::TableSetupColumn("value");
    ImGui::TableHeadersRow();
    for (const auto& [key, value] : engine::PlayerPrefs::Snapshot()) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // Printed without formatting, so a percent sign in a key appears as it is.
        ImGui::TextUnformatted(key.c_str());
        ImGui::TableNextColumn();
        // The last branch takes whatever is neither an integer nor a float to be a string. A new
        // alternative in the value type needs its own branch here, because std::get would throw.
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            ImGui::Text("%d", *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            ImGui::Text("%g", static_cast<double>(*f));
        } else {
            // The quotes tell a stored string "2" from the number 2.
            ImGui::Text("\"%s\"", std::get<std::string>(value).c_str());
        }
    }
    ImGui::EndTable();
}

}  // namespace desktop

#else  // no Dear ImGui in this build

namespace desktop {

// The build without ImGui still defines all the methods, so callers link unchanged. Create is the
// only way to get an overlay, so here they hold a null pointer.
std::unique_ptr<DevOverlay> DevOverlay::Create(DesktopWindow&, bool, const char*) {
    return nullptr;
}
// Still needed, because a caller's unique_ptr<DevOverlay> refers to the destructor even when it
// holds null.
DevOverlay::~DevOverlay() = default;
bool DevOverlay::HandleEvent(const void*) {
    return false;
}
void DevOverlay::Draw(engine::Engine&, double) {}
void DevOverlay::DrawFrames() {}
void DevOverlay::DrawClocks(engine::Engine&) {}
void DevOverlay::DrawLevel() {}
void DevOverlay::DrawScenes() {}
void DevOverlay::DrawPreferences() {}
void DevOverlay::DrawGizmos() {}
void DevOverlay::DrawColliders() {}
void DevOverlay::DrawTimeOwners() {}

}  // namespace desktop

#endif
