#pragma once
// Buy and restore buttons. A buy button shows its product's price, or "Pending" while a payment waits or a
// delivered purchase is being granted; a click buys (a pending product or one without an id only logs).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace monetization {

class InAppProductSO;

class InAppButton : public engine::Behaviour {
public:
    InAppButton() : Behaviour(engine::FrameHooks::None) {}
    // The product's id (the asset is looked up when the button is enabled).
    std::string productId;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    bool hasInitialized = false;

    void BuyProduct();
    std::string label() const { return _label; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void UpdateTextPriceTag(const std::string& text);

private:
    void Refresh(bool pending);
    InAppProductSO* Product() const;
    engine::ScopedSubscription _deferred;
    engine::ScopedSubscription _click;
    std::uint64_t _ready = 0;
    std::string _label;
};

// The same text in a second label of its own.
class DualLabelInAppButton final : public InAppButton {
public:
    engine::Ref<engine::Text> _secondText;

protected:
    void UpdateTextPriceTag(const std::string& text) override;
};

class InAppRestoreButton final : public engine::Behaviour {
public:
    InAppRestoreButton() : Behaviour(engine::FrameHooks::None) {}
    void RestorePurchases();
};

}  // namespace monetization
