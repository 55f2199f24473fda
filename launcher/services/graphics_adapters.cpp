#include "launcher/services/graphics_adapters.h"

#include <vector>

std::vector<AdapterInfo> Adapters;

namespace {
constexpr uint32_t kSoftwareAdapterFlag = 2;  // DXGI_ADAPTER_FLAG_SOFTWARE
}

std::vector<AdapterInfo> adapter_list(const std::vector<RawAdapter>& described) {
    std::vector<AdapterInfo> adapters{{-1, kAutomaticAdapterName, 0}};
    for (const RawAdapter& adapter : described) {
        if (adapter.flags & kSoftwareAdapterFlag) continue;
        adapters.push_back({adapter.index, adapter.name, adapter.dedicatedVideoMemory >> 20});
    }
    return adapters;
}

void add_stored_adapter(std::vector<AdapterInfo>& adapters, int32_t stored_index) {
    std::erase_if(adapters, [](const AdapterInfo& adapter) { return !adapter.connected; });
    if (stored_index < 0) return;
    for (const AdapterInfo& adapter : adapters) {
        if (adapter.index == stored_index) return;
    }
    adapters.push_back({stored_index, {}, 0, false});
}

int32_t adapter_for_game(const std::vector<AdapterInfo>& adapters, int32_t index) {
    for (const AdapterInfo& adapter : adapters) {
        if (adapter.index == index && adapter.connected) return index;
    }
    return -1;
}
