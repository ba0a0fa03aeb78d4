/*
 * Sets up the gesture form with a caption but no control box or buttons.
 */
#include "ui/forms/form_direct_x.h"

namespace rw {

FormDirectX::FormDirectX(UiBackend& ui) : Form(ui, "FormDirectX") {
  SetCaption("Form");
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
}

}  // namespace rw
