/*
 * Gives each UI test its own engine and root canvas, and places elements under it with one call.
 * The constructor adds the UI system before it creates the canvas, then takes root from that
 * canvas. Tests hang their elements on root through Box or Element and step engine themselves.
 */
#pragma once
// A fresh Engine with the UI system and one 1920 × 1080 canvas (scale 1) per test.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() : ui(engine.AddSubsystem<UiSystem>()) {
        Log::SetStderrEnabled(false);
        canvas = &UiBuild::CreateCanvas("Canvas");
        root = canvas->rectTransform();
    }
    // Undoes the constructor's process-wide switch, so later tests print to stderr again.
    ~UiTest() override { Log::SetStderrEnabled(true); }

    RectTransform& Element(const char* name, RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
        RectTransform& r = UiBuild::CreateElement(name, parent);
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return r;
    }
    RectTransform& Box(const char* name, RectTransform& parent, Vector2 size) {
        return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }

    // Has to stay above ui: members are initialised in declaration order, and ui is bound by a
    // call on engine.
    Engine engine;
    UiSystem& ui;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

// Screen rectangles compared within a hundredth of a pixel.
inline void ExpectRect(const Rect& actual, const Rect& expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace engine::test
