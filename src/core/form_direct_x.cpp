/*
 * Keeps the hidden gesture form in the Program: the first load creates it, an unload leaves the
 * object in place, and later loads reuse it. Its load and unload handlers run DirectXSetUp and
 * DirectXTearDown.
 */
#include "core/form_direct_x.h"

#include <memory>

#include "capture/gestures.h"
#include "capture/screenshot.h"
#include "core/program.h"

namespace rw {

FormDirectX::FormDirectX(UiBackend& ui) : Form(ui, "FormDirectX") {
  SetCaption("Form");
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
}

void LoadFormDirectX(Program& prog) {
  if (!prog.form_direct_x) {
    prog.form_direct_x = std::make_unique<FormDirectX>(prog.ui());
    FormDirectX& f = *prog.form_direct_x;
    f.on_load = [&prog] { DirectXSetUp(prog); };
    f.on_unload = [&prog](bool&) { DirectXTearDown(prog); };
  }
  // A form that is already loaded is left alone, so repeated calls are harmless.
  if (!prog.form_direct_x->Loaded()) prog.form_direct_x->Load();
}

void UnloadFormDirectX(Program& prog) {
  if (prog.form_direct_x && prog.form_direct_x->Loaded()) prog.form_direct_x->Unload();
}

bool FormDirectXLoaded(Program& prog) {
  return prog.form_direct_x != nullptr && prog.form_direct_x->Loaded();
}

}  // namespace rw
