#include "toolkit/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw {

namespace {

// A Resize handler that keeps changing the size would otherwise loop for ever; the classic
// window gives up after a few nested passes as well.
constexpr int kMaxResizePasses = 16;

// Setters call this before they store anything, so a refused value leaves the control as it was.
[[noreturn]] void RaiseInvalidProperty() {
  Raise(kErrInvalidPropertyValue, "Invalid property value");
}

// Half of a difference, rounded down also when it is negative (a form larger than what it is
// centred on), so that centring never depends on which side is larger.
int64_t HalfDown(int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// The start of a span of `size` centred on [start, start + extent).
int64_t Centred(int start, int extent, int size) {
  // With extent 800 and size 805 the difference is -5 and HalfDown gives -3, where plain division
  // would give -2. The sum is 64-bit, so extreme positions do not overflow before KeptInside
  // limits them.
  return start + HalfDown(int64_t{extent} - size);
}

// A start moved so that the span of `size` lies inside [start, start + extent): its start
// first when it does not fit.
int KeptInside(int64_t v, int size, int start, int extent) {
  // The upper limit is applied first and the lower one last, so the start wins. In [0, 1920) a
  // span of 400 wanted at 1800 moves to 1520; a span of 2000 would get -80 and is put at 0.
  return static_cast<int>(
      std::max<int64_t>(start, std::min<int64_t>(v, int64_t{start} + extent - size)));
}

// One-pixel GDI pen patterns (runs of on, off, on, off ... pixels).
struct DashPattern {
  // How many entries of runs are in use.
  int count;
  // Even indexes are drawn, odd ones are gaps.
  int runs[6];
  // Must equal the sum of the runs in use, as PatternOn reduces its position by it before walking
  // them.
  int period;
};
constexpr DashPattern kDash{2, {18, 6}, 24};
constexpr DashPattern kDot{2, {3, 3}, 6};
constexpr DashPattern kDashDot{4, {9, 6, 3, 6}, 24};
constexpr DashPattern kDashDotDot{6, {9, 3, 3, 3, 3, 3}, 24};

// A null result means no pattern, which PatternOn takes as solid.
const DashPattern* PatternOf(LineStyle style) {
  switch (style) {
    case LineStyle::kDash: return &kDash;
    case LineStyle::kDot: return &kDot;
    case LineStyle::kDashDot: return &kDashDot;
    case LineStyle::kDashDotDot: return &kDashDotDot;
    default: return nullptr;
  }
}

// Tells whether step i of the line is drawn, by subtracting runs until the position falls into
// one. For kDashDot and i = 40 the position is 40 % 24 = 16; taking off 9 and 6 leaves 1, inside
// the third run (index 2, even), so the pixel is on. i must not be negative.
bool PatternOn(const DashPattern* p, int64_t i) {
  if (p == nullptr) return true;
  int pos = static_cast<int>(i % p->period);
  for (int k = 0; k < p->count; ++k) {
    if (pos < p->runs[k]) return k % 2 == 0;
    pos -= p->runs[k];
  }
  return false;
}

// Nearest-pixel (Bresenham) line from (x1, y1) towards (x2, y2), the end point excluded. Pixel
// i along the major axis sits at minor offset round(i * minor / major), halves away from the
// start. Only the steps that can touch the image are visited, so far-off coordinates are
// cheap. Wide pens (width > 1) are solid squares around each point, as GDI draws them.
// Like GDI, coordinates past its 27-bit range draw nothing (this also keeps the arithmetic
// within 64 bits).
void PlotLine(Image& img, int x1, int y1, int x2, int y2, uint32_t pixel, LineStyle style,
              int width) {
  if (style == LineStyle::kTransparent || img.empty()) return;
  constexpr int kCoordLimit = (1 << 27) - 1;
  for (int v : {x1, y1, x2, y2})
    if (v < -kCoordLimit || v > kCoordLimit) return;
  // A wide pen ignores the dash pattern and draws solid.
  const DashPattern* pattern = width > 1 ? nullptr : PatternOf(style);
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const int64_t adx = dx < 0 ? -dx : dx;
  const int64_t ady = dy < 0 ? -dy : dy;
  const int64_t steps = std::max(adx, ady);
  // The end point is excluded, so a line whose two points coincide draws nothing.
  if (steps == 0) return;
  // The longer axis is the major one, so every step moves exactly one pixel along it and the line
  // has no holes. A tie goes to x.
  const bool x_major = adx >= ady;
  const int64_t major_start = x_major ? x1 : y1;
  const int64_t major_dir = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor_start = x_major ? y1 : x1;
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t minor_dir = minor_delta < 0 ? -1 : 1;
  const int64_t minor_abs = minor_delta < 0 ? -minor_delta : minor_delta;
  const int64_t limit = x_major ? img.width : img.height;
  // An even pen cannot be centred and reaches one pixel further right and down: width 3 covers -1
  // to +1, width 4 covers -1 to +2.
  const int half = width > 1 ? (width - 1) / 2 : 0;
  const int pen = width > 1 ? width : 1;

  // Steps whose major coordinate lies within [-pen, limit + pen).
  int64_t lo = 0, hi = steps;  // [lo, hi)
  // The margin of one pen width on either side keeps the steps whose centre is outside the image
  // but whose square still reaches into it.
  const int64_t min_major = -pen, max_major = limit + pen;
  if (major_dir > 0) {
    lo = std::max<int64_t>(lo, min_major - major_start);
    hi = std::min<int64_t>(hi, max_major - major_start);
  } else {
    // Running backwards, major is major_start - i, so the two limits swap roles and the +1 keeps
    // the range half-open. From 1000 with limit 100 and pen 1 the steps are 900 to 1001, which are
    // the coordinates 100 down to -1.
    lo = std::max<int64_t>(lo, major_start - max_major + 1);
    hi = std::min<int64_t>(hi, major_start - min_major + 1);
  }
  for (int64_t i = lo; i < hi; ++i) {
    // i counts from the true start of the line, not from lo, so the dashes stay in place however
    // much of the line is clipped.
    if (!PatternOn(pattern, i)) continue;
    const int64_t major = major_start + major_dir * i;
    // Integer rounding of i * minor_abs / steps. From (0, 0) to (4, 2) the steps 1, 2 and 3 give
    // 8/8 = 1, 12/8 = 1 and 16/8 = 2: the exact half at step 1 goes away from the start.
    const int64_t minor = minor_start + minor_dir * ((2 * i * minor_abs + steps) / (2 * steps));
    const int64_t px = x_major ? major : minor;
    const int64_t py = x_major ? minor : major;
    for (int oy = 0; oy < pen; ++oy) {
      for (int ox = 0; ox < pen; ++ox) {
        const int64_t qx = px - half + ox, qy = py - half + oy;
        // Still needed for each pixel: the step range limits the major axis alone, and with a
        // margin.
        if (qx >= 0 && qy >= 0 && qx < img.width && qy < img.height)
          img.Set(static_cast<int>(qx), static_cast<int>(qy), pixel);
      }
    }
  }
}

// Copies a clipped region of src into dst at (dx, dy).
void Blit(Image& dst, const Image& src, int dx, int dy, int sx, int sy, int w, int h) {
  // A negative width or height asks for the rest of the source from sx or sy on, which is how
  // PictureBox copies whole images.
  if (w < 0) w = src.width - sx;
  if (h < 0) h = src.height - sy;
  // Clip against the source, then the destination.
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  // Whatever is cut from one side shifts the other side too, so the pixels that remain keep their
  // place. With sy = -3, h = 10 and dy = 5 the copy becomes sy = 0, h = 7, dy = 8.
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  // The same for a destination start left of the image: dx = -4 drops four columns and starts the
  // source four further right.
  if (dx < 0) { w += dx; sx -= dx; dx = 0; }
  if (dy < 0) { h += dy; sy -= dy; dy = 0; }
  // The result may be zero or negative, for an empty source or a region wholly outside; the loops
  // below then copy nothing.
  w = std::min({w, src.width - sx, dst.width - dx});
  h = std::min({h, src.height - sy, dst.height - dy});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dst.Set(dx + x, dy + y, src.At(sx + x, sy + y));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Color ResolveColor(Color c) {
  if (!IsSystemColor(c)) return c;
  // The Windows 10 default scheme, by system colour index.
  static constexpr Color kScheme[] = {
      Rgb(200, 200, 200),  // 0 scroll bar
      Rgb(0, 0, 0),        // 1 desktop
      Rgb(153, 180, 209),  // 2 active caption
      Rgb(191, 205, 219),  // 3 inactive caption
      Rgb(240, 240, 240),  // 4 menu
      Rgb(255, 255, 255),  // 5 window background
      Rgb(100, 100, 100),  // 6 window frame
      Rgb(0, 0, 0),        // 7 menu text
      Rgb(0, 0, 0),        // 8 window text
      Rgb(0, 0, 0),        // 9 caption text
      Rgb(180, 180, 180),  // 10 active border
      Rgb(244, 247, 252),  // 11 inactive border
      Rgb(171, 171, 171),  // 12 application workspace
      Rgb(0, 120, 215),    // 13 highlight
      Rgb(255, 255, 255),  // 14 highlight text
      Rgb(240, 240, 240),  // 15 button face
      Rgb(160, 160, 160),  // 16 button shadow
      Rgb(109, 109, 109),  // 17 grey text
      Rgb(0, 0, 0),        // 18 button text
      Rgb(0, 0, 0),        // 19 inactive caption text
      Rgb(255, 255, 255),  // 20 3-D highlight
      Rgb(105, 105, 105),  // 21 3-D dark shadow
      Rgb(227, 227, 227),  // 22 3-D light
      Rgb(0, 0, 0),        // 23 tool tip text
      Rgb(255, 255, 225),  // 24 tool tip background
      Rgb(0, 0, 0),        // 25 (unused)
      Rgb(0, 102, 204),    // 26 hot tracking
      Rgb(185, 209, 234),  // 27 active caption gradient
      Rgb(215, 228, 242),  // 28 inactive caption gradient
      Rgb(51, 153, 255),   // 29 menu highlight
      Rgb(240, 240, 240),  // 30 menu bar
  };
  // The low 24 bits carry the index. An index past the table, 31 or more, becomes black.
  const uint32_t index = c & 0x00FFFFFFu;
  return index < std::size(kScheme) ? kScheme[index] : Rgb(0, 0, 0);
}

// Timer::Tick and Form::RaiseResize reset their guard flags after this call without a try block,
// so they depend on a handler's failure not getting past it.
void InvokeHandler(const std::function<void()>& handler) {
  // A failure inside an event handler ends that handler, nothing more.
  if (handler) Quietly(handler);
}

// Sizes text without a device, from the font's point size at 96 dpi and half an em per display
// cell. A 9 point font gives 12 pixels a line and 6 a cell, so a text of two lines, the wider one
// of 3 cells, measures 18 by 24. Empty text is still one line high, with width 0.
void EstimateTextExtent(const Font& font, const std::string& text, int& width, int& height) {
  const int px = std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0)));
  const int cell = (px + 1) / 2;
  int lines = 1, widest = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
    // A carriage return before the line feed belongs to the break and must not widen the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    widest = std::max(widest, DisplayCells(line) * cell);
    if (end == std::string::npos) break;
    ++lines;
    start = end + 1;
  }
  width = widest;
  height = lines * px;
}

// The frame assumed while a form has no peer to ask. A bordered form with a menu bar and a client
// area of 300 by 200 is thus taken as 316 by 258 outside. The menu bar counts for a borderless
// form as well.
void ClassicNonClientSize(FormBorderStyle style, bool menu_bar, int& dx, int& dy) {
  if (style == FormBorderStyle::kNone) {
    dx = 0, dy = 0;
  } else {
    dx = 16, dy = 38;
  }
  if (menu_bar) dy += 20;
}

// --- Control ---------------------------------------------------------------------------------

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Control::~Control() {
  if (parent_ != nullptr) {
    // The containers above are still alive (a container clears its children's links when it
    // goes), so the form can forget this control as its focus.
    Control* top = parent_;
    while (top->parent_ != nullptr) top = top->parent_;
    if (top->kind_ == ControlKind::kForm) {
      auto* f = static_cast<Form*>(top);
      if (f->active_control_ == this) f->active_control_ = nullptr;
    }
    auto& siblings = parent_->children_;
    // Without this the container would go on reaching a destroyed control when it renders,
    // detaches peers or reschedules timers.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

// Menus are linked outside the container tree and carry their form directly. Other controls climb
// to the topmost parent, and the result is null while that is not a form, as for a control not yet
// added to one.
Form* Control::form() const {
  if (kind_ == ControlKind::kMenu) return static_cast<const Menu*>(this)->menu_form_;
  const Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  if (c->kind_ != ControlKind::kForm) return nullptr;
  return static_cast<Form*>(const_cast<Control*>(c));
}

// Stores without syncing the peer or raising an event. Code that takes over a size the peer
// reported uses it for that reason; other callers follow it with Changed() when the peer has to
// know.
void Control::StoreBounds(int left, int top, int width, int height) {
  if (width < 0 || height < 0) RaiseInvalidProperty();
  left_ = left, top_ = top, width_ = width, height_ = height;
}

void Control::SetLeft(int v) { Move(v, top_, width_, height_); }
void Control::SetTop(int v) { Move(left_, v, width_, height_); }
void Control::SetWidth(int v) { Move(left_, top_, v, height_); }
void Control::SetHeight(int v) { Move(left_, top_, width_, v); }

// Unchanged bounds end here, so repeating a position costs the peer nothing.
void Control::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  StoreBounds(left, top, width, height);
  Changed();
}

void Control::SetVisible(bool v) { SetProperty(visible_, v); }

void Control::SetEnabled(bool v) { SetProperty(enabled_, v); }

void Control::SetToolTipText(const std::string& v) { SetProperty(tool_tip_, v); }

void Control::SetBackColor(Color c) { SetProperty(back_color_, c); }

void Control::SetForeColor(Color c) { SetProperty(fore_color_, c); }

void Control::SetFont(const Font& f) { SetProperty(font_, f); }

void Control::Refresh() {
  if (peer_) peer_->Repaint();
}

void Control::SetFocus() {
  if (peer_) {
    // The peer reports the focus change back (GotFocus / LostFocus).
    peer_->Focus();
    return;
  }
  // Without a peer nobody reports the focus change, so the form moves the focus and raises the
  // text box events itself. A control without a form ignores the call.
  if (Form* f = form()) f->MoveFocus(this);
}

// The control owns its peer. Dropping it leaves the control's own fields untouched, so a form can
// be loaded again with the state it had.
void Control::AttachPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }
void Control::DetachPeer() { peer_.reset(); }

// Sync gets no arguments, so setters have to store the new value before they call this. Without a
// peer the stored value is all there is.
void Control::Changed() {
  if (peer_) peer_->Sync();
}

// A control counts as enabled when it and everything above it are: a disabled frame or form
// disables its contents without changing their own flags. For a menu the chain is its parent menus
// and then the form.
bool Control::EffectivelyEnabled() const {
  if (kind_ == ControlKind::kMenu) {
    for (const Menu* m = static_cast<const Menu*>(this); m != nullptr; m = m->parent_menu())
      if (!m->Enabled()) return false;
    const Form* f = form();
    return f == nullptr || f->Enabled();
  }
  for (const Control* c = this; c != nullptr; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

// --- Container -------------------------------------------------------------------------------

Container::~Container() {
  // Children are not owned. One that outlives its container must not unhook itself from a
  // destroyed list in its own destructor.
  for (Control* child : children_) child->parent_ = nullptr;
}

// Links the child without taking ownership, and takes it out of its former container first, so it
// sits in one list at a time. The order of adding is the order in which PictureBox::Render draws
// lines.
void Container::Add(Control& child) {
  if (child.parent_ == this) return;
  if (child.parent_ != nullptr) {
    auto& old = child.parent_->children_;
    old.erase(std::remove(old.begin(), old.end(), &child), old.end());
  }
  child.parent_ = this;
  children_.push_back(&child);
}

// --- Label -----------------------------------------------------------------------------------

Label::Label(std::string name, std::string caption)
    : Control(ControlKind::kLabel, std::move(name)), caption_(std::move(caption)) {}

// Stores an estimate right away, so the label has a usable size even without a peer. The callers
// sync afterwards, once for the text or font and the bounds together.
void Label::FitToText() {
  if (!auto_size_) return;
  int w = 0, h = 0;
  EstimateTextExtent(font(), caption_, w, h);
  StoreBounds(Left(), Top(), w, h);
}

void Label::SetCaption(const std::string& v) {
  const bool changed = SetProperty(caption_, v, [this] {
    FitToText();
    Changed();  // a peer measuring the real text reports back through TextMeasured
  });
  // Raised after the label has been refitted, so the handler already sees the new size.
  if (changed) InvokeHandler(on_change);
}

void Label::SetAutoSize(bool v) {
  SetProperty(auto_size_, v, [this] {
    FitToText();
    Changed();
  });
}

void Label::SetFont(const Font& f) {
  // Setting the same font again must not replace a size measured by the peer with the estimate.
  if (f == font()) return;
  Control::SetFont(f);
  if (auto_size_) {
    FitToText();
    Changed();
  }
}

// Takes the size the peer measured in place of the estimate. It does not call Changed(), since the
// report can come from within a Sync and would start another. A report that arrives with auto-size
// off is ignored.
void Label::TextMeasured(int width, int height) {
  if (!auto_size_) return;
  StoreBounds(Left(), Top(), std::max(0, width), std::max(0, height));
}

void Label::SetAlignment(Alignment a) { SetProperty(alignment_, a); }

void Label::SetTransparent(bool v) { SetProperty(transparent_, v); }

void Label::SetBorder(bool v) { SetProperty(border_, v); }

void Label::Click() {
  if (EffectivelyEnabled()) InvokeHandler(on_click);
}

void Label::DblClick() {
  if (EffectivelyEnabled()) InvokeHandler(on_dbl_click);
}

// --- Button ----------------------------------------------------------------------------------

Button::Button(std::string name, std::string caption)
    : Control(ControlKind::kButton, std::move(name)), caption_(std::move(caption)) {}

void Button::SetCaption(const std::string& v) { SetProperty(caption_, v); }

void Button::SetGraphical(bool v) { SetProperty(graphical_, v); }

void Button::SetDefault(bool v) { SetProperty(default_, v); }

void Button::Click() {
  if (EffectivelyEnabled()) InvokeHandler(on_click);
}

// --- CheckBox --------------------------------------------------------------------------------

CheckBox::CheckBox(std::string name, std::string caption)
    : Control(ControlKind::kCheckBox, std::move(name)), caption_(std::move(caption)) {}

void CheckBox::SetCaption(const std::string& v) { SetProperty(caption_, v); }

// The click event follows a change made by the program just as one made by the user, and setting
// the present value raises nothing.
void CheckBox::SetValue(int v) {
  if (v < 0 || v > 2) RaiseInvalidProperty();
  if (SetProperty(value_, v)) InvokeHandler(on_click);
}

void CheckBox::UserToggle() {
  if (!EffectivelyEnabled()) return;
  // A click turns 1 into 0, and both 0 and 2 into 1, so the user cannot reach the value 2 this
  // way.
  SetValue(value_ == 1 ? 0 : 1);
}

// --- OptionButton ----------------------------------------------------------------------------

OptionButton::OptionButton(std::string name, std::string caption)
    : Control(ControlKind::kOptionButton, std::move(name)), caption_(std::move(caption)) {}

void OptionButton::SetCaption(const std::string& v) { SetProperty(caption_, v); }

// Clearing raises no event. Selecting first clears the other option buttons directly inside the
// same container, so that the click handler finds this one alone selected. Unlike a check box it
// raises the event even if it was selected already.
void OptionButton::SetValue(bool v) {
  if (!v) {
    SetProperty(value_, false);
    return;
  }
  if (Container* group = parent()) {
    for (Control* c : group->children())
      if (c != this && c->kind() == ControlKind::kOptionButton)
        static_cast<OptionButton*>(c)->SetValue(false);
  }
  SetProperty(value_, true);
  InvokeHandler(on_click);
}

void OptionButton::UserSelect() {
  if (EffectivelyEnabled()) SetValue(true);
}

// --- TextBox ---------------------------------------------------------------------------------

TextBox::TextBox(std::string name, std::string text)
    : Control(ControlKind::kTextBox, std::move(name)), text_(std::move(text)) {
  // An edit box shows the window colours, like the native control.
  SetBackColor(syscolor::kWindowBackground);
  SetForeColor(syscolor::kWindowText);
}

// Setting the text puts the caret back at the start even when the text is the same; that alone
// syncs the peer but does not raise the change event.
void TextBox::SetText(const std::string& v) {
  const bool changed = v != text_;
  const bool caret_moved = sel_start_ != 0 || sel_length_ != 0;
  text_ = v;
  sel_start_ = 0, sel_length_ = 0;
  if (changed || caret_moved) Changed();
  if (changed) InvokeHandler(on_change);
}

void TextBox::SetMultiLine(bool v) { SetProperty(multi_line_, v); }

void TextBox::SetReadOnly(bool v) { SetProperty(read_only_, v); }

void TextBox::SetScrollBars(ScrollBars s) { SetProperty(scroll_bars_, s); }

void TextBox::SetAlignment(Alignment a) { SetProperty(alignment_, a); }

void TextBox::SetMaxLength(int v) {
  if (v < 0) RaiseInvalidProperty();
  SetProperty(max_length_, v);
}

// Positions count UTF-16 units, not the bytes of text_. Out-of-range values are clamped rather
// than refused: in a text of 5 units, start 4 and length 9 become 4 and 1.
void TextBox::SetSelection(int start, int length) {
  const int len = static_cast<int>(Utf16Length(text_));
  start = std::clamp(start, 0, len);
  length = std::clamp(length, 0, len - start);
  if (start == sel_start_ && length == sel_length_) return;
  sel_start_ = start, sel_length_ = length;
  Changed();
}

std::string TextBox::SelText() const {
  const std::u16string units = Utf8ToUtf16(text_);
  // substr throws for a start past the end, hence the limit; a length that is too long it cuts by
  // itself.
  const size_t start = std::min(static_cast<size_t>(sel_start_), units.size());
  return Utf16ToUtf8(std::u16string_view(units).substr(start, static_cast<size_t>(sel_length_)));
}

void TextBox::Scrolled(int h_scroll) {
  if (h_scroll == h_scroll_) return;
  h_scroll_ = h_scroll;
  if (on_hscroll) on_hscroll();
}

// The widget already shows this text, so it is stored without a sync, which could disturb the
// typing. The selection is shortened to fit the new text before the handler can read it.
void TextBox::UserEdit(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  const int len = static_cast<int>(Utf16Length(text_));
  sel_start_ = std::min(sel_start_, len);
  sel_length_ = std::min(sel_length_, len - sel_start_);
  InvokeHandler(on_change);
}

void TextBox::UserSelection(int start, int length) {
  const int len = static_cast<int>(Utf16Length(text_));
  sel_start_ = std::clamp(start, 0, len);
  sel_length_ = std::clamp(length, 0, len - sel_start_);
}

void TextBox::GotFocus() {
  // Recorded before the event, so the handler finds this box as the form's active control.
  if (Form* f = form()) f->active_control_ = this;
  InvokeHandler(on_got_focus);
}

void TextBox::LostFocus() {
  // If another control has already reported its focus, its entry must stay.
  if (Form* f = form(); f != nullptr && f->active_control_ == this) f->active_control_ = nullptr;
  InvokeHandler(on_lost_focus);
}

// Returns the key as the handler leaves it, or 0 when the box is disabled, which means no key at
// all.
int TextBox::KeyPress(int key_ascii) {
  if (!EffectivelyEnabled()) return 0;
  int key = key_ascii;
  // InvokeHandler takes handlers without arguments, so the lambda binds the key.
  if (on_key_press) InvokeHandler([&] { on_key_press(key); });
  return key;
}

// --- Frame -----------------------------------------------------------------------------------

Frame::Frame(std::string name, std::string caption)
    : Container(ControlKind::kFrame, std::move(name)), caption_(std::move(caption)) {}

void Frame::SetCaption(const std::string& v) { SetProperty(caption_, v); }

void Frame::SetBorder(bool v) { SetProperty(border_, v); }

// --- Line ------------------------------------------------------------------------------------

Line::Line(std::string name) : Control(ControlKind::kLine, std::move(name)) {}

// The + 1 in the bounds counts both end pixels: from (10, 5) to (4, 5) the box is left 4, top 5,
// width 7, height 1. Since the points are kept apart from the bounds, the direction of the line is
// not lost.
void Line::SetPoints(int x1, int y1, int x2, int y2) {
  if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  // The bounds are the box around both points.
  StoreBounds(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
  Changed();
}

void Line::SetBorderColor(Color c) { SetProperty(border_color_, c); }

void Line::SetBorderStyle(LineStyle s) { SetProperty(border_style_, s); }

void Line::SetBorderWidth(int w) {
  if (w < 1) RaiseInvalidProperty();
  SetProperty(border_width_, w);
}

// --- Shape -----------------------------------------------------------------------------------

Shape::Shape(std::string name) : Control(ControlKind::kShape, std::move(name)) {}

void Shape::SetShape(ShapeType s) { SetProperty(shape_, s); }

void Shape::SetFillColor(Color c) { SetProperty(fill_color_, c); }

void Shape::SetFillStyle(FillStyle s) { SetProperty(fill_style_, s); }

void Shape::SetBorderColor(Color c) { SetProperty(border_color_, c); }

void Shape::SetBorderStyle(LineStyle s) { SetProperty(border_style_, s); }

// --- PictureBox ------------------------------------------------------------------------------

PictureBox::PictureBox(std::string name) : Container(ControlKind::kPictureBox, std::move(name)) {}

// Starts the drawing over at the current size: background first, then the picture unscaled at the
// top left. Everything drawn or painted since is gone.
void PictureBox::Cls() {
  drawing_ = Image(Width(), Height(), PixelOf(ResolveColor(BackColor())));
  Blit(drawing_, picture_, 0, 0, 0, 0, -1, -1);
  Changed();
}

// Fits the drawing to the control without losing it. The layers go on in the order background,
// picture, old drawing: when the width grows from 100 to 150, columns 0 to 99 keep what was drawn
// and the new ones show the picture or the background.
void PictureBox::ResizeDrawing() {
  if (drawing_.width == Width() && drawing_.height == Height()) return;
  Image next(Width(), Height(), PixelOf(ResolveColor(BackColor())));
  Blit(next, picture_, 0, 0, 0, 0, -1, -1);
  Blit(next, drawing_, 0, 0, 0, 0, -1, -1);
  drawing_ = std::move(next);
}

void PictureBox::DrawLine(int x1, int y1, int x2, int y2, Color color, LineStyle style) {
  // The bounds can also change by way of Control::Move, which does not touch the drawing, so the
  // size is checked before each use.
  ResizeDrawing();
  PlotLine(drawing_, x1, y1, x2, y2, PixelOf(ResolveColor(color)), style, 1);
  Changed();
}

void PictureBox::PaintImage(const Image& src, int dx, int dy, int sx, int sy, int w, int h) {
  ResizeDrawing();
  Blit(drawing_, src, dx, dy, sx, sy, w, h);
  Changed();
}

void PictureBox::SetPicture(const Image& img) {
  picture_ = img;
  // The base Move is enough here, because Cls rebuilds the drawing at the new size right after.
  if (auto_size_ && !picture_.empty()) Control::Move(Left(), Top(), picture_.width, picture_.height);
  Cls();
}

void PictureBox::SetAutoSize(bool v) {
  SetProperty(auto_size_, v, [this] {
    if (auto_size_ && !picture_.empty()) {
      Control::Move(Left(), Top(), picture_.width, picture_.height);
      ResizeDrawing();
    }
    Changed();
  });
}

void PictureBox::SetBorder(bool v) { SetProperty(border_, v); }

// Composes the visible picture on a copy, so the line controls can move or vanish without leaving
// marks in drawing_. Line coordinates are relative to the picture box, and other kinds of children
// are left out.
Image PictureBox::Render() const {
  Image out = drawing_;
  for (const Control* c : children()) {
    if (c->kind() != ControlKind::kLine || !c->Visible()) continue;
    const auto* line = static_cast<const Line*>(c);
    PlotLine(out, line->X1(), line->Y1(), line->X2(), line->Y2(),
             PixelOf(ResolveColor(line->BorderColor())), line->BorderStyle(), line->BorderWidth());
  }
  return out;
}

// Width and height have to go through this class's Move, which also resizes the drawing.
void PictureBox::SetWidth(int v) { Move(Left(), Top(), v, Height()); }
void PictureBox::SetHeight(int v) { Move(Left(), Top(), Width(), v); }

void PictureBox::Move(int left, int top, int width, int height) {
  Control::Move(left, top, width, height);
  ResizeDrawing();
}

void PictureBox::Click() {
  if (EffectivelyEnabled()) InvokeHandler(on_click);
}

// --- TabStrip --------------------------------------------------------------------------------

TabStrip::TabStrip(std::string name) : Control(ControlKind::kTabStrip, std::move(name)) {}

void TabStrip::SetTabs(std::vector<std::string> captions) {
  tabs_ = std::move(captions);
  // A selection past the new end falls back to the first tab without a click event. An empty strip
  // also holds 0, although no index can be selected then.
  if (selected_ >= static_cast<int>(tabs_.size())) selected_ = 0;
  Changed();
}

void TabStrip::SetSelectedIndex(int i) {
  if (i < 0 || i >= static_cast<int>(tabs_.size())) RaiseInvalidProperty();
  if (SetProperty(selected_, i)) InvokeHandler(on_click);
}

// Unlike SetSelectedIndex, an index out of range is ignored instead of raised, and the peer is not
// synced because the strip already shows the tab.
void TabStrip::UserSelect(int i) {
  if (!EffectivelyEnabled() || i < 0 || i >= static_cast<int>(tabs_.size()) || i == selected_)
    return;
  selected_ = i;
  InvokeHandler(on_click);
}

// --- Menu ------------------------------------------------------------------------------------

Menu::Menu(std::string name, std::string caption)
    : Control(ControlKind::kMenu, std::move(name)), caption_(std::move(caption)) {}

// Unhooks both directions: the items lose their parent, and the menu leaves the list that holds
// it. That is the parent menu's items or, for a top-level menu, the form's bar, so the form must
// still exist at this point.
Menu::~Menu() {
  for (Menu* item : items_) item->parent_menu_ = nullptr;
  if (parent_menu_ != nullptr) {
    auto& siblings = parent_menu_->items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (menu_form_ != nullptr) {
    auto& bar = menu_form_->menus_;
    bar.erase(std::remove(bar.begin(), bar.end(), this), bar.end());
  }
}

void Menu::SetCaption(const std::string& v) { SetProperty(caption_, v); }

void Menu::SetChecked(bool v) { SetProperty(checked_, v); }

// The form is handed down through the whole subtree, so a submenu may be filled before or after
// its parent joins a form. A loaded form rebuilds its menus at once; otherwise no peer needs to
// know yet.
void Menu::Add(Menu& item) {
  item.parent_menu_ = this;
  items_.push_back(&item);
  item.set_form(menu_form_);
  if (menu_form_ != nullptr && menu_form_->Loaded()) menu_form_->MenusChanged();
}

void Menu::set_form(Form* f) {
  menu_form_ = f;
  for (Menu* item : items_) item->set_form(f);
}

void Menu::Click() {
  if (EffectivelyEnabled()) InvokeHandler(on_click);
}

// --- Timer -----------------------------------------------------------------------------------

Timer::Timer(std::string name) : Control(ControlKind::kTimer, std::move(name)) {}

Timer::~Timer() {
  // told_ is set while the backend has this timer running, and the backend must drop it before the
  // object goes.
  if (told_ != nullptr) told_->TimerRemoved(*this);
}

// All four conditions are needed: the timer's own flag, an interval above 0, a form, and that form
// being loaded. A disabled form or frame does not stop it.
bool Timer::Active() const {
  const Form* f = form();
  return Enabled() && interval_ > 0 && f != nullptr && f->Loaded();
}

void Timer::SetInterval(int ms) {
  if (ms < 0) RaiseInvalidProperty();
  SetProperty(interval_, ms, [this] { Reschedule(); });
}

void Timer::SetEnabled(bool v) {
  if (v == Enabled()) return;
  Control::SetEnabled(v);
  Reschedule();
}

void Timer::Reschedule() {
  Form* f = form();
  if (f == nullptr) return;
  // On a form that is not loaded there is nothing to start, and if the backend was not told of the
  // timer there is nothing to stop either. During Unload told_ is still set, so the call goes on
  // and stops the timer.
  if (!f->Loaded() && told_ == nullptr) return;
  UiBackend& ui = f->ui();
  ui.TimerChanged(*this);
  told_ = Active() ? &ui : nullptr;
}

// A handler can run for long, for instance by showing a modal form. Ticks that arrive meanwhile
// are dropped, not queued, so the handler is not entered twice.
void Timer::Tick() {
  if (!Active() || in_tick_) return;
  in_tick_ = true;
  InvokeHandler(on_timer);
  in_tick_ = false;
}

// --- Form ------------------------------------------------------------------------------------

Form::Form(UiBackend& ui, std::string name) : Container(ControlKind::kForm, std::move(name)), ui_(ui) {
  // Sets the flag alone; Form::SetVisible would go through Hide.
  Control::SetVisible(false);
}

// The controls are members of the derived form and are gone by now; their peers and timers
// went with them. The forms it owned are left without an owner.
Form::~Form() {
  for (Form* f : owned_) f->owner_ = nullptr;
  if (owner_ != nullptr) std::erase(owner_->owned_, this);
}

void Form::SetCaption(const std::string& v) { SetProperty(caption_, v); }

// Another border means another frame, so outer and client size cannot both stay. Without a peer
// the one set last is kept: a borderless form given a client size of 300 by 200 grows to 316 by
// 238 outside when it gets a border and has no menu bar.
void Form::SetBorderStyle(FormBorderStyle s) {
  SetProperty(border_style_, s, [this] {
    if (!form_peer()) {
      if (client_size_set_last_)
        UpdateOuterFromClient();
      else
        UpdateClientFromOuter();
    }
    Changed();
  });
}

void Form::SetControlBox(bool v) { SetProperty(control_box_, v); }

void Form::SetMinButton(bool v) { SetProperty(min_button_, v); }

void Form::SetMaxButton(bool v) { SetProperty(max_button_, v); }

void Form::SetTopMost(bool v) { SetProperty(top_most_, v); }

void Form::SetOwner(Form* owner) {
  if (owner == owner_) return;
  // Refuses the form itself and any form it owns, directly or through others, because this walk
  // would not end on a ring of owners. A null owner is fine and releases the form.
  for (const Form* f = owner; f != nullptr; f = f->owner_)
    if (f == this) RaiseInvalidProperty();
  if (owner_ != nullptr) std::erase(owner_->owned_, this);
  owner_ = owner;
  if (owner_ != nullptr) owner_->owned_.push_back(this);
  Changed();
}

void Form::SetShowInTaskbar(bool v) { SetProperty(show_in_taskbar_, v); }

void Form::SetNoActivate(bool v) { SetProperty(no_activate_, v); }

void Form::SetMoveByClient(bool v) { SetProperty(move_by_client_, v); }

void Form::ZOrder() {
  if (FormPeer* p = form_peer(); p != nullptr && Visible()) p->BringToTop();
}

void Form::SetOpacity(int percent) { SetProperty(opacity_, std::clamp(percent, 10, 100)); }

void Form::SetClickThrough(bool v) { SetProperty(click_through_, v); }

void Form::ShowContextMenu(Menu& menu) {
  if (FormPeer* p = form_peer(); p != nullptr && loaded_) p->ShowContextMenu(menu);
}

bool Form::RegisterHotKey(char key) {
  FormPeer* p = form_peer();
  return p != nullptr && loaded_ && p->RegisterHotKey(key);
}

void Form::ContextMenuRequested() {
  if (EffectivelyEnabled() && !click_through_) InvokeHandler(on_context_menu);
}

void Form::HotKeyPressed() { InvokeHandler(on_hot_key); }

void Form::SetWindowState(WindowState s) {
  SetProperty(window_state_, s, [this] { SyncThenResize(true); });
}

// Syncs the peer and then raises at most one round of Resize. While peer_applying_ is set,
// UserResized and UserStateChanged store what the peer reports but raise nothing.
void Form::SyncThenResize(bool resized) {
  // What the peer reports back while it applies the change is the change itself: the one
  // Resize for it follows here.
  peer_applying_ = true;
  try {
    Changed();
  } catch (...) {
    // Left set, the flag would silence every later resize by the user.
    peer_applying_ = false;
    throw;
  }
  peer_applying_ = false;
  // Before loading no event is raised; Show raises the first Resize.
  if (resized && loaded_) RaiseResize();
}

void Form::NonClient(int& dx, int& dy) const {
  if (FormPeer* p = form_peer()) {
    p->NonClientSize(dx, dy);
  } else {
    ClassicNonClientSize(border_style_, HasMenuBar(), dx, dy);
  }
}

void Form::UpdateClientFromOuter() {
  int dx = 0, dy = 0;
  NonClient(dx, dy);
  // A form smaller than its frame has an empty client area, not a negative one.
  client_width_ = std::max(0, Width() - dx);
  client_height_ = std::max(0, Height() - dy);
}

void Form::UpdateOuterFromClient() {
  int dx = 0, dy = 0;
  NonClient(dx, dy);
  StoreBounds(Left(), Top(), client_width_ + dx, client_height_ + dy);
}

void Form::SetClientSize(int width, int height) {
  if (width < 0 || height < 0) RaiseInvalidProperty();
  // Set even if the size turns out to be unchanged, because Load and the border style keep
  // whichever size was asked for last.
  client_size_set_last_ = true;
  if (width == client_width_ && height == client_height_) return;
  client_width_ = width, client_height_ = height;
  UpdateOuterFromClient();
  SyncThenResize(true);
}

void Form::SetLeft(int v) { Move(v, Top(), Width(), Height()); }
void Form::SetTop(int v) { Move(Left(), v, Width(), Height()); }
void Form::SetWidth(int v) { Move(Left(), Top(), v, Height()); }
void Form::SetHeight(int v) { Move(Left(), Top(), Width(), v); }

void Form::Move(int left, int top, int width, int height) {
  const bool resized = width != Width() || height != Height();
  if (!resized && left == Left() && top == Top()) return;
  StoreBounds(left, top, width, height);
  if (resized) {
    // A mere change of position leaves the flag alone; here the outer size becomes the one to
    // keep.
    client_size_set_last_ = false;
    UpdateClientFromOuter();
  }
  SyncThenResize(resized);
}

void Form::SetVisible(bool v) {
  if (v) Show(); else Hide();
}

// Turns nested resizes into repeated passes. A handler that changes the size gets here again
// through SyncThenResize, which just sets resize_again_, and the outer call runs the handler once
// more after it returns, up to kMaxResizePasses times.
void Form::RaiseResize() {
  if (in_resize_) {
    // The classic window raises the event again once the running handler has returned.
    resize_again_ = true;
    return;
  }
  in_resize_ = true;
  for (int pass = 0; pass < kMaxResizePasses; ++pass) {
    // Cleared before the handler runs, so that finding it set afterwards means the size changed
    // during this very pass.
    resize_again_ = false;
    InvokeHandler(on_resize);
    if (!resize_again_) break;
  }
  in_resize_ = false;
  resize_again_ = false;
}

// The first visible menu adds a bar to the assumed frame, so before loading the sizes are worked
// out again: the outer size grows by 20 if the client size was set last, otherwise the client area
// shrinks by that much.
void Form::AddMenu(Menu& menu) {
  menus_.push_back(&menu);
  menu.set_form(this);
  if (loaded_) {
    MenusChanged();
  } else if (client_size_set_last_) {
    UpdateOuterFromClient();
  } else {
    UpdateClientFromOuter();
  }
}

void Form::MenusChanged() {
  if (FormPeer* p = form_peer()) p->SyncMenus();
}

bool Form::HasMenuBar() const {
  return std::any_of(menus_.begin(), menus_.end(), [](const Menu* m) { return m->Visible(); });
}

// Goes depth first, so the peers inside a container are gone before the container's own. Menus are
// not among the children, and Unload detaches them separately.
void Form::DetachAll(Container& c) {
  for (Control* child : c.children()) {
    if (auto* inner = dynamic_cast<Container*>(child)) DetachAll(*inner);
    child->DetachPeer();
  }
}

namespace {
void DetachMenu(Menu& m) {
  for (Menu* item : m.items()) DetachMenu(*item);
  m.DetachPeer();
}
}  // namespace

// Called after loaded_ has changed, as Timer::Active depends on it; the same walk therefore starts
// the timers in Load and stops them in Unload.
void Form::RescheduleTimers(Container& c) {
  for (Control* child : c.children()) {
    if (child->kind() == ControlKind::kTimer) {
      static_cast<Timer*>(child)->Reschedule();
    } else if (auto* inner = dynamic_cast<Container*>(child)) {
      RescheduleTimers(*inner);
    }
  }
}

void Form::Load() {
  if (loaded_) return;
  // Set before the peer is created, so a nested Load returns at once. If the creation fails it is
  // taken back and the form can be loaded again.
  loaded_ = true;
  shown_since_load_ = false;
  placed_since_load_ = false;
  active_ = false;
  try {
    AttachPeer(ui_.CreateFormPeer(*this));
  } catch (...) {
    loaded_ = false;
    throw;
  }
  // The real frame may differ from the assumed one: keep the size that was set last.
  const int w = Width(), h = Height(), cw = client_width_, ch = client_height_;
  if (client_size_set_last_) UpdateOuterFromClient(); else UpdateClientFromOuter();
  // Syncs the peer if the real frame changed a size, without a Resize event, since Show raises one
  // before the window appears.
  if (w != Width() || h != Height() || cw != client_width_ || ch != client_height_)
    SyncThenResize(false);
  RescheduleTimers(*this);
  InvokeHandler(on_load);
}

// Runs the start-up steps in a fixed order: Load, first Resize, placement, on_place, window,
// Activate. Resize and placement happen once per load, so a form hidden and shown again stays
// where it was.
void Form::Show() {
  Load();
  if (!loaded_) return;  // unloaded again by its own Load handler
  Control::SetVisible(true);
  if (!shown_since_load_) {
    // Laid out before it appears, and before the window's activation raises Activate.
    shown_since_load_ = true;
    RaiseResize();
    // The Resize handler may have hidden or unloaded the form; going on would show a window that
    // is no longer wanted.
    if (!loaded_ || !Visible()) return;
  }
  if (!placed_since_load_) {
    // Where it first appears, with the size its Resize handler settled on.
    placed_since_load_ = true;
    PlaceAtStartUp();
    if (!loaded_ || !Visible()) return;
    // Runs after the automatic placement, so a position set by the handler stands.
    InvokeHandler(on_place);
    if (!loaded_ || !Visible()) return;
  }
  if (FormPeer* p = form_peer()) p->ShowWindow(true);
  if (!no_activate_) Activated();  // when the peer has not reported the activation already
}

void Form::PlaceAtStartUp() {
  if (start_up_position_ == StartUpPosition::kManual ||
      start_up_position_ == StartUpPosition::kWindowsDefault)
    return;
  // An owner that is not loaded has no window to centre on. Such a form, like one with a minimised
  // owner, is centred in the work area instead.
  const Form* owner = owner_ != nullptr && owner_->Loaded() ? owner_ : nullptr;
  const ScreenArea work = ui_.WorkArea(owner);
  ScreenArea over = work;
  if (start_up_position_ == StartUpPosition::kCenterOwner && owner != nullptr &&
      owner->window_state() != WindowState::kMinimized) {
    over = {owner->Left(), owner->Top(), owner->Width(), owner->Height()};
  }
  // With the work area starting at 0, a form 600 wide over an owner at 50 that is 400 wide is
  // centred at 50 - 100 = -50 and then moved to 0.
  const int left =
      KeptInside(Centred(over.left, over.width, Width()), Width(), work.left, work.width);
  const int top =
      KeptInside(Centred(over.top, over.height, Height()), Height(), work.top, work.height);
  Move(left, top, Width(), Height());
}

void Form::ShowModal() {
  if (loaded_ && Visible()) Raise(400, "Form already displayed; can't show modally");
  modal_ = true;
  try {
    Show();
    // Load, Resize, placement or Activate handlers may already have closed the form, and then
    // there is nothing to wait for.
    if (loaded_ && Visible()) ui_.RunModal(*this);
  } catch (...) {
    modal_ = false;
    throw;
  }
  modal_ = false;
}

// Clearing active_ lets the next Show raise Activate again. The peer is told just when the form
// was visible.
void Form::Hide() {
  const bool was_visible = Visible();
  Control::SetVisible(false);
  active_ = false;
  if (was_visible) {
    if (FormPeer* p = form_peer()) p->ShowWindow(false);
  }
}

// Returns true if the form is unloaded in the end, and false if a handler cancelled.
// on_query_unload is asked before on_unload, and nothing is taken down until both have let it
// pass.
bool Form::Unload(UnloadReason reason) {
  if (!loaded_) return true;
  // A handler may unload the form itself and even load it again, in which case loaded_ alone would
  // look untouched. The counter shows that an unload has been completed inside, and this call then
  // must not take down the new load.
  const int generation = unload_generation_;
  bool cancel = false;
  if (on_query_unload) InvokeHandler([&] { on_query_unload(cancel, reason); });
  if (unload_generation_ != generation || !loaded_) return true;  // unloaded inside
  if (cancel) return false;
  if (on_unload) InvokeHandler([&] { on_unload(cancel); });
  if (unload_generation_ != generation || !loaded_) return true;
  if (cancel) return false;

  ++unload_generation_;
  Hide();
  loaded_ = false;
  shown_since_load_ = false;
  placed_since_load_ = false;
  // Must come after loaded_ is cleared, so that the timers count as inactive and the backend drops
  // them.
  RescheduleTimers(*this);
  active_control_ = nullptr;  // the window goes: the focus leaves without events
  for (Menu* m : menus_) DetachMenu(*m);
  DetachAll(*this);
  DetachPeer();
  return true;
}

void Form::UserClose() { Unload(UnloadReason::kFormControlMenu); }

// Reports a move that has already happened on screen, so it is stored and announced but not synced
// back. DefaultPlaced stores a position in the same way, without the event.
void Form::UserMoved(int left, int top) {
  if (left == Left() && top == Top()) return;
  StoreBounds(left, top, Width(), Height());
  InvokeHandler(on_moved);
}

void Form::DefaultPlaced(int left, int top) { StoreBounds(left, top, Width(), Height()); }

// A change of the client area alone, as when the menu bar wraps, also counts as a resize.
void Form::UserResized(int width, int height, int client_width, int client_height) {
  width = std::max(0, width), height = std::max(0, height);
  client_width = std::max(0, client_width), client_height = std::max(0, client_height);
  if (width == Width() && height == Height() && client_width == client_width_ &&
      client_height == client_height_)
    return;
  StoreBounds(Left(), Top(), width, height);
  client_width_ = client_width, client_height_ = client_height;
  if (loaded_ && !peer_applying_) RaiseResize();
}

void Form::UserStateChanged(WindowState s) {
  if (s == window_state_) return;
  window_state_ = s;
  if (loaded_ && !peer_applying_) RaiseResize();
}

// Both the peer and Show call this; active_ makes the first call count, so one activation raises
// one event.
void Form::Activated() {
  if (!loaded_ || active_ || no_activate_) return;
  active_ = true;
  InvokeHandler(on_activate);
}

void Form::Deactivated() { active_ = false; }

void Form::Click() {
  if (EffectivelyEnabled()) InvokeHandler(on_click);
}

// Stands in for the peers' focus reports. The old text box hears of its loss before the new one
// gains the focus, and other kinds of control change the active control without events.
void Form::MoveFocus(Control* to) {
  if (active_control_ == to) return;
  if (Control* old = active_control_; old != nullptr && old->kind() == ControlKind::kTextBox)
    static_cast<TextBox*>(old)->LostFocus();
  active_control_ = to;
  if (to != nullptr && to->kind() == ControlKind::kTextBox) static_cast<TextBox*>(to)->GotFocus();
}

}  // namespace rw
