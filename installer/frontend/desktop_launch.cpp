#include "installer/frontend/desktop_launch.h"

#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>
#include <exdisp.h>
#include <oleauto.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

namespace {

// A VARIANT holding a string, its BSTR freed on every path.
class StringVariant {
public:
    explicit StringVariant(const std::string& text) {
        VariantInit(&value_);
        value_.vt = VT_BSTR;
        value_.bstrVal = SysAllocString(AnsiToWide(text).c_str());
    }
    ~StringVariant() { VariantClear(&value_); }
    StringVariant(const StringVariant&) = delete;
    StringVariant& operator=(const StringVariant&) = delete;
    bool valid() const { return value_.bstrVal != nullptr; }
    VARIANT& get() { return value_; }

private:
    VARIANT value_;
};

template <typename Interface>
UniqueComPtr<Interface> Query(IUnknown* from, REFIID id) {
    Interface* raw = nullptr;
    if (!from || FAILED(from->QueryInterface(id, reinterpret_cast<void**>(&raw)))) return UniqueComPtr<Interface>();
    return UniqueComPtr<Interface>(raw);
}

// The shell's dispatch object of the desktop window: the desktop's view,
// reached through its browser, offers the shell application it belongs to.
UniqueComPtr<IShellDispatch2> DesktopShell() {
    IShellWindows* rawWindows = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                reinterpret_cast<void**>(&rawWindows)))) {
        return {};
    }
    const UniqueComPtr<IShellWindows> windows(rawWindows);
    VARIANT location;
    VariantInit(&location);
    location.vt = VT_I4;
    location.lVal = 0;  // CSIDL_DESKTOP
    VARIANT root;
    VariantInit(&root);
    LONG window = 0;
    IDispatch* rawDesktop = nullptr;
    if (windows.get()->FindWindowSW(&location, &root, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, &rawDesktop) != S_OK ||
        !rawDesktop) {
        return {};
    }
    const UniqueComPtr<IDispatch> desktop(rawDesktop);
    const auto provider = Query<IServiceProvider>(desktop.get(), IID_IServiceProvider);
    if (!provider) return {};
    IShellBrowser* rawBrowser = nullptr;
    if (FAILED(provider.get()->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                            reinterpret_cast<void**>(&rawBrowser)))) {
        return {};
    }
    const UniqueComPtr<IShellBrowser> browser(rawBrowser);
    IShellView* rawView = nullptr;
    if (FAILED(browser.get()->QueryActiveShellView(&rawView)) || !rawView) return {};
    const UniqueComPtr<IShellView> view(rawView);
    IDispatch* rawBackground = nullptr;
    if (FAILED(view.get()->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, reinterpret_cast<void**>(&rawBackground))) ||
        !rawBackground) {
        return {};
    }
    const UniqueComPtr<IDispatch> background(rawBackground);
    const auto folderView = Query<IShellFolderViewDual>(background.get(), IID_IShellFolderViewDual);
    if (!folderView) return {};
    IDispatch* rawApplication = nullptr;
    if (FAILED(folderView.get()->get_Application(&rawApplication)) || !rawApplication) return {};
    const UniqueComPtr<IDispatch> application(rawApplication);
    return Query<IShellDispatch2>(application.get(), IID_IShellDispatch2);
}

}  // namespace

bool StartAsDesktopUser(const std::string& program, const std::string& folder) {
    const auto shell = DesktopShell();
    if (!shell) return false;
    StringVariant file(program);
    StringVariant directory(folder);
    StringVariant operation("open");
    if (!file.valid() || !directory.valid() || !operation.valid()) return false;
    VARIANT arguments;
    VariantInit(&arguments);
    VARIANT show;
    VariantInit(&show);
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    return SUCCEEDED(shell.get()->ShellExecute(file.get().bstrVal, arguments, directory.get(), operation.get(), show));
}
