/*
 * Translates between the authored placement in _d and the results the layout pass leaves beside
 * it. Setters store authored values and mark the layout dirty; derived getters go through
 * EnsureLayout before reading the rectangle or matrices. Direct moves of the Transform show up as
 * a difference from writtenLocalPosition, so edits that build on the present position read it
 * through anchoredPosition() and store it through SetAnchoredPosition. With no current UiSystem
 * the dirty marks are simply dropped.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Returns true when the caller must stop without changing anything; the error has then been
// logged.
bool RefuseBad(Vector2 v, const char* what, const GameObject& object) {
    if (Finite(v)) return false;
    Log::Error(std::string("RectTransform.") + what + " on '" + object.name + "': value is not finite; ignored");
    return true;
}
}  // namespace

RectTransform::RectTransform() : Behaviour(FrameHooks::None) {
    // Takes the Transform's present position as the baseline, so only later moves count as a
    // difference.
    _d.writtenLocalPosition = transform().localPosition().ToVector2();
}

void RectTransform::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(nullptr);
}
void RectTransform::OnDisable() {
    // From here until a pass lays the element out again, rect() falls back to the authored size,
    // canvas() returns nullptr and screen-to-local conversion fails.
    _d.laidOut = false;
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(nullptr);
}
void RectTransform::OnDestroy() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(nullptr);
}

void RectTransform::MarkLayoutDirty() {
    // The canvas is the one found by the last pass, so it is empty for an element that has not
    // been laid out yet.
    if (UiSystem* ui = UiSystem::Current()) ui->MarkLayoutDirty(_d.canvas.Get());
}
void RectTransform::MarkVisualDirty() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkVisualDirty();
}

// The inLayout test stops a pass that reads rect() or a similar getter from starting another pass
// inside itself. Such a read gets whatever _d holds at that moment.
void RectTransform::EnsureLayout() const {
    UiSystem* ui = UiSystem::Current();
    if (ui != nullptr && !ui->inLayout()) ui->UpdateLayout();
}

// For example, with a stored x of 10, a written local x of 50 and a Transform now at 53, the
// result is 13.
Vector2 RectTransform::anchoredPosition() const {
    if (!_d.laidOut) return _d.anchoredPosition;
    // A move made through the Transform since the last pass counts as a move of the anchored position.
    return _d.anchoredPosition + (transform().localPosition().ToVector2() - _d.writtenLocalPosition);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (RefuseBad(value, "anchoredPosition", gameObject())) return;
    // The new value is absolute, so the baseline moves to the Transform's present position.
    // Without this, anchoredPosition() would add an earlier Transform move on top of the value
    // just set.
    _d.writtenLocalPosition = transform().localPosition().ToVector2();
    _d.anchoredPosition = value;
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, _d.anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(_d.anchorMin, value);
}

// Both anchors are checked before either is written, so a bad pair changes nothing. Their order is
// not checked.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (RefuseBad(min, "anchorMin", gameObject()) || RefuseBad(max, "anchorMax", gameObject())) return;
    _d.anchorMin = min;
    _d.anchorMax = max;
    MarkLayoutDirty();
}

void RectTransform::SetPivot(Vector2 value) {
    if (RefuseBad(value, "pivot", gameObject())) return;
    _d.pivot = value;
    MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (RefuseBad(value, "sizeDelta", gameObject())) return;
    _d.sizeDelta = value;
    MarkLayoutDirty();
}

// A width of 100 with pivot 0.5 and anchored x 0 gives an offsetMin.x of -50 and an offsetMax.x of
// 50.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_d.sizeDelta, _d.pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_d.sizeDelta, Vector2::One() - _d.pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    if (RefuseBad(value, "offsetMin", gameObject())) return;
    // Must be computed before sizeDelta changes, because offsetMin() is derived from it.
    const Vector2 offset = value - offsetMin();
    const Vector2 anchored = anchoredPosition();
    _d.sizeDelta = _d.sizeDelta - offset;
    // Moving the pivot by the remaining share keeps offsetMax fixed. With width 100, pivot 0.5 and
    // anchored x 0, raising offsetMin.x from -50 to -30 gives width 80 and anchored x 10, so the
    // right side stays at 50.
    SetAnchoredPosition(anchored + Vector2::Scale(offset, Vector2::One() - _d.pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    if (RefuseBad(value, "offsetMax", gameObject())) return;
    const Vector2 offset = value - offsetMax();
    const Vector2 anchored = anchoredPosition();
    _d.sizeDelta = _d.sizeDelta + offset;
    // The mirror case, which keeps offsetMin fixed: raising offsetMax.x from 50 to 70 gives width
    // 120 and anchored x 10, and the left side stays at -50.
    SetAnchoredPosition(anchored + Vector2::Scale(offset, _d.pivot));
}

// The fields are written directly because the closing SetAnchoredPosition marks the layout for all
// of them.
void RectTransform::StretchToParent() {
    _d.anchorMin = Vector2::Zero();
    _d.anchorMax = Vector2::One();
    _d.sizeDelta = Vector2::Zero();
    SetAnchoredPosition(Vector2::Zero());
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    if (!std::isfinite(size)) {
        Log::Error("RectTransform.SetSizeWithCurrentAnchors on '" + gameObject().name + "': size is not finite");
        return;
    }
    const int a = static_cast<int>(axis);
    float parentSize = 0.0f;
    if (RectTransform* parent = parentRect()) parentSize = parent->rect().size()[a];
    // The anchors already contribute this much size, so sizeDelta holds only the rest. Anchors 0
    // and 1 in a parent 300 wide, with 200 requested, give -100. Without a parent rectangle the
    // span is 0 and sizeDelta is the size itself.
    const float anchorSpan = (a == 0 ? _d.anchorMax.x - _d.anchorMin.x : _d.anchorMax.y - _d.anchorMin.y) * parentSize;
    if (a == 0) {
        _d.sizeDelta.x = size - anchorSpan;
    } else {
        _d.sizeDelta.y = size - anchorSpan;
    }
    MarkLayoutDirty();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) {
        Log::Error("RectTransform.SetInsetAndSizeFromParentEdge on '" + gameObject().name + "': value is not finite");
        return;
    }
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // Starts from the current position so that the axis not being set keeps its value, including
    // any move made through the Transform.
    Vector2 anchored = anchoredPosition();
    if (vertical) {
        _d.anchorMin.y = _d.anchorMax.y = anchor;
        _d.sizeDelta.y = size;
        anchored.y = fromEnd ? -inset - size * (1.0f - _d.pivot.y) : inset + size * _d.pivot.y;
    } else {
        _d.anchorMin.x = _d.anchorMax.x = anchor;
        _d.sizeDelta.x = size;
        // The inset is measured to the near side, then the pivot's share of the size is added.
        // Right edge, inset 10, size 50 and pivot 0.5 give -35, so the element spans -60 to -10
        // from the parent's right edge.
        anchored.x = fromEnd ? -inset - size * (1.0f - _d.pivot.x) : inset + size * _d.pivot.x;
    }
    SetAnchoredPosition(anchored);
}

float RectTransform::localRotation() const {
    const Quaternion q = transform().localRotation();
    // An unrotated element returns exactly 0 without going through the Euler conversion.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    return transform().localEulerAngles().z;
}

void RectTransform::SetLocalRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Error("RectTransform.SetLocalRotation on '" + gameObject().name + "': angle is not finite");
        return;
    }
    // Replaces the whole rotation, so any tilt about x or y set on the Transform is lost.
    transform().SetLocalRotation(Quaternion::Euler(Vector3{0.0f, 0.0f, degrees}));
    MarkLayoutDirty();
}

Vector3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::SetLocalScale(Vector3 scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) {
        Log::Error("RectTransform.SetLocalScale on '" + gameObject().name + "': scale is not finite");
        return;
    }
    transform().SetLocalScale(scale);
    MarkLayoutDirty();
}

Rect RectTransform::rect() const {
    EnsureLayout();
    if (!_d.laidOut) {
        // Not under a canvas: the rectangle its own size describes.
        return Rect{-_d.sizeDelta.x * _d.pivot.x, -_d.sizeDelta.y * _d.pivot.y, _d.sizeDelta.x, _d.sizeDelta.y};
    }
    return _d.rect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.y + r.height, 0.0f}, Vector3{r.x + r.width, r.y + r.height, 0.0f},
            Vector3{r.x + r.width, r.y, 0.0f}};
}

// GetLocalCorners() reads rect(), which updates the layout, so it must run before _d.world is
// used.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = Vector3::FromVector2(_d.world.MultiplyPoint(c.ToVector2()));
    return corners;
}

Rect RectTransform::screenRect() const {
    const std::array<Vector3, 4> c = GetWorldCorners();
    // Starting from a corner rather than from zero keeps the origin out of the bounds. All four
    // corners are compared because rotation can make any of them the extreme.
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector3& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Vector2 RectTransform::screenCenter() const {
    const Rect r = rect();
    return _d.world.MultiplyPoint(r.center());
}

Vector3 RectTransform::position() const {
    EnsureLayout();
    // The pivot is the origin of own space, so mapping zero gives its place. The matrix is 2D, so
    // z comes from the Transform.
    return Vector3::FromVector2(_d.world.MultiplyPoint(Vector2::Zero()), transform().position().z);
}

void RectTransform::SetPosition(Vector3 worldPosition) {
    EnsureLayout();
    if (!std::isfinite(worldPosition.x) || !std::isfinite(worldPosition.y)) {
        Log::Error("RectTransform.SetPosition on '" + gameObject().name + "': position is not finite");
        return;
    }
    RectTransform* parent = parentRect();
    // Without a laid-out element and an invertible parent there is no way back into parent space,
    // so the Transform is written directly. Only this path uses the z value.
    if (!_d.laidOut || parent == nullptr || !parent->_d.invertible) {
        transform().SetPosition(worldPosition);
        MarkLayoutDirty();
        return;
    }
    // The pivot's new place in the parent's space, relative to where the last pass put it.
    const Vector2 current = parent->_d.worldInverse.MultiplyPoint(_d.world.MultiplyPoint(Vector2::Zero()));
    const Vector2 wanted = parent->_d.worldInverse.MultiplyPoint(worldPosition.ToVector2());
    // Only the difference matters, so the anchor reference point cancels out. Under a parent whose
    // matrix scales by 2, a move of 20 screen px adds 10 to the anchored position.
    SetAnchoredPosition(anchoredPosition() + (wanted - current));
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    EnsureLayout();
    if (!_d.laidOut || !_d.invertible) {
        local = Vector2::Zero();
        return false;
    }
    local = _d.worldInverse.MultiplyPoint(screenPoint);
    return true;
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) const {
    EnsureLayout();
    return _d.world.MultiplyPoint(localPoint);
}

// The test is made in own space, so it follows a rotated rectangle exactly, unlike screenRect().
// _d.rect can be read directly because the successful conversion has already updated the layout.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    const Rect& r = _d.rect;
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransform::TransformPointTo(Vector2 localPoint, const RectTransform& other) const {
    // UpdateLayout is not tied to one element, so this call also serves the matrix of the other
    // rectangle.
    EnsureLayout();
    return other._d.worldInverse.MultiplyPoint(_d.world.MultiplyPoint(localPoint));
}

Canvas* RectTransform::canvas() const {
    EnsureLayout();
    // OnDisable leaves the canvas reference in place, so laidOut decides whether it still applies.
    return _d.laidOut ? _d.canvas.Get() : nullptr;
}

// Looks only at the direct parent; a plain object in between gives nullptr even if a RectTransform
// sits higher up.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

std::size_t RectTransform::GetSiblingIndex() const {
    return transform().GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(std::size_t index) {
    transform().SetSiblingIndex(index);
    // Sibling order sets the draw order, so this marks the structure rather than only the layout.
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(_d.canvas.Get());
}
void RectTransform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void RectTransform::SetAsLastSibling() {
    transform().SetAsLastSibling();
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(_d.canvas.Get());
}

}  // namespace engine
