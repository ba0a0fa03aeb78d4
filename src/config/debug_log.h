#pragma once
// The program's trace file debug.txt (one run; the previous run kept in debugBackUp.txt),
// the path helpers many routines share, and the skip-and-continue error trap.
#include <functional>
#include <string>

namespace rw {

class Program;
class FileSystem;
class Clock;
class RwError;

// Writes one entry "yyyy/mm/dd hh:mm:ss message" + CR LF. newFile = 1 starts a new log (the
// old one becomes the backup); any other value appends. Never fails: an entry that cannot be
// written is dropped.
void DebugLog(Program& prog, const std::string& message, int newFile);
// The current local time as "yyyy/mm/dd hh:mm:ss".
std::string NowText(Program& prog);
// True when a file or folder of that name exists.
bool PathExists(Program& prog, const std::string& path);
// Creates every missing level of a folder path; afterwards the path ends with '\'. A network
// path gets exactly two leading backslashes and is only worked on when its share exists.
// Unguarded: a level that cannot be created raises.
void CreateFolderPath(Program& prog, std::string& path);

// Skip and continue: run each statement through Run(); a failing one is skipped. When the
// trap ends (destructor or Finish()), one entry "Error Trap : NAME : CODEnn  description" is
// written for the most recent failure.
class ErrorTrap {
 public:
  // The whole entry text before the code, for the one routine whose entry does not follow
  // the usual form ("Error Trap : cmdCapture_Click: :CODE").
  struct EntryPrefix {
    std::string text;
  };

  ErrorTrap(Program& prog, std::string name);
  ErrorTrap(Program& prog, EntryPrefix prefix);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // Runs one statement; returns false when it failed. RwError keeps its code and description,
  // std::bad_alloc becomes 7 "Out of memory", any other failure 5 with its message.
  bool Run(const std::function<void()>& statement);
  bool Failed() const { return failed_; }
  int LastCode() const { return code_; }
  const std::string& LastDescription() const { return description_; }
  // Writes the entry now (if anything failed) instead of at destruction.
  void Finish();

 private:
  Program& prog_;
  std::string prefix_;
  bool failed_ = false;
  bool finished_ = false;
  int code_ = 0;
  std::string description_;
};

}  // namespace rw
