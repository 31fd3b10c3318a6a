/*
 * Keeps a buy button's label in step with its product and passes clicks to the purchasing manager.
 * Enabling wires the click once, draws the label and subscribes to two later sources of change:
 * the product's pending state and the manager's ready signal. Both lead to Refresh, which picks
 * the text and hands it to the virtual UpdateTextPriceTag, so a subclass can fill further labels.
 * Disabling drops those two subscriptions and leaves the click wired.
 */
#include "monetization/purchasing/InAppButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetization/core/Message.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"

namespace monetization {

InAppProductSO* InAppButton::Product() const {
    return VQInAppPurchaseManager::Product(productId);
}

void InAppButton::OnEnable() {
    if (!hasInitialized) {
        hasInitialized = true;
        if (engine::Button* button = _button.Get()) {
            // Handlers already on the button are dropped, so a click runs BuyProduct alone.
            // hasInitialized limits this to the first enable, because _click outlives OnDisable.
            button->onClick.Clear();
            engine::Ref<InAppButton> self(this);
            _click = button->onClick.SubscribeScoped([self] {
                if (InAppButton* b = self.Get()) b->BuyProduct();
            });
        }
    }
    InAppProductSO* product = Product();
    Refresh(product && product->IsPending);
    if (product) {
        engine::Ref<InAppButton> self(this);
        _deferred = product->OnStateDeferred.SubscribeScoped([self](bool pending) {
            if (InAppButton* b = self.Get()) b->Refresh(pending);
        });
    }
    // The store's prices arrive when it is ready.
    engine::Ref<InAppButton> self(this);
    _ready = VQInAppPurchaseManager::AddInitialized(
        [self] {
            InAppButton* b = self.Get();
            InAppProductSO* p = b ? b->Product() : nullptr;
            if (b) b->Refresh(p && p->IsPending);
        },
        engine::OwnerRef(self));
}

void InAppButton::OnDisable() {
    _deferred = {};
    // Zero stands for no registration, so a repeated disable skips the removal.
    if (_ready) VQInAppPurchaseManager::RemoveInitialized(_ready);
    _ready = 0;
}

void InAppButton::Refresh(bool pending) {
    InAppProductSO* product = Product();
    // Pending wins over the price. Without a product the text is empty, which blanks the label
    // instead of leaving an old price.
    UpdateTextPriceTag(pending ? "Pending" : product ? product->Price() : std::string());
}

void InAppButton::UpdateTextPriceTag(const std::string& text) {
    _label = text;
    if (engine::Text* t = _text.Get()) t->SetText(text);
}

void DualLabelInAppButton::UpdateTextPriceTag(const std::string& text) {
    InAppButton::UpdateTextPriceTag(text);
    if (engine::Text* t = _secondText.Get()) t->SetText(text);
}

void InAppButton::BuyProduct() {
    InAppProductSO* product = Product();
    if (product && product->IsPending) {
        Message::LogWarning(Tag::InAppPurchasing, "BuyProduct: Product in pending state");
        return;
    }
    if (productId.empty()) {
        Message::LogWarning(Tag::InAppPurchasing,
                            "Product ID is missing from " + (product ? product->name : gameObject().name));
        return;
    }
    VQInAppPurchaseManager::Purchase(productId);
}

void InAppRestoreButton::RestorePurchases() {
    VQInAppPurchaseManager::RestorePurchases();
}

}  // namespace monetization
