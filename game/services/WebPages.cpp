#include "game/services/WebPages.h"

#include <string>

#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"

namespace game {

bool OpenWebPage(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        engine::Log::Warning("OpenWebPage: refused an address that is not http or https: '" + std::string(url) + "'.");
        return false;
    }
    engine::DeviceServices* device = engine::DeviceServices::Current();
    return device != nullptr && device->OpenUrl(url);
}

}  // namespace game
