#pragma once
// A service the package host ticks once per frame, in list order.

namespace monetization {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace monetization
