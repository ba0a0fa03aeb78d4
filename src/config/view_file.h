#pragma once
// RW2MView.ini in the program folder: how the player left the windows (whether the wage window
// is shown, and where they put it). A file of its own, so that the settings file keeps its
// layout. Lines "Key=Value" in CR LF:
//
//   WageWindow=True
//   WageRight=1180
//   WageTop=40
//
// WageRight and WageTop are the wage window's top-right corner (it keeps that corner when its
// texts change its width), written once the player has moved it; without them the window
// opens where it belongs by default. The overlay's choices follow, each only when the player
// changed it from its default:
//
//   WageOpacity=80            100, 80, 60 or 40 (percent)
//   WageClickThrough=True
//   WageCompact=True
//   WageTextSize=Large        Small, Medium or Large
//   WageTextFile=True         Wage.txt written at every update
#include <string>

#include "core/view_settings.h"

namespace rw {

class Program;

inline constexpr char kViewFileName[] = "RW2MView.ini";

// The settings a file's text holds: unknown lines, bad values and a half-given place are
// passed over (their defaults stay).
ViewSettings ParseViewFile(const std::string& text);
std::string ViewFileText(const ViewSettings& v);

// Reads the file; a missing, unreadable or damaged one gives the defaults, without a word.
ViewSettings ReadViewFile(Program& prog);
// Writes the file; a write that fails leaves one "Error Trap : WriteViewFile : CODE" entry in
// the debug log, and the program goes on.
void WriteViewFile(Program& prog, const ViewSettings& v);

}  // namespace rw
