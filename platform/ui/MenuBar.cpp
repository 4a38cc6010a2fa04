/*
 * Runs a menu strip and its single open popup. SetModel stores the menus and measures the title
 * boxes; after Open, messages go to Handle, which moves the highlight and returns a command,
 * kStillOpen or kClosed. Title boxes give PopupRect its place, and PopupRect gives RowRect its
 * rows. Hit testing and drawing share these rectangles, so what is lit is what is chosen. The
 * state is two indices into the model, open_ and highlighted_, with -1 for none.
 */
#include "platform/ui/MenuBar.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace platform::ui {
namespace {

constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 8;
constexpr int kTitlePadding = 8;
constexpr int kItemPaddingLeft = 20;
constexpr int kShortcutGap = 28;
constexpr int kItemPaddingRight = 14;

struct ItemText {
  Label label;
  std::string shortcut;
};

// With no tab, find gives npos and substr(0, npos) takes the whole text. "Save(&S)\tCtrl+S" gives
// the label "Save(S)" and the shortcut "Ctrl+S".
ItemText SplitItem(const std::string& text) {
  const size_t tab = text.find('\t');
  ItemText item;
  item.label = ParseLabel(text.substr(0, tab));
  if (tab != std::string::npos) item.shortcut = text.substr(tab + 1);
  return item;
}

// Right and bottom edges are outside, so of two titles that share an edge only one is hit, and an
// empty rectangle contains no point.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

MenuBar::MenuBar(MenuModel model) { SetModel(std::move(model)); }

void MenuBar::SetModel(MenuModel model) {
  model_ = std::move(model);
  // The old indices may not exist in the new model, so both are dropped.
  Close();
  Relayout();
}

// Lays titles from x = 2 without gaps, each with 8 pixels of padding on both sides: a 30 pixel
// text spans 2 to 48, and the next title starts at 48.
void MenuBar::Relayout() {
  titleLabels_.clear();
  titleRects_.clear();
  int x = 2;
  for (const MenuPopup& popup : model_.popups) {
    Label label = ParseLabel(popup.title);
    const int w = Font::Ui().Width(label.text) + 2 * kTitlePadding;
    titleRects_.push_back(Rect{x, 0, x + w, Height()});
    titleLabels_.push_back(std::move(label));
    x += w;
  }
}

// An index out of range leaves the menu as it was. MoveHighlight starts from no highlight here, so
// it lands on the first item that is not a separator.
void MenuBar::Open(int popup, bool fromKeyboard) {
  if (popup < 0 || popup >= static_cast<int>(model_.popups.size())) return;
  open_ = popup;
  highlighted_ = -1;
  if (fromKeyboard) MoveHighlight(1);
}

// Needs an open popup, since open_ is used as an index unchecked.
bool MenuBar::IsSeparator(int item) const { return model_.popups[open_].items[item].text.empty(); }

void MenuBar::Close() {
  open_ = -1;
  highlighted_ = -1;
}

int MenuBar::PopupAt(int x, int y) const {
  for (size_t i = 0; i < titleRects_.size(); ++i)
    if (Inside(titleRects_[i], x, y)) return static_cast<int>(i);
  return -1;
}

int MenuBar::PopupWithMnemonic(int key) const {
  for (size_t i = 0; i < titleLabels_.size(); ++i)
    if (titleLabels_[i].mnemonic != 0 && static_cast<int>(titleLabels_[i].mnemonic) == key) return static_cast<int>(i);
  return -1;
}

// The widest item sets the width: a 60 pixel label with a 40 pixel shortcut needs 20 + 60 + 14 +
// 28 + 40 = 162. The extra 6 each way is the 3 pixel border that RowRect steps over.
Rect MenuBar::PopupRect() const {
  if (open_ < 0) return Rect{0, 0, 0, 0};
  int width = 0;
  for (const MenuItem& item : model_.popups[open_].items) {
    ItemText t = SplitItem(item.text);
    if (item.text.empty()) continue;
    int w = kItemPaddingLeft + Font::Ui().Width(t.label.text) + kItemPaddingRight;
    if (!t.shortcut.empty()) w += kShortcutGap + Font::Ui().Width(t.shortcut);
    width = std::max(width, w);
  }
  const Rect& title = titleRects_[open_];
  int height = 6;
  for (const MenuItem& item : model_.popups[open_].items) height += item.text.empty() ? kSeparatorHeight : kItemHeight;
  return Rect{title.left, title.bottom, title.left + width + 6, title.bottom + height};
}

// Adds up the rows above: after one item and one separator, a row starts 3 + 22 + 8 = 33 pixels
// below the popup's top.
Rect MenuBar::RowRect(int item) const {
  const Rect r = PopupRect();
  int top = r.top + 3;
  for (int i = 0; i < item; ++i) top += IsSeparator(i) ? kSeparatorHeight : kItemHeight;
  return Rect{r.left + 3, top, r.right - 3, top + (IsSeparator(item) ? kSeparatorHeight : kItemHeight)};
}

// Only y picks the row, so the side borders count as part of it; the top and bottom borders and
// separators give -1.
int MenuBar::ItemAt(int x, int y) const {
  if (!Inside(PopupRect(), x, y)) return -1;
  const int count = static_cast<int>(model_.popups[open_].items.size());
  for (int i = 0; i < count; ++i) {
    const Rect row = RowRect(i);
    if (y >= row.top && y < row.bottom) return IsSeparator(i) ? -1 : i;
  }
  return -1;
}

int MenuBar::MoveHighlight(int step) {
  const int count = static_cast<int>(model_.popups[open_].items.size());
  // With no highlight the walk starts just outside the list, so the first step lands on the first
  // or the last item.
  int at = highlighted_ < 0 ? (step > 0 ? -1 : count) : highlighted_;
  for (int k = 0; k < count; ++k) {
    // Adding count again keeps a step up from 0 in range: with 5 items, -1 becomes 4. The loop
    // makes at most one full round, so a popup of separators alone ends it with the highlight
    // unchanged.
    at = ((at + step) % count + count) % count;
    if (!IsSeparator(at)) {
      highlighted_ = at;
      break;
    }
  }
  return kStillOpen;
}

// A unique mnemonic chooses its item; a mnemonic that several items share moves the
// highlight among them instead.
int MenuBar::ChooseByMnemonic(int key) {
  const auto& items = model_.popups[open_].items;
  std::vector<int> matches;
  for (size_t i = 0; i < items.size(); ++i) {
    const Label label = SplitItem(items[i].text).label;
    if (label.mnemonic != 0 && static_cast<int>(label.mnemonic) == key) matches.push_back(static_cast<int>(i));
  }
  if (matches.empty()) return kStillOpen;
  if (matches.size() == 1) {
    const int command = items[matches[0]].command;
    Close();
    return command;
  }
  // The matches are in rising order, so this finds the next one below the highlight. With matches
  // 1 and 4, a highlight of 1 goes to 4, and 4 wraps round to 1.
  auto next = std::upper_bound(matches.begin(), matches.end(), highlighted_);
  highlighted_ = next == matches.end() ? matches.front() : *next;
  return kStillOpen;
}

int MenuBar::Handle(const Message& m) {
  if (open_ < 0) return kClosed;
  const int popupCount = static_cast<int>(model_.popups.size());
  switch (m.id) {
    case kMsgKeyDown:
    case kMsgSysKeyDown: {
      const int key = static_cast<int>(m.wParam);
      switch (key) {
        case kKeyEscape:
          Close();
          return kClosed;
        case kKeyLeft:
          // Adding popupCount - 1 steps left without going negative: from 0 of 3 it gives 2.
          Open((open_ + popupCount - 1) % popupCount, true);
          return kStillOpen;
        case kKeyRight:
          Open((open_ + 1) % popupCount, true);
          return kStillOpen;
        case kKeyUp:
          return MoveHighlight(-1);
        case kKeyDown:
          return MoveHighlight(1);
        case kKeyReturn:
        case kKeySpace: {
          if (highlighted_ < 0) return kStillOpen;
          // Read before Close, which sets open_ to -1 and would spoil the index.
          const int command = model_.popups[open_].items[highlighted_].command;
          Close();
          return command;
        }
        default:
          break;
      }
      // With Alt held, letters pick among the strip's titles instead of the popup's items; one
      // that matches no title changes nothing.
      if ((m.modifiers & kModAlt) != 0) {
        if (key == kKeyAlt) {
          Close();
          return kClosed;
        }
        const int popup = PopupWithMnemonic(key);
        if (popup >= 0) Open(popup, true);
        return kStillOpen;
      }
      return ChooseByMnemonic(key);
    }
    case kMsgMouseMove: {
      const int title = PopupAt(m.x, m.y);
      if (title >= 0 && title != open_) Open(title, false);
      const int item = ItemAt(m.x, m.y);
      // Over a title this clears the highlight. Over a separator or outside the menu, the last
      // highlight stays.
      if (item >= 0 || title >= 0) highlighted_ = item;
      return kStillOpen;
    }
    case kMsgMouseDown: {
      const int title = PopupAt(m.x, m.y);
      // open_ is at least 0 here, so a press off the strip (-1) cannot match.
      if (title == open_) {
        Close();
        return kClosed;
      }
      if (title >= 0) {
        Open(title, false);
        return kStillOpen;
      }
      // A press inside the popup does nothing yet; the release chooses.
      if (Inside(PopupRect(), m.x, m.y)) return kStillOpen;
      Close();
      return kClosed;
    }
    case kMsgMouseUp: {
      const int item = ItemAt(m.x, m.y);
      // Releasing the button over the title that opened the popup ends here, so a plain click
      // leaves it open.
      if (item < 0) return kStillOpen;
      const int command = model_.popups[open_].items[item].command;
      Close();
      return command;
    }
    default:
      return kStillOpen;
  }
}

void MenuBar::DrawStrip(Picture& target, int width) {
  const Rect strip{0, 0, width, Height()};
  FillRect(target, strip, theme::kFace);
  FillRect(target, Rect{0, Height() - 1, width, Height()}, theme::kShadow);
  for (size_t i = 0; i < titleRects_.size(); ++i) {
    const Rect& r = titleRects_[i];
    const bool open = static_cast<int>(i) == open_;
    // Inset by a pixel above and below, which keeps the strip's bottom shadow line visible.
    if (open) FillRect(target, Rect{r.left, r.top + 1, r.right, r.bottom - 1}, theme::kHighlight);
    const int ty = (Height() - Font::Ui().LineHeight()) / 2;
    DrawLabel(target, r.left + kTitlePadding, ty, titleLabels_[i], open ? theme::kHighlightText : theme::kText, strip);
  }
}

void MenuBar::DrawPopup(Picture& target) {
  if (open_ < 0) return;
  const Rect r = PopupRect();
  FillRect(target, r, theme::kFace);
  FrameRect(target, r, theme::kShadow);
  // A soft shadow to the right and below.
  FillRect(target, Rect{r.right, r.top + 3, r.right + 2, r.bottom + 2}, theme::kDarkShadow);
  // The shadow reaches 2 pixels beyond PopupRect, so a repaint must cover more than that
  // rectangle.
  FillRect(target, Rect{r.left + 3, r.bottom, r.right, r.bottom + 2}, theme::kDarkShadow);
  const auto& items = model_.popups[open_].items;
  for (size_t i = 0; i < items.size(); ++i) {
    const Rect row = RowRect(static_cast<int>(i));
    if (IsSeparator(static_cast<int>(i))) {
      const int y = (row.top + row.bottom) / 2 - 1;
      FillRect(target, Rect{row.left + 2, y, row.right - 2, y + 1}, theme::kShadow);
      FillRect(target, Rect{row.left + 2, y + 1, row.right - 2, y + 2}, theme::kLight);
      continue;
    }
    const bool lit = static_cast<int>(i) == highlighted_;
    if (lit) FillRect(target, row, theme::kHighlight);
    const uint32_t colour = lit ? theme::kHighlightText : theme::kText;
    const ItemText t = SplitItem(items[i].text);
    const int ty = row.top + (kItemHeight - Font::Ui().LineHeight()) / 2;
    // Rows start 3 pixels inside the popup; taking 3 off keeps the label at the distance from the
    // popup's edge that PopupRect measured with.
    DrawLabel(target, row.left + kItemPaddingLeft - 3, ty, t.label, colour, row);
    if (!t.shortcut.empty()) {
      const int sx = row.right - kItemPaddingRight + 3 - Font::Ui().Width(t.shortcut);
      Font::Ui().Draw(target, sx, ty, t.shortcut, colour, row);
    }
  }
}

}  // namespace platform::ui
