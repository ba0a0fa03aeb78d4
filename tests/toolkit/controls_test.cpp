// The forms model: the event semantics the program's handlers rely on.
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

// A small form with one of each control the tests need, wired to an event log.
struct TestForm : Form {
  // The nesting matters to the tests: optA1 and optA2 share a frame while optB1 has its own, and
  // menuEnd sits below menuFile, so grouping and disabling through a container can both be
  // checked.
  explicit TestForm(UiBackend& ui) : Form(ui, "TestForm") {
    Add(chk);
    Add(txt);
    Add(cmd);
    Add(lbl);
    Add(frm_a);
    frm_a.Add(opt_a1);
    frm_a.Add(opt_a2);
    Add(frm_b);
    frm_b.Add(opt_b1);
    Add(tim);
    AddMenu(menu_file);
    menu_file.Add(menu_end);
  }
  CheckBox chk{"chk"};
  TextBox txt{"txt"};
  Button cmd{"cmd"};
  Label lbl{"lbl"};
  Frame frm_a{"frmA"}, frm_b{"frmB"};
  OptionButton opt_a1{"optA1"}, opt_a2{"optA2"}, opt_b1{"optB1"};
  Timer tim{"tim"};
  Menu menu_file{"menuFile", "File"}, menu_end{"menuEnd", "End"};
};

// The platform is declared before the form because the form is built on its UI backend; it is
// therefore also destroyed after the form.
class ControlsTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  TestForm form{platform.ui};
  std::vector<std::string> log;
  // The returned handler holds its own copy of the text and appends to the shared log, so the log
  // shows the order of events across different controls.
  auto Logger(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(ControlsTest, CheckBoxClicksOnlyWhenTheStateChanges) {
  form.chk.on_click = Logger("click");
  struct Step {
    int value;
    size_t clicks_after;
  };
  // Starting from 0, the repeated 1 and the repeated 0 add no click, while the third state, 2,
  // counts as a change like the others: four clicks for six calls.
  const Step steps[] = {{1, 1}, {1, 1}, {0, 2}, {0, 2}, {2, 3}, {1, 4}};
  for (const Step& s : steps) {
    form.chk.SetValue(s.value);
    EXPECT_EQ(form.chk.Value(), s.value);
    EXPECT_EQ(log.size(), s.clicks_after) << "after SetValue(" << s.value << ")";
  }
  // A value outside 0 to 2 throws before anything changes: the box stays at 1 and no click is
  // raised, which the final count of 5 (four steps and one user toggle) confirms.
  EXPECT_THROW(form.chk.SetValue(3), RwError);
  EXPECT_EQ(form.chk.Value(), 1);
  form.chk.UserToggle();
  EXPECT_EQ(form.chk.Value(), 0);
  form.chk.SetEnabled(false);
  form.chk.UserToggle();  // a disabled box ignores the user
  EXPECT_EQ(form.chk.Value(), 0);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(ControlsTest, TextBoxRaisesChangeOnlyForDifferentText) {
  form.txt.on_change = Logger("change");
  form.txt.SetText("12");
  // Moves the caret away from 0 first, so that its return to the start by the next SetText can be
  // seen.
  form.txt.SetSelection(1, 1);
  form.txt.SetText("12");  // same text: no Change, but the caret still goes to the start
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(form.txt.SelStart(), 0);
  // An edit by the user follows the same rule: the first one raises the second Change, the
  // identical one after it raises none.
  form.txt.UserEdit("123");
  form.txt.UserEdit("123");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsTest, TextBoxSelectionCountsUtf16Units) {
  // U+1F600 takes two UTF-16 units, the kanji one each.
  form.txt.SetText("a\xF0\x9F\x98\x80\xE7\xB5\x8C\xE9\xA8\x93");
  // The text has 5 units: "a" at 0, the emoji at 1 and 2, the two kanji at 3 and 4. The last two
  // columns are what the box reports after clamping.
  struct Case {
    int start, length;
    const char* text;
    int start_after, length_after;
  };
  // A negative start is moved to 0 with its length kept, so {-4, 1} selects "a" instead of ending
  // before the text.
  const Case cases[] = {
      {1, 2, "\xF0\x9F\x98\x80", 1, 2},
      {3, 1, "\xE7\xB5\x8C", 3, 1},
      {3, 99, "\xE7\xB5\x8C\xE9\xA8\x93", 3, 2},  // clamped to the end (5 units)
      {-4, 1, "a", 0, 1},
  };
  for (const Case& c : cases) {
    form.txt.SetSelection(c.start, c.length);
    EXPECT_EQ(form.txt.SelText(), c.text) << c.start << "," << c.length;
    EXPECT_EQ(form.txt.SelStart(), c.start_after);
    EXPECT_EQ(form.txt.SelLength(), c.length_after);
  }
}

TEST_F(ControlsTest, OptionButtonsGroupByContainerAndAlwaysClick) {
  form.opt_a1.on_click = Logger("a1");
  form.opt_a2.on_click = Logger("a2");
  form.opt_b1.on_click = Logger("b1");
  form.opt_a1.SetValue(true);
  form.opt_b1.SetValue(true);
  // Selecting optA2 clears optA1 without a click for it: the log at the end has a single "a1".
  form.opt_a2.SetValue(true);
  EXPECT_FALSE(form.opt_a1.Value());
  EXPECT_TRUE(form.opt_a2.Value());
  EXPECT_TRUE(form.opt_b1.Value()) << "another frame is another group";
  form.opt_a2.SetValue(true);  // already set: the classic control clicks again
  // Clearing a button by code raises no click, so the second "a2" in the log comes from the
  // repeated SetValue(true) alone.
  form.opt_a2.SetValue(false);
  EXPECT_FALSE(form.opt_a2.Value());
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "a2"}));
}

TEST_F(ControlsTest, InvokeHandlerEndsEveryKindOfFailureQuietly) {
  // One failure of each kind: the program's own error, a standard exception, a thrown value that
  // is no exception class, and the out_of_range of at(1) on an empty vector.
  const std::function<void()> failures[] = {
      [] { Raise(kErrSubscript); },
      [] { throw std::runtime_error("x"); },
      [] { throw 42; },
      [] { std::vector<int>().at(1); },
  };
  for (const auto& f : failures) {
    bool after = false;
    InvokeHandler([&] {
      f();
      after = true;
    });
    // Getting here shows that the exception did not escape InvokeHandler; the flag still being
    // false shows that the handler really was broken off.
    EXPECT_FALSE(after);
  }
  // A control without a handler has nothing to call, so an empty one must be accepted as well.
  InvokeHandler(nullptr);
  // Through a control: the click handler fails half-way; the rest of the program goes on.
  form.cmd.on_click = [this] {
    log.push_back("before");
    Raise(kErrDivisionByZero);
  };
  form.cmd.Click();
  form.cmd.Click();
  // Two entries: the handler ran up to its failure each time, so the first failure did not disable
  // the button or its handler.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsTest, UserInputSkipsDisabledControlsAndContainers) {
  form.cmd.on_click = Logger("cmd");
  form.opt_a1.on_click = Logger("a1");
  form.menu_end.on_click = Logger("end");
  form.cmd.SetEnabled(false);
  // optA1 and menuEnd stay enabled themselves; only their containers are disabled, and that alone
  // has to block the user's input.
  form.frm_a.SetEnabled(false);
  form.menu_file.SetEnabled(false);
  form.cmd.Click();
  form.opt_a1.UserSelect();
  form.menu_end.Click();
  EXPECT_TRUE(log.empty());
  form.opt_a1.SetValue(true);  // code still can
  EXPECT_EQ(log, std::vector<std::string>{"a1"});
}

TEST_F(ControlsTest, LabelSizesItselfBeforeRaisingChange) {
  form.lbl.SetAutoSize(true);
  Font big;
  big.size = 13.5;  // 18 pixels: half-width characters 9 wide, wide ones 18
  form.lbl.SetFont(big);
  int width_seen = -1;
  // The width is read inside the handler, so it shows the size at the moment of the event and not
  // just after SetCaption has returned.
  form.lbl.on_change = [&] { width_seen = form.lbl.Width(); };
  form.lbl.SetCaption("ab\xE3\x80\x80");  // two half-width letters and a full-width blank
  // Two half-width letters of 9 and one full-width blank of 18 make 36.
  EXPECT_EQ(width_seen, 36);
  EXPECT_EQ(form.lbl.Height(), 18);
  // -1 is no possible width, so finding it unchanged below proves that the handler did not run.
  width_seen = -1;
  form.lbl.SetCaption("ab\xE3\x80\x80");
  EXPECT_EQ(width_seen, -1) << "no Change for the same caption";
  form.lbl.SetCaption("x\r\nlonger");
  // The longest line counts, "longer" with 6 * 9 = 54, and the height is two lines of 18.
  EXPECT_EQ(width_seen, 54);
  EXPECT_EQ(form.lbl.Height(), 36);
}

TEST_F(ControlsTest, FormLifecycleWithCancellableClose) {
  form.on_load = Logger("load");
  form.on_resize = Logger("resize");
  form.on_activate = Logger("activate");
  bool refuse = true;
  form.on_query_unload = [&](bool& cancel, UnloadReason reason) {
    // The reason is logged as its number: 0 when the user closes the form, 1 when code calls
    // Unload.
    log.push_back("query" + std::to_string(static_cast<int>(reason)));
    cancel = refuse;
  };
  form.on_unload = [&](bool&) { log.push_back("unload"); };
  form.tim.SetInterval(100);

  // A timer with an interval set still depends on its form: it can be due only while the form is
  // loaded, which is checked again after the unload and after the second load.
  EXPECT_FALSE(platform.ui.TimerDue(form.tim)) << "no timer before the form is loaded";
  form.Show();
  EXPECT_EQ(log, (std::vector<std::string>{"load", "resize", "activate"}));
  EXPECT_TRUE(form.Loaded() && form.Visible() && form.IsActive());
  EXPECT_TRUE(platform.ui.TimerDue(form.tim));
  form.Show();  // already shown and active: nothing more
  EXPECT_EQ(log.size(), 3u);

  log.clear();
  form.UserClose();
  // The refusal stops the sequence at the query: no "unload" is logged and the form stays loaded
  // and visible.
  EXPECT_EQ(log, std::vector<std::string>{"query0"});
  EXPECT_TRUE(form.Loaded() && form.Visible());

  refuse = false;
  log.clear();
  EXPECT_TRUE(form.Unload());
  EXPECT_EQ(log, (std::vector<std::string>{"query1", "unload"}));
  EXPECT_FALSE(form.Loaded() || form.Visible());
  // Unloading also drops the window behind the form; the form object itself stays usable and gets
  // a new peer when it is shown again below.
  EXPECT_EQ(form.form_peer(), nullptr);
  EXPECT_FALSE(platform.ui.TimerDue(form.tim));

  log.clear();
  form.Show();  // a form can be loaded again
  EXPECT_EQ(log, (std::vector<std::string>{"load", "resize", "activate"}));
  EXPECT_NE(form.form_peer(), nullptr);
  EXPECT_TRUE(platform.ui.TimerDue(form.tim));
}

TEST_F(ControlsTest, UnloadFromInsideQueryUnloadRunsUnloadOnce) {
  // Like the main window's closing sequence: it unloads its own form at the end, and guards
  // against the close request that this raises in turn.
  bool closing = false;
  int queries = 0, unloads = 0;
  form.on_query_unload = [&](bool&, UnloadReason) {
    ++queries;
    // The second query comes from the Unload call below and returns here without cancelling. That
    // inner unload completes, and the outer close must then find the form gone and not raise
    // Unload again: two queries, one unload.
    if (closing) return;
    closing = true;
    form.Unload();
  };
  form.on_unload = [&](bool&) { ++unloads; };
  form.Show();
  form.UserClose();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(unloads, 1);
}

TEST_F(ControlsTest, OuterAndClientSizesFollowTheFrame) {
  struct Case {
    FormBorderStyle style;
    bool menu_bar;
    int dx, dy;
  };
  // dx and dy are what the frame adds to the client area. The menu bar accounts for 20 of the 58
  // pixels, since a frame without it adds 38.
  const Case cases[] = {
      {FormBorderStyle::kSizable, true, 16, 58},
      {FormBorderStyle::kFixedSingle, false, 16, 38},
      {FormBorderStyle::kNone, false, 0, 0},
  };
  for (const Case& c : cases) {
    HeadlessPlatform p;
    Form f(p.ui, "f");
    Menu m("m", "M");
    if (c.menu_bar) f.AddMenu(m);
    f.SetBorderStyle(c.style);
    // Set before the form has a window, so the outer size comes from the assumed frame; loading
    // must then change neither size.
    f.SetClientSize(100, 50);
    EXPECT_EQ(f.Width(), 100 + c.dx);
    EXPECT_EQ(f.Height(), 50 + c.dy);
    f.Load();
    EXPECT_EQ(f.ClientWidth(), 100);
    EXPECT_EQ(f.Width(), 100 + c.dx);
    f.SetHeight(200);
    // The relation holds the other way round too: an outer height of 200 leaves 142, 162 and 200
    // for the three cases.
    EXPECT_EQ(f.ClientHeight(), 200 - c.dy);
  }
}

TEST_F(ControlsTest, ResizeHandlerThatResizesGetsASecondPassNotANestedOne) {
  // Like the main window: a client height under 300 snaps the window back.
  int depth = 0, max_depth = 0, passes = 0;
  std::vector<int> heights_seen;
  form.on_resize = [&] {
    ++depth, ++passes;
    max_depth = std::max(max_depth, depth);
    heights_seen.push_back(form.ClientHeight());
    // 58 is the frame height of a sizable form with a menu, so the client height becomes exactly
    // 300 and the second pass leaves the size alone.
    if (form.ClientHeight() < 300) form.SetHeight(300 + 58);
    --depth;
  };
  form.Move(0, 0, 500, 400);
  form.Show();
  // Move and Show have raised their own Resize events, so the counts start afresh here.
  passes = 0;
  heights_seen.clear();
  // The first pass sees 142 (200 - 58) and calls SetHeight(358). The second pass, seeing 300,
  // starts only after the first has returned, so the depth never exceeds 1.
  form.UserResized(500, 200, 484, 142);  // the user drags it too small
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(max_depth, 1);
  EXPECT_EQ(heights_seen, (std::vector<int>{142, 300}));
  EXPECT_EQ(form.Height(), 358);

  passes = 0;
  form.UserResized(500, 358, 484, 300);  // the echo of what the model holds: nothing
  EXPECT_EQ(passes, 0);

  // A handler that never settles is cut off instead of hanging.
  form.on_resize = [&] {
    ++passes;
    form.SetWidth(form.Width() + 1);
  };
  form.SetWidth(10);
  // Each pass widens the form by one and so asks for another. The bounds leave the exact cut-off
  // open: more than one pass must run, but fewer than 100.
  EXPECT_GT(passes, 1);
  EXPECT_LT(passes, 100);
}

// A peer like a real window: applying a size reports it back, with its own frame.
class EchoingUi : public HeadlessUi {
 public:
  using HeadlessUi::HeadlessUi;
  // Builds a peer whose Sync answers from inside the form's own size change, which is how a nested
  // or repeated Resize could arise.
  std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override {
    struct Peer : FormPeer {
      explicit Peer(Form& f) : form(f) {}
      void Sync() override {
        form.UserResized(form.Width(), form.Height(), form.Width() - 20, form.Height() - 40);
      }
      void ShowWindow(bool) override {}
      // Deliberately different from the 16 by 38 frame the headless backend assumes, so a form
      // that kept the assumed one would be noticed.
      void NonClientSize(int& dx, int& dy) override { dx = 20, dy = 40; }
      Form& form;
    };
    return std::make_unique<Peer>(form);
  }
};

TEST(FormPeerTest, TheEchoOfAProgrammaticResizeRaisesNoSecondResize) {
  HeadlessClock clock;
  EchoingUi ui(clock);
  Form form(ui, "f");
  int resizes = 0;
  form.on_resize = [&] { ++resizes; };
  form.Move(0, 0, 300, 200);
  form.Load();
  // 300 - 20; with the assumed frame of 16 it would be 284.
  EXPECT_EQ(form.ClientWidth(), 280) << "the real frame, not the assumed one";
  form.SetWidth(400);
  // The count has run since before Load, so an echo that raised a Resize of its own would make it
  // larger than 1.
  EXPECT_EQ(resizes, 1);
  form.UserResized(400, 300, 380, 260);  // a drag by the user
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(form.ClientHeight(), 260);
}

TEST_F(ControlsTest, MinimisingRaisesResizeWithTheState) {
  std::vector<WindowState> states;
  form.on_resize = [&] { states.push_back(form.window_state()); };
  form.Show();
  states.clear();
  // The second report of the same state must add nothing: only the change to minimised and the one
  // back to normal are recorded.
  form.UserStateChanged(WindowState::kMinimized);
  form.UserStateChanged(WindowState::kMinimized);
  form.SetWindowState(WindowState::kNormal);
  EXPECT_EQ(states, (std::vector<WindowState>{WindowState::kMinimized, WindowState::kNormal}));
}

TEST_F(ControlsTest, HidingADialogReactivatesTheWindowBelow) {
  Form dialog(platform.ui, "Dialog");
  int activations = 0;
  form.on_activate = [&] { ++activations; };
  form.Show();
  dialog.Show();
  EXPECT_FALSE(form.IsActive());
  EXPECT_EQ(platform.ui.ActiveForm(), &dialog);
  dialog.Hide();
  // The first activation came from showing the form, the second from hiding the dialog above it.
  EXPECT_EQ(activations, 2);
  EXPECT_TRUE(form.IsActive());
}

TEST_F(ControlsTest, ShowModalRunsTheDriverAndRefusesAShownForm) {
  Form dialog(platform.ui, "Dialog");
  Button ok("cmdOk");
  dialog.Add(ok);
  ok.on_click = [&] { dialog.Hide(); };
  // The driver has to be registered before ShowModal, because it plays the user while the form is
  // modal. Its click on the button hides the dialog, which ends the modal state.
  platform.ui.ExpectModal("Dialog", [&](Form& f) {
    EXPECT_TRUE(f.Modal());
    ok.Click();
  });
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(dialog.Modal());
  EXPECT_EQ(platform.ui.modal_forms, std::vector<std::string>{"Dialog"});
  dialog.Show();
  // A try block is used because the error code is checked as well; reaching the line after
  // ShowModal is itself a failure.
  try {
    dialog.ShowModal();
    ADD_FAILURE() << "a shown form was shown modally";
  } catch (const RwError& e) {
    EXPECT_EQ(e.code(), 400);
  }
}

TEST_F(ControlsTest, FocusMovesBetweenTextBoxesWithEvents) {
  TextBox other("txtOther");
  form.Add(other);
  form.txt.on_got_focus = Logger("txt got");
  form.txt.on_lost_focus = Logger("txt lost");
  other.on_got_focus = Logger("other got");
  form.Show();
  form.txt.SetFocus();
  form.txt.SetFocus();
  other.SetFocus();
  // The second SetFocus on the same box raises nothing, and when the focus moves the old box hears
  // of its loss before the new one hears of its gain.
  EXPECT_EQ(log, (std::vector<std::string>{"txt got", "txt lost", "other got"}));
  EXPECT_EQ(form.ActiveControl(), &other);
}

TEST_F(ControlsTest, KeyPressCanDiscardAKey) {
  // The key is passed by reference: a handler that sets it to 0 discards it, and KeyPress returns
  // what is left.
  form.txt.on_key_press = [](int& key) {
    if (key < '0' || key > '9') key = 0;
  };
  EXPECT_EQ(form.txt.KeyPress('5'), '5');
  EXPECT_EQ(form.txt.KeyPress('x'), 0);
}

// Start-up positions on the headless screen. The work area, owner and form sizes are odd so
// that every centring has a half to round down.
TEST(StartUpPositionTest, CentresOnTheOwnerOrTheWorkArea) {
  enum class OwnerIs { kNone, kLoaded, kNotLoaded, kMinimised };
  struct Case {
    const char* what;
    StartUpPosition position;
    OwnerIs owner;
    ScreenArea owner_bounds;
    int width, height;
    int left, top;
  };
  const ScreenArea owner{100, 50, 501, 400};
  // Smaller than the form placed on it, so the offsets are negative: (100 - 201) / 2 is -50.5 and
  // has to round down to -51, not towards zero to -50.
  const ScreenArea small{300, 300, 100, 60};
  const ScreenArea corner{1000, 600, 300, 200};  // past the work area's right and bottom
  // The expected places are written as origin plus offset. On the owner, (501 - 200) / 2 gives 150
  // and (400 - 101) / 2 gives 149; on the screen, (1001 - 200) / 2 gives 400 and (700 - 101) / 2
  // gives 299. At the corner, centring would give 1050 and 649, so the form is pulled back to end
  // at the work area's right and bottom, 1012 and 720.
  const Case cases[] = {
      {"on the owner", StartUpPosition::kCenterOwner, OwnerIs::kLoaded, owner, 200, 101, 100 + 150,
       50 + 149},
      {"larger than the owner", StartUpPosition::kCenterOwner, OwnerIs::kLoaded, small, 201, 101,
       300 - 51, 300 - 21},
      {"owner at the corner: kept inside", StartUpPosition::kCenterOwner, OwnerIs::kLoaded, corner,
       200, 101, 1012 - 200, 720 - 101},
      {"no owner: the screen", StartUpPosition::kCenterOwner, OwnerIs::kNone, owner, 200, 101,
       11 + 400, 20 + 299},
      {"owner not loaded: the screen", StartUpPosition::kCenterOwner, OwnerIs::kNotLoaded, owner,
       200, 101, 11 + 400, 20 + 299},
      {"owner minimised: the screen", StartUpPosition::kCenterOwner, OwnerIs::kMinimised, owner,
       200, 101, 11 + 400, 20 + 299},
      {"the screen, not the owner", StartUpPosition::kCenterScreen, OwnerIs::kLoaded, owner, 200,
       101, 11 + 400, 20 + 299},
      {"larger than the screen: its top-left", StartUpPosition::kCenterScreen, OwnerIs::kNone,
       owner, 1200, 800, 11, 20},
      {"manual: untouched", StartUpPosition::kManual, OwnerIs::kLoaded, owner, 200, 101, 33, 44},
  };
  for (const Case& c : cases) {
    HeadlessPlatform p;
    // The work area does not begin at 0, 0, so a placement that forgot its origin would fail.
    p.ui.SetWorkArea({11, 20, 1001, 700});
    Form main(p.ui, "Main");
    const ScreenArea& o = c.owner_bounds;
    main.Move(o.left, o.top, o.width, o.height);
    // Show also loads the owner. In the not-loaded case it is still set as the owner below but has
    // no window to centre on.
    if (c.owner != OwnerIs::kNotLoaded && c.owner != OwnerIs::kNone) main.Show();
    if (c.owner == OwnerIs::kMinimised) main.SetWindowState(WindowState::kMinimized);
    Form f(p.ui, "Placed");
    if (c.owner != OwnerIs::kNone) f.SetOwner(&main);
    f.SetStartUpPosition(c.position);
    // Gives the form a place that only the manual position may keep.
    f.Move(33, 44, c.width, c.height);
    f.Show();
    EXPECT_EQ(f.Left(), c.left) << c.what;
    EXPECT_EQ(f.Top(), c.top) << c.what;
    EXPECT_EQ(f.Width(), c.width) << c.what;
    EXPECT_EQ(f.Height(), c.height) << c.what;
  }
}

TEST(StartUpPositionTest, AppliesAtTheFirstShowingAfterEachLoadOnly) {
  HeadlessPlatform p;
  p.ui.SetWorkArea({0, 0, 1001, 801});
  Form f(p.ui, "Placed");
  f.SetStartUpPosition(StartUpPosition::kCenterScreen);
  f.Move(0, 0, 200, 100);
  // The size its first Resize settles on is the size that is centred.
  f.on_resize = [&] {
    // Widens the form once. Centring has to use 301, which gives (1001 - 301) / 2 = 350; the width
    // before the handler, 200, would give 400.
    if (f.Width() == 200) f.SetWidth(301);
  };
  f.Load();
  EXPECT_EQ(f.Left(), 0) << "loading alone does not place it";
  f.Show();
  EXPECT_EQ(f.Left(), 350);
  // (801 - 100) / 2 is 350.5, rounded down.
  EXPECT_EQ(f.Top(), 350);

  // The user moves it: shown again, it stays there.
  f.UserMoved(17, 23);
  f.Hide();
  f.Show();
  EXPECT_EQ(f.Left(), 17);
  EXPECT_EQ(f.Top(), 23);

  // Unloaded and shown again: a new window, placed anew.
  ASSERT_TRUE(f.Unload());
  f.Show();
  EXPECT_EQ(f.Left(), 350);
  EXPECT_EQ(f.Top(), 350);
}

TEST(StartUpPositionTest, TheSystemsPlaceThenThePlacementHandlerBeforeTheWindowAppears) {
  HeadlessPlatform p;
  p.ui.SetDefaultPosition(26, 52);
  Form f(p.ui, "Placed");
  f.SetStartUpPosition(StartUpPosition::kWindowsDefault);
  f.Move(0, 0, 200, 100);
  std::vector<std::string> log;
  f.on_moved = [&] { log.push_back("moved"); };
  f.on_resize = [&] {
    log.push_back("resize " + std::to_string(f.Left()));
    if (f.Width() == 200) f.SetWidth(300);
  };
  // Runs once the size has settled: it sees the system's left of 26 and the final width of 300,
  // and may still move the form before it appears.
  f.on_place = [&] {
    log.push_back("place " + std::to_string(f.Left()) + " " + std::to_string(f.Width()));
    f.Move(f.Left() + 100, f.Top(), f.Width(), f.Height());
  };
  f.on_activate = [&] { log.push_back("activate " + std::to_string(f.Left())); };
  f.Load();
  EXPECT_EQ(f.Left(), 26) << "made where the system puts a new window";
  EXPECT_EQ(f.Top(), 52);
  f.Show();
  // The handler's own resize causes the second "resize 26", and the move to 126 is done before the
  // activation. No "moved" is logged, because these moves come from the program and the system.
  EXPECT_EQ(log,
            (std::vector<std::string>{"resize 26", "resize 26", "place 26 300", "activate 126"}));
  EXPECT_EQ(f.Left(), 126);
  // Only at the first showing after a load.
  log.clear();
  f.Hide();
  f.Show();
  EXPECT_EQ(log, (std::vector<std::string>{"activate 126"}));
}

TEST(FormMovesTest, OnlyTheUsersMovesRaiseMoved) {
  HeadlessPlatform p;
  Form f(p.ui, "Moved");
  int moved = 0;
  f.on_moved = [&] { ++moved; };
  f.Show();
  f.Move(10, 20, 200, 100);
  f.SetLeft(30);
  EXPECT_EQ(moved, 0) << "the program's own moves";
  // The form is already at 30, 20 after Move and SetLeft, so this report brings nothing new.
  f.UserMoved(30, 20);
  EXPECT_EQ(moved, 0) << "a report of the place it has";
  f.UserMoved(500, 400);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(f.Left(), 500);
  EXPECT_EQ(f.Top(), 400);
}

TEST(FormActivationTest, ANoActivateFormLeavesTheActivationWhereItIs) {
  HeadlessPlatform p;
  Form main(p.ui, "Main");
  Form tool(p.ui, "Tool");
  tool.SetNoActivate(true);
  int activations = 0;
  tool.on_activate = [&] { ++activations; };
  main.Show();
  tool.Show();
  EXPECT_TRUE(tool.Visible());
  EXPECT_FALSE(tool.IsActive());
  EXPECT_TRUE(main.IsActive());
  EXPECT_EQ(p.ui.ActiveForm(), &main);
  // The report is made directly on the form, and the count of 0 below shows that it raises no
  // activation event.
  tool.Activated();  // even when a backend reported it
  tool.Hide();
  EXPECT_EQ(activations, 0);
  EXPECT_TRUE(main.IsActive());
}

TEST(FormOwnerTest, NoCyclesAndAnOwnerThatGoesFirstLeavesNone) {
  HeadlessPlatform p;
  Form a(p.ui, "A");
  EXPECT_TRUE(a.ShowInTaskbar());
  EXPECT_EQ(a.start_up_position(), StartUpPosition::kManual);
  EXPECT_THROW(a.SetOwner(&a), RwError);
  {
    Form b(p.ui, "B");
    Form c(p.ui, "C");
    b.SetOwner(&a);
    c.SetOwner(&b);
    // c is owned by b and b by a, so this would close a ring. The refusal has to look up the whole
    // chain, not just at the direct owner, and leaves a without an owner.
    EXPECT_THROW(a.SetOwner(&c), RwError);
    EXPECT_EQ(a.Owner(), nullptr);
    c.SetOwner(&a);  // from b to a: b no longer knows c
    EXPECT_EQ(c.Owner(), &a);
  }
  // b and c went first; then an owner goes before the form it owns.
  auto owner = std::make_unique<Form>(p.ui, "Owner");
  a.SetOwner(owner.get());
  // The owner is destroyed while a still refers to it, so it has to clear that reference itself or
  // a would be left with a dangling pointer.
  owner.reset();
  EXPECT_EQ(a.Owner(), nullptr);
}

TEST_F(ControlsTest, NegativeSizesAreRefused) {
  EXPECT_THROW(form.cmd.SetWidth(-1), RwError);
  EXPECT_THROW(form.SetClientSize(10, -1), RwError);
  // A refused size leaves the old one in place.
  EXPECT_EQ(form.cmd.Width(), 0);
}

}  // namespace
}  // namespace rw
