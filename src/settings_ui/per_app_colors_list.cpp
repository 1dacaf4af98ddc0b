/*
 * Shows a long list of overrides with few row widgets, binding them to entries by bundle
 * identifier. Each change of the entries, size or scroll position ends in layoutRows(), which
 * works out the entries in sight, frees the rows of others into spare_ and binds, fills and places
 * rows for those wanted. overrides_ holds the entries, bound_ the rows in use, and a row is in
 * either bound_ or spare_ between calls. The scroll bar's value is the only record of the scroll
 * position, so its range must be updated before the rows are laid out.
 */
#include "settings_ui/per_app_colors_list.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "settings_ui/per_app_colors_editor_row.h"
#include "widgets/color_well.h"

namespace rivurazi::ui {

namespace {

// Distance from the top of one row to the top of the next: 31 + 8 = 39.
constexpr int kPitch = PerAppColorsEditorRow::kHeight + PerAppColorsList::kSpacing;
// As far as a wheel step or an arrow of the scroll bar moves a scroll area.
constexpr int kScrollStep = 20;

// Walks up from a control, such as a row's button, to the row around it; null for a null widget or
// one outside any row.
PerAppColorsEditorRow* rowOf(const QWidget* widget) {
    for (auto* w = widget; w; w = w->parentWidget()) {
        if (auto* row = dynamic_cast<const PerAppColorsEditorRow*>(w))
            return const_cast<PerAppColorsEditorRow*>(row);
    }
    return nullptr;
}

}  // namespace

PerAppColorsList::PerAppColorsList(Rows rows, QWidget* parent)
    : QAbstractScrollArea(parent), do_(std::move(rows)) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The rows sit on the box's own background.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kScrollStep);
}

int PerAppColorsList::rowTop(std::size_t index) {
    return kPadding + static_cast<int>(index) * kPitch;
}

// Three rows need 80 + 31 + 2 = 113. The empty case must return first, as size() - 1 would wrap
// around.
int PerAppColorsList::contentHeight() const {
    if (overrides_.empty()) return 0;
    return rowTop(overrides_.size() - 1) + PerAppColorsEditorRow::kHeight + kPadding;
}

// The focused index is taken from the old entries, before they are replaced, because it decides
// where the focus goes if its entry is gone.
void PerAppColorsList::setOverrides(std::vector<PerAppOverride> overrides) {
    QWidget* focus = window()->focusWidget();
    const std::optional<std::size_t> focusedAt = indexOf(focus);
    PerAppColorsEditorRow* focusedRow = focusedAt ? rowOf(focus) : nullptr;
    overrides_ = std::move(overrides);
    // This must precede updateScrollBar(): a shrinking range can move the bar, which lays the rows
    // out at once through scrollContentsBy().
    for (auto& [id, bound] : bound_) bound.current = false;
    const bool focusedEntryWent = focusedRow && !find(focusedRow->bundleIdentifier());
    // Taken off first, so hiding its row does not send the focus somewhere of Qt's choosing.
    const bool onRemove = focusedEntryWent && focus == &focusedRow->removeButton();
    if (focusedEntryWent) focus->clearFocus();
    updateScrollBar();
    layoutRows();
    if (!focusedEntryWent) return;
    if (overrides_.empty()) {
        if (do_.focusPastEnd) do_.focusPastEnd();
        return;
    }
    // With the focus on the second of A, B, C, removing B gives index 1, now C. Removing C instead
    // gives min(2, 1) = 1, which is B.
    PerAppColorsEditorRow& next = reveal(std::min(*focusedAt, overrides_.size() - 1));
    QWidget& control = onRemove ? static_cast<QWidget&>(next.removeButton()) : next.colorWell();
    control.setFocus(Qt::OtherFocusReason);
}

// Scrolls no further than needed and needs an index below count(). In a viewport 100 high at
// scroll 0, row 3 of ten spans 119 to 150, so the bar goes to 50. In a viewport lower than the
// row, the row's top wins.
PerAppColorsEditorRow& PerAppColorsList::reveal(std::size_t index) {
    QScrollBar* bar = verticalScrollBar();
    // The padding above the first row and below the last comes into sight with them.
    const int top = index == 0 ? 0 : rowTop(index);
    const int bottom =
        rowTop(index) + PerAppColorsEditorRow::kHeight + (index + 1 == overrides_.size() ? kPadding : 0);
    const int height = viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(std::max(top, bottom - height));
    // Naming the index binds its row even if the bar could not bring it into sight; otherwise at()
    // below could throw.
    layoutRows(index);
    return *bound_.at(overrides_[index].bundleIdentifier).row;
}

// Answers nothing for a spare row: its old identifier is either unbound or bound to another row by
// now.
std::optional<std::size_t> PerAppColorsList::indexOf(const QWidget* widget) const {
    PerAppColorsEditorRow* row = rowOf(widget);
    if (!row || !isAncestorOf(row)) return std::nullopt;
    auto found = bound_.find(row->bundleIdentifier());
    if (found == bound_.end() || found->second.row != row) return std::nullopt;
    // A row in sight tells its place; one held out of sight is looked for.
    const int at = (row->y() + verticalScrollBar()->value() - kPadding) / kPitch;
    // The place worked out from the geometry counts only if the identifier there matches, since
    // the row may not have been placed since the entries changed.
    if (at >= 0 && static_cast<std::size_t>(at) < overrides_.size() &&
        overrides_[static_cast<std::size_t>(at)].bundleIdentifier == row->bundleIdentifier())
        return static_cast<std::size_t>(at);
    return find(row->bundleIdentifier());
}

void PerAppColorsList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
    layoutRows();
}

// The deltas are not needed, as place() works out each position from the bar's current value.
void PerAppColorsList::scrollContentsBy(int, int) {
    layoutRows();
}

// The viewport owns the row; bound_ and spare_ hold plain pointers to it.
PerAppColorsEditorRow* PerAppColorsList::make() {
    auto* row = new PerAppColorsEditorRow(viewport());
    if (do_.prepare) do_.prepare(*row);
    // The row is asked which entry it shows when it is used, not when it is made.
    row->setOnPicked([this, row](const Color& color) {
        if (do_.picked) do_.picked(row->bundleIdentifier(), color);
    });
    row->setOnRemove([this, row] {
        if (do_.remove) do_.remove(row->bundleIdentifier());
    });
    return row;
}

bool PerAppColorsList::held(const PerAppColorsEditorRow& row) const {
    const QWidget* focus = row.window()->focusWidget();
    return row.colorWell().isPicking() || (focus && row.isAncestorOf(focus));
}

std::optional<std::size_t> PerAppColorsList::find(const std::string& bundleIdentifier) const {
    auto found = std::find_if(overrides_.begin(), overrides_.end(), [&](const PerAppOverride& o) {
        return o.bundleIdentifier == bundleIdentifier;
    });
    if (found == overrides_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - overrides_.begin());
}

// Half-open range of the entries in sight. At scroll 100 with a height of 100, first is 98 / 39 =
// 2 and last is 198 / 39 = 5, giving {2, 6}. A row of which only the gap below shows counts too.
std::pair<std::size_t, std::size_t> PerAppColorsList::inSight() const {
    if (overrides_.empty()) return {0, 0};
    const int top = verticalScrollBar()->value();
    const int bottom = top + std::max(0, viewport()->height());
    const auto first = static_cast<std::size_t>(std::max(0, top - kPadding) / kPitch);
    const auto last = static_cast<std::size_t>(std::max(0, bottom - kPadding) / kPitch);
    return {std::min(first, overrides_.size()), std::min(last + 1, overrides_.size())};
}

void PerAppColorsList::updateScrollBar() {
    const int page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, contentHeight() - page));
}

// Gives the entries in sight (and `also`) their rows, re-using those of entries that left.
void PerAppColorsList::layoutRows(std::optional<std::size_t> also) {
    auto [first, end] = inSight();
    std::map<std::string, std::size_t> wanted;
    for (std::size_t i = first; i < end; ++i) wanted.emplace(overrides_[i].bundleIdentifier, i);
    if (also && *also < overrides_.size()) wanted.emplace(overrides_[*also].bundleIdentifier, *also);

    // Rows are released before any are bound, so one that scrolls out can serve an entry that
    // scrolls in during the same call.
    for (auto it = bound_.begin(); it != bound_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        PerAppColorsEditorRow* row = it->second.row;
        // Out of sight but holding the focus or a colour dialog: kept, in its place.
        if (held(*row)) {
            // A held row whose entry is no longer listed is not kept: it falls through and is
            // released.
            if (auto at = find(it->first)) {
                place(*row, *at);
                ++it;
                continue;
            }
        }
        row->hide();
        spare_.push_back(row);
        it = bound_.erase(it);
    }
    for (const auto& [id, index] : wanted) {
        auto found = bound_.find(id);
        if (found == bound_.end()) {
            PerAppColorsEditorRow* row = nullptr;
            if (spare_.empty()) {
                row = make();
            } else {
                row = spare_.back();
                spare_.pop_back();
            }
            found = bound_.emplace(id, Bound{row}).first;
        }
        Bound& bound = found->second;
        // Scrolling alone does not resolve a row again while it stays bound. A held row out of
        // sight keeps its old contents until its entry is wanted. resolve must be set, as it is
        // called without a test.
        if (!bound.current) {
            bound.row->display(do_.resolve(overrides_[index]));
            bound.current = true;
        }
        place(*bound.row, index);
        // Needed for new rows as well as re-used ones: a child made after its parent is shown
        // stays hidden until told otherwise.
        bound.row->show();
    }
}

void PerAppColorsList::place(PerAppColorsEditorRow& row, std::size_t index) {
    row.setGeometry(0, rowTop(index) - verticalScrollBar()->value(), viewport()->width(),
                    PerAppColorsEditorRow::kHeight);
}

}  // namespace rivurazi::ui
