#include "engine/services/ServicePlatform.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/services/StandInWorker.h"

namespace engine {

ServicePlatform::~ServicePlatform() = default;

ServicePlatform& ServicePlatform::Current() {
    return Engine::Current().GetOrAddSubsystem<ServicePlatform>();
}

bool ServicePlatform::LoadConfig(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("sim config: cannot read '" + file.string() + "'");
        // A failed load does not keep the previous configuration: the getters fall back to their
        // defaults.
        SetConfig(nlohmann::json::object());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parses without exceptions, so bad text gives a discarded value, and accepts comments in the
    // file.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("sim config: '" + file.string() + "' is not a JSON object");
        SetConfig(nlohmann::json::object());
        return false;
    }
    SetConfig(std::move(parsed));
    return true;
}

void ServicePlatform::SetConfig(nlohmann::json config) {
    if (!config.is_object()) {
        Log::Error("sim config: the configuration is not a JSON object");
        config = nlohmann::json::object();
    }
    for (const char* member : {"platform", "services"}) {
        if (config.contains(member) && !config[member].is_object()) {
            Log::Error(std::string("sim config: \"") + member + "\" is not an object; ignored");
            config.erase(member);
        }
    }
    if (auto it = config.find("connectivity"); it != config.end()) {
        bool valid = it->is_boolean() || it->is_array();
        if (it->is_array()) {
            for (const nlohmann::json& entry : *it) {
                // ApplyConnectivity reads "t" and "online" unchecked, so one bad entry drops the
                // whole list. An empty list is valid.
                valid = valid && entry.is_object() && entry.contains("t") && entry["t"].is_number() &&
                        entry.contains("online") && entry["online"].is_boolean();
            }
        }
        if (!valid) {
            Log::Error("sim config: \"connectivity\" is neither a bool nor a list of {\"t\", \"online\"}; ignored");
            config.erase(it);
        }
    }
    _config = std::move(config);
}

nlohmann::json ServicePlatform::ServiceSettings(std::string_view service) const {
    auto services = _config.find("services");
    if (services == _config.end()) return nlohmann::json::object();
    auto it = services->find(std::string(service));
    if (it == services->end()) return nlohmann::json::object();
    // Checked on each request rather than in SetConfig, so one malformed service leaves the others
    // usable.
    if (!it->is_object()) {
        Log::Error("sim config: services." + std::string(service) + " is not an object; ignored");
        return nlohmann::json::object();
    }
    return *it;
}

bool ServicePlatform::editorMode() const {
    auto platform = _config.find("platform");
    if (platform == _config.end()) return false;
    auto editor = platform->find("editor");
    return editor != platform->end() && editor->is_boolean() && editor->get<bool>();
}

std::string ServicePlatform::systemLanguage() const {
    auto platform = _config.find("platform");
    if (platform != _config.end()) {
        auto language = platform->find("language");
        if (language != platform->end() && language->is_string()) return language->get<std::string>();
    }
    return "English";
}

void ServicePlatform::OnPlatformEvents() {
    // Read once per pass, so the workers and the connectivity list all work from the same time.
    _runTime = engine().clock().realtimeSinceStartup;
    // Deterministic: one worker after the other, so their answers reach the main thread in the order the
    // workers were attached, whatever the threads' timing.
    for (StandInWorker* worker : _workers) {
        worker->AdvanceTo(_runTime);
        if (_deterministic) worker->WaitUntilIdle();
    }
    ApplyConnectivity();
}

void ServicePlatform::WaitUntilIdle() {
    // A job may post to another worker: go round until a whole pass finds every worker idle.
    for (;;) {
        for (StandInWorker* worker : _workers) worker->WaitUntilIdle();
        // Idleness is asked again after the waits: if the second worker's job posted to the first,
        // the first is busy again and another round follows. Jobs that keep posting to each other
        // without end would keep this from returning.
        if (std::all_of(_workers.begin(), _workers.end(), [](StandInWorker* w) { return w->idle(); })) return;
    }
}

void ServicePlatform::Attach(StandInWorker& worker) {
    // A worker attached mid-run starts at the run time of the last pass, not at zero. Only its
    // address is kept, so it must be detached before it is destroyed.
    worker.AdvanceTo(_runTime);
    _workers.push_back(&worker);
}

void ServicePlatform::Detach(StandInWorker& worker) {
    std::erase(_workers, &worker);
}

void ServicePlatform::ApplyConnectivity() {
    auto it = _config.find("connectivity");
    if (it == _config.end()) return;
    auto* device = engine().GetSubsystem<DeviceServices>();
    // Connectivity is only applied to device services that already exist; none are added for it.
    if (!device) return;
    std::optional<bool> online;
    if (it->is_boolean()) {
        online = it->get<bool>();
    } else if (it->is_array()) {
        for (const nlohmann::json& entry : *it) {
            // The last entry in list order whose time has come wins, so entries belong in
            // ascending "t". With true at 0, false at 10 and true at 25, a run time of 12 gives
            // false.
            if (entry["t"].get<double>() <= _runTime) online = entry["online"].get<bool>();
        }
    }
    // Before the first entry's time nothing is decided, and the device's reachability is left as
    // it is.
    if (!online) return;
    device->SetReachabilityOverride(*online ? NetworkReachability::ViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
}

}  // namespace engine
