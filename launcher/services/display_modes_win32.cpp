#include "launcher/services/display_modes_win32.h"

#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>
#include <dxgi.h>

namespace {

std::vector<RawDisplayMode> read_display_modes(const char* deviceName) {
    std::vector<RawDisplayMode> modes;
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    for (DWORD modeNumber = 0; EnumDisplaySettingsA(deviceName, modeNumber, &mode); ++modeNumber) {
        modes.push_back({mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency});
    }
    return modes;
}

std::optional<RawDisplayMode> read_current_mode(const char* deviceName) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(deviceName, ENUM_CURRENT_SETTINGS, &mode)) return std::nullopt;
    return RawDisplayMode{mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency};
}

}  // namespace

std::vector<MonitorInfo> ListMonitors() {
    std::vector<MonitorInfo> monitors;
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    for (DWORD i = 0; EnumDisplayDevicesA(nullptr, i, &device, 0); ++i) {
        if (!(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)) continue;
        RawDisplayDevice raw;
        raw.deviceName = device.DeviceName;
        raw.deviceString = device.DeviceString;
        raw.stateFlags = device.StateFlags;
        raw.current = read_current_mode(device.DeviceName);
        raw.modes = read_display_modes(device.DeviceName);
        monitors.push_back(monitor_from_device(raw, static_cast<int32_t>(i)));
    }
    return monitors;
}

std::vector<AdapterInfo> ListAdapters() {
    std::vector<RawAdapter> described;
    // Loaded here and not at start: DXGI brings the whole Direct3D runtime in,
    // and the window's first paint needs none of it.
    const UniqueModule dxgi(LoadLibraryA("dxgi.dll"));
    using CreateFactory = HRESULT(WINAPI*)(REFIID, void**);
    const auto createFactory =
        dxgi
            ? reinterpret_cast<CreateFactory>(reinterpret_cast<void*>(GetProcAddress(dxgi.get(), "CreateDXGIFactory1")))
            : nullptr;
    IDXGIFactory1* rawFactory = nullptr;
    if (createFactory && SUCCEEDED(createFactory(IID_IDXGIFactory1, reinterpret_cast<void**>(&rawFactory)))) {
        const UniqueComPtr<IDXGIFactory1> factory(rawFactory);
        for (UINT i = 0;; ++i) {
            IDXGIAdapter1* rawAdapter = nullptr;
            if (FAILED(factory.get()->EnumAdapters1(i, &rawAdapter)) || !rawAdapter) break;
            const UniqueComPtr<IDXGIAdapter1> adapter(rawAdapter);
            DXGI_ADAPTER_DESC1 desc{};
            if (FAILED(adapter.get()->GetDesc1(&desc))) continue;
            described.push_back({static_cast<int32_t>(i), WideToAnsi(desc.Description), desc.Flags,
                                 static_cast<uint64_t>(desc.DedicatedVideoMemory)});
        }
    }
    return adapter_list(described);
}
