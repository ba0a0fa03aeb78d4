#pragma once
// The History window's life: the Tool menu's "History" reads every record file of the record
// folder (SaveFolder\log\) and shows the window beside the main window; "Money" switches the
// chart; "Save CSV" writes the sessions (with "Rows" every row) as the tidy CSV where the
// player chooses.
#include <string>

namespace rw {

class Program;
class FormHistory;

// Click of menuHistory: reads the records again and shows the window (made at the first click).
void MenuHistoryClick(Program& prog);
// The window, made and wired when it does not exist yet; nullptr from ExistingHistoryWindow
// before.
FormHistory& HistoryWindow(Program& prog);
FormHistory* ExistingHistoryWindow(Program& prog);
// Reads the record files and puts what they hold on the window (as of today's date).
void RefreshHistory(Program& prog);

// The record folder the window reads: SaveFolder\log\.
std::string HistoryFolder(Program& prog);
// The default of the save dialog: the data folder's (the program folder's) file.
inline constexpr char kHistoryCsvName[] = "Ratewright-history.csv";

}  // namespace rw
