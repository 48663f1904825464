#include "platform/win32/drawn_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/win32/ui.h"

namespace bv::platform::win32 {
namespace {

// Each number converted on its own, as a child window would be placed.
RECT PixelsOf(const Placement& where) {
  int left = ToScreenPixels(where.left), top = ToScreenPixels(where.top);
  return RECT{left, top, left + ToScreenPixels(where.width), top + ToScreenPixels(where.height)};
}

POINT PointOf(LPARAM lp) {
  return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

// What a static control of that alignment passes to DrawText.
UINT TextFormat(Alignment alignment) {
  UINT side = alignment == Alignment::Center ? DT_CENTER : alignment == Alignment::Right ? DT_RIGHT : DT_LEFT;
  return side | DT_EXPANDTABS | DT_WORDBREAK;
}

void Invalidate(const std::weak_ptr<DrawnControls>& host, const RECT& area) {
  if (auto panel = host.lock()) ::InvalidateRect(panel->panel(), &area, TRUE);
}

}  // namespace

// --- the panel's side ----------------------------------------------------------

void DrawnControls::Remove(DrawnControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (pressed_ == control) pressed_ = nullptr;
}

void DrawnControls::Paint(HDC dc, const RECT& area) const {
  // The last added first: the first added ends on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    RECT bounds = (*it)->Bounds(), meet;
    if ((*it)->Shown() && ::IntersectRect(&meet, &bounds, &area)) (*it)->Paint(dc);
  }
}

DrawnControl* DrawnControls::At(POINT point) const {
  for (DrawnControl* control : controls_) {
    RECT bounds = control->Bounds();
    if (control->TakesMouse() && ::PtInRect(&bounds, point)) return control;
  }
  return nullptr;
}

// A click is a press and a release over the same label; the panel keeps the
// mouse in between, so a release elsewhere ends the press without a click.
bool DrawnControls::ButtonDown(LPARAM lp) {
  pressed_ = At(PointOf(lp));
  if (pressed_ == nullptr) return false;
  ::SetCapture(panel_);
  return true;
}

bool DrawnControls::ButtonUp(LPARAM lp) {
  DrawnControl* pressed = std::exchange(pressed_, nullptr);
  if (pressed == nullptr) return false;
  if (::GetCapture() == panel_) ::ReleaseCapture();
  if (At(PointOf(lp)) == pressed) pressed->Clicked();  // may end the panel: nothing after
  return true;
}

bool DrawnControls::SetCursor() const {
  POINT at;
  if (!::GetCursorPos(&at) || !::ScreenToClient(panel_, &at)) return false;
  DrawnControl* control = At(at);
  if (control == nullptr || control->Pointer() != MousePointer::Hand) return false;
  ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
  return true;
}

// --- labels ----------------------------------------------------------------------

DrawnLabel::DrawnLabel(std::shared_ptr<DrawnControls> host, const Placement& where, const std::u16string& caption,
                       Alignment alignment)
    : host_(host), where_(where), text_(caption), format_(TextFormat(alignment)), hfont_(CreateControlFont(font_)) {
  host->Add(this);
  Redraw();
}

DrawnLabel::~DrawnLabel() {
  if (auto host = host_.lock()) {
    host->Remove(this);
    Redraw();
  }
}

RECT DrawnLabel::Bounds() const { return PixelsOf(where_); }

void DrawnLabel::Redraw() const { Invalidate(host_, Bounds()); }

void DrawnLabel::SetText(const std::u16string& text) {
  text_ = text;
  Redraw();
}

void DrawnLabel::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Redraw();
}

void DrawnLabel::SetVisible(bool visible) {
  visible_ = visible;
  Redraw();
}

void DrawnLabel::Move(const Placement& where) {
  Redraw();
  where_ = where;
  Redraw();
}

void DrawnLabel::SetBackColor(Color color) {
  back_ = color;
  Redraw();
}

void DrawnLabel::SetForeColor(Color color) {
  fore_ = color;
  Redraw();
}

void DrawnLabel::SetFont(const Font& font) {
  font_ = font;
  hfont_ = CreateControlFont(font);
  Redraw();
}

// As a static control paints: its back colour over the whole rectangle, then
// the text, wrapped at words, opaque on the back colour.
void DrawnLabel::Paint(HDC dc) const {
  RECT area = Bounds();
  UniqueBrush back(::CreateSolidBrush(ToColorRef(back_)));
  ::FillRect(dc, &area, back.get());
  HGDIOBJ previous = ::SelectObject(dc, hfont_.get());
  ::SetTextColor(dc, enabled_ ? ToColorRef(fore_) : ::GetSysColor(COLOR_GRAYTEXT));
  ::SetBkColor(dc, ToColorRef(back_));
  ::SetBkMode(dc, OPAQUE);
  if (!text_.empty()) ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text_.c_str()), -1, &area, format_);
  ::SelectObject(dc, previous);
}

// --- lines -----------------------------------------------------------------------

namespace {
Placement LineBounds(const Line::Ends& e, int widthPixels) {
  Dip width = FromScreenPixels(widthPixels);
  Dip left = std::min(e.x1, e.x2), top = std::min(e.y1, e.y2);
  return Placement{left, top, std::max(std::abs(e.x2 - e.x1), width), std::max(std::abs(e.y2 - e.y1), width)};
}
}  // namespace

DrawnLine::DrawnLine(std::shared_ptr<DrawnControls> host, const Ends& ends, const LineOptions& options)
    : host_(host),
      ends_(ends),
      where_(LineBounds(ends, options.widthPixels)),
      width_(options.widthPixels),
      back_(options.color),
      fore_(options.color) {
  host->Add(this);
  Redraw();
}

DrawnLine::~DrawnLine() {
  if (auto host = host_.lock()) {
    host->Remove(this);
    Redraw();
  }
}

RECT DrawnLine::Bounds() const { return PixelsOf(where_); }

void DrawnLine::Redraw() const { Invalidate(host_, Bounds()); }

void DrawnLine::SetEnds(const Ends& ends) {
  ends_ = ends;
  Move(LineBounds(ends, width_));
}

Placement DrawnLine::placement() const { return where_; }

void DrawnLine::Move(const Placement& where) {
  Redraw();
  where_ = where;
  Redraw();
}

void DrawnLine::SetVisible(bool visible) {
  visible_ = visible;
  Redraw();
}

void DrawnLine::SetBackColor(Color color) {
  back_ = color;
  Redraw();
}

void DrawnLine::Paint(HDC dc) const {
  RECT area = Bounds();
  UniqueBrush brush(::CreateSolidBrush(ToColorRef(back_)));
  ::FillRect(dc, &area, brush.get());
}

}  // namespace bv::platform::win32
