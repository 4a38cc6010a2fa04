// The UI kit's menu strip and dialog, driven with window messages (no screen needed).
#include <gtest/gtest.h>

#include "game/shell/ShellResources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"

using platform::Message;
using platform::ui::Dialog;
using platform::ui::MenuBar;

namespace {

// With Alt held the key goes out as a system key message, the form that lets Alt+H switch popups;
// without it the key is an ordinary key-down.
Message Key(int key, uint32_t modifiers = 0) {
  return Message{modifiers & platform::kModAlt ? platform::kMsgSysKeyDown : platform::kMsgKeyDown,
                 static_cast<uint64_t>(key), 0, modifiers, 0, 0};
}
// Aims at the middle of the rectangle: edges 100 and 120 give 110.
Message Mouse(uint32_t id, const platform::Rect& r) {
  return Message{id, 0, 0, 0, (r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

TEST(UiMenuBar, KeyboardChoosesCommands) {
  struct Case {
    const char* name;
    int popup;
    std::vector<Message> keys;
    int result;  // the last key's result
  };
  // The popup opens with item 0 highlighted. Items 0 and 4 share the mnemonic X: the search starts
  // after the highlighted item and wraps, so the first X lands on 4 and the second back on 0,
  // where Enter gives 105. A mnemonic held by one item chooses it at once.
  const Case cases[] = {
      {"Enter on the first item", 0, {Key(platform::kKeyReturn)}, 105},
      {"down twice", 0, {Key(platform::kKeyDown), Key(platform::kKeyDown), Key(platform::kKeyReturn)}, 32790},
      {"up wraps to the last", 0, {Key(platform::kKeyUp), Key(platform::kKeyReturn)}, 32794},
      {"unique mnemonic", 0, {Key('S')}, 32774},
      {"shared mnemonic only moves", 0, {Key('X')}, MenuBar::kStillOpen},
      {"shared mnemonic twice, then Enter", 0, {Key('X'), Key('X'), Key(platform::kKeyReturn)}, 105},
      {"right to the help popup", 0, {Key(platform::kKeyRight), Key(platform::kKeyReturn)}, 104},
      {"Alt+H switches popups", 0, {Key('H', platform::kModAlt), Key('A')}, 104},
      {"Escape closes", 1, {Key(platform::kKeyEscape)}, MenuBar::kClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuBar menu(GameMenu());
    menu.Open(c.popup, true);
    int result = MenuBar::kStillOpen;
    for (const Message& m : c.keys) result = menu.Handle(m);
    EXPECT_EQ(result, c.result);
    // Just one case ends still open, which is why the expected highlight can be a fixed 4; another
    // such case would need its own expected item.
    if (result == MenuBar::kStillOpen) {
      EXPECT_EQ(menu.Highlighted(), 4);  // the other item with the same mnemonic
    }
    // Choosing a command closes the menu just as Escape does.
    EXPECT_EQ(menu.IsOpen(), result == MenuBar::kStillOpen);
  }
  EXPECT_EQ(MenuBar(GameMenu()).PopupWithMnemonic('F'), 0);
  EXPECT_EQ(MenuBar(GameMenu()).PopupWithMnemonic('H'), 1);
}

TEST(UiMenuBar, MouseOpensHighlightsAndChooses) {
  MenuBar menu(GameMenu());
  const int help = 1;
  // The help title is somewhere right of the file title on the strip.
  int x = 0;
  while (x < 640 && menu.PopupAt(x, 5) != help) ++x;
  // Reaching 640 means no help title was found, and the checks below would have nothing to work
  // on.
  ASSERT_LT(x, 640);
  menu.Open(help, false);
  // Opened with false, the popup has no highlight until the mouse moves over an item; opened with
  // true, it starts on item 0.
  EXPECT_EQ(menu.Highlighted(), -1);
  const platform::Rect popup = menu.PopupRect();
  EXPECT_EQ(menu.Handle(Message{platform::kMsgMouseMove, 0, 0, 0, popup.left + 10, popup.top + 10}), 0);
  EXPECT_EQ(menu.Highlighted(), 0);
  // The release chooses the item; no press on the popup has to come before it.
  EXPECT_EQ(menu.Handle(Message{platform::kMsgMouseUp, 0, 0, 0, popup.left + 10, popup.top + 10}), 104);
  // A click away from the menu closes it.
  menu.Open(0, false);
  EXPECT_EQ(menu.Handle(Message{platform::kMsgMouseDown, 0, 0, 0, 600, 400}), MenuBar::kClosed);
}

TEST(UiDialog, RadioButtonsAndEndings) {
  Dialog dialog(DisplaySettingsDialog(24));
  dialog.MoveTo(100, 50);
  EXPECT_EQ(dialog.Focused(), platform::ui::kDialogOk);
  EXPECT_TRUE(dialog.IsChecked(kRadio24Bit));

  // A click checks the button, unchecks the others and is reported.
  const platform::Rect r16 = dialog.ControlRect(kRadio16Bit);
  // A press alone reports nothing; the check and the click come with the release over the same
  // button.
  EXPECT_EQ(dialog.Handle(Mouse(platform::kMsgMouseDown, r16)), Dialog::Action{});
  EXPECT_EQ(dialog.Handle(Mouse(platform::kMsgMouseUp, r16)), (Dialog::Action{Dialog::Action::Kind::kClicked, kRadio16Bit}));
  EXPECT_TRUE(dialog.IsChecked(kRadio16Bit));
  EXPECT_FALSE(dialog.IsChecked(kRadio24Bit));

  // Arrows move the check along the group, and click as they go.
  EXPECT_EQ(dialog.Handle(Key(platform::kKeyDown)), (Dialog::Action{Dialog::Action::Kind::kClicked, kRadio24Bit}));
  EXPECT_EQ(dialog.Handle(Key(platform::kKeyUp)), (Dialog::Action{Dialog::Action::Kind::kClicked, kRadio16Bit}));
  // The group runs 16, 24, 32, so Up from the first button wraps to the last.
  EXPECT_EQ(dialog.Handle(Key(platform::kKeyUp)), (Dialog::Action{Dialog::Action::Kind::kClicked, kRadio32Bit}));

  // A press that leaves the button before the release clicks nothing.
  const platform::Rect ok = dialog.ControlRect(platform::ui::kDialogOk);
  dialog.Handle(Mouse(platform::kMsgMouseDown, ok));
  EXPECT_EQ(dialog.Handle(Mouse(platform::kMsgMouseUp, r16)), Dialog::Action{});

  // An ending is only reported: the dialog goes on handling messages, which lets one object run
  // through Escape, Enter and a click on OK.
  EXPECT_EQ(dialog.Handle(Key(platform::kKeyEscape)),
            (Dialog::Action{Dialog::Action::Kind::kEnded, platform::ui::kDialogCancel}));
  EXPECT_EQ(dialog.Handle(Key(platform::kKeyReturn)), (Dialog::Action{Dialog::Action::Kind::kEnded, platform::ui::kDialogOk}));
  dialog.Handle(Mouse(platform::kMsgMouseDown, ok));
  EXPECT_EQ(dialog.Handle(Mouse(platform::kMsgMouseUp, ok)), (Dialog::Action{Dialog::Action::Kind::kEnded, platform::ui::kDialogOk}));
}

TEST(UiDialog, NoCheckedRadioForAnUnknownDepth) {
  // No button stands for 8 bits, so the group opens with nothing checked instead of falling back
  // to a neighbour.
  Dialog dialog(DisplaySettingsDialog(8));
  for (int id : {kRadio16Bit, kRadio24Bit, kRadio32Bit}) EXPECT_FALSE(dialog.IsChecked(id));
}
