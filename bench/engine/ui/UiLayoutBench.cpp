// Layout and hit testing of a 2,000-element UI tree: the per-frame cost when nothing changed (the
// change check plus one hit test, target <= 0.3 ms), a relayout after one change, and a full rebuild.
//
// The tree: a canvas with 20 panels (vertical layout groups), each with 10 rows (horizontal layout
// groups), each with 9 cells alternating images and text labels: 2,021 elements.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Every benchmark builds its own Scene, whose constructor finishes one layout before timing
// starts, so the loops measure repeated work on a settled tree. The layout benchmarks advance the
// frame counter by hand instead of stepping the engine, then call UpdateLayout and cast one ray.
// What they change or mark beforehand decides how much work that call finds. The draw-list
// benchmark stays on one frame and runs no layout of its own.
struct Scene {
    Engine engine;
    // Bound to the subsystem added to engine, so engine must stay declared first.
    UiSystem& ui;
    // Non-owning, in creation order: index = panel * 10 + row.
    std::vector<LayoutElement*> rows;

    Scene() : ui(engine.AddSubsystem<UiSystem>()) {
        Log::SetStderrEnabled(false);
        RectTransform& root = *UiBuild::CreateCanvas("Canvas").rectTransform();
        auto& columns = root.gameObject().AddComponent<HorizontalLayoutGroup>();
        columns.SetSpacing(4);
        for (int p = 0; p < 20; ++p) {
            RectTransform& panel = UiBuild::CreateElement("Panel" + std::to_string(p), root);
            panel.gameObject().AddComponent<Image>().SetColor(Color{0.1f, 0.1f, 0.1f, 1});
            auto& column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
            column.SetPadding(RectOffset{4, 4, 4, 4});
            column.SetSpacing(2);
            for (int r = 0; r < 10; ++r) {
                RectTransform& row = UiBuild::CreateElement("Row" + std::to_string(r), panel);
                row.gameObject().AddComponent<Image>();
                row.gameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(1);
                auto& element = row.gameObject().AddComponent<LayoutElement>();
                element.SetPreferredHeight(60);
                rows.push_back(&element);
                for (int c = 0; c < 9; ++c) {
                    RectTransform& cell = UiBuild::CreateElement("Cell" + std::to_string(c), row);
                    if (c % 2 == 0) {
                        cell.gameObject().AddComponent<Image>().SetColor(Color{0.8f, 0.2f, 0.2f, 1});
                    } else {
                        Text& text = cell.gameObject().AddComponent<Text>();
                        // Panel, row and cell form the digits, so no two labels match: panel 3,
                        // row 4, cell 5 gives 345.
                        text.SetText(std::to_string(p * 100 + r * 10 + c));
                        text.SetFontSize(18);
                        text.SetRaycastTarget(false);
                    }
                }
            }
        }
        ui.UpdateLayout();
    }
    ~Scene() { Log::SetStderrEnabled(true); }

    // The next frame begins: the once-per-frame structure check runs again.
    void NextFrame() { ++engine.clock().frameCount; }
};

void BM_UiFrameNothingChanged(benchmark::State& state) {
    Scene scene;
    // Read after the constructor's own layout, so any later increase comes from the timed loop.
    const std::uint64_t passes = scene.ui.layoutPassCount();
    float x = 0;
    for (auto _ : state) {
        scene.NextFrame();
        scene.ui.UpdateLayout();
        // Moves the ray across the width so that successive hit tests differ: 37, 74, up to 1924,
        // then back to 0.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(scene.ui.Raycast(Vector2{x, 540}));
    }
    if (scene.ui.layoutPassCount() != passes) state.SkipWithError("layout ran although nothing changed");
    state.counters["elements"] = static_cast<double>(scene.ui.elementCount());
}
BENCHMARK(BM_UiFrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_UiRelayoutAfterOneChange(benchmark::State& state) {
    Scene scene;
    float height = 60;
    for (auto _ : state) {
        // Alternates 61 and 60, because a constant height would stop being a change after the
        // first iteration.
        height = height == 60 ? 61 : 60;
        // Index 57 is row 7 of panel 5, a row in the middle of the tree.
        scene.rows[57]->SetPreferredHeight(height);
        scene.NextFrame();
        scene.ui.UpdateLayout();
        benchmark::DoNotOptimize(scene.ui.Raycast(Vector2{500, 540}));
    }
}
BENCHMARK(BM_UiRelayoutAfterOneChange)->Unit(benchmark::kMicrosecond);

void BM_UiFullRebuildAndRelayout(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Marked anew in each iteration, before UpdateLayout, so that no pass can rely on the
        // previous one's results.
        scene.ui.MarkAllDirty();
        scene.NextFrame();
        scene.ui.UpdateLayout();
        benchmark::DoNotOptimize(scene.ui.Raycast(Vector2{500, 540}));
    }
}
BENCHMARK(BM_UiFullRebuildAndRelayout)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListRebuild(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Only the visuals are marked, which keeps layout cost out of this figure.
        scene.ui.MarkVisualDirty();
        benchmark::DoNotOptimize(scene.ui.BuildDrawList().commands.size());
    }
}
BENCHMARK(BM_UiDrawListRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
