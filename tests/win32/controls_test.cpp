// The forms layer on real windows: one form with every kind of control, shown under Wine, read
// back through the native windows, and driven with the messages a user's input produces.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

// Needs <windows.h> before it.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app/win32/win32_platform.h"
#include "platform/win32/wide_text.h"
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/picture_box_peer.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// The drawing and transparent-label tests compare sampled pixels with this same constant, so the
// fill can change without touching them, as long as it stays distinct from the button face colour.
constexpr Color kShapeFill = Rgb(0, 128, 255);

// One control of each kind, placed in model pixels. Tests sample and click fixed points derived
// from this layout: (120, 24), for instance, lies inside shpBack (8 to 128 across) but right of
// lblOnShape, which ends at 110. Moving a control means checking those points again.
struct TestForm : Form {
  explicit TestForm(UiBackend& ui) : Form(ui, "frmTest") {
    // Two blanks in a row and a two-byte UTF-8 letter: both must come back unchanged when the
    // caption is read from the window.
    SetCaption("Ratewright  test caf\xC3\xA9");
    SetBorderStyle(FormBorderStyle::kFixedSingle);
    SetClientSize(520, 400);

    // The order fixes the positions the menu test uses: in the drop-down 0 is the option, 1 the
    // separator and 2 the end item; in the bar 0 is menuFile, 1 menuRun and 2 menuStop.
    menuFile.Add(menuOpen);
    menuFile.Add(menuSep);
    menuFile.Add(menuEnd);
    AddMenu(menuFile);
    AddMenu(menuRun);
    AddMenu(menuStop);

    Add(shpBack);
    shpBack.Move(8, 8, 120, 20);
    shpBack.SetFillStyle(FillStyle::kSolid);
    shpBack.SetFillColor(kShapeFill);
    Add(lblOnShape);
    lblOnShape.Move(10, 10, 100, 16);
    lblOnShape.SetTransparent(true);
    Add(lblAuto);
    // The width follows the caption from here on, while the auto-size test expects Left to stay at
    // 140.
    lblAuto.SetAutoSize(true);
    lblAuto.Move(140, 8, 10, 10);

    Add(cmdGo);
    cmdGo.Move(8, 40, 80, 26);
    Add(cmdTempStop);
    cmdTempStop.Move(96, 40, 40, 26);
    // Graphical makes the native button owner-drawn, which is what lets it show a back colour of
    // its own.
    cmdTempStop.SetGraphical(true);
    cmdTempStop.SetBackColor(Rgb(255, 0, 0));
    Add(chkBeep);
    chkBeep.Move(8, 72, 120, 20);

    Add(frmGroup);
    frmGroup.Move(140, 40, 200, 100);
    // Children of a frame are placed relative to it: (10, 20) here is (150, 60) on the form.
    frmGroup.Add(optA);
    optA.Move(10, 20, 80, 20);
    frmGroup.Add(optB);
    optB.Move(10, 44, 80, 20);
    frmGroup.Add(lblInFrame);
    lblInFrame.Move(100, 20, 90, 16);

    Add(txtInput);
    txtInput.Move(8, 150, 200, 22);
    Add(txtLog);
    txtLog.SetMultiLine(true);
    txtLog.SetReadOnly(true);
    txtLog.SetScrollBars(ScrollBars::kBoth);
    txtLog.Move(8, 180, 300, 120);

    Add(linSep);
    linSep.SetPoints(8, 310, 300, 310);
    Add(picGraph);
    // With no border the rendering is exactly as wide as the control, 160 pixels, as the picture
    // test asserts.
    picGraph.SetBorder(false);
    picGraph.Move(320, 150, 160, 100);
    // A child of the picture box, not of the form, so its points are in the box's own coordinates
    // (y = 50 is halfway down) and it becomes part of what Render() returns.
    picGraph.Add(linGraph);
    linGraph.SetPoints(0, 50, 160, 50);
    linGraph.SetBorderColor(Rgb(0, 255, 0));
    Add(tabPages);
    tabPages.Move(320, 260, 180, 60);
    tabPages.SetTabs({"General", "Capture", "Graph"});
    Add(timTick);
  }

  // Handlers that tests set capture the test's locals: they go before the form is unloaded.
  void ClearHandlers() {
    // TearDown runs after the test body has returned, when its locals are gone, and unloading can
    // itself raise these events. Handlers not listed here, such as the on_click ones, are left as
    // they are.
    on_query_unload = nullptr;
    on_unload = nullptr;
    on_resize = nullptr;
    on_activate = nullptr;
    txtInput.on_change = nullptr;
    txtInput.on_key_press = nullptr;
    txtInput.on_got_focus = nullptr;
    txtInput.on_lost_focus = nullptr;
  }

  Menu menuFile{"menuFile", "File"};
  Menu menuOpen{"menuOpen", "Option"};
  // The caption "-" turns the item into a separator, which still counts as an item of its menu.
  Menu menuSep{"menuSep", "-"};
  Menu menuEnd{"menuEnd", "End"};
  Menu menuRun{"menuRun", "Start"};
  Menu menuStop{"menuStop", "Stop"};
  Shape shpBack{"shpBack"};
  Label lblOnShape{"lblOnShape", "x"};
  Label lblAuto{"lblAuto", "Lv\xE2\x86\x92"};
  Button cmdGo{"cmdGo", "Go"};
  Button cmdTempStop{"cmdTempStop", "Suspend"};
  CheckBox chkBeep{"chkBeep", "Beep"};
  Frame frmGroup{"frmGroup", "Measure Status"};
  OptionButton optA{"optA", "Full screen"};
  OptionButton optB{"optB", "Window"};
  Label lblInFrame{"lblInFrame", "Begin\xEF\xBC\x9A"};
  TextBox txtInput{"txtInput"};
  TextBox txtLog{"txtLog"};
  Line linSep{"linSep"};
  PictureBox picGraph{"picGraph"};
  Line linGraph{"linGraph"};
  TabStrip tabPages{"tabPages"};
  Timer timTick{"timTick"};
};

// The client area of a window as drawn by WM_PRINTCLIENT.
Image PrintClient(HWND h) {
  // SendMessageW returns only after the window procedure has drawn into the DC that CaptureClient
  // supplies, so the image is complete when the lambda ends. This is the window's own drawing;
  // ShownClient is used where the screen contents matter.
  return CaptureClient(h, [h](HDC dc, const RECT&) {
    SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  });
}

// The most frequent pixel inside a frame `inset` pixels wide: the background of a control
// whatever its caption's font puts where.
uint32_t MostCommonPixel(const Image& image, int inset) {
  // Counts each colour inside the inset. A 40 by 26 button at 96 dpi with an inset of 2 gives 36 x
  // 22 = 792 samples, so a short caption cannot outvote the face.
  std::map<uint32_t, int> counts;
  for (int y = inset; y < image.height - inset; ++y)
    for (int x = inset; x < image.width - inset; ++x) ++counts[image.At(x, y)];
  // Also the result when the inset leaves no pixels at all, because the loop below then has
  // nothing to visit.
  uint32_t best = 0;
  int best_count = -1;
  for (const auto& [pixel, count] : counts) {
    // Strictly greater, with the map visited in ascending order: of two equally frequent pixels
    // the smaller value wins, so the result does not depend on where they lie.
    if (count > best_count) {
      best = pixel;
      best_count = count;
    }
  }
  return best;
}

// A small plain form for the placement and task-bar tests; odd sizes leave halves to round.
struct PlainForm : Form {
  PlainForm(UiBackend& ui, const std::string& name) : Form(ui, name) {
    SetCaption(name);
    SetBorderStyle(FormBorderStyle::kFixedSingle);
    SetClientSize(201, 101);
  }
};

// The outer rectangle in screen coordinates, frame and caption included, not the client area. The
// form must be loaded, since the handle comes from its window.
RECT WindowRectOf(const Form& f) {
  RECT r{};
  GetWindowRect(WindowOf(f), &r);
  return r;
}

DWORD ExStyleOf(const Form& f) {
  // Extended styles are 32 bits, while the call returns a pointer-sized signed value; the cast
  // lets callers compare masked bits with 0u.
  return static_cast<DWORD>(GetWindowLongPtrW(WindowOf(f), GWL_EXSTYLE));
}

// googletest builds a new fixture for each test, so every test starts with its own platform and a
// freshly shown form, and may change or unload it without affecting the next.
class Win32Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    // Handles the messages that showing the form has queued, so tests start from a settled window.
    DoEvents(platform.ui);
    // A fatal failure in SetUp makes googletest skip the test body but still run TearDown.
    ASSERT_NE(WindowOf(form), nullptr);
  }
  void TearDown() override {
    form.ClearHandlers();
    form.Unload();
    // Windows can be set aside during an unload and destroyed only when events are handled, so
    // this runs before the form and the platform are destructed.
    DoEvents(platform.ui);
  }
  // The cast result is used at once, so the form must be loaded and its peer must be a FormWindow.
  UINT Dpi() { return dynamic_cast<FormWindow*>(form.form_peer())->dpi(); }

  // Declared before the form, which is built from platform.ui: members are constructed in this
  // order and destroyed in reverse, so the platform outlives the form.
  Win32Platform platform;
  TestForm form{platform.ui};
};

TEST_F(Win32Controls, EveryControlIsTheNativeWindowOfItsKind) {
  const struct {
    const Control* control;
    const wchar_t* window_class;
  } kCases[] = {
      {&form, L"RatewrightForm"},
      {&form.lblOnShape, L"Static"},
      {&form.cmdGo, L"Button"},
      {&form.cmdTempStop, L"Button"},
      {&form.chkBeep, L"Button"},
      {&form.optA, L"Button"},
      {&form.frmGroup, L"RatewrightFrame"},
      {&form.txtInput, L"Edit"},
      {&form.txtLog, L"Edit"},
      {&form.picGraph, L"RatewrightPicture"},
      {&form.tabPages, WC_TABCONTROLW},
  };
  for (const auto& c : kCases) {
    HWND h = WindowOf(*c.control);
    ASSERT_NE(h, nullptr) << c.control->name();
    // Window class names are case-insensitive to Windows, hence the comparison without regard to
    // case.
    EXPECT_EQ(_wcsicmp(win32::Widen(ClassNameOf(h)).c_str(), c.window_class), 0)
        << c.control->name();
    EXPECT_TRUE(IsWindowVisible(h)) << c.control->name();
  }
  // Lines, shapes, menus and timers have no window, but a peer all the same.
  for (const Control* c : std::vector<const Control*>{&form.linSep, &form.shpBack, &form.menuRun,
                                                      &form.timTick, &form.linGraph}) {
    EXPECT_NE(c->peer(), nullptr) << c->name();
  }
  // The option buttons are child windows of the frame, not of the form, which is why their
  // coordinates are relative to it.
  EXPECT_EQ(GetParent(WindowOf(form.optA)), WindowOf(form.frmGroup));
}

TEST_F(Win32Controls, CaptionsRoundTripThroughTheWindows) {
  // Compares each window with the model's present caption rather than with fixed strings, so the
  // same check serves before and after the captions change.
  auto check = [&] {
    EXPECT_EQ(TextOf(WindowOf(form)), form.Caption());
    EXPECT_EQ(TextOf(WindowOf(form.lblOnShape)), form.lblOnShape.Caption());
    EXPECT_EQ(TextOf(WindowOf(form.lblInFrame)), form.lblInFrame.Caption());
    EXPECT_EQ(TextOf(WindowOf(form.cmdGo)), form.cmdGo.Caption());
    EXPECT_EQ(TextOf(WindowOf(form.chkBeep)), form.chkBeep.Caption());
    EXPECT_EQ(TextOf(WindowOf(form.optB)), form.optB.Caption());
    EXPECT_EQ(TextOf(WindowOf(form.frmGroup)), form.frmGroup.Caption());
  };
  check();
  form.SetCaption("Ratewright  for MapleStory    Ver.2.20 I");
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, \x80 would swallow the 12 that follows.
  form.lblOnShape.SetCaption(
      "\xE3\x80\x80"
      "12,345");  // a full-width blank
  form.lblInFrame.SetCaption("Grow\xEF\xBC\x9A");
  form.cmdGo.SetCaption("Capture");
  form.chkBeep.SetCaption("Money watching");
  form.optB.SetCaption("In a window");
  form.frmGroup.SetCaption("Capture Area 1");
  check();
}

TEST_F(Win32Controls, ChildWindowsSitWhereTheModelPlacesThem) {
  const UINT dpi = Dpi();
  for (const Control* c :
       std::vector<const Control*>{&form.cmdGo, &form.chkBeep, &form.frmGroup, &form.optA,
                                   &form.optB, &form.txtLog, &form.picGraph, &form.tabPages}) {
    // Position and size are converted to device pixels separately and compared separately; the
    // right edge is never converted by itself, so its rounding plays no part.
    const RECT r = RectInParent(WindowOf(*c));
    EXPECT_EQ(r.left, ToDevice(c->Left(), dpi)) << c->name();
    EXPECT_EQ(r.top, ToDevice(c->Top(), dpi)) << c->name();
    EXPECT_EQ(r.right - r.left, ToDevice(c->Width(), dpi)) << c->name();
    EXPECT_EQ(r.bottom - r.top, ToDevice(c->Height(), dpi)) << c->name();
  }
  RECT client;
  GetClientRect(WindowOf(form), &client);
  // A client rectangle starts at (0, 0), so right and bottom are its width and height.
  EXPECT_EQ(ToModel(client.right, dpi), form.ClientWidth());
  EXPECT_EQ(ToModel(client.bottom, dpi), form.ClientHeight());
  EXPECT_EQ(form.ClientWidth(), 520);
  EXPECT_EQ(form.ClientHeight(), 400);

  // Checked without handling events in between: a move, like the visibility and enabled changes
  // below, must have reached the window when the setter returns.
  form.optB.Move(12, 60, 90, 22);
  const RECT moved = RectInParent(WindowOf(form.optB));
  EXPECT_EQ(moved.left, ToDevice(12, dpi));
  EXPECT_EQ(moved.top, ToDevice(60, dpi));
  form.chkBeep.SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(WindowOf(form.chkBeep)));
  form.cmdGo.SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(WindowOf(form.cmdGo)));
}

TEST_F(Win32Controls, ButtonClickReachesTheModelOnlyWhileEnabled) {
  int clicks = 0;
  form.cmdGo.on_click = [&] { ++clicks; };
  // BM_CLICK makes the button act as if pressed and released, and the notification to its parent
  // is handled before SendMessageW returns, so the counter can be read at once.
  SendMessageW(WindowOf(form.cmdGo), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  int graphical_clicks = 0;
  form.cmdTempStop.on_click = [&] { ++graphical_clicks; };
  SendMessageW(WindowOf(form.cmdTempStop), BM_CLICK, 0, 0);
  EXPECT_EQ(graphical_clicks, 1);
  // Button types are numbers in the low bits of the style, not separate flags, so the type has to
  // be masked out before it is compared.
  EXPECT_EQ(GetWindowLongPtrW(WindowOf(form.cmdTempStop), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);

  form.frmGroup.SetEnabled(false);  // a disabled container blocks its children
  int option_clicks = 0;
  form.optA.on_click = [&] { ++option_clicks; };
  // The message goes straight to the option button, past the mouse routing with which the system
  // keeps input from a disabled frame, and still neither the handler nor the value may react.
  SendMessageW(WindowOf(form.optA), BM_CLICK, 0, 0);
  EXPECT_EQ(option_clicks, 0);
  EXPECT_FALSE(form.optA.Value());
}

TEST_F(Win32Controls, ClicksOnLabelsPicturesAndTheBackgroundReachTheModel) {
  int label_clicks = 0, form_clicks = 0;
  form.lblInFrame.on_click = [&] { ++label_clicks; };
  form.on_click = [&] { ++form_clicks; };
  HWND label = WindowOf(form.lblInFrame);
  // A label click needs both halves, press and release. The coordinates are relative to the
  // label's own client area.
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(label_clicks, 1);
  // A spot of the form's own background (below the line, left of the picture).
  const UINT dpi = Dpi();
  const LPARAM at = MAKELPARAM(ToDevice(20, dpi), ToDevice(350, dpi));
  SendMessageW(WindowOf(form), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(WindowOf(form), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(form_clicks, 1);
  // ClearHandlers leaves on_click alone, so the reference to the local form_clicks is dropped
  // here.
  form.on_click = nullptr;
}

TEST_F(Win32Controls, APictureBoxIsClickedByAPressReleasedOverIt) {
  int clicks = 0;
  form.picGraph.on_click = [&] { ++clicks; };
  HWND picture = WindowOf(form.picGraph);
  const UINT dpi = Dpi();
  // The box is 160 wide, so x = 10 is over it and x = 200 is past its right edge, though still a
  // valid coordinate for a window that holds the mouse capture.
  const LPARAM inside = MAKELPARAM(ToDevice(10, dpi), ToDevice(10, dpi));
  const LPARAM beyond = MAKELPARAM(ToDevice(200, dpi), ToDevice(10, dpi));  // 160 wide
  SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  SendMessageW(picture, WM_LBUTTONUP, 0, inside);
  EXPECT_EQ(clicks, 1);
  // Released away from the box, or without a press of its own: no click.
  SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  // This release ends the press without a click. The one after it is inside the box but has no
  // press left to complete, so the count stays at 1.
  SendMessageW(picture, WM_LBUTTONUP, 0, beyond);
  SendMessageW(picture, WM_LBUTTONUP, 0, inside);
  EXPECT_EQ(clicks, 1);
  // The mouse taken away between the press and the release: no click either.
  SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  // The press captures the mouse, so that a release outside the box still arrives at it.
  EXPECT_EQ(GetCapture(), picture);
  // Windows tells the window that it lost the capture, and the box must forget the press then;
  // otherwise the release below would count as a click.
  ReleaseCapture();
  SendMessageW(picture, WM_LBUTTONUP, 0, inside);
  EXPECT_EQ(clicks, 1);
  form.picGraph.on_click = nullptr;
}

TEST_F(Win32Controls, ContainersDrawTheirLinesAndShapes) {
  const Image client = PrintClient(WindowOf(form));
  const UINT dpi = Dpi();
  // The line from (8, 310) to (300, 310) in the window-text colour.
  EXPECT_EQ(client.At(ToDevice(100, dpi), ToDevice(310, dpi)),
            PixelOf(static_cast<Color>(GetSysColor(COLOR_WINDOWTEXT))));
  // Four model pixels below the line the form's background is back, so the line is thin and has
  // not filled the area.
  EXPECT_EQ(client.At(ToDevice(100, dpi), ToDevice(314, dpi)),
            PixelOf(static_cast<Color>(GetSysColor(COLOR_BTNFACE))));
  // Inside the filled shape, outside the label on it.
  EXPECT_EQ(client.At(ToDevice(120, dpi), ToDevice(24, dpi)), PixelOf(kShapeFill));
  // Hiding a shape has no window to hide: the form must leave it out when it draws, and the same
  // point falls back to the background colour.
  form.shpBack.SetVisible(false);
  const Image without = PrintClient(WindowOf(form));
  EXPECT_EQ(without.At(ToDevice(120, dpi), ToDevice(24, dpi)),
            PixelOf(static_cast<Color>(GetSysColor(COLOR_BTNFACE))));
}

TEST_F(Win32Controls, GraphicalButtonPaintsItsBackColour) {
  // The caption may cover any given point (it depends on the font the system draws it with), so
  // the check is on the colour of most of the face inside the 2-pixel raised edge, both as the
  // button draws itself and as it is on the screen.
  constexpr int kEdge = 2;
  HWND h = WindowOf(form.cmdTempStop);
  EXPECT_EQ(MostCommonPixel(PrintClient(h), kEdge), PixelOf(Rgb(255, 0, 0)));
  EXPECT_EQ(MostCommonPixel(ShownClient(h), kEdge), PixelOf(Rgb(255, 0, 0)));
  // A system colour is resolved when the button is drawn, so the expected pixel comes from
  // GetSysColor rather than from the constant itself.
  form.cmdTempStop.SetBackColor(syscolor::kButtonFace);
  const uint32_t face = PixelOf(static_cast<Color>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(MostCommonPixel(ShownClient(h), kEdge), face);
  EXPECT_EQ(MostCommonPixel(PrintClient(h), kEdge), face);
}

TEST_F(Win32Controls, CheckBoxValueAndUserToggleGoThroughTheModel) {
  HWND h = WindowOf(form.chkBeep);
  int clicks = 0;
  form.chkBeep.on_click = [&] { ++clicks; };
  // Setting the value from the program raises a click as well, just as a user's toggle does. The
  // values 0, 1 and 2 stand for unchecked, checked and indeterminate.
  form.chkBeep.SetValue(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_CHECKED);
  form.chkBeep.SetValue(2);
  EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  form.chkBeep.SetValue(1);
  // The SetValue calls above may have raised clicks of their own; from here only the user's toggle
  // is counted.
  clicks = 0;
  SendMessageW(h, BM_CLICK, 0, 0);  // the user unchecks it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.chkBeep.Value(), 0);
  EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Win32Controls, OptionButtonsOfAFrameFormOneGroup) {
  int a_clicks = 0, b_clicks = 0;
  form.optA.on_click = [&] { ++a_clicks; };
  form.optB.on_click = [&] { ++b_clicks; };
  form.optA.SetValue(true);
  EXPECT_EQ(SendMessageW(WindowOf(form.optA), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(WindowOf(form.optB), BM_CLICK, 0, 0);
  EXPECT_TRUE(form.optB.Value());
  EXPECT_FALSE(form.optA.Value());
  EXPECT_EQ(SendMessageW(WindowOf(form.optA), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(WindowOf(form.optB), BM_GETCHECK, 0, 0), BST_CHECKED);
  // The one click of optA comes from SetValue(true). Losing the selection to optB raises none,
  // otherwise this would be 2.
  EXPECT_EQ(a_clicks, 1);
  EXPECT_EQ(b_clicks, 1);
}

TEST_F(Win32Controls, ProgrammaticTextRaisesOneChangeAndNoUserEdit) {
  HWND h = WindowOf(form.txtInput);
  int changes = 0;
  form.txtInput.on_change = [&] { ++changes; };
  form.txtInput.SetText("12,345 caf\xC3\xA9");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(TextOf(h), "12,345 caf\xC3\xA9");
  // The model takes a start and a length, while EM_GETSEL reports a start and an end: 3 and 4
  // become 3 and 7, which covers "345" and the blank.
  form.txtInput.SetSelection(3, 4);
  DWORD start = 0, end = 0;
  SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 7u);
  EXPECT_EQ(form.txtInput.SelText(), "345 ");
}

TEST_F(Win32Controls, TypedKeysPassKeyPressWhichMayReplaceOrDiscardThem) {
  HWND h = WindowOf(form.txtInput);
  std::vector<int> seen;
  int changes = 0;
  form.txtInput.on_change = [&] { ++changes; };
  // The key is passed by reference and read back after the handler: 0 discards it, another value
  // replaces it. For 'a' that is 97 - 97 + 65 = 65, an 'A'. The list keeps the key as it came in.
  form.txtInput.on_key_press = [&](int& key) {
    seen.push_back(key);
    if (key >= '0' && key <= '9') key = 0;                // digits are refused
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';  // letters go upper case
  };
  for (wchar_t ch : std::wstring(L"a1b")) SendMessageW(h, WM_CHAR, ch, 1);
  EXPECT_EQ(seen, (std::vector<int>{'a', '1', 'b'}));
  EXPECT_EQ(form.txtInput.Text(), "AB");
  EXPECT_EQ(TextOf(h), "AB");
  EXPECT_EQ(changes, 2);  // the discarded key changed nothing
  EXPECT_EQ(form.txtInput.SelStart(), 2);
  EXPECT_EQ(form.txtInput.SelLength(), 0);
  // A key press as the keyboard delivers it: the loop translates it into the character.
  form.txtInput.SetFocus();
  // Posted, not sent: only a message taken from the queue by the loop is translated into a
  // WM_CHAR. The scan code goes in from bit 16 up, with a repeat count of 1 in the low word.
  PostMessageW(h, WM_KEYDOWN, 'C',
               static_cast<LPARAM>(MapVirtualKeyW('C', MAPVK_VK_TO_VSC) << 16 | 1));
  DoEvents(platform.ui);
  ASSERT_EQ(seen.size(), 4u);
  // Without Shift the character arrives in lower case, and the handler, still set, turns it into
  // the final 'C'.
  EXPECT_EQ(seen.back(), 'c');
  EXPECT_EQ(form.txtInput.Text(), "ABC");
}

TEST_F(Win32Controls, FixedEditStylesMakeANewWindowThatKeepsTheText) {
  form.txtInput.SetText("first line");
  form.txtInput.SetToolTipText("Value");
  // An edit control cannot become multi-line after its creation, so the peer has to make another
  // window. A handle kept from before is dead afterwards, and WindowOf must be asked again.
  HWND before = WindowOf(form.txtInput);
  form.txtInput.SetMultiLine(true);
  form.txtInput.SetScrollBars(ScrollBars::kVertical);
  HWND after = WindowOf(form.txtInput);
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(IsWindow(before));
  const LONG_PTR style = GetWindowLongPtrW(after, GWL_STYLE);
  EXPECT_NE(style & ES_MULTILINE, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  EXPECT_EQ(style & WS_HSCROLL, 0);
  EXPECT_EQ(TextOf(after), "first line");
  EXPECT_TRUE(IsWindowVisible(after));
  const RECT r = RectInParent(after);
  EXPECT_EQ(r.left, ToDevice(form.txtInput.Left(), Dpi()));
  HWND tips = dynamic_cast<FormWindow*>(form.form_peer())->ToolTipWindow();
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);  // moved to the new window
}

TEST_F(Win32Controls, FocusChangesReachTheModel) {
  int got = 0, lost = 0;
  form.txtInput.on_got_focus = [&] { ++got; };
  form.txtInput.on_lost_focus = [&] { ++lost; };
  form.txtInput.SetFocus();
  EXPECT_EQ(got, 1);
  EXPECT_EQ(form.ActiveControl(), &form.txtInput);
  // The focus is moved natively, past the model. The text box must notice the loss, and
  // ActiveControl() is expected to be null even though the button's window now has the focus.
  SetFocus(WindowOf(form.cmdGo));
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST_F(Win32Controls, KeyboardNavigatesLikeADialog) {
  // Tab goes on to the next control, also out of the multi-line log box.
  form.txtInput.SetFocus();
  // Navigation keys are handled by the event loop before they are dispatched, so these keys are
  // posted and then run through DoEvents instead of being sent to the window.
  PostMessageW(WindowOf(form.txtInput), WM_KEYDOWN, VK_TAB, 0);
  DoEvents(platform.ui);
  EXPECT_EQ(GetFocus(), WindowOf(form.txtLog));
  PostMessageW(WindowOf(form.txtLog), WM_KEYDOWN, VK_TAB, 0);
  DoEvents(platform.ui);
  // Only leaving the box is checked, and below that the focus stays within the form; which control
  // comes next is left open.
  EXPECT_NE(GetFocus(), WindowOf(form.txtLog));
  EXPECT_TRUE(IsChild(WindowOf(form), GetFocus()));
  // Without a default button, Enter is the text box's key: its KeyPress sees it (and a
  // single-line box takes nothing from it); the log box keeps its text.
  std::vector<int> keys;
  form.txtInput.on_key_press = [&](int& key) { keys.push_back(key); };
  int clicks = 0, stop_clicks = 0;
  form.cmdGo.on_click = [&] { ++clicks; };
  form.cmdTempStop.on_click = [&] { ++stop_clicks; };
  form.txtInput.SetText("12");
  form.txtInput.SetFocus();
  PostMessageW(WindowOf(form.txtInput), WM_KEYDOWN, VK_RETURN, 0);
  DoEvents(platform.ui);
  // 13 is the carriage return that Enter is translated to.
  EXPECT_EQ(keys, std::vector<int>{13});
  EXPECT_EQ(form.txtInput.Text(), "12");
  EXPECT_EQ(GetFocus(), WindowOf(form.txtInput));
  form.txtLog.SetText("line\r\n");
  form.txtLog.SetFocus();
  PostMessageW(WindowOf(form.txtLog), WM_KEYDOWN, VK_RETURN, 0);
  DoEvents(platform.ui);
  EXPECT_EQ(form.txtLog.Text(), "line\r\n");
  // Enter presses the button that has the focus, once however long the key repeats.
  form.cmdTempStop.SetFocus();
  PostMessageW(WindowOf(form.cmdTempStop), WM_KEYDOWN, VK_RETURN, 0);
  // Bit 30 of a key message says that the key was already down, so this is an automatic repeat of
  // the press before it and must not click again.
  PostMessageW(WindowOf(form.cmdTempStop), WM_KEYDOWN, VK_RETURN, 1L << 30);
  DoEvents(platform.ui);
  EXPECT_EQ(stop_clicks, 1);
  EXPECT_EQ(clicks, 0);
  // With a default button, Enter in the text box presses it instead.
  form.cmdGo.SetDefault(true);
  form.txtInput.SetFocus();
  PostMessageW(WindowOf(form.txtInput), WM_KEYDOWN, VK_RETURN, 0);
  DoEvents(platform.ui);
  EXPECT_EQ(clicks, 1);
  // Still the single entry from before: the default button took this Enter, and the text box's
  // KeyPress never saw it.
  EXPECT_EQ(keys, std::vector<int>{13});
  form.cmdGo.on_click = nullptr;
  form.cmdTempStop.on_click = nullptr;
}

TEST_F(Win32Controls, LogBoxHoldsMoreThanTheDefaultEditLimit) {
  std::string log;
  // Each line is 54 characters with its line end, so 800 of them make 43,200, well past the 32,767
  // that the next line requires.
  for (int i = 0; i < 800; ++i) log += "2008/10/02 18:04:07   123   12,345,678   1,234.5 k/h\r\n";
  ASSERT_GT(log.size(), 32767u);
  form.txtLog.SetText(log);
  HWND h = WindowOf(form.txtLog);
  // The window counts UTF-16 units and the string counts bytes; they agree because the log is
  // plain ASCII.
  EXPECT_EQ(static_cast<size_t>(GetWindowTextLengthW(h)), log.size());
  const int len = static_cast<int>(log.size());
  form.txtLog.SetSelection(len, 0);  // the caret to the end, as the log does
  DWORD start = 0;
  // The end is not asked for. With an empty selection the start is the position of the caret.
  SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(start, static_cast<DWORD>(len));
  // The user cannot type into the read-only log.
  SendMessageW(h, WM_CHAR, 'x', 1);
  EXPECT_EQ(form.txtLog.Text(), log);
}

TEST_F(Win32Controls, MenuBarFollowsTheMenuItems) {
  HMENU bar = GetMenu(WindowOf(form));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  // Without MF_BYPOSITION the 1 would be taken for a command identifier instead of the second
  // item.
  EXPECT_NE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);

  // Opening a drop-down menu is a click on its title.
  int file_clicks = 0;
  form.menuFile.on_click = [&] { ++file_clicks; };
  // Stands for opening the menu without entering the modal menu loop, which would block the test.
  // The low word is the position in the bar, and FALSE says that it is not the window's system
  // menu.
  SendMessageW(WindowOf(form), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file),
               MAKELPARAM(0, FALSE));
  EXPECT_EQ(file_clicks, 1);

  int option_clicks = 0, run_clicks = 0;
  form.menuOpen.on_click = [&] { ++option_clicks; };
  form.menuRun.on_click = [&] { ++run_clicks; };
  // A zero high word and a zero LPARAM mark the command as coming from a menu. GetMenuItemID gives
  // a usable identifier only for items without a submenu, so menuFile could not be tested this
  // way.
  SendMessageW(WindowOf(form), WM_COMMAND, MAKEWPARAM(GetMenuItemID(file, 0), 0), 0);
  SendMessageW(WindowOf(form), WM_COMMAND, MAKEWPARAM(GetMenuItemID(bar, 1), 0), 0);
  EXPECT_EQ(option_clicks, 1);
  EXPECT_EQ(run_clicks, 1);

  form.menuRun.SetCaption("Bigin");
  form.menuRun.SetEnabled(false);
  form.menuOpen.SetChecked(true);
  wchar_t text[32] = {};
  GetMenuStringW(bar, 1, text, 32, MF_BYPOSITION);
  EXPECT_STREQ(text, L"Bigin");
  EXPECT_NE(GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(file, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  // A disabled item's command does nothing.
  SendMessageW(WindowOf(form), WM_COMMAND, MAKEWPARAM(GetMenuItemID(bar, 1), 0), 0);
  EXPECT_EQ(run_clicks, 1);

  form.menuStop.SetVisible(false);
  // The handle is fetched again after each visibility change, so the test holds even if the form
  // builds a new bar. The item shown again must return to its old place, position 2.
  bar = GetMenu(WindowOf(form));
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  form.menuStop.SetVisible(true);
  bar = GetMenu(WindowOf(form));
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  GetMenuStringW(bar, 2, text, 32, MF_BYPOSITION);
  EXPECT_STREQ(text, L"Stop");
}

TEST_F(Win32Controls, ToolTipsFollowToolTipText) {
  auto* fw = dynamic_cast<FormWindow*>(form.form_peer());
  form.cmdGo.SetToolTipText("Start capturing");
  form.lblInFrame.SetToolTipText("Begin");
  // One tool tip window serves the whole form, including lblInFrame, which sits inside the frame,
  // so its tool count covers both controls.
  HWND tips = fw->ToolTipWindow();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  form.cmdGo.SetToolTipText("Start");  // a new text replaces the tool
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  // An empty text removes the tool instead of leaving one with nothing to show.
  form.lblInFrame.SetToolTipText("");
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(Win32Controls, TabStripSelectionBothWays) {
  HWND h = WindowOf(form.tabPages);
  EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 3);
  int clicks = 0;
  form.tabPages.on_click = [&] { ++clicks; };
  form.tabPages.SetSelectedIndex(2);
  EXPECT_EQ(SendMessageW(h, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(clicks, 1);
  // The user picks the second tab: the control tells its parent.
  SendMessageW(h, TCM_SETCURSEL, 1, 0);
  // TCM_SETCURSEL changes the tab without sending a notification, so the test builds the
  // TCN_SELCHANGE that a user's click would produce and sends it to the parent.
  NMHDR hdr{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(GetParent(h), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ(form.tabPages.SelectedIndex(), 1);
  EXPECT_EQ(clicks, 2);
  form.tabPages.SetTabs({"General", "Graph"});
  EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 2);
}

TEST_F(Win32Controls, PictureBoxShowsItsRendering) {
  PictureBox& pic = form.picGraph;
  pic.SetBackColor(Rgb(255, 255, 255));
  pic.Cls();
  pic.DrawLine(0, 10, 160, 10, Rgb(255, 0, 0));
  pic.DrawLine(20, 0, 20, 100, Rgb(0, 0, 255), LineStyle::kDot);
  Image patch(8, 8, PixelOf(Rgb(10, 20, 30)));
  pic.PaintImage(patch, 100, 70);
  const Image want = pic.Render();
  ASSERT_EQ(want.width, 160);
  // (5, 50) lies on linGraph and clear of everything drawn above: the red line is at y = 10, the
  // dotted one at x = 20, and the patch covers x from 100 to 107. The child line therefore also
  // survives Cls().
  EXPECT_EQ(want.At(5, 50), PixelOf(Rgb(0, 255, 0)));  // the Line child is part of it

  auto* peer = dynamic_cast<PictureBoxPeer*>(pic.peer());
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->ShownImage(), want);
  const Image printed = PrintClient(WindowOf(pic));
  // At 96 dpi model and device pixels are the same and the images must match exactly. At another
  // scale the window shows a scaled picture, so only its width can be compared.
  if (Dpi() == 96) {
    EXPECT_EQ(printed, want);
  } else {
    EXPECT_EQ(printed.width, ToDevice(want.width, Dpi()));
  }

  int clicks = 0;
  pic.on_click = [&] { ++clicks; };
  SendMessageW(WindowOf(pic), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(WindowOf(pic), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Win32Controls, TransparentLabelShowsTheShapeBeneathIt) {
  HWND h = WindowOf(form.lblOnShape);
  const Image transparent = PrintClient(h);
  // An empty image would have no pixel to sample on the next line, so the test stops here instead.
  ASSERT_FALSE(transparent.empty());
  // Right half of the label: no text, the shape's fill shows through.
  EXPECT_EQ(transparent.At(transparent.width - 10, transparent.height / 2), PixelOf(kShapeFill));
  form.lblOnShape.SetTransparent(false);
  form.lblOnShape.SetBackColor(Rgb(1, 2, 3));
  const Image opaque = PrintClient(h);
  EXPECT_EQ(opaque.At(opaque.width - 10, opaque.height / 2), PixelOf(Rgb(1, 2, 3)));
}

TEST_F(Win32Controls, ALinkLabelShowsTheHandOverItsText) {
  // The stock cursors are shared, so loading one again gives the same handle and cursors can be
  // compared by handle.
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  HWND h = WindowOf(form.lblAuto);
  const LPARAM over_text = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  // Starts from the arrow, so a hand left over from earlier cannot satisfy or spoil the checks.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), over_text);
  EXPECT_NE(GetCursor(), hand);
  form.lblAuto.SetLinkCursor(true);
  // TRUE tells Windows that the cursor is settled; otherwise default handling could put another
  // one in its place.
  EXPECT_EQ(SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), over_text), TRUE);
  EXPECT_EQ(GetCursor(), hand);
  form.lblAuto.SetLinkCursor(false);
}

TEST_F(Win32Controls, AutoSizedLabelTakesTheSizeOfItsRealText) {
  Label& l = form.lblAuto;
  HWND h = WindowOf(l);
  // Measures the caption with the font the label itself reports, so the expectation follows
  // whatever font the system supplies. The old font is selected back before the DC is released.
  auto text_extent = [&] {
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
    const std::wstring text = win32::Widen(l.Caption());
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return size;
  };
  // A short, a long and again a short caption: the label has to shrink as well as grow.
  for (const char* caption : {"Lv\xE2\x86\x92", "Exp\xE2\x86\x92  12,345,678", "W"}) {
    l.SetCaption(caption);
    const SIZE text = text_extent();
    const UINT dpi = Dpi();
    // The label may be up to 2 device pixels wider than its text but never narrower, since that
    // would cut the text off.
    EXPECT_GE(ToDevice(l.Width(), dpi), text.cx) << caption;
    EXPECT_LE(ToDevice(l.Width(), dpi), text.cx + 2) << caption;
    EXPECT_GE(ToDevice(l.Height(), dpi), text.cy) << caption;
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.right - r.left, ToDevice(l.Width(), dpi)) << caption;
    EXPECT_EQ(l.Left(), 140) << caption;
  }
}

TEST_F(Win32Controls, ResizingTheWindowTellsTheModelOnce) {
  int resizes = 0;
  form.on_resize = [&] { ++resizes; };
  HWND h = WindowOf(form);
  const UINT dpi = Dpi();
  RECT before;
  GetWindowRect(h, &before);
  // The outer size grows by 40 by 30 while frame and menu bar keep theirs, so the whole gain goes
  // to the client area: 520 + 40 = 560 and 400 + 30 = 430.
  SetWindowPos(h, nullptr, 0, 0, (before.right - before.left) + ToDevice(40, dpi),
               (before.bottom - before.top) + ToDevice(30, dpi), SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(form.ClientWidth(), 560);
  EXPECT_EQ(form.ClientHeight(), 430);

  resizes = 0;
  form.SetClientSize(500, 380);  // from the program: one Resize, and the window follows
  EXPECT_EQ(resizes, 1);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(ToModel(client.right, dpi), 500);
  EXPECT_EQ(ToModel(client.bottom, dpi), 380);
  EXPECT_EQ(form.ClientWidth(), 500);
}

TEST_F(Win32Controls, CloseBoxAsksQueryUnloadWhichMayRefuse) {
  HWND h = WindowOf(form);
  std::vector<UnloadReason> reasons;
  bool refuse = true;
  form.on_query_unload = [&](bool& cancel, UnloadReason reason) {
    reasons.push_back(reason);
    cancel = refuse;
  };
  SendMessageW(h, WM_CLOSE, 0, 0);
  // Events are handled even after the refused close, so a destruction wrongly put off until later
  // would show up in the two checks below.
  DoEvents(platform.ui);
  EXPECT_TRUE(form.Loaded());
  EXPECT_TRUE(IsWindow(h));
  refuse = false;
  SendMessageW(h, WM_CLOSE, 0, 0);
  DoEvents(platform.ui);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(reasons, (std::vector<UnloadReason>{UnloadReason::kFormControlMenu,
                                                UnloadReason::kFormControlMenu}));
  // The form can be shown again, with new windows.
  form.Show();
  EXPECT_NE(WindowOf(form), nullptr);
  // The captions live in the model, so the new button window is given its text again without the
  // test setting it.
  EXPECT_EQ(TextOf(WindowOf(form.cmdGo)), "Go");
}

TEST_F(Win32Controls, UnloadFromOwnButtonDestroysTheWindowsAfterTheHandler) {
  HWND button = WindowOf(form.cmdGo);
  HWND window = WindowOf(form);
  bool window_alive_in_handler = false;
  form.cmdGo.on_click = [&] {
    form.Unload();
    // The button's own message is still being handled: its window is set aside, not gone.
    window_alive_in_handler = IsWindow(button) != FALSE;
  };
  // Posted so that the click runs inside DoEvents, which can destroy the windows once the handler
  // has returned.
  PostMessageW(button, BM_CLICK, 0, 0);
  DoEvents(platform.ui);
  EXPECT_TRUE(window_alive_in_handler);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(IsWindow(button));
  EXPECT_FALSE(IsWindow(window));
}

// The test display runs at 96 dpi: model pixels are device pixels.
TEST_F(Win32Controls, CentredFormsLandInTheWorkAreaOrOnTheirOwner) {
  // Gives the owner a known place; the check below that its left edge is 60 relies on it.
  form.Move(60, 40, form.Width(), form.Height());
  PlainForm on_screen(platform.ui, "On the screen");
  on_screen.SetStartUpPosition(StartUpPosition::kCenterScreen);
  on_screen.Show();
  PlainForm on_owner(platform.ui, "On the owner");
  // Owner and start-up position are set before Show(), which creates the window and places it.
  on_owner.SetOwner(&form);
  on_owner.SetStartUpPosition(StartUpPosition::kCenterOwner);
  on_owner.Show();
  DoEvents(platform.ui);
  ASSERT_NE(WindowOf(on_screen), nullptr);
  ASSERT_NE(WindowOf(on_owner), nullptr);

  MONITORINFO info{};
  // GetMonitorInfoW reads this field to learn which structure it was given, and fails if it is not
  // set.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
  const RECT work = info.rcWork;
  const RECT s = WindowRectOf(on_screen);
  // The halves are cut by integer division: a 207-pixel window in a 1024-pixel work area would
  // start (1024 - 207) / 2 = 408 pixels in. The placement code must round the same way.
  EXPECT_EQ(s.left, work.left + ((work.right - work.left) - (s.right - s.left)) / 2);
  EXPECT_EQ(s.top, work.top + ((work.bottom - work.top) - (s.bottom - s.top)) / 2);

  const RECT owner = WindowRectOf(form);
  const RECT o = WindowRectOf(on_owner);
  EXPECT_EQ(owner.left, 60);
  EXPECT_EQ(o.left, owner.left + ((owner.right - owner.left) - (o.right - o.left)) / 2);
  EXPECT_EQ(o.top, owner.top + ((owner.bottom - owner.top) - (o.bottom - o.top)) / 2);
  // Owned by its owner's window, and still in the task bar.
  EXPECT_EQ(GetWindow(WindowOf(on_owner), GW_OWNER), WindowOf(form));
  EXPECT_NE(ExStyleOf(on_owner) & WS_EX_APPWINDOW, 0u);
  // The model holds where the windows are.
  EXPECT_EQ(on_owner.Left(), o.left);
  EXPECT_EQ(on_screen.Top(), s.top);
  // The owned form is unloaded here, while its owner is still loaded; the fixture unloads the
  // owner later in TearDown.
  on_owner.Unload();
  on_screen.Unload();
}

TEST_F(Win32Controls, FormsOutOfTheTaskBarAreOwnedWindowsWithoutAppWindow) {
  PlainForm plain(platform.ui, "Plain");
  PlainForm dialog(platform.ui, "Dialog");
  dialog.SetShowInTaskbar(false);
  PlainForm tool(platform.ui, "Tool");
  tool.SetBorderStyle(FormBorderStyle::kFixedToolWindow);
  tool.SetShowInTaskbar(false);
  PlainForm owned(platform.ui, "Owned");
  owned.SetOwner(&form);
  owned.SetShowInTaskbar(false);
  for (Form* f : std::vector<Form*>{&plain, &dialog, &tool, &owned}) f->Show();
  DoEvents(platform.ui);

  for (const Form* f : std::vector<const Form*>{&dialog, &tool, &owned}) {
    HWND h = WindowOf(*f);
    ASSERT_NE(h, nullptr) << f->name();
    EXPECT_TRUE(IsWindowVisible(h)) << f->name();
    const DWORD ex = ExStyleOf(*f);
    // Either way is enough to keep a window out of the task bar: an owner, or the tool window
    // style. WS_EX_APPWINDOW would force it back in, so that must be absent as well.
    EXPECT_TRUE(GetWindow(h, GW_OWNER) != nullptr || (ex & WS_EX_TOOLWINDOW) != 0) << f->name();
    EXPECT_EQ(ex & WS_EX_APPWINDOW, 0u) << f->name();
  }
  // Without an owner form, the toolkit's hidden window owns it; with one, the owner's window.
  HWND hidden_owner = GetWindow(WindowOf(dialog), GW_OWNER);
  ASSERT_NE(hidden_owner, nullptr);
  EXPECT_FALSE(IsWindowVisible(hidden_owner));
  EXPECT_EQ(GetWindow(WindowOf(owned), GW_OWNER), WindowOf(form));
  // A form that does not ask for anything is the unowned window it always was.
  EXPECT_EQ(GetWindow(WindowOf(plain), GW_OWNER), nullptr);
  EXPECT_EQ(ExStyleOf(plain) & WS_EX_APPWINDOW, 0u);

  // The owner's window goes first: the owned one is handed to the hidden window and stays.
  HWND owned_window = WindowOf(owned);
  form.ClearHandlers();
  // Unload() reports whether the form really went. Windows destroys owned windows together with
  // their owner, so the owned form survives only if it gets a new owner first.
  ASSERT_TRUE(form.Unload());
  DoEvents(platform.ui);
  EXPECT_TRUE(IsWindow(owned_window));
  EXPECT_TRUE(IsWindowVisible(owned_window));
  EXPECT_EQ(GetWindow(owned_window, GW_OWNER), hidden_owner);
  // The owner loaded again takes its owned window back.
  form.Show();
  DoEvents(platform.ui);
  EXPECT_EQ(GetWindow(owned_window, GW_OWNER), WindowOf(form));

  // Taken out of the task bar while loaded.
  plain.SetShowInTaskbar(false);
  // Until now this window had no owner, so the change must be made on the existing window without
  // loading the form again.
  EXPECT_EQ(GetWindow(WindowOf(plain), GW_OWNER), hidden_owner);
  // The forms are locals of the test, so they are unloaded before they go out of scope; the
  // fixture's form, shown again above, is left to TearDown.
  for (Form* f : std::vector<Form*>{&owned, &tool, &dialog, &plain}) f->Unload();
}

}  // namespace
}  // namespace rw
