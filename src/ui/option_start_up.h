#pragma once
// The options dialog's controls of the two auto-start applications: a tick, a path box and a
// "refer" button each. An application can be switched on only while its path names an
// existing file.
namespace rw {

class Program;
class FormOption;

// Click of chkStartUp(i): the tick becomes StartUp[i]; ticking without an existing file is
// refused with "The application is not found." and the tick cleared.
void StartUpClick(Program& prog, FormOption& f, int i);
// Change of txtStartUp(i): the text becomes StartUpPath[i]; while the application is on, a
// path that names no file switches it off and forgets the path (the box keeps the text).
void StartUpPathChange(Program& prog, FormOption& f, int i);
// Click of cmdStartUp(i): the file-open dialog "Application selection" + i; a chosen file
// goes into StartUpPath[i] and the path box.
void StartUpReferClick(Program& prog, FormOption& f, int i);

}  // namespace rw
