#pragma once
// The forms layer as model objects. All behaviour lives here; a backend peer only shows the
// model and turns user input into the model calls marked "from the peer".
//
// Event semantics the program relies on:
// - setting CheckBox::SetValue raises Click when the state changes;
// - setting TextBox::SetText raises Change (when the text changes);
// - selecting an OptionButton raises its Click and clears the others of its container;
// - a disabled Timer never ticks, and a timer does not tick again inside its own handler;
// - an exception that reaches an event handler ends that handler quietly;
// - the calls marked "from the peer" (user input) do nothing on a disabled control.
// A setter that changes nothing raises nothing and does not disturb the peer.
//
// Sizes and positions are pixels (the classic twips convert at 15 per pixel). A negative
// width or height raises 380 (invalid property value), as the classic controls do.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/image.h"
#include "toolkit/font_faces.h"
#include "toolkit/ui_backend.h"

namespace rw {

// System colours, resolved by the backend (the classic 0x800000nn encoding).
namespace syscolor {
inline constexpr Color kScrollBar = 0x80000000;
inline constexpr Color kWindowBackground = 0x80000005;
inline constexpr Color kWindowText = 0x80000008;
inline constexpr Color kButtonFace = 0x8000000F;
inline constexpr Color kButtonShadow = 0x80000010;
inline constexpr Color kButtonText = 0x80000012;
inline constexpr Color k3DHighlight = 0x80000014;
inline constexpr Color kInfoBackground = 0x80000018;
}  // namespace syscolor
inline constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }
// The colour a system colour stands for on the headless backend (the classic Windows scheme);
// plain colours come back unchanged.
Color ResolveColor(Color c);

// A font by face name: kUiFontName and kLogFontName stand for the UI and log roles, which the
// backend draws with the installed faces it chose for them.
struct Font {
  std::string name = kUiFontName;
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class ControlKind {
  kLabel,
  kButton,
  kCheckBox,
  kOptionButton,
  kTextBox,
  kFrame,
  kLine,
  kShape,
  kPictureBox,
  kTabStrip,
  kMenu,
  kTimer,
  kForm
};

enum class Alignment { kLeft, kRight, kCenter };
// Line and border styles of lines, shapes and picture-box drawing.
enum class LineStyle { kTransparent, kSolid, kDash, kDot, kDashDot, kDashDotDot, kInsideSolid };

class Container;
class Form;

// Runs an event handler; a failure inside it (any exception) ends the handler quietly.
void InvokeHandler(const std::function<void()>& handler);

inline constexpr int kErrInvalidPropertyValue = 380;

// Extent of a text in a font as the headless backend measures it (a Win32 peer measures the
// real glyphs instead): with p = the font size in pixels at 96 dpi (rounded), a line is p high,
// a half-width character (p + 1) / 2 wide and a wide character twice that; lines end at LF.
void EstimateTextExtent(const Font& font, const std::string& text, int& width, int& height);

class Control {
 public:
  Control(ControlKind kind, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Container* parent() const { return parent_; }
  // The form this control belongs to (nullptr until added).
  Form* form() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetLeft(int v);
  virtual void SetTop(int v);
  virtual void SetWidth(int v);
  virtual void SetHeight(int v);
  virtual void Move(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  const std::string& ToolTipText() const { return tool_tip_; }
  void SetToolTipText(const std::string& v);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color c);
  const Font& font() const { return font_; }
  virtual void SetFont(const Font& f);

  // Asks the peer to repaint at once.
  void Refresh();
  // Gives the control the keyboard focus.
  void SetFocus();

  ControlPeer* peer() const { return peer_.get(); }
  // The backend attaches and detaches peers; the control owns its peer.
  void AttachPeer(std::unique_ptr<ControlPeer> peer);
  void DetachPeer();

  // Enabled, and so are all its containers (user input reaches only such controls).
  bool EffectivelyEnabled() const;

 protected:
  // Tells the peer that properties changed (nothing without a peer).
  void Changed();
  // What every property setter does: when `v` differs from `field`, stores it and tells the
  // peer. Returns true when it changed, for a setter that raises its event after that.
  template <class T>
  bool SetProperty(T& field, const std::type_identity_t<T>& v) {
    return SetProperty(field, v, [this] { Changed(); });
  }
  // The same for a setter with more to do once the value is stored: `then` runs instead of
  // Changed (and tells the peer itself, when it should).
  template <class T, class Then>
  bool SetProperty(T& field, const std::type_identity_t<T>& v, Then&& then) {
    if (v == field) return false;
    field = v;
    then();
    return true;
  }
  // Stores a position and size without telling anyone (raises 380 on a negative size).
  void StoreBounds(int left, int top, int width, int height);

 private:
  friend class Container;
  ControlKind kind_;
  std::string name_;
  Container* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string tool_tip_;
  Color back_color_ = syscolor::kButtonFace;
  Color fore_color_ = syscolor::kButtonText;
  Font font_;
  std::unique_ptr<ControlPeer> peer_;
};

// A control that holds others (forms, frames, picture boxes). Children are not owned: they
// are members of the form class and live as long as it.
class Container : public Control {
 public:
  using Control::Control;
  ~Container() override;
  void Add(Control& child);
  const std::vector<Control*>& children() const { return children_; }

 private:
  friend class Control;
  std::vector<Control*> children_;
};

class Label : public Control {
 public:
  explicit Label(std::string name, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  void SetFont(const Font& f) override;
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool Border() const { return border_; }
  void SetBorder(bool v);
  // The mouse pointer over the label: the system's link hand for a label that opens
  // something; the arrow otherwise.
  bool LinkCursor() const { return link_cursor_; }
  void SetLinkCursor(bool v) { link_cursor_ = v; }

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  // Raised when the caption changes (after an auto-sized label has taken its new size).
  std::function<void()> on_change;
  // From the peer (or a test): the user clicked.
  void Click();
  void DblClick();
  // From the peer: the real extent of the caption, for an auto-sized label. Without a peer
  // the label sizes itself with EstimateTextExtent.
  void TextMeasured(int width, int height);

 private:
  void FitToText();
  std::string caption_;
  bool auto_size_ = false;
  Alignment alignment_ = Alignment::kLeft;
  bool transparent_ = false;
  bool border_ = false;
  bool link_cursor_ = false;
};

class Button : public Control {
 public:
  explicit Button(std::string name, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  // The graphical style paints BackColor; the standard style uses the system's button.
  bool Graphical() const { return graphical_; }
  void SetGraphical(bool v);
  bool IsDefault() const { return default_; }
  void SetDefault(bool v);

  std::function<void()> on_click;
  void Click();  // from the peer

 private:
  std::string caption_;
  bool graphical_ = false;
  bool default_ = false;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  // 0 unchecked, 1 checked, 2 grayed (other values raise 380).
  int Value() const { return value_; }
  // Raises Click when the state changes.
  void SetValue(int v);
  bool Checked() const { return value_ == 1; }

  std::function<void()> on_click;
  // From the peer: the user toggled the box (unchecked <-> checked), then Click.
  void UserToggle();

 private:
  std::string caption_;
  int value_ = 0;
};

// Option buttons form a group with the other option buttons of the same container.
class OptionButton : public Control {
 public:
  explicit OptionButton(std::string name, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  bool Value() const { return value_; }
  // true: clears the others of the group and raises Click (also when it was already set,
  // as the classic control does); false: just clears it.
  void SetValue(bool v);

  std::function<void()> on_click;
  void UserSelect();  // from the peer: the user picked it

 private:
  std::string caption_;
  bool value_ = false;
};

enum class ScrollBars { kNone, kHorizontal, kVertical, kBoth };

class TextBox : public Control {
 public:
  explicit TextBox(std::string name, std::string text = {});
  const std::string& Text() const { return text_; }
  // Raises Change when the text differs. The caret goes to the start.
  void SetText(const std::string& v);
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool v);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v);
  ScrollBars scroll_bars() const { return scroll_bars_; }
  void SetScrollBars(ScrollBars s);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int v);
  // Selection in characters (UTF-16 code units, as the native control counts them).
  int SelStart() const { return sel_start_; }
  int SelLength() const { return sel_length_; }
  void SetSelection(int start, int length);
  std::string SelText() const;

  // How far the text is scrolled to the left (model pixels; 0: its start shows).
  int HScroll() const { return h_scroll_; }

  std::function<void()> on_change;
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;
  // Receives the typed character code; setting it to 0 discards the key.
  std::function<void(int& key_ascii)> on_key_press;
  // The text was scrolled sideways (HScroll changed).
  std::function<void()> on_hscroll;

  // From the peer.
  void UserEdit(const std::string& text);  // the user changed the text: raises Change
  void Scrolled(int h_scroll);             // raises on_hscroll when it changed
  void UserSelection(int start, int length);
  void GotFocus();
  void LostFocus();
  // Returns the key to insert (0 = discarded).
  int KeyPress(int key_ascii);

 private:
  std::string text_;
  bool multi_line_ = false;
  bool read_only_ = false;
  ScrollBars scroll_bars_ = ScrollBars::kNone;
  Alignment alignment_ = Alignment::kLeft;
  int max_length_ = 0;
  int sel_start_ = 0, sel_length_ = 0;
  int h_scroll_ = 0;
};

class Frame : public Container {
 public:
  explicit Frame(std::string name, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  bool Border() const { return border_; }
  void SetBorder(bool v);

 private:
  std::string caption_;
  bool border_ = true;
};

// A straight line drawn on its container.
class Line : public Control {
 public:
  explicit Line(std::string name);
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  void SetPoints(int x1, int y1, int x2, int y2);
  Color BorderColor() const { return border_color_; }
  void SetBorderColor(Color c);
  LineStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(LineStyle s);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int w);

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color border_color_ = syscolor::kWindowText;
  LineStyle border_style_ = LineStyle::kSolid;
  int border_width_ = 1;
};

enum class ShapeType { kRectangle, kSquare, kOval, kCircle, kRoundedRectangle, kRoundedSquare };
enum class FillStyle { kSolid, kTransparent };

class Shape : public Control {
 public:
  explicit Shape(std::string name);
  ShapeType shape() const { return shape_; }
  void SetShape(ShapeType s);
  Color FillColor() const { return fill_color_; }
  void SetFillColor(Color c);
  FillStyle fill_style() const { return fill_style_; }
  void SetFillStyle(FillStyle s);
  Color BorderColor() const { return border_color_; }
  void SetBorderColor(Color c);
  LineStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(LineStyle s);

 private:
  ShapeType shape_ = ShapeType::kRectangle;
  Color fill_color_ = Rgb(0, 0, 0);
  FillStyle fill_style_ = FillStyle::kTransparent;
  Color border_color_ = syscolor::kWindowText;
  LineStyle border_style_ = LineStyle::kSolid;
};

// A picture box with persistent drawing: the drawing is kept as an Image in the model (the
// classic AutoRedraw), drawn with portable code; Line children are drawn over it by Render().
// Layers, bottom up: the back colour, the picture at the top-left, what was drawn; these three
// make up drawing() (the persistent image, as the classic box keeps it); then the Line
// children on top, which Render() adds. The drawing covers Width x Height (the client area; a
// border is the peer's). Colours may be system colours (resolved with ResolveColor).
class PictureBox : public Container {
 public:
  explicit PictureBox(std::string name);

  // Clears the drawing to BackColor with the picture at the top-left, at the control's size.
  void Cls();
  // Draws a line from (x1, y1) to (x2, y2) in the colour and style; like the classic Line
  // method the end point itself is not painted. A transparent style draws nothing. The dashed
  // styles follow the patterns of a one-pixel GDI pen, counted in pixels from the start point:
  // dash 18 on 6 off, dot 3 on 3 off, dash-dot 9-6-3-6, dash-dot-dot 9-3-3-3-3-3. Points are
  // nearest-pixel steps along the longer axis; coordinates past +-2^27 (GDI's range) draw
  // nothing.
  void DrawLine(int x1, int y1, int x2, int y2, Color color, LineStyle style = LineStyle::kSolid);
  // Copies a region of `src` into the drawing at (dx, dy); parts outside either are clipped.
  // w or h below 0 mean "to the source's edge".
  void PaintImage(const Image& src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);
  // The drawing (persistent image), always Width x Height after Cls or a resize; a resize
  // keeps the old content at the top-left.
  const Image& drawing() const { return drawing_; }
  // The picture property: a picture shown in the box; with AutoSize the box takes its size.
  // Setting it clears the drawing to the back colour and the new picture.
  const Image& picture() const { return picture_; }
  void SetPicture(const Image& img);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  bool Border() const { return border_; }
  void SetBorder(bool v);

  // What the box shows: back colour, picture, drawing and the Line children over them.
  Image Render() const;

  void SetWidth(int v) override;
  void SetHeight(int v) override;
  void Move(int left, int top, int width, int height) override;

  std::function<void()> on_click;
  void Click();  // from the peer

 private:
  void ResizeDrawing();
  Image drawing_;
  Image picture_;
  bool auto_size_ = false;
  bool border_ = true;
};

class TabStrip : public Control {
 public:
  explicit TabStrip(std::string name);
  void SetTabs(std::vector<std::string> captions);
  const std::vector<std::string>& Tabs() const { return tabs_; }
  int SelectedIndex() const { return selected_; }
  // Selecting another tab raises Click.
  void SetSelectedIndex(int i);

  std::function<void()> on_click;
  void UserSelect(int i);  // from the peer

 private:
  std::vector<std::string> tabs_;
  int selected_ = 0;
};

// A menu item; items with children are drop-down menus. Separators have the caption "-".
class Menu : public Control {
 public:
  explicit Menu(std::string name, std::string caption = {});
  ~Menu() override;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  void Add(Menu& item);
  const std::vector<Menu*>& items() const { return items_; }
  Menu* parent_menu() const { return parent_menu_; }
  // Gives this item and every item below it their form (Form::AddMenu does it).
  void set_form(Form* f);

  std::function<void()> on_click;
  void Click();  // from the peer

 private:
  std::string caption_;
  bool checked_ = false;
  std::vector<Menu*> items_;
  Menu* parent_menu_ = nullptr;
  Form* menu_form_ = nullptr;
  friend class Control;
  friend class Form;
};

// A timer of a form. It ticks every Interval ms while Enabled and Interval > 0 and its form is
// loaded. Like the classic control it starts Enabled with Interval 0.
class Timer : public Control {
 public:
  explicit Timer(std::string name);
  ~Timer() override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  void SetEnabled(bool v) override;
  bool Active() const;

  std::function<void()> on_timer;
  // From the backend: the interval has passed. Ignored when inactive or already inside
  // its own handler.
  void Tick();

 private:
  // Tells the backend of the form (when loaded) to restart or stop the timer.
  void Reschedule();
  int interval_ = 0;
  bool in_tick_ = false;
  UiBackend* told_ = nullptr;  // the backend that knows this timer, told on destruction
  friend class Form;
};

enum class FormBorderStyle {
  kNone,
  kFixedSingle,
  kSizable,
  kFixedDialog,
  kFixedToolWindow,
  kSizableToolWindow
};
enum class WindowState { kNormal, kMinimized, kMaximized };
// Where a form appears when it is first shown after a load (the classic StartUpPosition).
enum class StartUpPosition { kManual, kCenterOwner, kCenterScreen, kWindowsDefault };
// Why a form is being closed (the classic QueryUnload reasons).
enum class UnloadReason {
  kFormControlMenu = 0,
  kFromCode = 1,
  kAppWindows = 2,
  kTaskManager = 3,
  kFormOwner = 5
};

// The frame around a form's client area that the headless backend uses, and that the model
// assumes before a form is loaded: a sizable frame with a caption (16 x 38 pixels), a menu
// bar 20 more, no border (kNone) nothing but the menu bar.
void ClassicNonClientSize(FormBorderStyle style, bool menu_bar, int& dx, int& dy);

class Form : public Container {
 public:
  Form(UiBackend& ui, std::string name);
  ~Form() override;

  UiBackend& ui() const { return ui_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  FormBorderStyle border_style() const { return border_style_; }
  void SetBorderStyle(FormBorderStyle s);
  bool ControlBox() const { return control_box_; }
  void SetControlBox(bool v);
  bool MinButton() const { return min_button_; }
  void SetMinButton(bool v);
  bool MaxButton() const { return max_button_; }
  void SetMaxButton(bool v);
  bool TopMost() const { return top_most_; }
  void SetTopMost(bool v);
  WindowState window_state() const { return window_state_; }
  void SetWindowState(WindowState s);

  // Where the form appears at its first showing after each load; later showings leave it
  // where it is, wherever the user has moved it. kManual (the default) keeps Left and Top.
  // kCenterOwner centres it on its owner, or on the screen when it has no owner or the owner
  // is not loaded or is minimised. kCenterScreen centres it in the work area of the owner's
  // monitor (the primary monitor without a loaded owner). Halves of odd differences round
  // down. A centred form is kept inside the work area, its top-left corner first when it is
  // larger than that. kWindowsDefault: the window is made where the system puts a new window
  // (Left and Top take that place at the load), and the first showing leaves it there.
  StartUpPosition start_up_position() const { return start_up_position_; }
  void SetStartUpPosition(StartUpPosition p) { start_up_position_ = p; }
  // The form this one belongs to (nullptr: none). A kCenterOwner form centres on it, and on
  // Win32 its window is owned by the owner's window, which keeps it in front of that. Not
  // owned in the C++ sense: an owner destroyed first leaves the form without one. A form
  // cannot belong to itself or to a form that belongs to it (raises 380).
  Form* Owner() const { return owner_; }
  void SetOwner(Form* owner);
  // Whether the window has a button in the task bar (default true). On Win32 a window left
  // out is owned (by its owner's window, or the toolkit's hidden one); the task bar takes a
  // change of a visible window into account when the window is shown again.
  bool ShowInTaskbar() const { return show_in_taskbar_; }
  void SetShowInTaskbar(bool v);
  // A window that never takes the activation from the window the user works in: showing it,
  // clicking it and dragging it leave the active window (and the keyboard) where they are. It
  // raises no Activate. Set before the load.
  bool NoActivate() const { return no_activate_; }
  void SetNoActivate(bool v);
  // A press anywhere on the form (its background and the labels without a click handler)
  // drags the window, as its title bar does. A press that does not move raises Click.
  bool MoveByClient() const { return move_by_client_; }
  void SetMoveByClient(bool v);
  // Brings the window in front of the others of its kind (the always-on-top ones for a
  // TopMost form) without activating it (the classic ZOrder 0).
  void ZOrder();
  // How opaque the window is, in percent: 100 (the default) is a plain window, less lets
  // what lies below show through (a layered window's alpha on Win32). Kept within 10..100.
  int Opacity() const { return opacity_; }
  void SetOpacity(int percent);
  // The mouse passes through the window to the one below it: it takes no press, no drag and
  // no right-click while this is on (a transparent layered window on Win32).
  bool ClickThrough() const { return click_through_; }
  void SetClickThrough(bool v);
  // Shows the items of `menu` (a menu of its own, not one of the menu bar) as a context menu
  // at the mouse; the item chosen raises its Click once the menu has closed. Nothing while
  // the form is not loaded.
  void ShowContextMenu(Menu& menu);
  // Takes the system-wide key Ctrl+Alt+`key` (an upper-case letter or a digit) for this
  // form: pressing it raises on_hot_key whichever program has the keyboard. False when
  // another program holds that key or the form is not loaded. The key goes with the window.
  bool RegisterHotKey(char key);

  // Left/Top/Width/Height are the outer window; the client area is what controls sit in.
  // The model keeps both; the frame between them comes from the peer (NonClientSize) once
  // loaded, from ClassicNonClientSize before. A size change raises Resize; a Resize handler
  // that changes the size again gets a second pass after it returns (never a nested one).
  // Loading keeps whichever of the two sizes was set last and derives the other. Resize is
  // raised only while the form is loaded (before, there is no window to resize).
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  // Sets the client size (the outer size follows from the frame).
  void SetClientSize(int width, int height);
  void SetLeft(int v) override;
  void SetTop(int v) override;
  void SetWidth(int v) override;
  void SetHeight(int v) override;
  void Move(int left, int top, int width, int height) override;
  // Visible true shows the form (Show), false hides it (Hide).
  void SetVisible(bool v) override;

  // Top-level menus of the menu bar.
  void AddMenu(Menu& menu);
  const std::vector<Menu*>& menus() const { return menus_; }
  // Menu items were added or their visibility changed: the peer rebuilds the menu bar.
  void MenusChanged();
  // True when a top-level menu is visible (the frame then holds a menu bar).
  bool HasMenuBar() const;

  bool Loaded() const { return loaded_; }
  // Creates the window (raising Load) if it is not loaded yet; active timers start.
  void Load();
  // Loads if needed, shows and activates. Activate is raised when the form becomes the
  // active window (not again while it stays active); the first showing after a load raises
  // Resize before it, as the classic window does when it first appears, and then places the
  // form at its start-up position.
  void Show();
  // Shows modally: returns when the form is hidden or unloaded. A form that is already
  // visible cannot be shown modally (raises 400).
  void ShowModal();
  bool Modal() const { return modal_; }
  void Hide();
  // Closes: QueryUnload then Unload; either may cancel. Returns true when unloaded. On
  // success the form is hidden, its timers stop and every peer is released; it can be
  // loaded again later. A form unloaded from inside its own QueryUnload or Unload handler
  // is not unloaded a second time when the handler returns.
  bool Unload(UnloadReason reason = UnloadReason::kFromCode);
  bool IsActive() const { return active_; }
  // The control that has the keyboard focus (nullptr when none).
  Control* ActiveControl() const { return active_control_; }

  std::function<void()> on_load;
  std::function<void()> on_activate;
  std::function<void(bool& cancel, UnloadReason reason)> on_query_unload;
  std::function<void(bool& cancel)> on_unload;
  std::function<void()> on_resize;
  std::function<void()> on_click;
  // Raised at the first showing after each load, after its first Resize and its start-up
  // position, right before the window appears: a handler may still move the form (to place
  // it beside another window).
  std::function<void()> on_place;
  // Raised when the window was moved by the user (or the system), not by the model.
  std::function<void()> on_moved;
  // The right mouse button was released on the form (its background or a label): the place
  // for a context menu.
  std::function<void()> on_context_menu;
  // The key taken with RegisterHotKey was pressed.
  std::function<void()> on_hot_key;

  // From the peer. These store what the window already shows and do not call Sync.
  void UserClose();                          // the close box: Unload(kFormControlMenu)
  // The user moved the window (a drag reports once, where it ends): raises on_moved.
  void UserMoved(int left, int top);
  // Where the system made the window of a kWindowsDefault form: stored, no on_moved.
  void DefaultPlaced(int left, int top);
  // The window's size changed (user drag or a programmatic change): outer and client sizes.
  // Raises Resize when a size differs from the model's; while the peer applies a change of
  // the model (inside its Sync) it only stores, as the model raises Resize for that change.
  void UserResized(int width, int height, int client_width, int client_height);
  void UserStateChanged(WindowState s);  // minimised / restored / maximised: Resize
  void Activated();                      // became the active window: raises Activate
  void Deactivated();                    // another window became active
  void Click();
  void ContextMenuRequested();  // right button released on the form: on_context_menu
  void HotKeyPressed();         // the registered key: on_hot_key

  // The form's own peer (held as its Control peer).
  FormPeer* form_peer() const { return static_cast<FormPeer*>(peer()); }
  // The form's window as the platform services take it (a mouse device's owner, a dialog's
  // parent); 0 while the form is not loaded.
  WindowHandle NativeWindow() const { return form_peer() ? form_peer()->native_window() : 0; }

 private:
  friend class Control;
  friend class Menu;
  friend class TextBox;
  void UpdateClientFromOuter();
  void UpdateOuterFromClient();
  void NonClient(int& dx, int& dy) const;
  void RaiseResize();
  void SyncThenResize(bool resized);
  void DetachAll(Container& c);
  void RescheduleTimers(Container& c);
  void MoveFocus(Control* to);
  void PlaceAtStartUp();

  UiBackend& ui_;
  std::string caption_;
  FormBorderStyle border_style_ = FormBorderStyle::kSizable;
  bool control_box_ = true, min_button_ = true, max_button_ = true, top_most_ = false;
  WindowState window_state_ = WindowState::kNormal;
  StartUpPosition start_up_position_ = StartUpPosition::kManual;
  Form* owner_ = nullptr;
  std::vector<Form*> owned_;  // the forms whose owner this is
  bool show_in_taskbar_ = true;
  bool no_activate_ = false;
  bool move_by_client_ = false;
  int opacity_ = 100;
  bool click_through_ = false;
  int client_width_ = 0, client_height_ = 0;
  std::vector<Menu*> menus_;
  bool modal_ = false;
  bool in_resize_ = false;
  bool resize_again_ = false;
  bool loaded_ = false;
  bool shown_since_load_ = false;
  bool placed_since_load_ = false;
  bool active_ = false;
  bool client_size_set_last_ = false;
  bool peer_applying_ = false;  // inside Sync of a size or state change
  int unload_generation_ = 0;
  Control* active_control_ = nullptr;
};

}  // namespace rw
