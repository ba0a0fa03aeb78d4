/*
 * Reads the record files into rows, sessions and days, keeps them on one window, and shows them as
 * a session list, totals, a 30-day chart and a CSV export. A menu click makes or reuses the
 * window, loads and places it if needed, rereads the files and then shows it. Redraws after a
 * resize or a click on the Money box work from the data held since that reading, without touching
 * the files. The close box only hides the window, so the form and its data stay until the next
 * click.
 */
#include "ui/history_window.h"

#include <memory>
#include <string>
#include <vector>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "core/program.h"
#include "measure/history.h"
#include "measure/history_chart.h"
#include "measure/history_table.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/form_history.h"
#include "ui/forms/windows.h"

namespace rw {

namespace {

constexpr char kCaption[] = "History";
// OPENFILENAME flags: ask before replacing a file; the folder must exist.
constexpr unsigned kOverwritePrompt = 0x2;
constexpr unsigned kPathMustExist = 0x800;
constexpr unsigned kHideReadOnly = 0x4;

// The window with what it shows: the rows read, their sessions and days.
class HistoryWindowForm : public FormHistory {
 public:
  using FormHistory::FormHistory;
  History history;
  std::vector<HistorySession> sessions;
  std::vector<HistoryDay> days;
  // The day of the last refresh, not the current one: redraws go on using it until RefreshHistory
  // runs again.
  HistoryDayNumber today = 0;
  std::string folder;
};

// Where the program keeps the window, and the main window it opens beside.
std::unique_ptr<Form>& Slot(Program& prog) { return Forms(prog).form_history; }
const Form& MainWindow(Program& prog) { return Forms(prog).form_main; }

// The downcast holds because HistoryWindow puts nothing but a HistoryWindowForm in the slot. With
// an empty slot this call creates the window.
HistoryWindowForm& Shown(Program& prog) {
  return static_cast<HistoryWindowForm&>(HistoryWindow(prog));
}

// "01/04": a day label of the chart.
std::string ShortDate(HistoryDayNumber day) {
  // A date such as "2024-01-04" loses its first five characters, which leaves "01-04"; the dash at
  // index 2 then becomes a slash.
  std::string s = IsoDate(day).substr(5);
  s[2] = '/';
  return s;
}

// The chart, its axis and its day labels for the picture box's size.
void DrawChart(HistoryWindowForm& f) {
  const bool money = f.chkMoney.Value();
  const std::vector<HistoryDay> last = LastDays(f.days, f.today);
  const HistoryChart chart = DrawHistoryChart(last, money, f.picChart.Width(), f.picChart.Height());
  f.picChart.Cls();
  f.picChart.PaintImage(chart.image, 0, 0);
  f.lblChart.SetCaption(money ? "Last 30 days: money gained (bars) and money/h (line)"
                              : "Last 30 days: Exp gained (bars) and Exp/h (line)");
  f.lblGainTop.SetCaption(GroupedText(chart.gain_top));
  f.lblGainHalf.SetCaption(GroupedText(chart.gain_top / 2));
  f.lblRateTop.SetCaption(GroupedText(chart.rate_top) + " k/h");
  f.lblRateHalf.SetCaption(GroupedText(chart.rate_top / 2) + " k/h");
  for (int i = 0; i < FormHistory::kDayLabels; ++i) {
    // Labels stand on every sixth day (index 0, 6, 12 and so on), except the last label, which is
    // pinned to index 29, the end of the 30 days. LastDays must therefore return at least 30
    // entries.
    const int day = i == FormHistory::kDayLabels - 1 ? 29 : i * 6;
    f.lblDay[static_cast<size_t>(i)].SetCaption(ShortDate(last[static_cast<size_t>(day)].day));
  }
}

void Fill(HistoryWindowForm& f) {
  std::string lines;
  // Runs from the back, so the session at the end of the vector heads the list.
  for (auto it = f.sessions.rbegin(); it != f.sessions.rend(); ++it)
    lines += SessionLine(*it) + "\r\n";
  if (f.sessions.empty()) lines = "No session recorded yet.";
  f.txtSessions.SetText(lines);
  const HistoryTotals t = TotalsAt(f.history.rows, f.today);
  f.lblTotal[0].SetCaption(TotalsLine("Today     ", t.today));
  f.lblTotal[1].SetCaption(TotalsLine("This week ", t.week));
  f.lblTotal[2].SetCaption(TotalsLine("This month", t.month));
  f.lblTotal[3].SetCaption(TotalsLine("All       ", t.all));
  f.lblStatus.SetCaption(HistoryStatusLine(f.history.stats));
  DrawChart(f);
}

void Arrange(HistoryWindowForm& f) {
  if (f.window_state() == WindowState::kMinimized) return;
  f.Arrange();
  DrawChart(f);
}

// Writes the tidy CSV of the sessions (or, with "Rows", of every row) where the player chooses.
void SaveCsvClick(Program& prog) {
  DebugLog(prog, "Click : History Save CSV ", 0);
  HistoryWindowForm& f = Shown(prog);
  if (prog.sys.shell == nullptr) return;
  OpenFileRequest request;
  request.owner = f.NativeWindow();
  request.title = "Save CSV";
  request.initial_dir = DataFolder(prog);
  request.initial_file = kHistoryCsvName;
  request.default_ext = "csv";
  static constexpr char kFilter[] = "CSV (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
  // The filter has NUL characters between its parts, so its length is given explicitly; built from
  // the pointer alone it would end after "CSV (*.csv)". The minus one drops only the literal's
  // implicit terminator, and the written \0 at the end stays.
  request.filter = std::string(kFilter, sizeof kFilter - 1);
  request.flags = kOverwritePrompt | kPathMustExist | kHideReadOnly;
  request.max_file = 1024;
  const std::string path = prog.sys.shell->SaveFileDialog(request);
  if (path.empty()) return;
  const std::string csv = HistoryTableText(
      f.history, f.sessions, f.days,
      f.chkCsvRows.Value() ? HistoryTable::kRows : HistoryTable::kSessions, kTidyCsv);
  // The caption is set after WriteBytes returns, so an RwError from the write leaves the status
  // line without "Saved" and goes to the log and a message box instead.
  try {
    // UTF-8 as it is: the byte-order mark says so to every reader.
    prog.fs().WriteBytes(path, csv, false);
    f.lblStatus.SetCaption(HistoryStatusLine(f.history.stats) + "  Saved: " + path);
  } catch (const RwError& e) {
    DebugLog(
        prog,
        "Error Trap : SaveHistoryCsv : CODE" + std::to_string(e.code()) + "  " + e.description(),
        0);
    prog.ui().MsgBox("The file could not be written.\r\n" + path + "\r\n" + e.description(),
                     MsgButtons::kOk, MsgIcon::kExclamation, kCaption);
  }
}

void Wire(Program& prog, HistoryWindowForm& f) {
  f.on_resize = [&f] { Arrange(f); };
  f.chkMoney.on_click = [&f] { DrawChart(f); };
  f.cmdSaveCsv.on_click = [&prog] { SaveCsvClick(prog); };
  // The close box hides the window; the records are read again when it is opened.
  f.on_query_unload = [&f, &prog](bool& cancel, UnloadReason reason) {
    // Only the close box is turned into a hide. For other reasons, or once ProgramClosing is set,
    // the unload goes ahead, since cancelling it would keep the window alive during shutdown.
    if (reason == UnloadReason::kFormControlMenu && !prog.ProgramClosing) {
      cancel = true;
      f.Hide();
    }
  };
}

// Beside the main window: to its right when the work area has room there, else to its left,
// else where it fits.
void PlaceBesideMain(Program& prog, FormHistory& f) {
  const Form& main = MainWindow(prog);
  const ScreenArea area = prog.ui().WorkArea(&main);
  // Example with a work area from 0 to 1920 and a window 700 wide: a main window at 100, 800 wide,
  // gives 900, which fits. At 1000 the right side would end at 2500, so left becomes 300. With a
  // main window at 400, 1000 wide, neither side fits (2100, then -300), and the window goes to the
  // right edge at 1220, over the main window.
  int left = main.Left() + main.Width();
  if (left + f.Width() > area.left + area.width) left = main.Left() - f.Width();
  if (left < area.left) left = area.left + area.width - f.Width();
  if (left < area.left) left = area.left;
  int top = main.Top();
  if (top + f.Height() > area.top + area.height) top = area.top + area.height - f.Height();
  if (top < area.top) top = area.top;
  f.Move(left, top, f.Width(), f.Height());
}

}  // namespace

std::string HistoryFolder(Program& prog) { return JoinPath(prog.SettingData.SaveFolder, "log"); }

FormHistory& HistoryWindow(Program& prog) {
  std::unique_ptr<Form>& slot = Slot(prog);
  if (!slot) {
    auto form = std::make_unique<HistoryWindowForm>(prog.ui());
    // The handlers keep a reference to the form itself, which stays valid when the unique_ptr is
    // moved into the slot.
    Wire(prog, *form);
    slot = std::move(form);
  }
  return static_cast<FormHistory&>(*slot);
}

FormHistory* ExistingHistoryWindow(Program& prog) {
  return static_cast<FormHistory*>(Slot(prog).get());
}

void RefreshHistory(Program& prog) {
  HistoryWindowForm& f = Shown(prog);
  FileSystem& fs = prog.fs();
  f.folder = HistoryFolder(prog);
  f.history = History{};
  std::vector<std::string> names;
  try {
    names = RecordFilesInOrder(fs.FileNames(f.folder));
  } catch (const RwError&) {
    // No record folder yet: nothing measured.
  }
  for (const std::string& name : names) {
    // One try per file: a file that raises RwError is logged and the remaining ones are still
    // read.
    try {
      AddRecordFile(f.history, name, fs.ReadBytes(JoinPath(f.folder, name)));
    } catch (const RwError& e) {
      DebugLog(
          prog,
          "Error Trap : RefreshHistory : CODE" + std::to_string(e.code()) + "  " + e.description(),
          0);
    }
  }
  FinishHistory(f.history);
  f.sessions = GroupSessions(f.history.rows);
  f.days = GroupDays(f.history.rows);
  const DateParts now = SplitDateTime(prog.clock().Now());
  f.today = DayNumber(now.year, now.month, now.day);
  Fill(f);
}

void MenuHistoryClick(Program& prog) {
  DebugLog(prog, "Click : History ", 0);
  // Worked out before HistoryWindow fills the slot. Placing happens only on a fresh load, so a
  // window that was hidden and is opened again keeps its position.
  const bool first = !Slot(prog) || !Slot(prog)->Loaded();
  FormHistory& f = HistoryWindow(prog);
  if (first) {
    f.Load();
    PlaceBesideMain(prog, f);
  }
  RefreshHistory(prog);
  f.Show();
  DebugLog(prog, "History ･･･ End ", 0);
}

}  // namespace rw
