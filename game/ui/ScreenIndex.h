#pragma once

// The main screen switcher's screens, by their places in its list: the order the scene's builders
// add them in, and the numbers in the names of the buttons that switch to them ("ChangeUI(7)").
namespace Screen {
inline constexpr int mainMenu = 0;
inline constexpr int caseList = 1;
inline constexpr int caseInspection = 2;
inline constexpr int skinList = 3;
inline constexpr int skinInspection = 4;
inline constexpr int inventory = 5;
inline constexpr int inventorySkin = 6;
inline constexpr int store = 7;
inline constexpr int settings = 8;
inline constexpr int reel = 9;
inline constexpr int result = 10;
inline constexpr int statistics = 11;
inline constexpr int bulkResult = 12;
inline constexpr int tradeUp = 13;
} // namespace Screen

// The settings screen's tabs, by their places in the tab switcher's list.
namespace SettingsTab {
inline constexpr int audio = 0;
inline constexpr int video = 1;
inline constexpr int other = 2;
} // namespace SettingsTab
