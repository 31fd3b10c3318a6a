/*
 * Drives the rifle screen from one selected rifle and one selected part, re-reading ownership, the
 * equipped rifle and part levels from DataSaver when the display is updated. Opening the panel
 * builds the rifle cards and then passes a rifle to SelectWeapon, which sets marks, buttons,
 * statistic bars and camera. OpenUpgrades swaps the rifle cards for part cards, and OnPartSelected
 * does the matching work there; BackFromUpgrades reverses the swap. Purchases write to the store
 * first and refresh the display afterwards, because the refresh reads the stored values. Cards
 * must exist before a selection is made, or there is nothing to mark.
 */
#include "game/menu/ArsenalHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyAnimatorUI.h"
#include "game/level/MissionData.h"
#include "game/menu/MenuProgress.h"
#include "game/menu/MissionInfoUI.h"
#include "game/menu/UIManager.h"
#include "game/menu/WeaponCamerasAndObjects.h"
#include "game/menu/WeaponCards.h"
#include "game/services/audio/GameAudioService.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace game {

namespace {

// Creation order of the part cards. When every card is created, a part's place here is also its
// index into partsScrollRectValues, so reordering this list means reordering those values too. The
// first entry is the part OpenUpgrades normally opens on.
constexpr WeaponPart kPartOrder[] = {WeaponPart::Barrel, WeaponPart::Magazine, WeaponPart::Body,
                                     WeaponPart::Ammo,   WeaponPart::Scope,    WeaponPart::Stock};

// An unset or destroyed reference is skipped, so a scene may leave out a button or label without
// breaking the callers.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// SelectWeapon and OnPartSelected both play this, so selections made by code, such as the one in
// OnEnable, click as well.
void Click() {
    if (GameAudioService* audio = GameAudioService::Instance.Get()) audio->PlayButtonClickSecondary();
}

// Hides a card at once; the object itself goes at the end of the frame, after any callback still running on it.
template <typename T>
void Retire(std::vector<engine::Ref<T>>& cards) {
    for (const engine::Ref<T>& card : cards) {
        if (!card) continue;
        card->gameObject().SetActive(false);
        engine::Destroy(&card->gameObject());
    }
    // The objects live on until the end of the frame, but emptying the list now keeps later loops,
    // and a rebuild in the same frame, from touching retired cards.
    cards.clear();
}

}  // namespace

// ---- navigation and lookups ----

UIManager* ArsenalHandler::Navigator() const {
    if (UIManager* manager = uIManager.Get()) return manager;
    // This may still be null; the three wrappers below then do nothing.
    return UIManager::Instance.Get();
}

void ArsenalHandler::ShowOverlay(UIPanelID id) {
    if (UIManager* manager = Navigator()) manager->ShowOverlay(id);
}

void ArsenalHandler::CloseOverlay(UIPanelID id) {
    if (UIManager* manager = Navigator()) manager->CloseOverlay(id);
}

void ArsenalHandler::OpenPanel(UIPanelID id) {
    if (UIManager* manager = Navigator()) manager->OpenPanelFromAnywhere(id);
}

// Returns shared ownership, so the caller's rifle data stays alive whatever happens to the list.
// An empty or unknown ID gives nullptr, and the first match wins.
std::shared_ptr<const WeaponInformation> ArsenalHandler::FindWeapon(const std::string& weaponID) const {
    if (weaponID.empty()) return nullptr;
    for (const std::shared_ptr<WeaponInformation>& weapon : allWeapons)
        if (weapon && weapon->weaponID == weaponID) return weapon;
    return nullptr;
}

// True only for an owned rifle that is obtained by gold or store purchase. Owned default and
// level-reward rifles give false, as does a null rifle, so both public wrappers can pass a failed
// lookup straight in.
bool ArsenalHandler::IgnoresRequirements(const WeaponInformation* weapon) {
    return weapon != nullptr && DataSaver::IsWeaponUnlocked(weapon->weaponID) &&
           (weapon->unlockType == WeaponUnlockType::ByGold || weapon->unlockType == WeaponUnlockType::ByIAP);
}

bool ArsenalHandler::ShouldWeaponIgnoreLevelWeaponPartRequirements(const std::string& weaponID) const {
    return IgnoresRequirements(FindWeapon(weaponID).get());
}

bool ArsenalHandler::ShouldSelectedWeaponIgnoreLevelWeaponPartRequirements() const {
    return IgnoresRequirements(_selectedWeapon.get());
}

const LevelData* ArsenalHandler::GetCurrentLevelData() const {
    // The mission box's list takes precedence when it is set; the handler's own list is only the
    // fallback.
    const MissionList& missions = missionInfoUI ? missionInfoUI->allMissionData : allMissionData;
    const LoopedEntry entry = FindLoopedEntry(missions, MenuProgress::CurrentGlobalLevel());
    if (entry.mission == nullptr) {
        engine::Log::Warning("Mission Data Missing");
        return nullptr;
    }
    if (entry.level == nullptr) {
        engine::Log::Warning("Current Level Data Missing");
        return nullptr;
    }
    return entry.level;
}

bool ArsenalHandler::partsTabOpen() const {
    const engine::GameObject* parts = partsTabRoot.Get();
    // Tests the tab's own active flag, not the hierarchy, so the answer stays the same while a
    // parent panel is hidden.
    return parts != nullptr && parts->activeSelf();
}

// Destroyed cards are left out, so a position in the result need not match the internal list. The
// raw pointers are for immediate use, since switching tabs retires the cards.
std::vector<WeaponBtn*> ArsenalHandler::weaponCards() const {
    std::vector<WeaponBtn*> cards;
    for (const engine::Ref<WeaponBtn>& card : _spawnedWeaponBtns)
        if (card) cards.push_back(card.Get());
    return cards;
}

std::vector<WeaponPartBtn*> ArsenalHandler::partCards() const {
    std::vector<WeaponPartBtn*> cards;
    for (const engine::Ref<WeaponPartBtn>& card : _spawnedPartCards)
        if (card) cards.push_back(card.Get());
    return cards;
}

// ---- opening ----

void ArsenalHandler::OnEnable() {
    // The tab is switched first because SelectWeapon asks partsTabOpen which buttons and camera to
    // use. A parts tab left open from the last visit would otherwise hide Equip and Upgrade.
    ShowWeaponsTab();
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get()) view->ShowWeaponsTabCameraState();
    RebuildWeaponCards();
    // The overlay appears only while the tutorial rifle's barrel is at level 0 and the sum is 13:
    // mission 1, level 3 gives 1 * 10 + 3 = 13.
    if (DataSaver::GetWeaponPartLevel(kTutorialWeapon, WeaponPart::Barrel, 0) == 0 &&
        DataSaver::CurrentMission() * 10 + DataSaver::CurrentMissionLevel() == 13)
        ShowOverlay(UIPanelID::PlayBtnUpgradeOnArsenalAfterLevel2);

    // The choice falls back in three steps: the stored selection, then the first owned rifle, then
    // the first entry that is not null. With an empty list nothing is selected, and OpenUpgrades
    // below returns early.
    std::shared_ptr<const WeaponInformation> shown =
        FindWeapon(DataSaver::GetSelectedWeapon(DataSaver::DefaultWeaponId));
    if (!shown)
        for (const std::shared_ptr<WeaponInformation>& weapon : allWeapons)
            if (weapon && DataSaver::IsWeaponUnlocked(weapon->weaponID)) {
                shown = weapon;
                break;
            }
    if (!shown)
        for (const std::shared_ptr<WeaponInformation>& weapon : allWeapons)
            if (weapon) {
                shown = weapon;
                break;
            }
    if (shown) SelectWeapon(shown);

    if (comingFromUpgradedNeeded) {
        shouldOpenSpecificPart = true;
        // Both flags work once. This one is cleared here and shouldOpenSpecificPart is cleared in
        // OpenUpgrades, so the next ordinary opening starts on the rifle list.
        comingFromUpgradedNeeded = false;
        OpenUpgrades();
    }
}

void ArsenalHandler::ShowWeaponsTab() {
    SetShown(weaponsTabRoot, true);
    SetShown(partsTabRoot, false);
    SetShown(BackFromUpgradeBtn, false);
    if (engine::Button* button = partUpgradeButton.Get()) button->gameObject().SetActive(false);
    SetShown(fullyUpgradeBtn, false);
}

void ArsenalHandler::DestroyWeaponCards() {
    Retire(_spawnedWeaponBtns);
}

void ArsenalHandler::RebuildWeaponCards() {
    DestroyWeaponCards();
    engine::RectTransform* parent = weaponBtnsParent.Get();
    if (parent == nullptr || weaponBtnTemplate.empty()) return;
    // The callbacks capture a checked reference instead of this, so a card that outlives the
    // arsenal does nothing when pressed.
    const engine::Ref<ArsenalHandler> self(this);
    for (const std::shared_ptr<WeaponInformation>& weapon : allWeapons) {
        if (!weapon) continue;
        engine::GameObject* copy = engine::Instantiate(weaponBtnTemplate, &parent->transform());
        WeaponBtn* card = copy ? copy->GetComponent<WeaponBtn>() : nullptr;
        if (card == nullptr) continue;
        card->Bind(weapon, [self](std::shared_ptr<const WeaponInformation> info) {
            if (ArsenalHandler* arsenal = self.Get()) arsenal->SelectWeapon(std::move(info));
        });
        _spawnedWeaponBtns.emplace_back(card);
    }
}

// ---- the shown rifle ----

void ArsenalHandler::SelectWeapon(std::shared_ptr<const WeaponInformation> info) {
    // The parameter is taken by value, so callers may pass _selectedWeapon itself: the copy keeps
    // the data alive while the member is reassigned.
    if (!info) return;
    _selectedWeapon = std::move(info);
    const WeaponInformation& weapon = *_selectedWeapon;
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get())
        view->UpdateSelectedWeaponObject(weapon.weaponID);
    Click();
    const std::string equippedId = DataSaver::GetSelectedWeapon(DataSaver::DefaultWeaponId);
    for (const engine::Ref<WeaponBtn>& card : _spawnedWeaponBtns) {
        if (!card) continue;
        // The selection mark compares shown names, while the equipped mark compares weapon IDs.
        card->SetSelected(card->NameShown() == weapon.CardName());
        card->SetEquipped(card->info() && !equippedId.empty() && card->info()->weaponID == equippedId);
    }
    const bool equipped = !equippedId.empty() && equippedId == weapon.weaponID;
    const bool parts = partsTabOpen();

    // Ownership is tested before the unlock type, so an owned rifle gets the same buttons however
    // it was obtained. Both buttons stay hidden in the parts tab; outside it, Upgrade belongs to
    // the equipped rifle and Equip to the other owned ones.
    if (DataSaver::IsWeaponUnlocked(weapon.weaponID)) {
        SetShown(showInShopBtn, false);
        SetShown(GetFreeBtn, false);
        SetShown(requiredChapterObject, false);
        SetShown(BuyBtn, false);
        SetShown(UpgradeBtn, !parts && equipped);
        SetShown(EquipBtn, !parts && !equipped);
    } else {
        switch (weapon.unlockType) {
            // A default rifle needs no button press: merely selecting it while it is not owned
            // grants and equips it.
            case WeaponUnlockType::Default:
                OwnAndEquip(weapon);
                SetShown(EquipBtn, false);
                SetShown(showInShopBtn, false);
                SetShown(GetFreeBtn, false);
                SetShown(requiredChapterObject, false);
                SetShown(BuyBtn, false);
                SetShown(UpgradeBtn, true);
                break;
            case WeaponUnlockType::ByGold:
                SetShown(EquipBtn, false);
                SetShown(showInShopBtn, false);
                SetShown(UpgradeBtn, false);
                SetShown(GetFreeBtn, false);
                SetShown(requiredChapterObject, false);
                SetLabel(goldBuyPriceText, engine::Format("{0}", weapon.goldPrice));
                SetShown(BuyBtn, true);
                break;
            case WeaponUnlockType::ByLevel: {
                SetShown(EquipBtn, false);
                SetShown(showInShopBtn, false);
                SetShown(UpgradeBtn, false);
                SetShown(BuyBtn, false);
                // The bound is inclusive. With requiredLevel 10, a count of 9 shows the level text
                // and 10 shows the free button.
                const bool reached = DataSaver::GlobalLevels() >= weapon.requiredLevel;
                SetShown(requiredChapterObject, !reached);
                SetShown(GetFreeBtn, reached);
                if (!reached)
                    SetLabel(requiredChapterText,
                             engine::Format("Unlock at <color=#FDD106>Level {0}</color>!", weapon.requiredLevel));
                break;
            }
            case WeaponUnlockType::ByIAP:
                SetShown(EquipBtn, false);
                SetShown(UpgradeBtn, false);
                SetShown(BuyBtn, false);
                SetShown(requiredChapterObject, false);
                SetShown(GetFreeBtn, false);
                SetShown(showInShopBtn, true);
                break;
        }
    }
    UpdateStatBars();
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get()) {
        if (parts)
            view->ShowPartCamera(_selectedPart);
        else
            view->ShowWeaponsTabCameraState();
    }
    if (engine::Text* total = totalGunsText.Get())
        total->SetText(engine::Format("{0}/{1}", weapon.weaponNoInMenu, static_cast<int>(allWeapons.size())));
}

void ArsenalHandler::UpdateStatBars() {
    if (!_selectedWeapon) return;
    const WeaponInformation& w = *_selectedWeapon;
    // The floor keeps a zero or missing reload time from being shown as 0.0s.
    const float reload = std::max(w.baseReload, 0.1f);
    // The value text shows the real figure even when the fill is clamped: 250 damage reads 250 on
    // a full bar.
    auto row = [](const engine::Ref<WeaponStatBar>& bar, const char* title, const std::string& value, float fill) {
        if (WeaponStatBar* b = bar.Get()) b->SetAnimated(title, value, std::clamp(fill, 0.0f, 1.0f), kStatFillSeconds);
    };
    // Each divisor is the value that fills the bar, so 50 damage gives 50 / 200 = 0.25.
    row(weaponStatRows.damageRow, "DAMAGE", engine::Format("{0:0}", w.baseDamage), w.baseDamage / 200.0f);
    row(weaponStatRows.magazineRow, "MAGAZINE", engine::Format("{0}", w.baseMagazine),
        static_cast<float>(w.baseMagazine) / 60.0f);
    // Multiplying by 0.5 means a stability of 2 fills the bar.
    row(weaponStatRows.stabilityRow, "STABILITY", engine::Format("{0:0.00}", w.baseStability), w.baseStability * 0.5f);
    // Reload is inverted because shorter is better: 3.5 s gives 0, 2.05 s gives 0.5, and 0.6 s or
    // less gives a full bar.
    row(weaponStatRows.reloadRow, "RELOAD", engine::Format("{0:0.0}s", reload), (3.5f - reload) / 2.9f);
    row(weaponStatRows.rangeRow, "RANGE", engine::Format("{0:0}m", w.baseRange), w.baseRange / 150.0f);
    row(weaponStatRows.velocityRow, "VELOCITY", engine::Format("{0:0}", w.baseVelocity), w.baseVelocity / 1200.0f);
}

void ArsenalHandler::OwnAndEquip(const WeaponInformation& weapon) {
    // The batch lives until the function returns, so the unlock and the equip are stored together.
    engine::PlayerPrefs::Batch batch;
    DataSaver::SetWeaponUnlocked(weapon.weaponID);
    DataSaver::SetSelectedWeapon(weapon.weaponID);
}

// Makes no check of price, level or purchase; the callers must have settled that. Ownership is
// stored before SelectWeapon because that call reads it back to choose the buttons.
void ArsenalHandler::GrantAndShow(const std::shared_ptr<const WeaponInformation>& weapon, bool boughtOverlay) {
    OwnAndEquip(*weapon);
    SelectWeapon(weapon);
    if (boughtOverlay) ShowOverlay(UIPanelID::WeaponBoughtPanel);
}

void ArsenalHandler::EquipWeapon() {
    if (!_selectedWeapon) return;
    // Ownership is checked again here, so the rule does not rest on the button being hidden.
    if (!DataSaver::IsWeaponUnlocked(_selectedWeapon->weaponID)) {
        engine::Log::Warning("ArsenalHandler: \"" + _selectedWeapon->weaponID + "\" is not owned; not equipped");
        return;
    }
    DataSaver::SetSelectedWeapon(_selectedWeapon->weaponID);
    // The buttons and marks are set directly, without SelectWeapon, so equipping does not replay
    // the click, refill the bars or move the camera.
    SetShown(EquipBtn, false);
    SetShown(showInShopBtn, false);
    SetShown(GetFreeBtn, false);
    SetShown(requiredChapterObject, false);
    SetShown(BuyBtn, false);
    SetShown(UpgradeBtn, true);
    for (const engine::Ref<WeaponBtn>& card : _spawnedWeaponBtns)
        if (card) card->SetEquipped(card->info() && card->info()->weaponID == _selectedWeapon->weaponID);
}

void ArsenalHandler::UnlockWeapon() {
    if (!_selectedWeapon) return;
    // This copy holds the rifle while SelectWeapon replaces _selectedWeapon.
    const std::shared_ptr<const WeaponInformation> weapon = _selectedWeapon;
    switch (weapon->unlockType) {
        case WeaponUnlockType::ByGold: {
            // Without this return, a second press on a rifle already owned would spend the gold
            // again.
            if (DataSaver::IsWeaponUnlocked(weapon->weaponID)) return;
            {
                engine::PlayerPrefs::Batch batch;
                // The spend comes before both writes, so when it is refused the function leaves
                // with nothing unlocked or equipped. The inner scope closes the batch before the
                // counter and the display are updated.
                if (!EconomyService::TrySpendGold(weapon->goldPrice)) return;
                DataSaver::SetWeaponUnlocked(weapon->weaponID);
                DataSaver::SetSelectedWeapon(weapon->weaponID);
            }
            if (CurrencyAnimatorUI* counter = currencyAnimatorUI.Get()) counter->AnimateGoldToCurrent();
            SelectWeapon(weapon);
            ShowOverlay(UIPanelID::WeaponBoughtPanel);
            return;
        }
        case WeaponUnlockType::ByLevel:
            // Repeats the test that SelectWeapon uses to show the free button, so the level rule
            // also holds for a call from elsewhere.
            if (DataSaver::GlobalLevels() < weapon->requiredLevel) {
                engine::Log::Warning(
                    engine::Format("ArsenalHandler: \"{0}\" needs level {1}", weapon->weaponID, weapon->requiredLevel));
                return;
            }
            GrantAndShow(weapon, true);
            return;
        case WeaponUnlockType::ByIAP:
            // Bought through the store only: the shop sells it.
            ShowInShop();
            return;
        // Nothing to do: SelectWeapon has already granted a default rifle by the time it is the
        // selected one.
        case WeaponUnlockType::Default:
            return;
    }
}

void ArsenalHandler::ShowInShop() {
    OpenPanel(UIPanelID::ShopPanel);
}

void ArsenalHandler::UnlockWeaponFromIAP(const std::string& weaponID) {
    // The rifle is looked up by ID because the completed purchase need not be for the rifle on
    // show; the grant then makes it the selected one.
    const std::shared_ptr<const WeaponInformation> weapon = FindWeapon(weaponID);
    if (!weapon) {
        engine::Log::Warning("ArsenalHandler: IAP weapon not found with ID " + weaponID);
        return;
    }
    GrantAndShow(weapon, true);
}

void ArsenalHandler::UnlockSelectedWeaponFromIAP() {
    if (_selectedWeapon) GrantAndShow(_selectedWeapon, false);
}

// Selects, without unlocking, the locked level-reward rifle with the highest requirement already
// met. With requirements 5, 10 and 20 and newLevel 12, it picks 10. On a tie the earlier list
// entry stays, and with no match the selection is unchanged.
void ArsenalHandler::OnChapterProgressed(int newLevel) {
    std::shared_ptr<const WeaponInformation> best;
    for (const std::shared_ptr<WeaponInformation>& weapon : allWeapons) {
        if (!weapon || weapon->unlockType != WeaponUnlockType::ByLevel) continue;
        if (DataSaver::IsWeaponUnlocked(weapon->weaponID) || weapon->requiredLevel > newLevel) continue;
        if (!best || weapon->requiredLevel > best->requiredLevel) best = weapon;
    }
    if (best) SelectWeapon(best);
}

void ArsenalHandler::GetWeaponSelectedFromUpgradePanel(const std::string& weaponID) {
    if (std::shared_ptr<const WeaponInformation> weapon = FindWeapon(weaponID)) SelectWeapon(weapon);
}

// ---- the parts tab ----

void ArsenalHandler::OpenUpgrades() {
    if (!_selectedWeapon) return;
    // Only one set of cards exists at a time; BackFromUpgrades builds the rifle cards again.
    DestroyWeaponCards();
    SetShown(weaponsTabRoot, false);
    SetShown(partsTabRoot, true);
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get()) view->SetMainCameraActive(false);
    // The cards must be built before OnPartSelected, which searches them for the one to mark and
    // centre.
    BuildPartCards();
    WeaponPart part = WeaponPart::Barrel;
    // A part asked for by the upgrade-required path wins over the first card. If neither is
    // available, Barrel stays selected.
    if (shouldOpenSpecificPart) {
        part = specificWeaponpart;
        shouldOpenSpecificPart = false;
    } else if (!_spawnedPartCards.empty() && _spawnedPartCards.front()) {
        part = _spawnedPartCards.front()->Part();
    }
    OnPartSelected(part);
    SetShown(UpgradeBtn, false);
    SetShown(BackFromUpgradeBtn, true);
}

void ArsenalHandler::DestroyPartCards() {
    Retire(_spawnedPartCards);
    _selectedPartCard.Reset();
}

void ArsenalHandler::BuildPartCards() {
    DestroyPartCards();
    engine::RectTransform* parent = partCardsParent.Get();
    if (!_selectedWeapon || parent == nullptr || partCardTemplate.empty()) return;
    const engine::Ref<ArsenalHandler> self(this);
    for (WeaponPart part : kPartOrder) {
        engine::GameObject* copy = engine::Instantiate(partCardTemplate, &parent->transform());
        WeaponPartBtn* card = copy ? copy->GetComponent<WeaponPartBtn>() : nullptr;
        if (card == nullptr) continue;
        // A part without an icon entry still gets its card, with an empty sprite name and a
        // default position.
        std::string sprite;
        engine::Vector2 position;
        for (const WeaponPartIconData& icon : partIcons)
            if (icon.part == part) {
                sprite = icon.sprite;
                position = icon.position;
                break;
            }
        card->Bind(
            _selectedWeapon, part,
            [self](WeaponPart selected) {
                if (ArsenalHandler* arsenal = self.Get()) arsenal->OnPartSelected(selected);
            },
            sprite, position);
        _spawnedPartCards.emplace_back(card);
    }
}

void ArsenalHandler::RefreshPartCards() {
    for (const engine::Ref<WeaponPartBtn>& card : _spawnedPartCards)
        if (card) card->Refresh();
}

void ArsenalHandler::OnPartSelected(WeaponPart part) {
    _selectedPart = part;
    Click();
    int index = -1;
    _selectedPartCard.Reset();
    for (std::size_t i = 0; i < _spawnedPartCards.size(); ++i) {
        WeaponPartBtn* card = _spawnedPartCards[i].Get();
        if (card == nullptr) continue;
        const bool selected = card->Part() == part;
        card->SetSelected(selected);
        // Only the first matching card is remembered, but the loop runs on so that the other cards
        // lose their mark.
        if (selected && index < 0) {
            _selectedPartCard = card;
            index = static_cast<int>(i);
        }
    }
    RefreshPartUpgradeButton();
    // Centre the card, when the scroll has a value for it.
    engine::ScrollRect* scroll = partsScrollRect.Get();
    // A card index beyond the configured values leaves the scroll alone: with four values, cards 4
    // and 5 do not move it.
    if (index >= 0 && scroll != nullptr && index < static_cast<int>(partsScrollRectValues.size())) {
        const float target = partsScrollRectValues[static_cast<std::size_t>(index)];
        // The previous scroll is stopped first; otherwise two routines would write different
        // positions each frame.
        scrollRoutine.Stop();
        if (gameObject().activeInHierarchy()) scrollRoutine = StartRoutine(SmoothScroll(target));
        scroll->SetHorizontalNormalizedPosition(target);
    }
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get()) view->ShowPartCamera(part);
}

engine::Routine ArsenalHandler::SmoothScroll(float target) {
    // The start is read before the immediate set that follows this call: the one-frame jump is kept.
    engine::ScrollRect* scroll = partsScrollRect.Get();
    // Without a scroll view the start equals the target, so the interpolation has no distance to
    // cover.
    const float start = scroll ? scroll->horizontalNormalizedPosition() : target;
    float elapsed = 0.0f;
    while (elapsed < partsScrollduration) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = std::clamp(partsScrollduration > 0.0f ? elapsed / partsScrollduration : 1.0f, 0.0f, 1.0f);
        // Smooth easing, slow at both ends: t = 0.25 gives 0.1875 - 0.03125 = 0.156, and t = 0.5
        // gives 0.5.
        const float s = 3.0f * t * t - 2.0f * t * t * t;
        // The reference is resolved again on each pass because the scroll view may be destroyed
        // while the routine waits for the next frame.
        if (engine::ScrollRect* view = partsScrollRect.Get())
            view->SetHorizontalNormalizedPosition(start + (target - start) * s);
        co_await engine::NextFrame{};
    }
    // Sets the exact target at the end, and is the only step that runs when the duration is zero.
    if (engine::ScrollRect* view = partsScrollRect.Get()) view->SetHorizontalNormalizedPosition(target);
}

void ArsenalHandler::RefreshPartUpgradeButton() {
    if (!_selectedWeapon) return;
    const int level = DataSaver::GetWeaponPartLevel(_selectedWeapon->weaponID, _selectedPart, 0);
    // The rifle's weaponLevel is the highest level each of its parts can reach; a negative value
    // counts as 0, which reads as fully upgraded.
    const int max = std::max(_selectedWeapon->weaponLevel, 0);
    if (engine::Button* button = partUpgradeButton.Get()) {
        button->gameObject().SetActive(level < max);
        SetShown(fullyUpgradeBtn, level >= max);
    }
    if (engine::Text* price = partUpgradePriceText.Get()) {
        // The price is for the level after the stored one: a part at level 2 asks for the cost of
        // level 3. A negative result means there is no price and shows as "--".
        const int cost = _selectedWeapon->GetUpgradeCost(_selectedPart, level + 1);
        price->SetText(cost < 0 ? std::string("--") : std::to_string(cost));
        priceForLowOnCashPanel = cost;
    }
}

bool ArsenalHandler::IsRequiredUpgrade() const {
    // A missing mission or level entry counts as not required, which sends the direct upgrade to
    // the recommendation dialog.
    const LevelData* entry = GetCurrentLevelData();
    return entry != nullptr && _selectedWeapon && entry->requiredWeaponID == _selectedWeapon->weaponID &&
           entry->requiredPart == _selectedPart;
}

bool ArsenalHandler::PrepareUpgrade(int& level, int& cost) {
    // The arguments are outputs, to be used only when the result is true. A rifle that is not
    // owned stops here, before any particles play.
    if (!_selectedWeapon || !DataSaver::IsWeaponUnlocked(_selectedWeapon->weaponID)) return false;
    level = DataSaver::GetWeaponPartLevel(_selectedWeapon->weaponID, _selectedPart, 0);
    if (level >= std::max(_selectedWeapon->weaponLevel, 0)) {
        // A part already at its limit gets its button redrawn, so an outdated upgrade button gives
        // way to the fully upgraded one.
        RefreshPartUpgradeButton();
        return false;
    }
    // The particles come before the price is looked at.
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get()) view->ShowPartBlastParticle(_selectedPart);
    cost = _selectedWeapon->GetUpgradeCost(_selectedPart, level + 1);
    return cost >= 0;
}

bool ArsenalHandler::BuyLevel(int level, int cost) {
    engine::PlayerPrefs::Batch batch;
    // The spend decides: when it fails, the level is not written. The caller must pass the level
    // and cost from PrepareUpgrade for the same selection.
    if (!EconomyService::TrySpendCash(cost)) return false;
    DataSaver::SetWeaponPartLevel(_selectedWeapon->weaponID, _selectedPart, level + 1);
    return true;
}

void ArsenalHandler::ShowCardParticles() {
    WeaponPartBtn* card = _selectedPartCard.Get();
    if (card == nullptr) return;
    SetShown(card->WeaponBlastParticle, true);
    // The timer is started only while the panel is active. It receives its own reference to the
    // card, so choosing another part meanwhile does not change which particles it hides.
    if (gameObject().activeInHierarchy()) StartRoutine(HideParticleLater(_selectedPartCard));
}

engine::Routine ArsenalHandler::HideParticleLater(engine::Ref<WeaponPartBtn> card) {
    co_await engine::WaitGameSeconds{kParticleSeconds};
    if (WeaponPartBtn* c = card.Get()) SetShown(c->WeaponBlastParticle, false);
}

void ArsenalHandler::UpgradeSelectedPart() {
    if (!_selectedWeapon) return;
    if (!IsRequiredUpgrade()) {
        OpenPanel(UIPanelID::RecommendedUpgradePanel);
        return;
    }
    int level = 0;
    int cost = 0;
    if (!PrepareUpgrade(level, cost)) return;
    if (!BuyLevel(level, cost)) {
        OpenPanel(UIPanelID::NotEnoughCashPanel);
        return;
    }
    if (CurrencyAnimatorUI* counter = currencyAnimatorUI.Get()) counter->AnimateCashToCurrent();
    RefreshPartCards();
    CloseOverlay(UIPanelID::PlayBtnUpgradeOnArsenalAfterLevel2);
    // Must follow BuyLevel, since it reads the new stored level to set the next price or switch to
    // the fully upgraded state.
    RefreshPartUpgradeButton();
    ShowCardParticles();
    OpenPanel(UIPanelID::ReadyToPlayPanel);
}

// Raises the selected part by one level per call, like the direct button, but skips the
// required-part test. It ends by closing the recommendation dialog instead of opening the
// ready-to-play panel.
void ArsenalHandler::ForceFullyUpgradePart() {
    int level = 0;
    int cost = 0;
    if (!PrepareUpgrade(level, cost)) return;
    if (!BuyLevel(level, cost)) {
        OpenPanel(UIPanelID::NotEnoughCashPanel);
        return;
    }
    if (CurrencyAnimatorUI* counter = currencyAnimatorUI.Get()) counter->AnimateCashToCurrent();
    RefreshPartCards();
    RefreshPartUpgradeButton();
    ShowCardParticles();
    CloseOverlay(UIPanelID::RecommendedUpgradePanel);
}

void ArsenalHandler::BackFromUpgrades() {
    DestroyPartCards();
    // The tab is switched and the rifle cards rebuilt before SelectWeapon, which needs the parts
    // tab closed to choose the right camera and the new cards present to mark them.
    ShowWeaponsTab();
    if (WeaponCamerasAndObjects* view = weaponCamerasAndObjects.Get()) view->ShowWeaponsTabCameraState();
    RebuildWeaponCards();
    if (_selectedWeapon) SelectWeapon(_selectedWeapon);
    SetShown(UpgradeBtn, true);
    if (engine::Button* button = partUpgradeButton.Get()) button->gameObject().SetActive(false);
    SetShown(BackFromUpgradeBtn, false);
}

}  // namespace game
