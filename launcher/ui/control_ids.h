#pragma once
// Identifiers of the launcher window's controls. The black-box tests drive the
// window through the same numbers.

#include "launcher/settings/settings_schema.h"  // kKeyBindingCount

enum LauncherControlId : int {
    kIdPlay = 1001,
    kIdSaveSettings = 1002,
    kIdResetDefaults = 1003,
    kIdOpenLogs = 1004,
    kIdOpenSaves = 1005,
    kIdMonitor = 1006,
    kIdResolution = 1007,
    kIdRefreshRate = 1008,
    kIdWindowMode = 1009,
    kIdVerticalSync = 1010,
    kIdUserLanguage = 1011,
    kIdKeyboardEnable = 1012,
    kIdLayoutPreset = 1013,
    kIdAdvancedToggle = 1014,
    kIdXuidShim = 1015,
    kIdDebugLayer = 1016,
    kIdLogLevel = 1017,
    kIdProfile = 1018,
    kIdInternalResolution = 1019,
    kIdPostProcessing = 1020,
    kIdMsaa = 1021,
    kIdReadbackResolve = 1022,
    kIdAnisotropic = 1023,
    kIdUpscaleThreshold = 1024,
    kIdPresentFsr = 1025,
    kIdFsrQuality = 1026,
    kIdTabs = 1050,
    kIdResetClassicKeys = 1060,
    kIdClearAllKeys = 1061,
    kIdGpu = 1070,
    kIdCheckForUpdates = 1071,
    kIdInstallDlc = 1072,
    kIdAchievementsList = 1073,
    kIdFirstKeyField = 2000,
};

enum LauncherPage : int { kPageDisplay = 0, kPageKeyboard = 1, kPageGraphics = 2, kPageAchievements = 3 };

inline constexpr const char* kLauncherWindowClass = "ZelvorLauncherWndClass";
