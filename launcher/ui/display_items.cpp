#include "launcher/ui/display_items.h"

namespace {

constexpr const char* kNotConnected = " (not connected)";

}  // namespace

std::string monitor_item_text(const MonitorInfo& monitor) {
    if (!monitor.connected) return "Monitor " + std::to_string(monitor.number) + kNotConnected;
    return monitor.deviceName + " (" + monitor.deviceString + ")" + (monitor.primary ? " [Primary]" : "");
}

std::string adapter_item_text(const AdapterInfo& adapter) {
    if (adapter.index < 0) return adapter.name;
    if (!adapter.connected) return "Adapter " + std::to_string(adapter.index) + kNotConnected;
    std::string text = "Adapter " + std::to_string(adapter.index) + ": " + adapter.name;
    if (adapter.vramMb != 0) text += " (" + std::to_string(adapter.vramMb) + " MB VRAM)";
    return text;
}

std::string resolution_item_text(const DisplayMode& mode) {
    return std::to_string(mode.width) + " x " + std::to_string(mode.height) + (mode.connected ? "" : kNotConnected);
}

std::string refresh_item_text(int32_t rate, bool connected) {
    return (rate > 1 ? std::to_string(rate) + " Hz" : std::string("Default")) + (connected ? "" : kNotConnected);
}
