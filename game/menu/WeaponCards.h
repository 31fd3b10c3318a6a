#pragma once
// The arsenal's small widgets:
//   WeaponBtn      one rifle card (selected frame, equipped tag, icon, name); its click shows the rifle.
//   PartDotUI      one level dot of a part card.
//   WeaponPartBtn  one part card: name, icon, a dot per level (filled up to the saved level), selected frame,
//                  fully-upgraded mark, a "needs upgrading" mark while selected, and a particle object shown
//                  briefly after a purchase.
//   WeaponStatBar  one statistic row: title, value and a fill that eases to its target on game time.
// Card children are scene objects of the card (not owned); a missing one is skipped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "game/state/WeaponPart.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct WeaponInformation;

class WeaponBtn final : public engine::Behaviour {
public:
    WeaponBtn() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> selectedFrame;
    engine::Ref<engine::GameObject> equippedTag;

    // Shows the rifle's name and icon; the card's one click listener calls onClick(info).
    void Bind(std::shared_ptr<const WeaponInformation> info,
              std::function<void(std::shared_ptr<const WeaponInformation>)> onClick);
    void SetSelected(bool selected);
    void SetEquipped(bool equipped);
    const std::shared_ptr<const WeaponInformation>& info() const { return _info; }
    std::string NameShown() const;

private:
    std::shared_ptr<const WeaponInformation> _info;
    std::function<void(std::shared_ptr<const WeaponInformation>)> _onClick;
};

class PartDotUI final : public engine::Behaviour {
public:
    PartDotUI() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> filledObj;

    void SetFilled(bool filled);
};

class WeaponPartBtn final : public engine::Behaviour {
public:
    WeaponPartBtn() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Text> partNameText;
    engine::Ref<engine::Image> partIconImage;
    engine::Ref<engine::RectTransform> dotsParent;
    std::string dotTemplate;  // registered template carrying a PartDotUI
    engine::Ref<engine::GameObject> selectedFrame;
    engine::Ref<engine::GameObject> fullyUpgradedObject;
    engine::Ref<engine::GameObject> exclaimationMark;
    engine::Ref<engine::GameObject> WeaponBlastParticle;

    void Bind(std::shared_ptr<const WeaponInformation> weapon, WeaponPart part,
              std::function<void(WeaponPart)> onSelected, const std::string& iconSprite, engine::Vector2 iconPosition);
    void Refresh();
    void SetSelected(bool selected);
    bool IsFullyUpgraded() const;
    WeaponPart Part() const { return _part; }
    static std::string GetPartTitle(WeaponPart part);
    int dotCount() const { return static_cast<int>(_dots.size()); }
    int filledDots() const;

private:
    std::shared_ptr<const WeaponInformation> _weapon;
    WeaponPart _part = WeaponPart::Barrel;
    std::function<void(WeaponPart)> _onSelected;
    std::vector<engine::Ref<PartDotUI>> _dots;
    bool _selected = false;
};

class WeaponStatBar final : public engine::Behaviour {
public:
    WeaponStatBar() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Image> fill;

    void Set(const std::string& title, const std::string& value, float normalizedFill);
    // Eases from the current fill to the target over `duration` s of game time (<= 0: at once). A hidden row
    // takes its target at once.
    void SetAnimated(const std::string& title, const std::string& value, float normalizedFill, float duration);

private:
    engine::Routine Fill(float from, float to, float duration);
    engine::RoutineHandle _fillCo;
};

}  // namespace game
